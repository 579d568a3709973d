/*
 * Fills a grid of weeks from two tables, termine and khist, and shows either that grid or the text
 * of one day. ShowMonth is the hub: it empties and dates the cells, reads the rows, files them
 * through PlaceEntry and emits cellsChanged, after which cells() supplies fresh texts and colours.
 * ShowDay runs no query on those two tables but uses what the grid holds, so the day's month has
 * to be drawn first. Paging, the way back, redrawing and new appointments start from actMonth and
 * actYear, the last two from actday as well.
 */
#include "calendar/CalendarScreen.h"

#include "calendar/AppointmentScreen.h"
#include "shell/AppContext.h"
#include "shell/GermanFormat.h"
#include "shell/SharedRoutines.h"

#include <QLocale>

#include <algorithm>
#include <exception>

namespace {

// The blanks belong to the caption: the trailing one separates the name from the year that
// MonthCaption appends.
const char* const MonthNames[] = {" Januar ", " Februar ", " März ",     " April ",   " Mai ",      " Juni ",
                                  " Juli ",   " August ",  " September ", " Oktober ", " November ", " Dezember "};

const QString CRLF = QStringLiteral("\r\n");

// "9:05", "14:00": the hour as it is, the minutes with two digits.
QString HourMinute(int hour, int minute)
{
    return QString::number(hour) + QLatin1Char(':') + QStringLiteral("%1").arg(minute, 2, 10, QLatin1Char('0'));
}

// The cell text of a day from its entries in time order. The first entry carries no
// customer name, the later ones carry theirs behind their times; a first entry with a
// customer among several names it too, since the name the day view adds at the end
// belongs to the last one.
QString DayText(const QList<DayEntry>& entries)
{
    // A bar is a break that each view renders its own way: a blank in the cell, a new line in the
    // day view. One entry from 8:00 to 9:00 gives "8:00 - 9:00", CRLF, its note and "||"; a second
    // adds CRLF, its times, a bar, the name, CRLF, its note and "||".
    QString text;
    for (qsizetype i = 0; i < entries.size(); ++i) {
        const DayEntry& entry = entries[i];
        const QString times = HourMinute(entry.ha, entry.ma) + QStringLiteral(" - ") + HourMinute(entry.he, entry.me);
        // Rows of termine are placed with customer number -1, so neither they nor entries with
        // number 0 count as having a customer.
        const bool namedFirst = i == 0 && entries.size() > 1 && entry.knr != -1 && entry.knr != 0;
        if (i == 0 && !namedFirst)
            text = times + CRLF + entry.betreff + QStringLiteral("||");
        else
            text += (i == 0 ? QString() : CRLF) + times + QLatin1Char('|') + entry.name + CRLF + entry.betreff
                + QStringLiteral("||");
    }
    return text;
}

} // namespace

// fromRgba reads the value as AARRGGBB; the leading FF makes the colour opaque.
const QColor CalendarScreen::Today = QColor::fromRgba(0xFFFFFFE0);
const QColor CalendarScreen::OtherMonth = QColor::fromRgba(0xFFD3D3D3);
const QColor CalendarScreen::TextColour = QColor::fromRgba(0xFF0000FF);

// month has to be 1 to 12, as it indexes the table directly; ShowMonth passes a month it has
// already normalised. March 2024 gives " März 2024".
QString MonthCaption(int month, int year)
{
    return QString::fromUtf8(MonthNames[month - 1]) + QString::number(year);
}

CalendarScreen::CalendarScreen(AppContext& context, QObject* parent)
    : Screen(*context.platform.navigation, QStringLiteral("calendar/CalendarView.qml"), parent), context(context)
{
    setCaption(QStringLiteral("Kalender"));
    Header = new Label(QStringLiteral("Kalender"), this);
    monthViewButton = new Label({}, this);
    newAppointmentButton = new Label({}, this);
    hiddenButton = new Label({}, this);
    previousMonthButton = new Label({}, this);
    nextMonthButton = new Label({}, this);
    closeButton = new Label({}, this);
    tabs = new TabControl({QStringLiteral("Mon"), QStringLiteral("Tag")}, this);
    monthTab = new Label({}, this);
    dayTab = new Label({}, this);
    dayEntries = new Memo(this);
    midnightTimer = new Timer(0, false, this);
    // At midnight only the highlighted day changes. CellLookAt compares with the clock at each
    // call, so the signal is enough and no row is read again. The timer is then armed afresh,
    // because days can differ in length.
    connect(midnightTimer, &Timer::tick, this, [this] {
        emit cellsChanged();
        ArmMidnightTimer();
    });
    ArmMidnightTimer();
    // As designed: the month tab in front, whether or not the first month can be read.
    ShowMonthView();
    // Comes last because ShowMonth writes to monthTab and may switch the buttons, which must exist
    // by then.
    setUp();
}

