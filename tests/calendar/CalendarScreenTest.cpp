/*
 * Checks CalendarScreen through its members, without a view: the 42-cell month grid, the text and
 * colours of its cells, the day view and the customer names. CalendarFixture writes the rows
 * before it builds the app and creates the screen at the first call of Calendar(), so a test can
 * still move the clock before that. Entries travel from the termine and KHist tables into the T
 * text of a cell in days[column][row], and cellSelected() turns that text into the lines of the
 * day view. CellOf() and Day() find a date in the grid on show.
 */
#include "CalendarData.h"

#include "calendar/AppointmentScreen.h"
#include "calendar/CustomerNames.h"
#include "calendar/CalendarScreen.h"
#include "shell/ActivityLog.h"
#include "shell/SharedRoutines.h"

#include <QFile>
#include <QPointer>
#include <QSignalSpy>
#include <gtest/gtest.h>

namespace {

// A calendar on its own app, the clock at 14.03.2024 09:05.
struct CalendarFixture {
    TestApp app;
    explicit CalendarFixture(const QStringList& rows = {})
    {
        QStringList statements{CreateTermine(), CreateKHist(), CreateCustomers(),
                               InsertCustomer(1001, "Müller", "Hans")};
        // Added after the CREATE statements, because the inserts need their tables.
        statements += rows;
        app.ExecSql(statements);
        app.WriteSetting("FTP", "log", "1");
        app.Build();
    }
    CalendarScreen& Calendar()
    {
        if (!kal)
            kal = std::make_unique<CalendarScreen>(app.context());
        return *kal;
    }
    // A missing log file gives an empty string, so a check for a log line then fails in the
    // ordinary way.
    QString Log() const
    {
        QFile file(app.SharedPath(QString::fromLatin1(LogFileName)));
        return file.open(QIODevice::ReadOnly) ? QString::fromUtf8(file.readAll()) : QString();
    }
    // The cell of a date in the grid on show, as (column, row).
    std::pair<int, int> CellOf(QDate date)
    {
        // Reads kal directly, so Calendar() must have been called first. The 42 dates follow one
        // another, so a date occurs at most once.
        for (int r = 0; r < CalendarScreen::Rows; ++r)
            for (int c = 0; c < CalendarScreen::Columns; ++c)
                if (kal->days[c][r].dat == date)
                    return {c, r};
        return {-1, -1};
    }
    // The reference points into the live grid, so the next ShowMonth() changes what it shows. For
    // a date outside the grid the test is marked as failed and the first cell is returned, as an
    // index of -1 would read outside the array.
    const CalendarDay& Day(QDate date)
    {
        const auto [c, r] = CellOf(date);
        EXPECT_GE(c, 0) << date.toString().toStdString();
        return kal->days[std::max(c, 0)][std::max(r, 0)];
    }
    // Declared after app and so destroyed before it, while the context it was given is still
    // there.
    std::unique_ptr<CalendarScreen> kal;
};

} // namespace

