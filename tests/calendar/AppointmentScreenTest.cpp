/*
 * Drives the appointment entry screen against an app with its own database and an FTP server.
 * Tests open a screen, set its fields, call save() and then compare the stored rows, the uploaded
 * termineAPPFROM.txt, the dialog text and whether the screen closed. App_Change links these
 * results: -2 stands for a row that went out, -1 for one still waiting on the device. The tests
 * that save also check that syncAllowed holds its earlier value afterwards, since save() shuts the
 * timers out while it works.
 */
#include "../exchange/ExchangeFixture.h"
#include "CalendarData.h"

#include "calendar/AppointmentScreen.h"

#include <QPointer>
#include <gtest/gtest.h>

namespace {

// An entry screen for 15.03.2024 on an app whose settings point at a real FTP server.
struct EntryFixture {
    ExchangeFixture exchange;
    TestApp& app = exchange.app;
    MainScreen* main = nullptr;

    // The seeded row gets key 1 and App_Change 0. Rows() leaves it out by its key, and the upload
    // has to leave it out because it is unchanged.
    explicit EntryFixture(bool withTable = true)
    {
        if (withTable)
            app.ExecSql({CreateTermine(), InsertTermin({2024, 3, 1}, "10:00", "11:00", "vom Büro")});
        main = &app.Build();
    }
    // A successful save closes the screen and may free it, so tests that look at it afterwards
    // hold the result in a QPointer. A plain pointer will do where save() is expected to fail and
    // leave the screen open.
    AppointmentScreen* Open()
    {
        auto* entry = new AppointmentScreen(app.context(), "15.03.2024", "08:00", "08:00", main);
        entry->Show();
        return entry;
    }
    // Joins the columns so that one string compares a whole row. In SQLite a single NULL makes the
    // joined value NULL, which Column() returns as the text "NULL", so a column left unset shows
    // up as a mismatch.
    QStringList Rows()
    {
        return Column(app, "select beginn || '|' || ende || '|' || betreff || '|' || yb || '|' || mb || '|' || db || '|' "
                           "|| ye || '|' || me || '|' || de || '|' || gemeldet || '|' || App_Change from termine where "
                           "APPID_termine > 1");
    }
};

} // namespace

TEST(AppointmentEntry, TheEndFollowsTheStart)
{
    TestApp app;
    app.Build();
    AppointmentScreen entry(app.context(), "15.03.2024", "08:00", "08:00");
    // The link runs one way: a new start overwrites the end, here 09:00 with 10:15, while a new
    // end of 11:00 leaves the start alone.
    entry.endEdit->setText("09:00");
    entry.startEdit->setText("10:15");
    EXPECT_EQ(entry.endEdit->text(), "10:15");
    entry.endEdit->setText("11:00");
    EXPECT_EQ(entry.startEdit->text(), "10:15");
    EXPECT_EQ(entry.titleLabel->text(), "Termin");
    EXPECT_EQ(entry.okButton->text(), "ok");
    EXPECT_EQ(entry.cancelButton->text(), "abbrechen");
}

TEST(AppointmentEntry, OkStoresTheAppointmentAndSendsItToTheOffice)
{
    EntryFixture f;
    ASSERT_TRUE(f.exchange.started);
    struct Case {
        // row follows the column order of Rows(): begin, end, note, year, month and day of the
        // begin, the same three for the end, gemeldet and App_Change. The day columns carry no
        // leading zeros, so March is 3.
        QString start, end, note, row;
    };
    // Stored as typed: no order of start and end is enforced, quotes stay as they are.
    // The first went to the office and is marked returned (-2: kept until the office's
    // own file holds it); the second waits, flagged, because the office has not
    // collected the first file yet.
    const Case cases[] = {
        {"08:00", "07:30", "Probe \"Spätburgunder\" bei O'Neill",
         "15.03.2024 08:00|15.03.2024 07:30|Probe \"Spätburgunder\" bei O'Neill|2024|3|15|2024|3|15|0|-2"},
        {"9:05", "10:00", "", "15.03.2024 9:05|15.03.2024 10:00||2024|3|15|2024|3|15|0|-1"},
    };
    // Grows by one row a pass, so the second pass also proves that the first row still has its -2.
    QStringList expected;
    for (const Case& c : cases) {
        QPointer<AppointmentScreen> entry = f.Open();
        entry->startEdit->setText(c.start);
        entry->endEdit->setText(c.end);
        entry->noteEdit->setText(c.note);
        entry->save();
        expected.append(c.row);
        EXPECT_EQ(f.Rows(), expected);
        EXPECT_TRUE(!entry || !entry->shown());
        EXPECT_TRUE(f.main->context.syncAllowed);
        EXPECT_FALSE(f.main->context.busy());
    }
    const QByteArray file = f.exchange.server.Read("termineAPPFROM.txt");
    EXPECT_TRUE(file.startsWith("\xEF\xBB\xBF\"APPID_termine\",\"t_id\",\"beginn\",")) << file.toStdString();
    EXPECT_TRUE(
        file.contains("\"15.03.2024 08:00\",\"15.03.2024 07:30\",\"Probe \"Sp\xC3\xA4tburgunder\" bei O'Neill\""))
        << file.toStdString();
    // The search text stops before the umlaut, so the check does not depend on how the file
    // encodes it.
    EXPECT_FALSE(file.contains("vom B"));
    // One line break ends the header and one the first appointment; a third would mean that the
    // waiting second one had been added.
    EXPECT_EQ(file.count("\r\n"), 2);
    EXPECT_EQ(Column(f.app, "select beginn from termine where App_Change='-1'"), QStringList{"15.03.2024 9:05"});
}