CalendarScreen::~CalendarScreen() = default;

// Asks the platform's clock, not the system's, so a clock set at start also decides the first
// month and the highlighted day.
QDate CalendarScreen::TodaysDate() const
{
    return context.platform.clock->Now().date();
}

// At 23:59:30 the distance is 30 s, so the timer gets 31000 ms. The upper limit of 25 hours leaves
// room for the day on which clocks go back, and it still fits an int.
void CalendarScreen::ArmMidnightTimer()
{
    const QDateTime now = context.platform.clock->Now();
    QDateTime midnight = now; // in the clock's own time zone
    midnight.setDate(now.date().addDays(1));
    midnight.setTime(QTime(0, 0));
    // A second past midnight, so the clock surely reads the new day.
    midnightTimer->setInterval(int(std::clamp<qint64>(now.msecsTo(midnight) + 1000, 1000, 25 * 3600 * 1000)));
    midnightTimer->setEnabled(true);
}

void CalendarScreen::setUp()
{
    const QDate today = TodaysDate();
    ShowMonth(today.month(), today.year());
}

void CalendarScreen::ShowMonth(int amonth, int ayear)
{
    // 0 is December of the year before, 13 January of the next.
    const QDate first = QDate(ayear, 1, 1).addMonths(amonth - 1);
    const int month = first.month();
    const int year = first.year();
    // PlaceEntry adds to what a cell holds, so without this the entries of the last drawing would
    // stay.
    ClearEntries();
    // Set before any query, so paging continues from the month on display even when reading fails.
    // actday is left as it was.
    actMonth = quint16(month);
    actYear = quint16(year);
    monthTab->setText(MonthCaption(month, year));

    // dayOfWeek() runs from 1 for Monday to 7 for Sunday. 1 March 2024 is a Friday, 5, so the grid
    // starts four days earlier, on Monday 26 February.
    const QDate gridStart = first.addDays(-(first.dayOfWeek() - 1));
    for (int r = 0; r < Rows; ++r) {
        for (int c = 0; c < Columns; ++c) {
            const QDate date = gridStart.addDays(7 * r + c);
            CalendarDay& day = days[c][r];
            day.inMonth = date.month() == month;
            day.HL = QStringLiteral("%1").arg(date.day(), 2, 10, QLatin1Char('0'));
            day.isWeekend = c >= 5;
            day.d = quint16(date.day());
            day.m = quint16(date.month());
            day.y = quint16(date.year());
            day.w = quint16(date.weekNumber());
            day.dow = quint16(date.dayOfWeek());
            day.dat = date;
        }
    }

    bool opened = false;
    // Lives for this one reading only; the next drawing starts with a new one.
    m_names.emplace(context);
    // The order of the two readings shows in the cells: entries with equal start times stay in
    // order of arrival, so a termine row stands before a khist row of the same time.
    ReadAppointments(year, month, opened);
    if (opened)
        ReadFollowUps(year, month, opened);
    m_names.reset();
    emit cellsChanged();
    // After a successful reading the month view is in front, so a caller that wants the day view
    // must call ShowDayView after ShowMonth. After a failed one the view stays as it was.
    if (opened)
        ShowMonthView();
}

