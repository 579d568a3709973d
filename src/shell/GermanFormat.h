#pragma once

#include <QDateTime>
#include <QString>

// Dates, times and numbers on screen and in the log use the German forms, whatever
// the machine's locale is: 14.03.2024, 09:05:07.
inline QString GermanDate(const QDate& date) { return date.toString(QStringLiteral("dd.MM.yyyy")); }
inline QString GermanTime(const QTime& time) { return time.toString(QStringLiteral("HH:mm:ss")); }
