#include "ModemManagerStandIn.h"
#include "PrivateBus.h"

#include "platform/ModemManagerDialer.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <gtest/gtest.h>

namespace
{

// Lets the bus deliver until `done` holds or the time is up.
template <typename Done> bool WaitFor(Done done, int milliseconds = 5000)
{
    QElapsedTimer waited;
    waited.start();
    while (!done() && waited.elapsed() < milliseconds)
        QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
    return done();
}

} // namespace

// Calls as ModemManager announces them on a Linux phone, through a real bus daemon. The
// dialer listens before ModemManager is there, as when the modem comes up after the app.
TEST(ModemManagerDialer, ReportsEveryIncomingCallWithTheCallersNumber)
{
    PrivateBus bus;
    if (bus.address.isEmpty())
        GTEST_SKIP() << "dbus-daemon kann nicht gestartet werden";
    QDBusConnection appBus = QDBusConnection::connectToBus(bus.address, QStringLiteral("dialer-test"));
    ASSERT_TRUE(appBus.isConnected());
    {
        ModemManagerDialer dialer(appBus);
        ASSERT_TRUE(dialer.Listening());
        QStringList reported;
        QObject::connect(&dialer, &PhoneDialer::CallStateChanged, [&](const QString& callId, CallState state) {
            reported.append(callId + (state == CallState::Incoming ? " klingelt" : " ?"));
        });

        ModemManagerStandIn modem(bus.address);
        ASSERT_TRUE(modem.Started());
        modem.AddCall(QStringLiteral("+49632669271"), true);
        modem.AddCall(QStringLiteral("+49621123456"), false); // the user dials out: no announcement
        modem.AddCall(QStringLiteral("+41611234567"), true);
        ASSERT_TRUE(WaitFor([&] { return reported.size() >= 2; })) << reported.join(" / ").toStdString();
        WaitFor([] { return false; }, 300); // time for a wrong third report to arrive
        EXPECT_EQ(reported, QStringList({ "+49632669271 klingelt", "+41611234567 klingelt" }));
    }
    QDBusConnection::disconnectFromBus(QStringLiteral("dialer-test"));
}