// Each row is placed on its own: one whose begin or end cannot be read is skipped and
// logged, and the rest of the month still shows.
void CalendarScreen::ReadAppointments(int year, int month, bool& opened)
{
    // Only rows of the drawn month are fetched, so the grey days of the neighbouring months carry
    // no entries.
    SqlDataSet result(context.database);
    result.SetCommand(QStringLiteral("select * from termine where (yb=?) and (mb=?);"), {year, month});
    try {
        result.Open();
    } catch (const std::exception&) {
        // The failure is passed on through opened alone; ShowMonth then leaves out the follow-ups.
        opened = false;
        return;
    }
    opened = true;
    for (; !result.Eof(); result.Next()) {
        // Declared outside the try so the handler can name the row; it is still empty if reading
        // the id itself failed.
        QString id;
        try {
            id = result.AsString(QStringLiteral("APPID_termine"));
            const QString beginText = result.AsString(QStringLiteral("beginn"));
            const QString endText = result.AsString(QStringLiteral("Ende"));
            const auto begin = ReadDateTimeText(beginText);
            const auto end = ReadDateTimeText(endText);
            if (!begin || !end) {
                // One text is reported per row: the begin if it cannot be read, even when the end
                // is unreadable too, otherwise the end.
                m_unreadable.Report(context, QStringLiteral("termine"), id,
                                    UnreadableEntries::UnreadableText(begin ? endText : beginText));
                continue;
            }
            // The cell is chosen by yb, mb and db; beginn and Ende supply just the times of day.
            PlaceEntry(ReadWholeNumber(result.AsString(QStringLiteral("yb")), 0),
                       ReadWholeNumber(result.AsString(QStringLiteral("mb")), 0),
                       ReadWholeNumber(result.AsString(QStringLiteral("db")), 0),
                       result.AsString(QStringLiteral("betreff")), -1, begin->time.hour(), begin->time.minute(),
                       end->time.hour(), end->time.minute(), QStringLiteral("T"), id.toInt());
        } catch (const std::exception& error) {
            m_unreadable.Report(context, QStringLiteral("termine"), id, QString::fromUtf8(error.what()));
        }
    }
}

void CalendarScreen::ReadFollowUps(int year, int month, bool& opened)
{
    // Takes only rows with erl=0. They have a single time, which serves as both start and end.
    SqlDataSet result(context.database);
    result.SetCommand(QStringLiteral("select * from khist where (yb=?) and (erl=0 ) and (mb=?);"), {year, month});
    try {
        result.Open();
    } catch (const std::exception&) {
        // Appointments placed before this stay in their cells, but the month view is not brought
        // to the front.
        opened = false;
        return;
    }
    for (; !result.Eof(); result.Next()) {
        QString id;
        try {
            id = result.AsString(QStringLiteral("APPID_khist"));
            const int knr = ReadWholeNumber(result.AsString(QStringLiteral("knr")), -1);
            const QString timeText = result.AsString(QStringLiteral("uhrzeit"));
            // An empty uhrzeit is accepted: the entry reads "0:00 - 0:00" and sorts to the top of
            // its day.
            QTime time(0, 0);
            if (!timeText.isEmpty()) {
                const auto read = ReadDateTimeText(timeText);
                if (!read) {
                    m_unreadable.Report(
                        context, QStringLiteral("khist"), id, UnreadableEntries::UnreadableText(timeText));
                    continue;
                }
                time = read->time;
            }
            PlaceEntry(ReadWholeNumber(result.AsString(QStringLiteral("yb")), 0),
                       ReadWholeNumber(result.AsString(QStringLiteral("mb")), 0),
                       ReadWholeNumber(result.AsString(QStringLiteral("db")), 0),
                       result.AsString(QStringLiteral("noti")), knr, time.hour(), time.minute(), time.hour(),
                       time.minute(), QStringLiteral("H"), id.toInt());
        } catch (const std::exception& error) {
            m_unreadable.Report(context, QStringLiteral("khist"), id, QString::fromUtf8(error.what()));
        }
    }
}

// Files one row under the cell with the same day, month and year; a date that matches no cell is
// dropped without a report. Start times are compared in minutes: with entries at 8:00 (480) and
// 10:00 (600), one at 9:30 (570) goes between them.
void CalendarScreen::PlaceEntry(int yb, int mb, int db, const QString& betreff, int knr, int ha, int ma, int he,
    int me, const QString& art, int appid)
{
    Q_UNUSED(art);
    Q_UNUSED(appid);
    for (int r = 0; r < Rows; ++r) {
        for (int c = 0; c < Columns; ++c) {
            CalendarDay& day = days[c][r];
            if (day.d != db || day.m != mb || day.y != yb)
                continue;
            const QString name = knr != 0 ? CustomerName(knr) : QString();
            // Whether the name is put in front depends on the order of placing, not on the time:
            // the first entry placed keeps its bare text.
            const QString note = day.entries.isEmpty() ? betreff : name + QLatin1Char(' ') + betreff;
            // By start time; an entry at the same time as others goes after them.
            const auto at = std::upper_bound(day.entries.begin(), day.entries.end(), ha * 60 + ma,
                [](int start, const DayEntry& e) { return start < e.ha * 60 + e.ma; });
            day.entries.insert(at, DayEntry{ha, ma, he, me, betreff, knr, name});
            // Rebuilt as a whole, since a new entry may land before the first one and so change
            // which entry goes without a name.
            day.T = DayText(day.entries);
            // The day view names the customer of the day's last entry.
            day.knr = day.entries.last().knr;
            // The cell text takes every entry; the record keeps the first 25 placed.
            if (day.anzTermine < CalendarDay::MaxEntries) {
                // et stays in order of placing, while entries is sorted by time, so an index into
                // one does not fit the other.
                day.et[size_t(day.anzTermine)] = CellEntry{ha, ma, he, me, note, false};
                ++day.anzTermine;
            }
        }
    }
}

