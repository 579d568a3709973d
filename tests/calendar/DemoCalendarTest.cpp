#include "../exchange/ExchangeFixture.h"
#include "CalendarData.h"

#include "calendar/CalendarScreen.h"
#include "exchange/TransferScreen.h"
#include "shell/ActivityLog.h"

#include <QFile>
#include <gtest/gtest.h>

// The office stand-in's demo, loaded as a rep loads it: its appointments and open
// follow-ups of this month show in the calendar, every one of them readable, and today's
// first appointment reminds 15 minutes ahead.
TEST(DemoCalendar, TheDemosMonthShowsItsAppointmentsAndFollowUps)
{
    ExchangeFixture f;
    ASSERT_TRUE(f.started);
    ASSERT_EQ(f.PutDemoExport(300, 7), QString()); // made around the real today
    f.app.WriteSetting("FTP", "log", "1");
    const QDate today = QDate::currentDate();
    f.app.clock->now = QDateTime(today, QTime(0, 1));
    MainScreen& main = f.app.Build();
    ASSERT_EQ(f.LoadOnTransferScreen(main), QString());

    auto* kal = qobject_cast<CalendarScreen*>(main.OpenTileScreen(TileId::Kalender));
    ASSERT_NE(kal, nullptr);
    const QStringList appointments = Column(
        f.app, QStringLiteral("select beginn from termine where yb='%1' and mb='%2'").arg(today.year()).arg(today.month()));
    const QStringList followUps =
        Column(f.app, QStringLiteral("select noti from KHist where yb='%1' and mb='%2' and erl='0'")
                          .arg(today.year())
                          .arg(today.month()));
    ASSERT_FALSE(appointments.isEmpty());
    ASSERT_FALSE(followUps.isEmpty());
    int entries = 0;
    for (int row = 0; row < CalendarScreen::Rows; ++row)
        for (int col = 0; col < CalendarScreen::Columns; ++col)
            entries += int(kal->days[col][row].T.count(QStringLiteral("||")));
    EXPECT_EQ(entries, appointments.size() + followUps.size());
    QFile log(f.app.SharedPath(QString::fromLatin1(LogFileName)));
    ASSERT_TRUE(!log.exists() || log.open(QIODevice::ReadOnly));
    EXPECT_FALSE(log.exists() && log.readAll().contains("bersprungen"));

    // Today's first appointment, from a quarter of an hour before it.
    const QStringList todays = Column(f.app, QStringLiteral("select beginn || '|' || betreff from termine where "
                                                            "yb='%1' and mb='%2' and db='%3' order by beginn")
                                                 .arg(today.year())
                                                 .arg(today.month())
                                                 .arg(today.day()));
    ASSERT_FALSE(todays.isEmpty());
    const QTime first = QTime::fromString(todays[0].mid(11, 5), QStringLiteral("HH:mm"));
    f.app.clock->now = QDateTime(today, first.addSecs(-16 * 60));
    main.reminderTimer->Fire();
    EXPECT_TRUE(!main.reminderCallout->visible() || main.Art == "H"); // a follow-up without time is due all day
    f.app.clock->now = QDateTime(today, first.addSecs(-15 * 60));
    main.reminderTimer->Fire();
    ASSERT_TRUE(main.reminderCallout->visible());
    EXPECT_EQ(main.Art, "T");
    EXPECT_EQ(main.reminderCustomer->text(), todays[0].section(QLatin1Char('|'), 1));
}