TEST(Calendar, GridStartsOnTheMondayOnOrBeforeTheFirstAndHoldsSixWeeks)
{
    struct Case {
        int month, year;      // as handed to ShowMonth
        int shownMonth, shownYear;
        QDate firstCell, lastCell;
        QString caption;
    };
    // The first cell comes from the weekday of the 1st. For month 0 of 2024, 1 December 2023 is a
    // Friday, four days after Monday 27 November; the last cell lies 41 days after the first, on 7
    // January 2024.
    const Case cases[] = {
        // 1 April 2024 is a Monday: the grid starts on it and ends on 12 May.
        {4, 2024, 4, 2024, {2024, 4, 1}, {2024, 5, 12}, " April 2024"},
        // February 2021: a common year's February starting on a Monday fills rows 0..3
        // exactly; rows 4 and 5 are the first two weeks of March.
        {2, 2021, 2, 2021, {2021, 2, 1}, {2021, 3, 14}, " Februar 2021"},
        // 1 March 2024 is a Friday.
        {3, 2024, 3, 2024, {2024, 2, 26}, {2024, 4, 7}, " März 2024"},
        // 0 and 13 step over the year's end.
        {0, 2024, 12, 2023, {2023, 11, 27}, {2024, 1, 7}, " Dezember 2023"},
        {13, 2023, 1, 2024, {2024, 1, 1}, {2024, 2, 11}, " Januar 2024"},
    };
    CalendarFixture f;
    CalendarScreen& kal = f.Calendar();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.caption.toStdString());
        kal.ShowMonth(c.month, c.year);
        EXPECT_EQ(kal.actMonth, c.shownMonth);
        EXPECT_EQ(kal.actYear, c.shownYear);
        EXPECT_EQ(kal.monthTab->text(), c.caption);
        EXPECT_EQ(kal.days[0][0].dat, c.firstCell);
        EXPECT_EQ(kal.days[6][5].dat, c.lastCell);
        for (int r = 0; r < CalendarScreen::Rows; ++r) {
            for (int col = 0; col < CalendarScreen::Columns; ++col) {
                const CalendarDay& day = kal.days[col][r];
                // Rows are weeks and columns weekdays: column 3 of row 2 is 2 * 7 + 3 = 17 days
                // after the first cell, which in March 2024 is the 14th.
                EXPECT_EQ(day.dat, c.firstCell.addDays(7 * r + col));
                // Comparing the month alone is enough, because 42 days in a row cannot reach the
                // same month of another year.
                EXPECT_EQ(day.inMonth, day.dat.month() == c.shownMonth);
                EXPECT_EQ(day.isWeekend, col >= 5);
                EXPECT_EQ(day.dow, col + 1);
                EXPECT_EQ(day.HL, day.dat.toString("dd"));
                // Qt counts ISO weeks, so the number starts again inside a grid: in December
                // 2023's the last row begins on 1 January 2024, which is week 1.
                EXPECT_EQ(day.w, day.dat.weekNumber());
                EXPECT_EQ(QDate(day.y, day.m, day.d), day.dat);
            }
        }
    }
    // February 2021: the 28th closes row 3, March starts row 4.
    kal.ShowMonth(2, 2021);
    EXPECT_EQ(kal.days[6][3].dat, QDate(2021, 2, 28));
    EXPECT_FALSE(kal.days[0][4].inMonth);
}

TEST(Calendar, MonthButtonsAndSwipesStepOverTheYearsEnd)
{
    CalendarFixture f;
    CalendarScreen& kal = f.Calendar();
    kal.ShowMonth(1, 2024);
    kal.showPreviousMonth();
    // The casts give both pairs the type std::pair<int, int>, whatever type the members have.
    EXPECT_EQ(std::pair(int(kal.actMonth), int(kal.actYear)), std::pair(12, 2023));
    kal.showNextMonth();
    kal.showNextMonth();
    EXPECT_EQ(std::pair(int(kal.actMonth), int(kal.actYear)), std::pair(2, 2024));
    kal.ShowMonth(12, 2024);
    kal.monthSwiped(CalendarScreen::SwipeUp);
    EXPECT_EQ(std::pair(int(kal.actMonth), int(kal.actYear)), std::pair(1, 2025));
    // Swiping down leads from January 2025 back to December 2024; the two sideways swipes together
    // must leave the month there.
    kal.monthSwiped(CalendarScreen::SwipeDown);
    kal.monthSwiped(CalendarScreen::SwipeLeft);
    kal.monthSwiped(CalendarScreen::SwipeRight);
    EXPECT_EQ(std::pair(int(kal.actMonth), int(kal.actYear)), std::pair(12, 2024));
}

