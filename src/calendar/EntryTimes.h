#pragma once

#include <QDate>
#include <QDateTime>
#include <QSet>
#include <QString>
#include <QTime>

#include <optional>

class AppContext;

// A date-time text of the calendar tables, in the German form with or without leading
// zeros and seconds: "15.03.2024 08:00" (the appointment entry), "14.03.2024 09:05:00"
// (the office program), "5.3.2024 9:7:00" (a postponed reminder), or a time alone
// ("09:05:00", "9:7:0") as the history's time column holds it. The date is null when
// the text holds only a time; a date alone stands at midnight.
struct EntryDateTime {
    QDate date;
    QTime time;
};
std::optional<EntryDateTime> ReadDateTimeText(const QString& text);

// The same text of a date alone ("15.03.2024", "5.3.24"); nothing when it is not one.
std::optional<QDate> ReadDateText(const QString& text);

// A time alone ("08:00", "9:7:0"); nothing when the text is anything else, a date too.
std::optional<QTime> ReadTimeText(const QString& text);

// A whole number as the tables hold it ("1234", the day and customer columns);
// `fallback` when the text is none.
int ReadWholeNumber(const QString& text, int fallback);

// "5.3.2024 9:7:00": how a postponed entry stores its new begin (numbers without
// leading zeros, seconds always 00).
QString PostponedDateTimeText(const QDateTime& when);
// "9:7:0": the time of a postponed history follow-up, seconds included.
QString PostponedTimeText(const QTime& time);

// Entries whose date or time cannot be read are skipped, and each is logged once per
// run: the reminder check looks every 12 s and would fill the log with the same row.
class UnreadableEntries {
public:
    // Writes "ERROR :", the row and what was wrong with it to the activity log, the
    // first time only.
    void Report(AppContext& context, const QString& table, const QString& id, const QString& problem);
    // The usual problem: a date or time text that cannot be read.
    static QString UnreadableText(const QString& text);

private:
    QSet<QString> m_reported;
};