// Uses m_names while ShowMonth is reading and a direct lookup at other times.
QString CalendarScreen::CustomerName(int knr)
{
    return m_names ? m_names->ByNumber(knr) : CustomerNameByNumber(context, knr);
}

// The dates stay, and so do the old records in et: with anzTermine at 0 they no longer count and
// are overwritten from the front.
void CalendarScreen::ClearEntries()
{
    for (int r = 0; r < Rows; ++r) {
        for (int c = 0; c < Columns; ++c) {
            days[c][r].T.clear();
            days[c][r].knr = 0;
            days[c][r].anzTermine = 0;
            days[c][r].entries.clear();
        }
    }
}

// The first rule that fits decides: entries, today, day of the drawn month, other month. Today is
// therefore highlighted even as a day of a neighbouring month, where other days are grey and show
// no number.
CalendarScreen::CellLook CalendarScreen::CellLookAt(int col, int row) const
{
    if (col < 0 || col >= Columns || row < 0 || row >= Rows)
        return {Qt::white, {}};
    const CalendarDay& day = days[col][row];
    const bool isToday = day.dat == TodaysDate();
    // The bars are replaced in a copy, because ShowDay still needs them in T.
    if (!day.T.isEmpty())
        return {isToday ? Today : QColor(Qt::white),
                day.HL + CRLF + QString(day.T).replace(QLatin1Char('|'), QLatin1Char(' '))};
    if (isToday)
        return {Today, day.HL};
    if (day.inMonth)
        return {Qt::white, day.HL};
    return {OtherMonth, {}};
}

QStringList CalendarScreen::columnHeaders() const
{
    return {QStringLiteral("Mo"), QStringLiteral("Di"), QStringLiteral("Mi"), QStringLiteral("Do"),
            QStringLiteral("Fr"), QStringLiteral("Sa"), QStringLiteral("So")};
}

QVariantList CalendarScreen::cells() const
{
    // The list runs row by row, so a cell's index is 7 * row + column: column 2 of row 1 is entry
    // 9.
    QVariantList list;
    for (int r = 0; r < Rows; ++r) {
        for (int c = 0; c < Columns; ++c) {
            const CellLook look = CellLookAt(c, r);
            list.append(QVariantMap{{QStringLiteral("text"), QString(look.text).replace(CRLF, QStringLiteral("\n"))},
                                    {QStringLiteral("background"), look.background},
                                    {QStringLiteral("spokenDate"),
                                     QLocale(QLocale::German).toString(days[c][r].dat, QStringLiteral("dddd, d. MMMM yyyy"))},
                                    {QStringLiteral("textColor"), TextColour}});
        }
    }
    return list;
}

void CalendarScreen::ShowDay(int ayear, int amonth, int aday)
{
    const QDate date(ayear, amonth, aday);
    dayTab->setText(GermanDate(date));
    dayEntries->Clear();
    for (int r = 0; r < Rows; ++r) {
        for (int c = 0; c < Columns; ++c) {
            const CalendarDay& day = days[c][r];
            if (day.dat != date)
                continue;
            // The text ends in "||", so once the bars are line breaks the name stands below the
            // last note, after an empty line.
            QString text = day.knr == -1 ? day.T : day.T + QLatin1Char(' ') + CustomerNameByNumber(context, day.knr);
            dayEntries->Append(text.replace(QLatin1Char('|'), CRLF));
        }
    }
}

// Switches visibility only and draws nothing. Redraw and keyReleased tell the current view by
// dayTab's visibility, so it must change together with the tab index.
void CalendarScreen::ShowMonthView()
{
    dayTab->setVisible(false);
    monthTab->setVisible(true);
    tabs->setTabIndex(MonthTab);
    newAppointmentButton->setVisible(false);
    hiddenButton->setVisible(false);
    previousMonthButton->setVisible(true);
    nextMonthButton->setVisible(true);
}