TEST(Calendar, EntriesOfTheDayMakeTheCellText)
{
    const QDate day(2024, 3, 14);
    CalendarFixture f({
        InsertTermin(day, "08:00", "09:30", "Besuch"),
        InsertFollowUp(day, "10:05:00", "Rückruf", "1001"),
        InsertTermin(day, "14:00", "15:00", "Probe"),
        InsertFollowUp({2024, 3, 15}, "", "Wiedervorlage ohne Zeit", "1001"),
        InsertTermin({2024, 3, 18}, "09:00", "10:00", "Termin"),
        InsertFollowUp({2024, 3, 18}, "07:00:00", "Früher Rückruf", "1001"),
        // Neither shows: a follow-up already done, an appointment of another month.
        InsertFollowUp(day, "11:00:00", "erledigt", "1001", "1"),
        InsertTermin({2024, 4, 14}, "08:00", "09:00", "April"),
    });
    CalendarScreen& kal = f.Calendar(); // today's month: March 2024
    const CalendarDay& busy = f.Day(day);
    // By start time, minutes with two digits; the first group carries no name, the
    // later ones the name of their customer number (-1 for appointments: a blank).
    EXPECT_EQ(busy.T,
        "8:00 - 9:30\r\nBesuch||"
        "\r\n10:05 - 10:05|Müller Hans\r\nRückruf||"
        "\r\n14:00 - 15:00| \r\nProbe||");
    // knr is overwritten by each entry in turn, and the day view later uses it to decide whether a
    // name follows the text.
    EXPECT_EQ(busy.knr, -1); // the last entry's: an appointment
    // A follow-up that comes first among several still names its customer.
    EXPECT_EQ(f.Day({2024, 3, 18}).T, "7:00 - 7:00|Müller Hans\r\nFrüher Rückruf||\r\n9:00 - 10:00| \r\nTermin||");
    // et keeps the order of reading, appointments before follow-ups, while T is sorted by start
    // time. So "Probe" at 14:00 stands before the 10:05 call here but after it in T.
    ASSERT_EQ(busy.anzTermine, 3);
    EXPECT_EQ(busy.et[0].tNot, "Besuch");
    // From the second entry on, the name and a blank come before the note. An appointment's name
    // is itself a blank, which makes two; the first entry has neither.
    EXPECT_EQ(busy.et[1].tNot, "  Probe");
    EXPECT_EQ(busy.et[2].tNot, "Müller Hans Rückruf");
    // A follow-up has a single time, so its end equals its start.
    EXPECT_EQ(std::tuple(busy.et[2].anfh, busy.et[2].anfm, busy.et[2].endh, busy.et[2].endm), std::tuple(10, 5, 10, 5));
    // An empty time reads as 0:00, and an entry alone on its day carries no name.
    EXPECT_EQ(f.Day({2024, 3, 15}).T, "0:00 - 0:00\r\nWiedervorlage ohne Zeit||");
    EXPECT_EQ(f.Day({2024, 3, 16}).T, "");
    EXPECT_EQ(f.Day({2024, 3, 16}).knr, 0);

    // A redraw starts from empty days.
    kal.ShowMonth(4, 2024);
    EXPECT_EQ(f.Day({2024, 4, 14}).T, "8:00 - 9:00\r\nApril||");
    EXPECT_EQ(f.Day({2024, 4, 14}).anzTermine, 1);
}

TEST(Calendar, EntriesAtTheYearsEndShowInTheirOwnMonthOnly)
{
    // December 2024's grid runs to 5 January, January 2025's starts on 30 December.
    CalendarFixture f({InsertTermin({2024, 12, 31}, "18:00", "23:30", "Silvester"),
        InsertTermin({2025, 1, 1}, "11:00", "12:00", "Neujahr")});
    // Both grids contain both dates, but a cell outside the month on show keeps its text empty
    // although the table has a row for that day.
    CalendarScreen& kal = f.Calendar();
    kal.ShowMonth(12, 2024);
    EXPECT_EQ(f.Day({2024, 12, 31}).T, "18:00 - 23:30\r\nSilvester||");
    EXPECT_EQ(f.Day({2025, 1, 1}).T, ""); // grey
    kal.showNextMonth();
    EXPECT_EQ(f.Day({2025, 1, 1}).T, "11:00 - 12:00\r\nNeujahr||");
    EXPECT_EQ(f.Day({2024, 12, 31}).T, "");
}

