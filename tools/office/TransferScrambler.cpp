#include "TransferScrambler.h"

#include "OfficeError.h"

#include <QFile>

QByteArray TransferKeyBytes(const QString& key)
{
    if (key.isEmpty())
        throw OfficeError(QStringLiteral("Der Transferschlüssel ist leer."));
    QByteArray keyBytes;
    keyBytes.reserve(key.size());
    for (const QChar character : key)
        keyBytes.append(static_cast<char>(character.unicode() & 0xFF));
    return keyBytes;
}

void ScrambleBytes(QByteArray& bytes, const QByteArray& keyBytes)
{
    const qsizetype blockSize = keyBytes.size();
    if (blockSize == 0)
        return;
    const qsizetype scrambledLength = bytes.size() - bytes.size() % blockSize;
    char* data = bytes.data();
    const char* key = keyBytes.constData();
    for (qsizetype offset = 0; offset < scrambledLength; ++offset) {
        const unsigned sum = static_cast<unsigned char>(data[offset]) + static_cast<unsigned char>(key[offset % blockSize]);
        data[offset] = static_cast<char>(sum & 0xFF);
    }
}

void ScrambleFile(const QString& path, const QString& key)
{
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
