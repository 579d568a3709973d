/*
 * Finds the one entry to remind of now and writes the user's answer back to its row.
 * FindDueReminder looks through today's appointments with gemeldet 0 first and through the open
 * follow-ups only when none is due; the first due row in query order wins. The DueReminder it
 * returns carries the row's id and two column values as read, and MarkReminderDone and
 * PostponeReminder need them to find the row again. Both go through one shared update that touches
 * the row only while those values still stand.
 */
#include "calendar/Reminders.h"

#include "shell/ActivityLog.h"
#include "shell/AppContext.h"
#include "shell/GermanFormat.h"
#include "shell/SharedRoutines.h"

#include <algorithm>
#include <exception>
#include <iterator>

namespace {

const QString Appointment = QStringLiteral("T");
const QString FollowUp = QStringLiteral("H");

// Due from 15 minutes before its time; whole minutes, seconds ignored.
bool IsDue(const QTime& now, const QTime& at)
{
    // For 09:05 this is 545 - 15 = 530, due from 08:50. For 00:10 the right side is -5, so the
    // entry is due from midnight; the comparison does not reach back into the previous day.
    return now.hour() * 60 + now.minute() >= at.hour() * 60 + at.minute() - 15;
}

// From begin to end; none when the end cannot be read or lies before the begin. A
// time without a date stands on the begin's day.
qint64 AppointmentLength(const EntryDateTime& begin, const QString& endText)
{
    const auto end = ReadDateTimeText(endText);
    if (!end)
        return 0;
    const QDate beginDay = begin.date.isValid() ? begin.date : QDate(2000, 1, 1);
    const QDate endDay = end->date.isValid() ? end->date : beginDay;
    // UTC has no clock changes, so 01:30 to 03:30 is 7200 seconds on every day of the year. An end
    // of 01:00 without a date after a 23:00 begin gives a negative length, which becomes 0.
    const qint64 length = QDateTime(beginDay, begin.time, Qt::UTC).secsTo(QDateTime(endDay, end->time, Qt::UTC));
    return std::max<qint64>(length, 0);
}

const QString NoSubject = QStringLiteral("(ohne Betreff)");

// The stored text for the callout: "|" is how a line break is stored.
QString ShownText(const QString& stored)
{
    return QString(stored).replace(QLatin1Char('|'), QStringLiteral("\r\n"));
}

// A customer's name text, or nothing when the number names no customer.
QString KnownCustomerName(AppContext& context, int knr)
{
    const QString name = knr != -1 ? CustomerNameByNumber(context, knr) : QString();
    return name.trimmed().isEmpty() ? QString() : name;
}

QString HourMinute(const QTime& time)
{
    return QStringLiteral("%1:%2").arg(time.hour()).arg(time.minute(), 2, 10, QLatin1Char('0'));
}

// A column as read, NULL kept apart from an empty text.
QVariant Held(const SqlDataSet& result, const QString& column)
{
    // An invalid QVariant is bound as NULL, which the update's IS comparison needs to match a
    // column that held NULL.
    const QString value = result.AsString(column);
    return value.isNull() ? QVariant() : QVariant(value);
}

DueReminder FirstDueAppointment(AppContext& context, const QDateTime& now, UnreadableEntries& unreadable, bool& opened)
{
    const QDate today = now.date();
    SqlDataSet result(context.database);
    result.SetCommand(QStringLiteral("select * from termine where (yb=?) and (mb=?) and (db=?) and (gemeldet=0);"),
                      {today.year(), today.month(), today.day()});
    try {
        result.Open();
    } catch (const std::exception&) {
        // Tells the caller that the table could not be read, as opposed to read with nothing due.
        opened = false;
        return {};
    }
    opened = true;
    for (; !result.Eof(); result.Next()) {
        QString id;
        // The try sits inside the loop so that a row that throws is reported and the walk goes on
        // to the next one.
        try {
            id = result.AsString(QStringLiteral("APPID_termine"));
            const QString beginText = result.AsString(QStringLiteral("beginn"));
            const auto begin = ReadDateTimeText(beginText);
            if (!begin) {
                unreadable.Report(context, QStringLiteral("termine"), id, UnreadableEntries::UnreadableText(beginText));
                continue;
            }
            // The query has already picked the day through yb, mb and db, so only the clock time
            // is compared.
            if (!IsDue(now.time(), begin->time))
                continue;
            QString text = ShownText(result.AsString(QStringLiteral("betreff")));
            if (text.trimmed().isEmpty()) {
                const QString name = result.HasField(QStringLiteral("knr"))
                    ? KnownCustomerName(context, ReadWholeNumber(result.AsString(QStringLiteral("knr")), -1))
                    : QString();
                text = name.isEmpty() ? NoSubject : name;
            }
            const qint64 length = AppointmentLength(*begin, result.AsString(QStringLiteral("ende")));
            // The cap at 86399 keeps the cast to int in range. addSecs wraps at midnight: 23:30
            // plus 3600 seconds shows 00:30.
            const QTime end = begin->time.addSecs(int(std::min<qint64>(length, 24 * 3600 - 1)));
            QString when = GermanDate(begin->date.isValid() ? begin->date : today) + QStringLiteral(", ")
                + HourMinute(begin->time);
            if (length > 0)
                when += QStringLiteral(" – ") + HourMinute(end);
            // The columns go in as stored, not as shown, because the later update compares them
            // with the row.
            return {Appointment, id.toInt(), text,
                {Held(result, QStringLiteral("beginn")), Held(result, QStringLiteral("betreff"))}, length, when};
        } catch (const std::exception& error) {
            unreadable.Report(context, QStringLiteral("termine"), id, QString::fromUtf8(error.what()));
        }
    }
    return {};
}

DueReminder FirstDueFollowUp(AppContext& context, const QDateTime& now, UnreadableEntries& unreadable)
{
    const QDate today = now.date();
    SqlDataSet result(context.database);
    result.SetCommand(QStringLiteral("select * from khist where (yb=?) and (mb=?) and (db=?) and erl=0;"),
                      {today.year(), today.month(), today.day()});
    try {
        result.Open();
    } catch (const std::exception&) {
        return {};
    }
    for (; !result.Eof(); result.Next()) {
        QString id;
        try {
            id = result.AsString(QStringLiteral("APPID_KHist"));
            const int knr = ReadWholeNumber(result.AsString(QStringLiteral("knr")), -1);
            const QString timeText = result.AsString(QStringLiteral("uhrzeit"));
            const QString dateText = result.AsString(QStringLiteral("datum"));
            // Without a time a follow-up is due from the start of its day.
            const auto time = timeText.isEmpty() ? std::optional<EntryDateTime>(EntryDateTime{QDate(), QTime(0, 0)})
                                                 : ReadDateTimeText(timeText);
            // The date text must be readable too, although only the time decides whether the entry
            // is due and the day shown is today.
            if (!time || !ReadDateTimeText(dateText)) {
                unreadable.Report(context, QStringLiteral("khist"), id,
                                  UnreadableEntries::UnreadableText(time ? dateText : timeText));
                continue;
            }
            if (!IsDue(now.time(), time->time))
                continue;
            const QString name = knr != -1 ? CustomerNameByNumber(context, knr) : QString();
            const QString note = ShownText(result.AsString(QStringLiteral("noti")));
            QString text = note + QStringLiteral("\r\n") + name;
            if (note.trimmed().isEmpty())
                text = name.trimmed().isEmpty() ? NoSubject : name;
            QString when = GermanDate(today);
            if (!timeText.isEmpty())
                when += QStringLiteral(", ") + HourMinute(time->time);
            return {FollowUp, id.toInt(), text,
                {Held(result, QStringLiteral("uhrzeit")), Held(result, QStringLiteral("noti"))}, 0, when};
        } catch (const std::exception& error) {
            unreadable.Report(context, QStringLiteral("khist"), id, QString::fromUtf8(error.what()));
        }
    }
    return {};
}

// Runs one change of the reminder's row; logs and gives false when it changed nothing.
bool ChangeReminderRow(AppContext& context, const DueReminder& reminder, const QString& assignments,
                       QVariantList values)
{
    const bool appointment = reminder.Art == Appointment;
    const QString sql = appointment ? QStringLiteral("UPDATE termine SET %1 where APPID_termine=? and beginn IS ? and "
                                                     "betreff IS ?;")
                                    : QStringLiteral("UPDATE khist SET %1 where APPID_KHist=? and uhrzeit IS ? and "
                                                     "noti IS ?;");
    // The assignments' values are already in the list; these three follow in the order of the
    // placeholders behind "where".
    values.append(reminder.idt);
    values.append(reminder.held.value(0));
    values.append(reminder.held.value(1));
    try {
        SqlQuery query(context.database);
        // No row matches when the entry was deleted or one of its two held columns changed since
        // the reminder was read; a newer edit of them is then left as it is.
        if (query.ExecSQL(sql.arg(assignments), values) == 0) {
            WriteLog(context, QStringLiteral("ERROR :%1 %2 nicht mehr vorhanden, nichts geändert")
                                  .arg(appointment ? QStringLiteral("termine") : QStringLiteral("khist"))
                                  .arg(reminder.idt));
            return false;
        }
    } catch (const std::exception& error) {
        WriteLog(context, QStringLiteral("ERROR :") + QString::fromUtf8(error.what()));
        return false;
    }
    return true;
}

} // namespace