TEST(Calendar, CellsArePaintedByDayAndContent)
{
    // The note contains the character that also separates the parts of T. In the cell each "|"
    // becomes a blank, so "Besuch|Probe||" ends up as "Besuch Probe" with two blanks behind it.
    CalendarFixture f({InsertTermin({2024, 3, 14}, "08:00", "09:30", "Besuch|Probe"),
        InsertTermin({2024, 3, 20}, "10:00", "11:00", "Lieferung")});
    CalendarScreen& kal = f.Calendar(); // today: 14.03.2024
    struct Case {
        QDate date;
        QColor background;
        QString text;
    };
    // Cells of another month have neither entries nor a day number, while an empty day of the
    // month still shows its number.
    const Case cases[] = {
        {{2024, 3, 14}, CalendarScreen::Today, "14\r\n8:00 - 9:30\r\nBesuch Probe  "},
        {{2024, 3, 20}, Qt::white, "20\r\n10:00 - 11:00\r\nLieferung  "},
        {{2024, 3, 21}, Qt::white, "21"},
        {{2024, 2, 26}, CalendarScreen::OtherMonth, ""},
        {{2024, 4, 7}, CalendarScreen::OtherMonth, ""},
    };
    for (const Case& c : cases) {
        const auto [col, row] = f.CellOf(c.date);
        const CalendarScreen::CellLook look = kal.CellLookAt(col, row);
        EXPECT_EQ(look.background, c.background) << c.date.toString().toStdString();
        EXPECT_EQ(look.text, c.text) << c.date.toString().toStdString();
    }
    // rgba() puts the alpha value first, so the leading FF means fully opaque.
    EXPECT_EQ(CalendarScreen::Today.rgba(), 0xFFFFFFE0u);
    EXPECT_EQ(CalendarScreen::OtherMonth.rgba(), 0xFFD3D3D3u);
    EXPECT_EQ(CalendarScreen::TextColour.rgba(), 0xFF0000FFu);
    // Today without entries is light yellow with its number.
    f.app.clock->now = QDateTime(QDate(2024, 3, 21), QTime(8, 0));
    // The month is not redrawn after the clock has moved: CellLookAt() has to compare with the
    // current day each time it is asked.
    const auto [col, row] = f.CellOf({2024, 3, 21});
    EXPECT_EQ(kal.CellLookAt(col, row).background, CalendarScreen::Today);
    EXPECT_EQ(kal.CellLookAt(col, row).text, "21");
    EXPECT_EQ(kal.columnHeaders(), QStringList({"Mo", "Di", "Mi", "Do", "Fr", "Sa", "So"}));
}

// The kept screen may stay open over midnight: its view hears that the cells changed.
TEST(Calendar, TodaysMarkMovesAtMidnight)
{
    CalendarFixture f;
    // Set before Calendar(), because the screen works out the time to midnight when it is created.
    f.app.clock->now = QDateTime(QDate(2024, 3, 14), QTime(23, 59, 30));
    CalendarScreen& kal = f.Calendar();
    EXPECT_TRUE(kal.midnightTimer->enabled());
    // 30 seconds are left until midnight, and one more puts the tick safely inside the new day: 31
    // * 1000 ms.
    EXPECT_EQ(kal.midnightTimer->interval(), 31000);
    const auto [col14, row14] = f.CellOf({2024, 3, 14});
    const auto [col15, row15] = f.CellOf({2024, 3, 15});
    EXPECT_EQ(kal.CellLookAt(col14, row14).background, CalendarScreen::Today);

    // Attached after the screen is built, so that the signals of the first drawing are not
    // counted.
    QSignalSpy cellsChanged(&kal, &CalendarScreen::cellsChanged);
    f.app.clock->now = QDateTime(QDate(2024, 3, 15), QTime(0, 0, 1));
    kal.midnightTimer->Fire();
    EXPECT_EQ(cellsChanged.count(), 1);
    EXPECT_EQ(kal.CellLookAt(col14, row14).background, QColor(Qt::white));
    EXPECT_EQ(kal.CellLookAt(col15, row15).background, CalendarScreen::Today);
    // At 0:00:01 the next midnight is 86,399 seconds away; with the extra second that makes
    // exactly 24 hours.
    EXPECT_EQ(kal.midnightTimer->interval(), 24 * 3600 * 1000);
}

