/*
 * Turns the calendar tables' date and time texts into Qt values and back, and keeps repeated
 * complaints about the same row out of the log. The readers split a text at its spaces and hand
 * the pieces to shared part parsers, which check the digits first and then let QDate and QTime
 * reject impossible values. A date or time text that fails at one step yields nullopt, not a
 * partial result.
 */
#include "calendar/EntryTimes.h"

#include "shell/ActivityLog.h"

#include <QStringList>

namespace {

// Digits only, one to `maxDigits` of them.
std::optional<int> ReadNumber(const QString& text, int maxDigits)
{
    // The length limit keeps toInt from overflowing. A sign, a space or an empty piece is refused
    // as well, so "5..2024" is no date.
    if (text.isEmpty() || text.size() > maxDigits)
        return std::nullopt;
    for (const QChar ch : text) {
        if (ch < QLatin1Char('0') || ch > QLatin1Char('9'))
            return std::nullopt;
    }
    return text.toInt();
}

std::optional<QDate> ReadDatePart(const QString& text)
{
    const QStringList parts = text.split(QLatin1Char('.'));
    // Two or four year digits only: "5.3.24" becomes 2024, while "5.3.024" is refused.
    if (parts.size() != 3 || (parts[2].size() != 2 && parts[2].size() != 4))
        return std::nullopt;
    const auto day = ReadNumber(parts[0], 2);
    const auto month = ReadNumber(parts[1], 2);
    auto year = ReadNumber(parts[2], 4);
    if (!day || !month || !year)
        return std::nullopt;
    if (parts[2].size() == 2)
        *year += 2000;
    // "31.4.2024" passes the digit checks and is stopped by isValid.
    const QDate date(*year, *month, *day);
    if (!date.isValid())
        return std::nullopt;
    return date;
}

std::optional<QTime> ReadTimePart(const QString& text)
{
    const QStringList parts = text.split(QLatin1Char(':'));
    if (parts.size() != 2 && parts.size() != 3)
        return std::nullopt;
    const auto hour = ReadNumber(parts[0], 2);
    const auto minute = ReadNumber(parts[1], 2);
    const auto second = parts.size() == 3 ? ReadNumber(parts[2], 2) : std::optional<int>(0);
    if (!hour || !minute || !second)
        return std::nullopt;
    const QTime time(*hour, *minute, *second);
    if (!time.isValid())
        return std::nullopt;
    return time;
}

} // namespace

std::optional<EntryDateTime> ReadDateTimeText(const QString& text)
{
    const QStringList parts = text.simplified().split(QLatin1Char(' '), Qt::SkipEmptyParts);
    if (parts.size() == 2) {
        const auto date = ReadDatePart(parts[0]);
        const auto time = ReadTimePart(parts[1]);
        if (!date || !time)
            return std::nullopt;
        return EntryDateTime{*date, *time};
    }
    if (parts.size() != 1)
        return std::nullopt;
    // The separators decide: a lone piece needs two dots to be a date and one or two colons to be
    // a time, so no text can pass as both.
    if (const auto date = ReadDatePart(parts[0]))
        return EntryDateTime{*date, QTime(0, 0)};
    if (const auto time = ReadTimePart(parts[0]))
        return EntryDateTime{QDate(), *time};
    return std::nullopt;
}

std::optional<QDate> ReadDateText(const QString& text)
{
    const QStringList parts = text.simplified().split(QLatin1Char(' '), Qt::SkipEmptyParts);
    if (parts.size() != 1)
        return std::nullopt;
    return ReadDatePart(parts[0]);
}

std::optional<QTime> ReadTimeText(const QString& text)
{
    const QStringList parts = text.simplified().split(QLatin1Char(' '), Qt::SkipEmptyParts);
    if (parts.size() != 1)
        return std::nullopt;
    return ReadTimePart(parts[0]);
}

int ReadWholeNumber(const QString& text, int fallback)
{
    // Empty, non-numeric and out-of-range texts leave ok false and give the fallback.
    bool ok = false;
    const int value = text.trimmed().toInt(&ok);
    return ok ? value : fallback;
}

QString PostponedDateTimeText(const QDateTime& when)
{
    const QDate date = when.date();
    const QTime time = when.time();
    return QStringLiteral("%1.%2.%3 %4:%5:00")
        .arg(date.day())
        .arg(date.month())
        .arg(date.year())
        .arg(time.hour())
        .arg(time.minute());
}

QString PostponedTimeText(const QTime& time)
{
    return QStringLiteral("%1:%2:%3").arg(time.hour()).arg(time.minute()).arg(time.second());
}

void UnreadableEntries::Report(AppContext& context, const QString& table, const QString& id, const QString& problem)
{
    // The problem is part of the key, so a row whose bad text changes is logged again.
    const QString key = table + QLatin1Char('/') + id + QLatin1Char('/') + problem;
    if (m_reported.contains(key))
        return;
    m_reported.insert(key);
    // One arg call fills the three places in a single pass, so a "%1" inside the problem text is
    // not taken for a placeholder.
    WriteLog(context, QStringLiteral("ERROR :%1 %2 übersprungen: %3").arg(table, id, problem));
}

QString UnreadableEntries::UnreadableText(const QString& text)
{
    return QStringLiteral("Datum oder Uhrzeit nicht lesbar: '%1'").arg(text);
}
