/*
 * Sends one due reminder over D-Bus and checks what a notification server receives. The server
 * object lives in its own thread and collects calls, while the main thread fires the reminder
 * timer and then polls for the result. Support is queried before and after the service name is
 * registered, so the same sender object must notice the server appearing.
 */
#include "CalendarData.h"
#include "PrivateBus.h"

#include "platform/DesktopServices.h"

#include <QCoreApplication>
#include <QDBusConnection>
#include <QDBusConnectionInterface>
#include <QElapsedTimer>
#include <QThread>
#include <gtest/gtest.h>

// The reminder's notification through the real freedesktop service: a private session
// bus (dbus-daemon) with a notification server on it, served from a thread of its own
// as a desktop's notification daemon would answer from its own process.

namespace {

class NotificationServer : public QObject {
    Q_OBJECT
    Q_CLASSINFO("D-Bus Interface", "org.freedesktop.Notifications")
public:
    QStringList received; // "app|summary|body"

public slots:
    // QtDBus picks the slot by its parameter types, so they must stay those of the freedesktop
    // Notify call even though most are unused.
    uint Notify(const QString& app, uint replaces, const QString& icon, const QString& summary, const QString& body,
                const QStringList& actions, const QVariantMap& hints, int timeout)
    {
        Q_UNUSED(replaces);
        Q_UNUSED(icon);
        Q_UNUSED(actions);
        Q_UNUSED(hints);
        Q_UNUSED(timeout);
        received.append(app + QLatin1Char('|') + summary + QLatin1Char('|') + body);
        // The size after the append gives the first notification the id 1; the protocol does not
        // allow 0 as an id.
        return uint(received.size());
    }
};

} // namespace

TEST(ReminderNotification, ReachesTheFreedesktopServiceOfTheSession)
{
    PrivateBus bus;
    if (bus.address.isEmpty())
        GTEST_SKIP() << "dbus-daemon kann nicht gestartet werden";
    // The session bus of this process is the private one; nothing before used another.
    qputenv("DBUS_SESSION_BUS_ADDRESS", bus.address.toUtf8());

    DBusNotifications notifications;
    EXPECT_FALSE(notifications.Supported()); // nobody serves notifications yet

    QThread serverThread;
    serverThread.start();
    NotificationServer server;
    // Moved before it is registered, so that incoming calls run in the server thread.
    server.moveToThread(&serverThread);
    QDBusConnection serverBus = QDBusConnection::connectToBus(bus.address, QStringLiteral("notification-server"));
    ASSERT_TRUE(serverBus.isConnected());
    ASSERT_TRUE(serverBus.registerObject(QStringLiteral("/org/freedesktop/Notifications"), &server,
                                         QDBusConnection::ExportAllSlots));
    ASSERT_TRUE(serverBus.registerService(QStringLiteral("org.freedesktop.Notifications")));
    EXPECT_TRUE(notifications.Supported());

    TestApp app;
    app.ExecSql({CreateTermine(), CreateKHist(), CreateCustomers(),
                 InsertTermin({2024, 3, 14}, "10:05", "11:00", "Besuch Weingut Kern")});
    app.platform.notifications = std::make_unique<DBusNotifications>();
    MainScreen& main = app.Build();
    app.clock->now = QDateTime(QDate(2024, 3, 14), QTime(9, 50));
    main.reminderTimer->Fire();
    ASSERT_TRUE(main.reminderCallout->visible());

    QElapsedTimer waited;
    waited.start();
    // The list is written in the server thread, so it is copied there as well. The blocking call
    // needs that thread's event loop still running, and it would deadlock if made from the server
    // thread itself.
    auto received = [&] {
        QStringList copy;
        QMetaObject::invokeMethod(&server, [&] { copy = server.received; }, Qt::BlockingQueuedConnection);
        return copy;
    };
    while (received().isEmpty() && waited.elapsed() < 5000)
        QCoreApplication::processEvents(QEventLoop::AllEvents, 50);
    EXPECT_EQ(received(), QStringList{"TRAMINOR7 APP|Termine aktualisiert|Besuch Weingut Kern"});

    // The object leaves the bus before its thread stops, and the thread is joined before the
    // QThread is destroyed, which must not happen while it runs.
    serverBus.unregisterObject(QStringLiteral("/org/freedesktop/Notifications"));
    QDBusConnection::disconnectFromBus(QStringLiteral("notification-server"));
    serverThread.quit();
    serverThread.wait();
}

#include "NotificationTest.moc"
