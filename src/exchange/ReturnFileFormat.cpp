/*
 * Builds a return file in memory, passing the header and the rows through the same function so
 * that names and values are formatted alike.
 */
#include "exchange/ReturnFileFormat.h"

#include <QRegularExpression>

namespace {

QByteArray Line(const QStringList& values)
{
    // CR LF is tried first, so it becomes one "|" and not two.
    static const QRegularExpression lineBreak(QStringLiteral("\r\n|\r|\n"));
    QStringList quoted;
    quoted.reserve(values.size());
    for (QString value : values)
        quoted.append(QLatin1Char('"') + value.replace(lineBreak, QStringLiteral("|")) + QLatin1Char('"'));
    return quoted.join(QLatin1Char(',')).toUtf8() + "\r\n";
}

} // namespace

QByteArray ReturnFileBytes(const QStringList& columns, const QList<QStringList>& rows)
{
    QByteArray bytes("\xEF\xBB\xBF");
    bytes += Line(columns);
    for (const QStringList& row : rows)
        bytes += Line(row);
    return bytes;
}