void CalendarScreen::ShowDayView()
{
    monthTab->setVisible(false);
    dayTab->setVisible(true);
    tabs->setTabIndex(DayTab);
    // A new appointment needs a chosen day, so its button shows in this view only, while the
    // paging buttons go.
    newAppointmentButton->setVisible(true);
    hiddenButton->setVisible(false);
    previousMonthButton->setVisible(false);
    nextMonthButton->setVisible(false);
}

void CalendarScreen::showPreviousMonth()
{
    ShowMonth(actMonth - 1, actYear);
}

void CalendarScreen::showNextMonth()
{
    ShowMonth(actMonth + 1, actYear);
}

void CalendarScreen::monthSwiped(int gesture)
{
    if (gesture == SwipeUp)
        ShowMonth(actMonth + 1, actYear);
    else if (gesture == SwipeDown)
        ShowMonth(actMonth - 1, actYear);
}

void CalendarScreen::cellSelected(int col, int row)
{
    if (col < 0 || col >= Columns || row < 0 || row >= Rows)
        return;
    // Copied, because ShowMonth below refills the grid and this cell may then hold another date.
    const QDate date = days[col][row].dat;
    if (!date.isValid())
        return;
    selectedRow = row;
    selectedCol = col;
    // A grey day belongs to the month before or after: that month is drawn first, so
    // the day view finds the day's entries and the way back shows its month.
    if (!days[col][row].inMonth) {
        // The date moves to another cell, so the selection is searched again. 26 February 2024 is
        // column 0, row 0 in the March grid, but row 4 in the February grid, which starts on 29
        // January.
        ShowMonth(date.month(), date.year());
        for (int r = 0; r < Rows; ++r) {
            for (int c = 0; c < Columns; ++c) {
                if (days[c][r].dat == date) {
                    selectedRow = r;
                    selectedCol = c;
                }
            }
        }
    }
    ShowDayView();
    actYear = quint16(date.year());
    actMonth = quint16(date.month());
    actday = quint16(date.day());
    ShowDay(actYear, actMonth, actday);
}

void CalendarScreen::backToMonth()
{
    ShowMonth(actMonth, actYear);
    // Needed besides ShowMonth, which switches the view only when its queries succeed; the way
    // back has to work without them.
    ShowMonthView();
}

AppointmentScreen* CalendarScreen::OpenAppointmentEntry()
{
    // actday survives paging: day 31 followed by a move to February forms no date, and the caller
    // gets null.
    const QDate date(actYear, actMonth, actday);
    if (!date.isValid())
        return nullptr;
    // Has no parent and is freed by the handler below, so the returned pointer must not be used
    // once the screen has closed.
    auto* entry = new AppointmentScreen(context, GermanDate(date), QStringLiteral("08:00"), QStringLiteral("08:00"));
    connect(entry, &AppointmentScreen::Saved, this, &CalendarScreen::Redraw);
    // A fresh entry screen for every new appointment, gone once it closed.
    connect(entry, &Screen::shownChanged, entry, [entry] {
        // deleteLater, because the entry is still emitting this signal and must not be destroyed
        // inside it.
        if (!entry->shown())
            entry->deleteLater();
    });
    entry->Show();
    return entry;
}

void CalendarScreen::Redraw()
{
    // Read before ShowMonth, which may bring the month view to the front and hide dayTab.
    const bool dayShown = dayTab->visible();
    const int year = actYear, month = actMonth, day = actday;
    ShowMonth(month, year);
    if (!dayShown)
        return;
    ShowDayView();
    actday = quint16(day);
    ShowDay(year, month, day);
}

bool CalendarScreen::keyReleased(int key)
{
    // Only the day view consumes the back key; false tells the caller that it was not handled
    // here.
    if (key != HardwareBackKey || !dayTab->visible())
        return false;
    backToMonth();
    return true;
}

void CalendarScreen::layOut(double width, double height, double tabHeight)
{
    // Weekdays gain width at the weekend's expense. A width of 700 gives 108 and 74, together 5 *
    // 108 + 2 * 74 = 688, always 12 less than the width. Below 182 the weekend columns would turn
    // negative.
    m_weekdayWidth = width / 7 + 8;
    m_weekendWidth = width / 7 - 26;
    m_rowHeight = (height - tabHeight) / 7 + 6;
    emit gridSizeChanged();
}

void CalendarScreen::closeScreen()
{
    Close();
}