TEST(Calendar, TouchingADayShowsItsEntriesAndTheBackKeyReturnsToTheMonth)
{
    const QDate day(2024, 3, 14);
    CalendarFixture f(
        {InsertTermin(day, "08:00", "09:30", "Besuch"), InsertFollowUp(day, "10:05:00", "Rückruf", "1001"),
            InsertTermin({2024, 3, 15}, "08:00", "09:00", "Nur Termin")});
    CalendarScreen& kal = f.Calendar();
    EXPECT_TRUE(kal.monthTab->visible());
    EXPECT_FALSE(kal.dayTab->visible());
    EXPECT_FALSE(kal.keyReleased(CalendarScreen::HardwareBackKey)); // month view: the platform's

    const auto [col, row] = f.CellOf(day);
    kal.cellSelected(col, row);
    EXPECT_EQ(std::pair(kal.selectedCol, kal.selectedRow), std::pair(col, row));
    EXPECT_EQ(kal.tabs->tabIndex(), CalendarScreen::DayTab);
    EXPECT_TRUE(kal.dayTab->visible());
    EXPECT_FALSE(kal.monthTab->visible());
    EXPECT_TRUE(kal.newAppointmentButton->visible());
    EXPECT_FALSE(kal.previousMonthButton->visible());
    EXPECT_FALSE(kal.nextMonthButton->visible());
    EXPECT_EQ(kal.dayTab->text(), "14.03.2024");
    EXPECT_EQ(kal.actday, 14);
    // The last entry's customer name follows the whole text; "|" breaks the lines.
    EXPECT_EQ(kal.dayEntries->lines(),
        QStringList{"8:00 - 9:30\r\nBesuch\r\n\r\n\r\n10:05 - 10:05\r\nMüller Hans\r\nRückruf\r\n\r\n Müller Hans"});

    // A day of appointments only: the text as it is.
    kal.backToMonth();
    const auto [col2, row2] = f.CellOf({2024, 3, 15});
    kal.cellSelected(col2, row2);
    // The last entry is an appointment with knr -1, so no name is added. The two line breaks at
    // the end come from the closing "||" of T.
    EXPECT_EQ(kal.dayEntries->lines(), QStringList{"8:00 - 9:00\r\nNur Termin\r\n\r\n"});

    // True means that the key was used up here. It only leads back to the month, so the visible
    // parts must be the exact reverse of those in the day view.
    EXPECT_TRUE(kal.keyReleased(CalendarScreen::HardwareBackKey));
    EXPECT_EQ(kal.tabs->tabIndex(), CalendarScreen::MonthTab);
    EXPECT_TRUE(kal.monthTab->visible());
    EXPECT_FALSE(kal.dayTab->visible());
    EXPECT_FALSE(kal.newAppointmentButton->visible());
    EXPECT_TRUE(kal.previousMonthButton->visible());
    EXPECT_TRUE(kal.nextMonthButton->visible());

    // A day without entries: one item, a blank and the name of customer 0 (none).
    const auto [col3, row3] = f.CellOf({2024, 3, 16});
    kal.cellSelected(col3, row3);
    EXPECT_EQ(kal.dayEntries->lines(), QStringList{"  "});
}

