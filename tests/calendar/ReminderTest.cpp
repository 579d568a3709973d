/*
 * Drives the reminder of the main screen by hand: rows are put into the database, the test clock
 * is set, the reminder timer is fired, and the callout, tables, log and FTP folder are compared. A
 * check looks for the first due entry and shows it in the callout, which stops the timer. The
 * entry is then answered with reminderDone or postponeReminder, which write to its row and start
 * the timer again, so the next check can bring the next entry. The timer interval tells the states
 * apart: 10000 after building, 12000 after a check that found nothing, 1000 once a callout was
 * shown.
 */
#include "../exchange/ExchangeFixture.h"
#include "CalendarData.h"

#include "calendar/Reminders.h"
#include "shell/ActivityLog.h"

#include <QFile>
#include <QTimeZone>
#include <gtest/gtest.h>

namespace {

// Fixed, because the expected texts spell this day out, as in 14.3.2024.
const QDate Today(2024, 3, 14);

// The context screen over today's appointments and follow-ups, with its settings on a
// real FTP server, the activity log on and the clock where each test puts it.
struct ReminderFixture {
    // Must stay the first member: app refers into it, and main points to the screen built by that
    // app.
    ExchangeFixture exchange;
    TestApp& app = exchange.app;
    MainScreen* main = nullptr;

    explicit ReminderFixture(const QStringList& rows)
    {
        // The tables come before the test's own rows, which insert into them. Customer 1001 exists
        // in each fixture, so a follow-up for 1001 shows "Müller Hans", while 4711 stands for an
        // unknown number.
        QStringList statements{CreateTermine(), CreateKHist(), CreateCustomers(),
                               InsertCustomer(1001, "Müller", "Hans")};
        app.ExecSql(statements + rows);
        app.WriteSetting("FTP", "log", "1");
        main = &app.Build();
    }
    void At(int hour, int minute, int second = 0, QDate day = Today)
    {
        app.clock->now = QDateTime(day, QTime(hour, minute, second));
    }
    // One tick of the reminder timer; whether the callout shows afterwards. A shown
    // callout is let settle, so its buttons take the test's taps.
    bool Check()
    {
        main->reminderTimer->Fire();
        if (main->reminderCallout->visible() && main->calloutSettleTimer->enabled())
            main->calloutSettleTimer->Fire();
        return main->reminderCallout->visible();
    }
    QString Log() const
    {
        QFile file(app.SharedPath(QString::fromLatin1(LogFileName)));
        // A log that cannot be opened reads as empty text, so a test that looks for an entry in it
        // fails instead of passing unnoticed.
        return file.open(QIODevice::ReadOnly) ? QString::fromUtf8(file.readAll()) : QString();
    }
};

} // namespace

// The lead time is 15 minutes and its first second counts: 10:05 less 15 minutes is 9:50:00, so
// 9:49:59 finds nothing and 9:50:00 shows the callout.
TEST(Reminders, AnAppointmentAt1005IsDueFrom0950)
{
    ReminderFixture f({InsertTermin(Today, "10:05", "11:00", "Besuch Weingut Kern")});
    MainScreen& main = *f.main;
    EXPECT_EQ(main.reminderTimer->interval(), 10000);
    f.At(9, 49, 59);
    EXPECT_FALSE(f.Check());
    EXPECT_EQ(main.reminderTimer->interval(), 12000);
    EXPECT_TRUE(main.reminderTimer->enabled());
    EXPECT_TRUE(f.app.notifications->scheduled.isEmpty());

    f.At(9, 50);
    EXPECT_TRUE(f.Check());
    EXPECT_EQ(main.reminderCustomer->text(), "Besuch Weingut Kern");
    EXPECT_EQ(main.Art, "T");
    EXPECT_EQ(main.idt, 1);
    EXPECT_FALSE(main.reminderTimer->enabled());
    // The short interval is set while the timer is still stopped; it takes effect once the callout
    // is answered.
    EXPECT_EQ(main.reminderTimer->interval(), 1000);
    EXPECT_EQ(f.app.notifications->scheduled, QStringList{"Termine aktualisiert|Besuch Weingut Kern"});
    EXPECT_EQ(main.reminderTitle->text(), "Termin");
    EXPECT_EQ(main.postponeChoice->text(), "15");

    // Without notifications the callout alone shows.
    ReminderFixture quiet({InsertTermin(Today, "10:05", "11:00", "Besuch")});
    quiet.app.notifications->supported = false;
    quiet.At(9, 50);
    EXPECT_TRUE(quiet.Check());
    EXPECT_TRUE(quiet.app.notifications->scheduled.isEmpty());
}