DueReminder FindDueReminder(AppContext& context, const QDateTime& now, UnreadableEntries& unreadable)
{
    bool opened = false;
    DueReminder due = FirstDueAppointment(context, now, unreadable, opened);
    // An appointment table that cannot be read ends the check before the follow-ups.
    if (due.Found() || !opened)
        return due;
    return FirstDueFollowUp(context, now, unreadable);
}

const QStringList& PostponeCaptions()
{
    static const QStringList captions{"10",    "15",    "30",     "45",         "1 Std",
                                      "2 Std", "3 Std", "morgen", "übermorgen", "1 Woche"};
    return captions;
}

int PostponeSeconds(int choice)
{
    // The minute and hour choices carry 15 minutes extra, since IsDue reports an entry that much
    // before its time: "10" stores a begin 25 minutes ahead (1500 s), which is due again after 10.
    // The last three are plain multiples of a day. The order must match PostponeCaptions.
    constexpr int seconds[] = {1500, 1800, 2700, 3600, 4500, 8100, 11700, 24 * 3600, 48 * 3600, 168 * 3600};
    if (choice < 0 || choice >= int(std::size(seconds)))
        return seconds[DefaultPostponeChoice];
    return seconds[choice];
}

QDateTime PostponedUntil(const QDateTime& now, int choice)
{
    constexpr int secondsPerDay = 24 * 3600;
    const int seconds = PostponeSeconds(choice);
    // Whole days are added as calendar days, so the clock time stays the same across a daylight
    // saving change: 168 * 3600 gives 7 days. 1500 leaves a remainder and is added as seconds.
    if (seconds % secondsPerDay == 0)
        return now.addDays(seconds / secondsPerDay);
    return now.addSecs(seconds);
}

