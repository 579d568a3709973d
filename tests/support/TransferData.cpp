/*
 * Builds the bytes of a transfer file from rows of fields and, as an independent second step,
 * scrambles bytes with a key.
 */
#include "TransferData.h"

#include <QStringEncoder>

QByteArray TransferFile(const QStringList& header, const QList<QStringList>& rows, const QByteArray& closingLine)
{
    QStringEncoder ansi("windows-1252");
    QStringList quoted;
    for (const QString& name : header)
        quoted.append(QLatin1Char('"') + name + QLatin1Char('"'));
    QByteArray bytes = ansi(quoted.join(QLatin1Char('~'))) + "\r\n";
    for (const QStringList& row : rows)
        bytes += QByteArray(ansi(row.join(QLatin1Char('~')))) + "\r\n";
    return bytes + closingLine + "\r\n";
}

QByteArray Scramble(QByteArray bytes, const QString& key)
{
    const QByteArray k = key.toLatin1();
    // Only full key blocks are scrambled: with a 7-byte key, 20 bytes give 14 changed ones and a
    // tail of 6 left as it was.
    const qsizetype whole = bytes.size() / k.size() * k.size();
    for (qsizetype i = 0; i < whole; ++i)
        bytes[i] = char(quint8(bytes[i]) + quint8(k[i % k.size()]));
    return bytes;
}