// Appointments are looked through before follow-ups, and within a table the row order decides, not
// the time. In the case with three appointments at 9:05, the 11:00 one is due only from 10:45, so
// the second row, due since 8:55, wins over the 08:00 one behind it.
TEST(Reminders, WhatIsDueAndInWhichOrder)
{
    struct Case {
        const char* name;
        QStringList rows;
        QString text; // of the callout; empty: none
    };
    const QDate tomorrow = Today.addDays(1);
    // The customer's name is a second line below the note. An unknown number leaves a lone blank
    // in that line, a number that cannot be parsed leaves it empty.
    const Case cases[] = {
        {"a past begin is due at once", {InsertTermin(Today, "07:30", "08:00", "Frühstück")}, "Frühstück"},
        {"done or another day is not",
         {InsertTermin(Today, "08:00", "09:00", "gemeldet", "1"), InsertTermin(tomorrow, "08:00", "09:00", "morgen"),
          InsertFollowUp(Today, "", "erledigt", "1001", "1"), InsertFollowUp(tomorrow, "", "morgen", "1001")},
         ""},
        {"a follow-up without time is due from the start of the day",
         {InsertFollowUp(Today, "", "Rückruf wegen Bestellung", "1001")}, "Rückruf wegen Bestellung\r\nMüller Hans"},
        {"a follow-up of an unknown customer", {InsertFollowUp(Today, "09:00:00", "Rückruf", "4711")}, "Rückruf\r\n "},
        {"a follow-up whose customer number is no number", {InsertFollowUp(Today, "", "Rückruf", "abc")},
         "Rückruf\r\n"},
        {"appointments before follow-ups",
         {InsertFollowUp(Today, "", "Rückruf", "1001"), InsertTermin(Today, "09:15", "10:00", "Besuch")}, "Besuch"},
        {"the first due row in database order, not the earliest",
         {InsertTermin(Today, "11:00", "12:00", "später"), InsertTermin(Today, "09:10", "10:00", "erster fälliger"),
          InsertTermin(Today, "08:00", "09:00", "zweiter fälliger")},
         "erster fälliger"},
        {"a follow-up later today is not due yet", {InsertFollowUp(Today, "16:00:00", "Rückruf", "1001")}, ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ReminderFixture f(c.rows);
        f.At(9, 5);
        EXPECT_EQ(f.Check(), !c.text.isEmpty());
        // Compared in the cases without a due entry too: the callout text must then still be
        // empty.
        EXPECT_EQ(f.main->reminderCustomer->text(), c.text);
    }
}

// Broken rows stand in front of good ones in both tables, so a check that gave up at the first
// unreadable text would never reach the others. The follow-up at 9:7:0 is due at 9:05, which shows
// that the lead time holds for follow-ups as well.
TEST(Reminders, AnUnreadableEntryIsSkippedLoggedOnceAndLaterOnesStillCome)
{
    ReminderFixture f({
        InsertTerminText(Today, "14.03.2024 8 Uhr", "", "kaputt"),
        InsertTerminText(Today, "5.3.2024 9:7:00", "5.3.2024 9:7:00", "verschoben"),
        InsertTerminText(Today, "14.03.2024 09:00", "14.03.2024 09:30", "vom Eingabeschirm"),
        InsertFollowUp(Today, "25:00:00", "Rückruf kaputt", "1001"),
        InsertFollowUp(Today, "9:7:0", "Rückruf verschoben", "1001"),
    });
    MainScreen& main = *f.main;
    f.At(9, 5);
    ASSERT_TRUE(f.Check());
    EXPECT_EQ(main.reminderCustomer->text(), "verschoben");
    main.reminderDone();
    ASSERT_TRUE(f.Check());
    EXPECT_EQ(main.reminderCustomer->text(), "vom Eingabeschirm");
    main.reminderDone();
    ASSERT_TRUE(f.Check());
    EXPECT_EQ(main.reminderCustomer->text(), "Rückruf verschoben\r\nMüller Hans");
    main.reminderDone();
    EXPECT_FALSE(f.Check());
    EXPECT_FALSE(f.Check());
    // Five checks have run by now, yet each broken entry may appear in the log only once;
    // otherwise the timer would add a line every few seconds.
    const QString log = f.Log();
    EXPECT_EQ(log.count("ERROR :termine 1 übersprungen: Datum oder Uhrzeit nicht lesbar: '14.03.2024 8 Uhr'"), 1)
        << log.toStdString();
    EXPECT_EQ(log.count("ERROR :khist 1 übersprungen: Datum oder Uhrzeit nicht lesbar: '25:00:00'"), 1)
        << log.toStdString();
}

// Done on an appointment sets gemeldet and uploads the appointments at once, so this test needs
// the FTP server running. Done on a follow-up sets erl and leaves App_Change at -1, without an
// upload.
TEST(Reminders, DoneMarksTheEntryAndReturnsTheAppointments)
{
    ReminderFixture f({InsertTermin(Today, "09:00", "10:00", "Besuch"), InsertFollowUp(Today, "", "Rückruf", "1001")});
    ASSERT_TRUE(f.exchange.started);
    MainScreen& main = *f.main;
    f.At(9, 5);
    ASSERT_TRUE(f.Check());
    ASSERT_EQ(main.Art, "T");
    main.reminderDone();
    EXPECT_FALSE(main.reminderCallout->visible());
    EXPECT_TRUE(main.reminderTimer->enabled());
    EXPECT_EQ(main.reminderTimer->interval(), 1000);
    // The sync permission must be back after the upload, or later checks would stay locked out.
    EXPECT_TRUE(main.context.syncAllowed);
    // Once on the server, the appointment is marked returned (kept until the office's file holds it).
    EXPECT_EQ(Column(f.app, "select gemeldet || '|' || App_Change from termine"), QStringList{"1|-2"});
    QByteArray file = f.exchange.server.Read("termineAPPFROM.txt");
    EXPECT_TRUE(file.contains("\"Besuch\",\"2024\",\"3\",\"14\",\"2024\",\"3\",\"14\",\"1\",\"\",\"-1\"\r\n"))
        << file.toStdString();

    // The follow-up comes next; done, it is flagged on the device only: no appointment
    // waits, so nothing goes to the office.
    QFile::remove(f.exchange.server.Path("termineAPPFROM.txt"));
    ASSERT_TRUE(f.Check());
    ASSERT_EQ(main.Art, "H");
    main.reminderDone();
    EXPECT_EQ(Column(f.app, "select erl || '|' || App_Change from KHist"), QStringList{"1|-1"});
    // The file of the first return was deleted above, so finding none here proves that the
    // follow-up caused no second upload.
    EXPECT_FALSE(f.exchange.server.Has("termineAPPFROM.txt"));
    EXPECT_FALSE(f.exchange.server.Has("KHistAPPFROM.txt"));
    EXPECT_FALSE(f.Check());
}

// The new begin is counted from now, not from the old begin. For the minute choices the 15 minutes
// of lead time are added, so that the reminder itself returns after the chosen delay: choice 0 at
// 14:00 is 10 + 15 minutes, giving 14:25. Choices 7 to 9 move by whole days without that addition,
// so 14:00 stays 14:00.
TEST(Reminders, LaterMovesTheEntryByTheChosenDelayOntoTheDayItLandsOn)
{
    struct Case {
        // Index into postponeChoice: 0 to 6 are spans of time, 7 to 9 are one day, two days and a
        // week.
        int choice;
        QTime now;
        QString appointment; // beginn|ende|yb|mb|db|ye|me|de of the 07:00-08:00 appointment
        // The seconds differ between the two columns: datum gets 00, uhrzeit keeps those of the
        // clock, so 14:00:07 with choice 0 gives 14:25:00 and 14:25:7.
        QString followUp; // datum|uhrzeit|yb|mb|db of a follow-up postponed the same way
    };
    // Begin and end carry their own day columns, which must follow separately. In the last case
    // 22:50 plus 25 minutes is 23:15 on the 14th, while the end an hour later is 0:15 on the 15th.
    const Case cases[] = {
        {0, {14, 0, 7}, "14.3.2024 14:25:00|14.3.2024 15:25:00|2024|3|14|2024|3|14",
            "14.3.2024 14:25:00|14:25:7|2024|3|14"},
        {1, {14, 0, 7}, "14.3.2024 14:30:00|14.3.2024 15:30:00|2024|3|14|2024|3|14",
            "14.3.2024 14:30:00|14:30:7|2024|3|14"},
        {2, {14, 0, 7}, "14.3.2024 14:45:00|14.3.2024 15:45:00|2024|3|14|2024|3|14",
            "14.3.2024 14:45:00|14:45:7|2024|3|14"},
        {3, {14, 0, 7}, "14.3.2024 15:0:00|14.3.2024 16:0:00|2024|3|14|2024|3|14",
            "14.3.2024 15:0:00|15:0:7|2024|3|14"},
        {4, {14, 0, 7}, "14.3.2024 15:15:00|14.3.2024 16:15:00|2024|3|14|2024|3|14",
            "14.3.2024 15:15:00|15:15:7|2024|3|14"},
        {5, {14, 0, 7}, "14.3.2024 16:15:00|14.3.2024 17:15:00|2024|3|14|2024|3|14",
            "14.3.2024 16:15:00|16:15:7|2024|3|14"},
        {6, {14, 0, 7}, "14.3.2024 17:15:00|14.3.2024 18:15:00|2024|3|14|2024|3|14",
            "14.3.2024 17:15:00|17:15:7|2024|3|14"},
        {7, {14, 0, 7}, "15.3.2024 14:0:00|15.3.2024 15:0:00|2024|3|15|2024|3|15",
            "15.3.2024 14:0:00|14:0:7|2024|3|15"},
        {8, {14, 0, 7}, "16.3.2024 14:0:00|16.3.2024 15:0:00|2024|3|16|2024|3|16",
            "16.3.2024 14:0:00|14:0:7|2024|3|16"},
        {9, {14, 0, 7}, "21.3.2024 14:0:00|21.3.2024 15:0:00|2024|3|21|2024|3|21",
            "21.3.2024 14:0:00|14:0:7|2024|3|21"},
        // Late in the evening the delay crosses midnight, the end too.
        {0, {23, 50, 0}, "15.3.2024 0:15:00|15.3.2024 1:15:00|2024|3|15|2024|3|15",
            "15.3.2024 0:15:00|0:15:0|2024|3|15"},
        {6, {22, 30, 0}, "15.3.2024 1:45:00|15.3.2024 2:45:00|2024|3|15|2024|3|15",
            "15.3.2024 1:45:00|1:45:0|2024|3|15"},
        {0, {22, 50, 0}, "14.3.2024 23:15:00|15.3.2024 0:15:00|2024|3|14|2024|3|15",
            "14.3.2024 23:15:00|23:15:0|2024|3|14"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(QStringLiteral("%1 at %2").arg(c.choice).arg(c.now.toString()).toStdString());
        ReminderFixture f(
            {InsertTermin(Today, "07:00", "08:00", "Besuch"), InsertFollowUp(Today, "", "Rückruf", "1001")});
        MainScreen& main = *f.main;
        f.At(c.now.hour(), c.now.minute(), c.now.second());

        ASSERT_TRUE(f.Check());
        ASSERT_EQ(main.Art, "T");
        main.postponeChoice->setItemIndex(c.choice);
        main.postponeReminder();
        EXPECT_FALSE(main.reminderCallout->visible());
        EXPECT_TRUE(main.reminderTimer->enabled());
        EXPECT_EQ(main.reminderTimer->interval(), 1000);
        // The appointment keeps its hour's length.
        EXPECT_EQ(Column(f.app,
                      "select beginn || '|' || ende || '|' || yb || '|' || mb || '|' || db || '|' || ye || "
                      "'|' || me || '|' || de || '|' || App_Change from termine"),
            QStringList{c.appointment + "|0"});

        ASSERT_TRUE(f.Check());
        ASSERT_EQ(main.Art, "H");
        // The choice is not set again: the follow-up relies on the index still standing from the
        // appointment before it.
        main.postponeReminder();
        EXPECT_EQ(Column(f.app,
                      "select datum || '|' || uhrzeit || '|' || yb || '|' || mb || '|' || db || '|' || "
                      "App_Change from KHist"),
            QStringList{c.followUp + "|0"});
        // Neither comes back a second later; no return was made.
        EXPECT_FALSE(f.Check());
        EXPECT_FALSE(f.exchange.server.Has("termineAPPFROM.txt"));
    }
}

// "morgen", "übermorgen" and "1 Woche" are calendar days at the same local time; the
// minute choices are time that passes, across a clock change too.
TEST(Reminders, LaterAcrossAClockChangeKeepsTheLocalTime)
{
    const QTimeZone berlin("Europe/Berlin");
    ASSERT_TRUE(berlin.isValid());
    struct Case {
        QDateTime now;
        int choice;
        QString appointment; // beginn|ende|yb|mb|db
    };
    const Case cases[] = {
        {QDateTime({2024, 3, 30}, {14, 0}, berlin), 7, "31.3.2024 14:0:00|31.3.2024 14:30:00|2024|3|31"},
        {QDateTime({2024, 3, 30}, {14, 0}, berlin), 8, "1.4.2024 14:0:00|1.4.2024 14:30:00|2024|4|1"},
        {QDateTime({2024, 3, 27}, {14, 0}, berlin), 9, "3.4.2024 14:0:00|3.4.2024 14:30:00|2024|4|3"},
        {QDateTime({2024, 10, 26}, {14, 0}, berlin), 7, "27.10.2024 14:0:00|27.10.2024 14:30:00|2024|10|27"},
        // 1:50 + 25 minutes, with 2:00 to 3:00 left out that night.
        {QDateTime({2024, 3, 31}, {1, 50}, berlin), 0, "31.3.2024 3:15:00|31.3.2024 3:45:00|2024|3|31"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.now.toString().toStdString());
        // Begins at 00:30 on the day of the case, so it is already due at each of the times, even
        // at 1:50. Its length of half an hour must survive the move.
        ReminderFixture f({InsertTermin(c.now.date(), "00:30", "01:00", "Besuch")});
        // Set directly, because At builds a time in the zone of the machine and these cases need
        // Berlin.
        f.app.clock->now = c.now;
        ASSERT_TRUE(f.Check());
        f.main->postponeChoice->setItemIndex(c.choice);
        f.main->postponeReminder();
        EXPECT_EQ(Column(f.app, "select beginn || '|' || ende || '|' || yb || '|' || mb || '|' || db from termine"),
            QStringList{c.appointment});
    }
}

// The callout says when the entry is and what it is about, line breaks included.
TEST(Reminders, TheCalloutShowsWhenAndWhat)
{
    struct Case {
        const char* name;
        QStringList rows;
        QString text, when;
    };
    // A "|" in the stored text becomes a line break. A subject that is empty or blank gives way to
    // the customer's name, and without a known customer to "(ohne Betreff)". The end is left out
    // when it equals the begin, and a follow-up without a time shows its date alone.
    const Case cases[] = {
        {"an appointment", {InsertTermin(Today, "09:05", "10:30", "Besuch|Keller zeigen")},
            "Besuch\r\nKeller zeigen", "14.03.2024, 9:05 – 10:30"},
        {"an appointment without subject", {InsertTermin(Today, "09:00", "09:00", "")}, "(ohne Betreff)",
            "14.03.2024, 9:00"},
        {"an appointment without subject for a customer",
            {InsertTermin(Today, "09:00", "10:00", " "), "UPDATE termine SET knr='1001'"}, "Müller Hans",
            "14.03.2024, 9:00 – 10:00"},
        {"a follow-up at a time", {InsertFollowUp(Today, "08:30:00", "Rückruf|Preisliste", "1001")},
            "Rückruf\r\nPreisliste\r\nMüller Hans", "14.03.2024, 8:30"},
        {"a follow-up without note", {InsertFollowUp(Today, "", "", "1001")}, "Müller Hans", "14.03.2024"},
        {"a follow-up without note or customer", {InsertFollowUp(Today, "", "", "4711")}, "(ohne Betreff)",
            "14.03.2024"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ReminderFixture f(c.rows);
        f.At(9, 5);
        ASSERT_TRUE(f.Check());
        EXPECT_EQ(f.main->reminderCustomer->text(), c.text);
        EXPECT_EQ(f.main->reminderWhen->text(), c.when);
        // The notification must carry the same text as the callout, fallbacks included.
        EXPECT_EQ(f.app.notifications->scheduled, QStringList{"Termine aktualisiert|" + c.text});
    }
}

// Postponing by 10 minutes at 14:00 stores 14:25 as the begin. Less the lead time this is due from
// 14:10, so 14:09:59 must still find nothing.
TEST(Reminders, TenMinutesLaterTheReminderReturns)
{
    ReminderFixture f({InsertTermin(Today, "14:00", "15:00", "Besuch")});
    f.At(14, 0);
    ASSERT_TRUE(f.Check());
    f.main->postponeChoice->setItemIndex(0); // "10"
    f.main->postponeReminder();
    EXPECT_EQ(Column(f.app, "select beginn from termine"), QStringList{"14.3.2024 14:25:00"});
    f.At(14, 9, 59);
    EXPECT_FALSE(f.Check());
    f.At(14, 10);
    EXPECT_TRUE(f.Check());
}

// Covers both ways a check is kept out: another screen has withdrawn syncAllowed, or an upload
// started by reminderDone is still running.
TEST(Reminders, TheBusyGuardKeepsTheCheckOut)
{
    ReminderFixture f({InsertTermin(Today, "09:00", "10:00", "Besuch"), InsertTermin(Today, "09:01", "10:00", "Zweiter")});
    ASSERT_TRUE(f.exchange.started);
    MainScreen& main = *f.main;
    f.At(9, 5);
    main.context.syncAllowed = false; // a settings screen is open
    EXPECT_FALSE(f.Check());
    // Still the value from building and not the 12000 of a check that found nothing, so the tick
    // ended before looking for entries.
    EXPECT_EQ(main.reminderTimer->interval(), 10000);
    main.context.syncAllowed = true;
    ASSERT_TRUE(f.Check());

    // While "erledigt" returns the appointments, ticks do nothing and a second tap on
    // either button changes nothing more.
    bool couldSync = true;
    // Both flags start as true, so the expectations below also fail if the injected code never
    // runs.
    bool shownMeanwhile = true;
    // Runs while reminderDone is still pumping events for its upload, which is when a real tap or
    // timer tick could come in.
    f.app.InjectIntoPump([&] {
        couldSync = main.context.CanSync();
        main.postponeReminder();
        main.reminderDone();
        main.reminderTimer->Fire();
        shownMeanwhile = main.reminderCallout->visible();
    });
    main.reminderDone();
    EXPECT_FALSE(couldSync);
    EXPECT_FALSE(shownMeanwhile);
    EXPECT_TRUE(main.context.syncAllowed);
    EXPECT_FALSE(main.context.busy());
    // Only the first appointment is marked, and both begins keep their stored form. A nested
    // postpone would have rewritten a begin without leading zeros, and a nested done could have
    // marked the second row.
    EXPECT_EQ(Column(f.app, "select gemeldet || '|' || beginn from termine"),
              QStringList({"1|14.03.2024 09:00:00", "0|14.03.2024 09:01:00"}));
    EXPECT_TRUE(f.Check());
    EXPECT_EQ(main.reminderCustomer->text(), "Zweiter");
}

// The row number alone does not identify an entry, since a load can give it to another one. Before
// writing, the row must still be the entry that was shown; if it is not, nothing is changed and
// the log says so.
TEST(Reminders, AnEntryRenumberedMeanwhileIsNotMistakenForAnother)
{
    ReminderFixture f({InsertTermin(Today, "09:00", "10:00", "Besuch")});
    MainScreen& main = *f.main;
    f.At(9, 5);
    ASSERT_TRUE(f.Check());
    // A load replaces the table while the callout is up: row 1 is now another one.
    f.app.ExecSql({"DROP TABLE termine", CreateTermine(), InsertTermin(Today, "16:00", "17:00", "Lieferung"),
                   InsertTermin(Today, "09:00", "10:00", "Besuch")});
    main.reminderDone();
    EXPECT_EQ(Column(f.app, "select gemeldet from termine"), QStringList({"0", "0"}));
    EXPECT_TRUE(f.Log().contains("ERROR :termine 1 nicht mehr vorhanden, nichts geändert"));
    // The next check finds the appointment under its new number.
    ASSERT_TRUE(f.Check());
    EXPECT_EQ(main.idt, 2);
    main.postponeChoice->setItemIndex(0);
    main.postponeReminder();
    // The clock still stands at 9:05, so choice 0 gives 9:05 + 10 + 15 = 9:30. The delivery that
    // took over number 1 keeps its begin.
    EXPECT_EQ(Column(f.app, "select beginn from termine"), QStringList({"14.03.2024 16:00:00", "14.3.2024 9:30:00"}));
}

// A missing database counts as a check that found nothing: the timer goes on at 12000, so entries
// can still be found once data has been loaded.
TEST(Reminders, WithoutADatabaseNothingIsDue)
{
    TestApp app;
    MainScreen& main = app.Build();
    main.reminderTimer->Fire();
    EXPECT_FALSE(main.reminderCallout->visible());
    EXPECT_EQ(main.reminderTimer->interval(), 12000);
    EXPECT_TRUE(main.reminderTimer->enabled());
}
