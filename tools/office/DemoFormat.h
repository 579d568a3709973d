/*
 * Turns amounts, decimals, dates and times into export text through small stateless functions
 * shared by the table writers. Amounts stay whole cents throughout, so no rounding enters them.
 */
#pragma once

#include <QDate>
#include <QString>
#include <QTime>

// Values in the form the office program exports them: decimal comma, German dates.

inline QString Utf8(const char* text) { return QString::fromUtf8(text); }

// 123450 -> "1234,50"
inline QString MoneyText(qint64 cents)
{
    // The sign is split off first, since -5 / 100 is 0 and would lose it: -5 cents give "-0,05".
    const QString sign = cents < 0 ? QStringLiteral("-") : QString();
    const qint64 magnitude = cents < 0 ? -cents : cents;
    return sign + QString::number(magnitude / 100) + u',' + QStringLiteral("%1").arg(magnitude % 100, 2, 10, QLatin1Char('0'));
}

// Fixed decimals with a comma: (12.456, 1) -> "12,5"
inline QString CommaDecimalText(double value, int decimals)
{
    return QString::number(value, 'f', decimals).replace(u'.', u',');
}

inline QString DateText(QDate date) { return date.toString(QStringLiteral("dd.MM.yyyy")); }

inline QString TimeText(QTime time) { return time.toString(QStringLiteral("HH:mm:ss")); }

inline QString DateTimeText(QDate date, QTime time) { return DateText(date) + u' ' + TimeText(time); }
