/*
 * Scrambles an existing file with the transfer key by reading it whole, changing the bytes in
 * memory and writing them back to the same path.
 */
#include "office/TransferScrambler.h"

#include "office/OfficeError.h"

#include <QFile>

QByteArray TransferKeyBytes(const QString& key)
{
    if (key.isEmpty())
        throw OfficeError(QStringLiteral("Der Transferschlüssel ist leer."));
    return KeyBytes(key);
}

void ScrambleFile(const QString& path, const QString& key)
{
    // Comes before any file access, so an empty key throws with the file untouched.
    const QByteArray keyBytes = TransferKeyBytes(key);
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        throw OfficeError(QStringLiteral("Datei %1 kann nicht gelesen werden: %2").arg(path, file.errorString()));
    QByteArray bytes = file.readAll();
    file.close();
    ScrambleBytes(bytes, keyBytes);
    if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate) || file.write(bytes) != bytes.size())
        throw OfficeError(QStringLiteral("Datei %1 kann nicht geschrieben werden: %2").arg(path, file.errorString()));
}
