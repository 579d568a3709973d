/*
 * Feeds call states into the app and checks whether the caller is found among the stored customers
 * and announced. The dialer's signal leads to a lookup in the customer table, and its outcome
 * shows in the call screen, the status label, the caption, the notifications and the log. Most
 * tests emit the signal themselves and check straight afterwards; the last one lets it arrive over
 * a message bus and has to wait for it.
 */
#include "CustomerData.h"
#include "ModemManagerStandIn.h"
#include "PrivateBus.h"

#include "customers/CallLookup.h"
#include "customers/CustomerScreen.h"
#include "customers/IncomingCallScreen.h"
#include "platform/ModemManagerDialer.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QFile>
#include <gtest/gtest.h>

namespace {

// An app with logging switched on and eight customers whose numbers are written in different ways.
// The setting and the rows are in place before the main screen is built. Customer ids follow the
// order of the inserts, so Müller is 1.
struct CallFixture {
    TestApp app{{.withPhoneDialer = true}};
    MainScreen* main = nullptr;

    CallFixture()
    {
        app.WriteSetting("FTP", "log", "1");
        app.ExecSql({ CreateKunden(),
            InsertKunde({ { "nachname", "Müller" }, { "vorname", "Hans" }, { "nhandy", "01712223334" } }),
            InsertKunde({ { "nachname", "Becker" }, { "vorname", "Anna" }, { "ntel", "0632112345" } }),
            InsertKunde({ { "nachname", "Zweit" }, { "vorname", "Zoe" }, { "ntel2", "0632112345" } }),
            InsertKunde({ { "nachname", "Blank" }, { "vorname", "Bea" }, { "ntel", "06341 777" } }),
            InsertKunde({ { "nachname", "Strich" }, { "vorname", "Stef" }, { "nhandy", "06326/69271" } }),
            InsertKunde({ { "nachname", "Mannheim" }, { "vorname", "Max" }, { "ntel", "0621234567" } }),
            InsertKunde({ { "nachname", "Basel" }, { "vorname", "Beat" }, { "ntel2", "+41 61 2345678" } }),
            InsertKunde({ { "nachname", "Klammer" }, { "vorname", "Karl" }, { "ntel", "+49 (0)6232 / 98 76-5" } }) });
        main = &app.Build();
    }
    // Gives an empty text when there is no log file, so a search for an entry simply finds
    // nothing.
    QString Log()
    {
        QFile file(app.SharedPath("TraminorAPPLOG.txt"));
        return file.open(QIODevice::ReadOnly) ? QString::fromUtf8(file.readAll()) : QString();
    }
};

} // namespace

TEST(CallLookup, AKnownCallerIsAnnouncedWithScreenNotificationAndCaption)
{
    CallFixture f;
    // The caller's +49 stands for the leading 0 of the stored number: +491712223334 is
    // 01712223334.
    emit f.app.dialer->CallStateChanged("+491712223334", CallState::Incoming);
    IncomingCallScreen* ruf = f.main->incomingCallScreen;
    ASSERT_NE(ruf, nullptr);
    EXPECT_EQ(f.app.screens->top(), ruf);
    EXPECT_EQ(ruf->callerLabel->text(), "Müller Hans");
    EXPECT_EQ(ruf->customerId(), 1);
    EXPECT_EQ(f.main->statusLabel->text(), "Müller Hans");
    EXPECT_EQ(f.main->caption(), "Anruf von Müller Hans");
    EXPECT_EQ(f.app.notifications->scheduled, QStringList({"TRAPP Anruf von Müller Hans|TRAPP Anruf von Müller Hans"}));
    const QString log = f.Log();
    // Two entries are written for a known caller: the number as it came in, then the name that was
    // found.
    EXPECT_TRUE(log.contains(": Ankommender Anruf +491712223334\r\n"));
    EXPECT_TRUE(log.contains(": Ankommender Anruf ----:Müller Hans\r\n"));
    EXPECT_EQ(f.main->context.database.OpenResults(), 0);

    // "zu Kunde gehen": a new customer screen on that customer takes the tile's place.
    Screen* before = f.main->OpenTileScreen(TileId::Kunden);
    ruf->goToCustomerClicked();
    auto* customers = qobject_cast<CustomerScreen*>(f.main->CachedScreen(TileId::Kunden));
    ASSERT_NE(customers, nullptr);
    EXPECT_NE(customers, before);
    EXPECT_EQ(before->parent(), f.main); // not closed, but freed with the context screen
    EXPECT_EQ(f.app.screens->top(), customers);
    EXPECT_FALSE(ruf->shown());
    EXPECT_EQ(customers->nameLabel->text(), "Müller Hans");
    EXPECT_EQ(customers->card().id, 1);
}