TEST(Calendar, AGreyDayShowsItsOwnEntriesAndItsMonthBecomesCurrent)
{
    CalendarFixture f({InsertTermin({2024, 4, 2}, "09:00", "10:00", "Weinprobe im April")});
    CalendarScreen& kal = f.Calendar(); // March 2024; its last rows hold early April in grey
    const auto [col, row] = f.CellOf({2024, 4, 2});
    ASSERT_FALSE(kal.days[col][row].inMonth);
    // The grey cell has no text although the appointment is in the table, so the day view cannot
    // simply show what the cell holds.
    ASSERT_EQ(kal.days[col][row].T, "");
    // The choice changes the grid as well. 2 April is column 1 of row 5 in March's grid but column
    // 1 of row 0 in April's, so the selected position has to move with it.
    kal.cellSelected(col, row);
    EXPECT_EQ(kal.dayTab->text(), "02.04.2024");
    EXPECT_EQ(kal.dayEntries->lines(), QStringList{"9:00 - 10:00\r\nWeinprobe im April\r\n\r\n"});
    // The cell of that day in April's own grid is the one chosen.
    EXPECT_EQ(kal.days[kal.selectedCol][kal.selectedRow].dat, QDate(2024, 4, 2));
    kal.backToMonth();
    EXPECT_EQ(kal.actMonth, 4);
    EXPECT_EQ(kal.monthTab->text(), " April 2024");
}

TEST(Calendar, ADayWithMoreThan25EntriesShowsThemAll)
{
    const QDate day(2024, 3, 14);
    QStringList rows;
    // The hours run from 07 to 18 and then start again, so entries 25 to 27 fall at 7:00, 8:00 and
    // 9:00. Sorted by time they stand in the middle of T, which is why the checks search for them
    // and do not look at its end.
    for (int i = 0; i < 27; ++i)
        rows.append(InsertTermin(day, QStringLiteral("%1:00").arg(7 + i % 12, 2, 10, QChar('0')),
                                 QStringLiteral("%1:30").arg(7 + i % 12, 2, 10, QChar('0')),
                                 QStringLiteral("Termin %1").arg(i + 1)));
    CalendarFixture f(rows);
    f.Calendar();
    const CalendarDay& busy = f.Day(day);
    // The et array is full at 25 and the count stops there, but T must go on taking entries.
    EXPECT_EQ(busy.anzTermine, CalendarDay::MaxEntries);
    EXPECT_EQ(busy.et[24].tNot, "  Termin 25");
    EXPECT_TRUE(busy.T.contains("Termin 27||"));
    const auto [col, row] = f.CellOf(day);
    f.kal->cellSelected(col, row);
    EXPECT_TRUE(f.kal->dayEntries->lines().value(0).contains("\r\nTermin 26\r\n"));
    EXPECT_TRUE(f.kal->dayEntries->lines().value(0).contains("\r\nTermin 27\r\n"));
    // The row after them is still read.
    EXPECT_EQ(f.Day({2024, 3, 15}).T, "");
}

TEST(Calendar, AnUnreadableEntryIsSkippedAndLoggedTheRestShows)
{
    const QDate day(2024, 3, 14);
    // The day columns decide where an entry appears: "verschoben" has 5.3.2024 in its texts but
    // stands under the 14th. Seconds may be missing and single digits are accepted, so "9:7:00"
    // becomes 9:07, while hour 25 and words make a row unreadable.
    CalendarFixture f({
        InsertTerminText(day, "14.03.2024 08:00", "14.03.2024 09:00", "vom Eingabeschirm"),
        InsertTerminText(day, "14.03.2024 25:00", "14.03.2024 26:00", "kaputt"),
        InsertTerminText(day, "5.3.2024 9:7:00", "5.3.2024 9:7:00", "verschoben"),
        InsertFollowUp(day, "halb zehn", "Rückruf kaputt", "1001"),
        InsertFollowUp(day, "9:7:0", "Rückruf verschoben", "1001"),
    });
    f.Calendar();
    // At the same start time, 9:07, the appointment comes before the follow-up.
    EXPECT_EQ(f.Day(day).T,
        "8:00 - 9:00\r\nvom Eingabeschirm||"
        "\r\n9:07 - 9:07| \r\nverschoben||"
        "\r\n9:07 - 9:07|Müller Hans\r\nRückruf verschoben||");
    const QString log = f.Log();
    // The 2 is the position of the bad row in its table, not a count: one row is skipped in each
    // table, the second of termine and the first of KHist.
    EXPECT_TRUE(log.contains("ERROR :termine 2 übersprungen: Datum oder Uhrzeit nicht lesbar: '14.03.2024 25:00'"))
        << log.toStdString();
    EXPECT_TRUE(log.contains("ERROR :khist 1 übersprungen: Datum oder Uhrzeit nicht lesbar: 'halb zehn'"))
        << log.toStdString();
}