bool MarkReminderDone(AppContext& context, const DueReminder& reminder)
{
    // A new appointment is stored with the same -1, which flags the row for the next return to the
    // office program.
    if (reminder.Art == Appointment)
        return ChangeReminderRow(context, reminder, QStringLiteral("gemeldet=1, APP_Change=-1"), {});
    if (reminder.Art == FollowUp)
        return ChangeReminderRow(context, reminder, QStringLiteral("erl=1, APP_Change=-1"), {});
    return false;
}

bool PostponeReminder(AppContext& context, const DueReminder& reminder, int choice, const QDateTime& now)
{
    // The day the delay lands on, not today: "morgen" reminds tomorrow, and a late
    // evening's postponement moves past midnight instead of coming back at once.
    const QDateTime when = PostponedUntil(now, choice);
    // With choice 0 at 23:50 on 14 March 2024, the new begin is 00:15 on the 15th, stored as
    // "15.3.2024 0:15:00". The day columns must move along, because the due queries select by
    // them.
    const QDate day = when.date();
    auto dayParts = [](const QDate& date) {
        return QVariantList{QString::number(date.year()), QString::number(date.month()),
            QString::number(date.day())};
    };
    const QString text = PostponedDateTimeText(when);
    if (reminder.Art == Appointment) {
        // The old length is kept, so the end may fall on a later day than the begin; ye, me and de
        // therefore take the end's own date.
        const QDateTime end = when.addSecs(reminder.lengthSeconds);
        return ChangeReminderRow(context, reminder,
            QStringLiteral("beginn=?, ende=?, yb=?, mb=?, db=?, ye=?, me=?, de=?"),
            QVariantList{text, PostponedDateTimeText(end)} + dayParts(day) + dayParts(end.date()));
    }
    if (reminder.Art == FollowUp)
        return ChangeReminderRow(context, reminder, QStringLiteral("datum=?, uhrzeit=?, yb=?, mb=?, db=?"),
            QVariantList{text, PostponedTimeText(when.time())} + dayParts(day));
    return false;
}