TEST(CallLookup, WhichCallersFindWhichCustomer)
{
    struct Case { QString callId; QString name; };
    // Numbers are compared without separators and with the country's own code turned into 0. So
    // +49632669271 becomes 0632669271, which is also what "06326/69271" gives without its slash,
    // and "+49 (0)6232 / 98 76-5" becomes 0623298765. A foreign code has to stay in place: if +41
    // were cut like +49, the Swiss caller 621234567 would be taken for the customer in Mannheim.
    const Case cases[] = {
        { "00491712223334", "Müller Hans" },
        { "01712223334", "Müller Hans" }, // a national number is looked up as it is
        { "+4963212345", "" }, // a prefix of a stored number is no match
        { "+49632112345", "Becker Anna" }, // two customers on one number: the first row wins
        { "+496341777", "Blank Bea" }, // stored with a blank
        { "+49632669271", "Strich Stef" }, // stored with a slash
        { "0049 6326 69271", "Strich Stef" }, { "+49621234567", "Mannheim Max" },
        { "+41621234567", "" }, // Switzerland, not the Mannheim number
        { "+33621234567", "" }, // nor France
        { "+41612345678", "Basel Beat" }, // stored with the same country code
        { "0041612345678", "Basel Beat" }, { "+49623298765", "Klammer Karl" }, // "(0)" and separators
        { "", "" }, // suppressed number
        { "unbekannt", "" }, // no digits at all
    };
    for (const Case& c : cases) {
        // A new fixture for each case, because a call screen left open by one caller would hide
        // that the next one was not found.
        CallFixture f;
        emit f.app.dialer->CallStateChanged(c.callId, CallState::Incoming);
        SCOPED_TRACE(c.callId.toStdString());
        if (c.name.isEmpty()) {
            EXPECT_FALSE(f.main->incomingCallScreen->shown());
            // A caller without a match still shows up in the status and the log with the number as
            // it was received, but opens no screen and sends no notification.
            EXPECT_EQ(f.main->statusLabel->text(), "Incoming call " + c.callId);
            EXPECT_TRUE(f.app.notifications->scheduled.isEmpty());
            EXPECT_EQ(f.main->caption(), "TRAMINOR7 APP");
            EXPECT_TRUE(f.Log().contains(": Ankommender Anruf " + c.callId + "\r\n"));
        } else {
            EXPECT_TRUE(f.main->incomingCallScreen->shown());
            EXPECT_EQ(f.main->incomingCallScreen->callerLabel->text(), c.name);
        }
        EXPECT_EQ(f.main->context.database.OpenResults(), 0);
    }
}

TEST(CallLookup, OtherCallStatesAreIgnored)
{
    // A call that is under way, dialled from here or ended must leave no trace, even though the
    // number belongs to a known customer.
    for (CallState state : {CallState::None, CallState::Connected, CallState::Dialing, CallState::Disconnected}) {
        CallFixture f;
        const QString before = f.main->statusLabel->text();
        emit f.app.dialer->CallStateChanged("+491712223334", state);
        EXPECT_EQ(f.main->statusLabel->text(), before);
        EXPECT_FALSE(f.Log().contains("Ankommender Anruf"));
        EXPECT_FALSE(f.main->incomingCallScreen->shown());
    }
}