TEST(Calendar, WithoutTablesTheMonthShowsItsDaysOnly)
{
    // No table is created here, so reading the entries finds nothing to read, and the screen still
    // has to come up with a complete grid.
    TestApp app;
    app.Build();
    CalendarScreen kal(app.context());
    EXPECT_EQ(kal.monthTab->text(), " März 2024");
    EXPECT_EQ(kal.days[3][2].dat, QDate(2024, 3, 14));
    EXPECT_EQ(kal.days[3][2].T, "");
    EXPECT_EQ(kal.tabs->tabIndex(), CalendarScreen::MonthTab);
    // Six weeks of seven days, whatever the length of the month.
    EXPECT_EQ(kal.cells().size(), 42);
}

TEST(Calendar, NewAppointmentOpensAFreshEntryForTheChosenDay)
{
    CalendarFixture f;
    CalendarScreen& kal = f.Calendar();
    const auto [col, row] = f.CellOf({2024, 3, 22});
    kal.cellSelected(col, row);
    // Held in a QPointer because cancel() may free the screen, and the test still asks about it
    // afterwards.
    QPointer<AppointmentScreen> first = kal.OpenAppointmentEntry();
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(f.app.screens->top(), first);
    EXPECT_EQ(first->dateEdit->text(), "22.03.2024");
    EXPECT_EQ(first->startEdit->text(), "08:00");
    EXPECT_EQ(first->endEdit->text(), "08:00");
    first->cancel();
    AppointmentScreen* second = kal.OpenAppointmentEntry();
    // Comparing the two addresses would prove nothing, since a new screen may be placed where a
    // freed one was. The check below that the first is gone or hidden does that job.
    EXPECT_NE(second, nullptr);
    EXPECT_TRUE(second->shown());
    EXPECT_TRUE(!first || !first->shown());
    second->Close();
}

// The month reads all names in one walk; each must be what the single lookup gives.
TEST(Calendar, NamesReadAtOnceAreThoseOfTheSingleLookup)
{
    TestApp app;
    // The rows cover the awkward cases: a number used twice, names that are NULL, and a number
    // stored as text with decimals. The loop adds -1 and 0, which belong to no customer.
    app.ExecSql({CreateCustomers(), InsertCustomer(1001, "Müller", "Hans"), InsertCustomer(1002, "Becker", "Anna"),
                 InsertCustomer(1002, "Zweiter", "Eintrag"), "INSERT INTO Kunden (kundennr, nachname) VALUES ('7', NULL)",
                 "INSERT INTO Kunden (kundennr, nachname) VALUES ('1003,00', 'Komma')"});
    app.Build();
    CustomerNames names(app.context());
    for (const int number : {1001, 1002, 7, 1003, -1, 0}) {
        EXPECT_EQ(names.ByNumber(number), CustomerNameByNumber(app.context(), number)) << number;
    }
    // Of two customers with the same number the one inserted first counts. The fixed text also
    // catches both lookups being wrong in the same way, which the comparison above would let pass.
    EXPECT_EQ(names.ByNumber(1002), "Becker Anna");
    // Without a customer table both give an empty name.
    app.ExecSql({"DROP TABLE Kunden"});
    // A new object is made after the table is dropped, because the earlier one may still hold the
    // names it has read.
    CustomerNames none(app.context());
    EXPECT_EQ(none.ByNumber(1001), "");
    EXPECT_EQ(CustomerNameByNumber(app.context(), 1001), "");
}