TEST(AppointmentEntry, AnUnreadableDateOrTimeStoresNothing)
{
    EntryFixture f(true);
    const std::pair<QString, QString> cases[] = {
        {"31.02.2024", "08:00"},
        {"15.03.2024", "8 Uhr"},
        {"15.03.2024", "24:00"},
        {"", "08:00"},
        {"15.03.2024", ""},
        {"15.03.2024 10:00", "08:00"},
        // Date and time in one field, the other one empty: the two texts would read as a
        // whole, but neither field holds what it should.
        {"15.03.2024 10:00", ""},
        {"", "15.03.2024 10:00"},
        {"10:00", "15.03.2024"},
    };
    AppointmentScreen* entry = f.Open();
    for (const auto& [date, time] : cases) {
        entry->dateEdit->setText(date);
        // The end copies this text, so start and end are equally unreadable and the expected
        // message is the same for both.
        entry->startEdit->setText(time);
        entry->save();
        EXPECT_EQ(f.app.dialogs->text(),
                  QStringLiteral("'%1 %2' ist kein gültiger Wert für Datum und Uhrzeit").arg(date, time));
        // The dialog is answered before the next case, and the same screen serves them all because
        // a refused save leaves it open.
        f.app.dialogs->Answer(true);
        EXPECT_TRUE(entry->shown());
    }
    // The end is checked as well.
    entry->dateEdit->setText("15.03.2024");
    // The start has to be set before the end, because changing it would overwrite the "8.30"
    // below.
    entry->startEdit->setText("08:00");
    entry->endEdit->setText("8.30");
    entry->save();
    EXPECT_EQ(f.app.dialogs->text(), QStringLiteral("'15.03.2024 8.30' ist kein gültiger Wert für Datum und Uhrzeit"));
    EXPECT_EQ(f.Rows(), QStringList());
    EXPECT_FALSE(f.exchange.server.Has("termineAPPFROM.txt"));
    EXPECT_TRUE(f.main->context.syncAllowed);
}

TEST(AppointmentEntry, AFailedUploadSaysTheAppointmentWaitsOnTheDevice)
{
    EntryFixture f;
    ASSERT_TRUE(f.exchange.started);
    QPointer<AppointmentScreen> entry = f.Open();
    entry->noteEdit->setText("erreicht das Büro");
    entry->save();
    EXPECT_FALSE(f.app.dialogs->pending());

    f.exchange.server.Stop();
    entry = f.Open();
    entry->noteEdit->setText("wartet auf dem Gerät");
    entry->save();
    EXPECT_EQ(f.app.dialogs->text(), AppointmentNotSentMessage);
    EXPECT_TRUE(!entry || !entry->shown());
    // The row sent earlier must keep its -2 although the later upload failed.
    EXPECT_EQ(Column(f.app, "select betreff || '|' || App_Change from termine where APPID_termine > 1"),
        QStringList({"erreicht das Büro|-2", "wartet auf dem Gerät|-1"}));
    EXPECT_TRUE(f.main->context.syncAllowed);
}

TEST(AppointmentEntry, AFailingInsertSaysSoAndKeepsTheScreen)
{
    EntryFixture f(false); // no termine table
    AppointmentScreen* entry = f.Open();
    entry->save();
    // The part after the colon is SQLite's own wording, so only the beginning of the message is
    // compared.
    EXPECT_TRUE(f.app.dialogs->text().startsWith("Fehler beim speicher! no such table: termine"))
        << f.app.dialogs->text().toStdString();
    EXPECT_TRUE(entry->shown());
    EXPECT_FALSE(f.exchange.server.Has("termineAPPFROM.txt"));
    EXPECT_TRUE(f.main->context.syncAllowed);
    EXPECT_FALSE(f.main->context.busy());
}

// The return lets pending events run: a second tap on "ok", a reminder tick or a sync
// tick may arrive meanwhile.
TEST(AppointmentEntry, DuringTheReturnASecondOkStoresNothingAndTimersKeepOut)
{
    for (const bool guardBefore : {true, false}) {
        SCOPED_TRACE(guardBefore);
        EntryFixture f;
        ASSERT_TRUE(f.exchange.started);
        // An appointment already due: without the guard, the reminder tick fired during the return
        // would bring up the callout.
        f.app.ExecSql({InsertTermin({2024, 3, 14}, "09:00", "10:00", "fällig")});
        // Run with both values, because save() must put back what it found; setting true at the
        // end would pass the first round and fail the second.
        f.main->context.syncAllowed = guardBefore;
        QPointer<AppointmentScreen> entry = f.Open();
        entry->noteEdit->setText("Einmal");
        // Starts as true so that the check below also fails if the injected code never runs.
        bool couldSync = true;
        int tapped = 0;
        f.app.InjectIntoPump([&] {
            couldSync = f.main->context.CanSync();
            if (entry) {
                entry->save();
                ++tapped;
            }
            f.main->reminderTimer->Fire();
        });
        entry->save();
        EXPECT_EQ(tapped, 1);
        EXPECT_FALSE(couldSync);
        EXPECT_FALSE(f.main->reminderCallout->visible());
        EXPECT_EQ(Column(f.app, "select count(*) from termine where betreff='Einmal'"), QStringList{"1"});
        EXPECT_EQ(f.main->context.syncAllowed, guardBefore);
        EXPECT_FALSE(f.main->context.busy());
        f.main->reminderTimer->Fire();
        // Shows that the appointment really was due: with the guard open the same tick now brings
        // up the callout, so its absence before was the guard's doing.
        EXPECT_EQ(f.main->reminderCallout->visible(), guardBefore);
        // A tap that arrives once the screen closed stores nothing either.
        if (entry)
            entry->save();
        EXPECT_EQ(Column(f.app, "select count(*) from termine where betreff='Einmal'"), QStringList{"1"});
    }
}