TEST(CallLookup, WithoutNotificationsTheCaptionStays)
{
    CallFixture f;
    // Switched off after the main screen was built, so support has to be asked for when the call
    // comes in. The caption changes together with the notification, while the call screen does not
    // depend on either.
    f.app.notifications->supported = false;
    emit f.app.dialer->CallStateChanged("+491712223334", CallState::Incoming);
    EXPECT_TRUE(f.main->incomingCallScreen->shown());
    EXPECT_EQ(f.main->caption(), "TRAMINOR7 APP");
    EXPECT_TRUE(f.app.notifications->scheduled.isEmpty());
    f.main->incomingCallScreen->cancelCall();
    EXPECT_FALSE(f.main->incomingCallScreen->shown());
}

TEST(CallLookup, AQueryErrorIsReportedInTheStatusAndLog)
{
    TestApp app{{.withPhoneDialer = true}};
    app.WriteSetting("FTP", "log", "1");
    MainScreen& main = app.Build(); // no customer table
    emit app.dialer->CallStateChanged("+491712223334", CallState::Incoming);
    // The status begins with the database's error number, here 2, followed by a message that names
    // the table.
    EXPECT_TRUE(main.statusLabel->text().startsWith("2 ")) << main.statusLabel->text().toStdString();
    EXPECT_TRUE(main.statusLabel->text().contains("kunden"));
    QFile log(app.SharedPath("TraminorAPPLOG.txt"));
    ASSERT_TRUE(log.open(QIODevice::ReadOnly));
    EXPECT_TRUE(QString::fromUtf8(log.readAll()).contains(": Ankommender Anruf ERROR 2:"));
    EXPECT_FALSE(main.incomingCallScreen->shown());
    // The failed query must not leave a result open either.
    EXPECT_EQ(main.context.database.OpenResults(), 0);
}

// A Linux phone's call, announced by ModemManager over a real bus daemon, finds the
// customer whose number is stored with blanks and slashes.
TEST(CallLookup, ACallAnnouncedByModemManagerFindsTheCustomer)
{
    PrivateBus bus;
    // Without a bus daemon on the machine there is nothing to test against, so the test is skipped
    // rather than failed.
    if (bus.address.isEmpty())
        GTEST_SKIP() << "dbus-daemon kann nicht gestartet werden";
    ModemManagerStandIn modem(bus.address);
    ASSERT_TRUE(modem.Started());
    {
        // The app lives in this inner block so that its dialer is destroyed before the bus
        // connection is closed by name below.
        TestApp app;
        // Replaces the dialer before the main screen is built, so that the screen listens to this
        // one.
        app.platform.phoneDialer
            = std::make_unique<ModemManagerDialer>(QDBusConnection::connectToBus(bus.address, "lookup-test"));
        app.ExecSql({ CreateKunden(), InsertKunde({ { "nachname", "Becker" }, { "ntel", "06321 12345" } }),
            InsertKunde({ { "nachname", "Strich" }, { "vorname", "Stef" }, { "nhandy", "06326/69271" } }) });
        MainScreen& main = app.Build();
        modem.AddCall(QStringLiteral("+49632669271"), true);
        QElapsedTimer waited;
        waited.start();
        // The call travels over the bus and is delivered by the event loop, so events are
        // processed until the screen shows, for at most about five seconds. The assertion after
        // the loop tells a timeout from success.
        while (!main.incomingCallScreen->shown() && waited.elapsed() < 5000)
            QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
        ASSERT_TRUE(main.incomingCallScreen->shown());
        EXPECT_EQ(main.incomingCallScreen->callerLabel->text(), "Strich Stef");
        // Strich is the second customer inserted in this test, unlike in the fixture above.
        EXPECT_EQ(main.incomingCallScreen->customerId(), 2);
    }
    QDBusConnection::disconnectFromBus("lookup-test");
}
