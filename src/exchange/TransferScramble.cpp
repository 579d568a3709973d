#include "exchange/TransferScramble.h"

namespace {

template <typename Combine>
void ApplyKey(QByteArray& bytes, const QByteArray& keyBytes, Combine combine)
{
    const qsizetype blockSize = keyBytes.size();
    if (blockSize == 0)
        return;
    const qsizetype wholeBlocks = bytes.size() - bytes.size() % blockSize;
    char* data = bytes.data();
    const char* key = keyBytes.constData();
    for (qsizetype offset = 0; offset < wholeBlocks; ++offset)
        data[offset] = char(combine(quint8(data[offset]), quint8(key[offset % blockSize])) & 0xFF);
}

} // namespace

QByteArray KeyBytes(const QString& key)
{
    QByteArray keyBytes;
    keyBytes.reserve(key.size());
    for (const QChar character : key)
        keyBytes.append(char(character.unicode() & 0xFF));
    return keyBytes;
}

void ScrambleBytes(QByteArray& bytes, const QByteArray& keyBytes)
{
    ApplyKey(bytes, keyBytes, [](unsigned value, unsigned key) { return value + key; });
}

void UnscrambleBytes(QByteArray& bytes, const QByteArray& keyBytes)
{
    ApplyKey(bytes, keyBytes, [](unsigned value, unsigned key) { return value - key; });
}
