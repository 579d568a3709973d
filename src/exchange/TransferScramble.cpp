/*
 * Shifts bytes by a repeating key, in place. Both directions run through one loop and differ only
 * in the operation they hand it, so subtracting with the same key undoes adding.
 */
#include "exchange/TransferScramble.h"

namespace {

template <typename Combine>
void ApplyKey(QByteArray& bytes, const QByteArray& keyBytes, Combine combine)
{
    const qsizetype blockSize = keyBytes.size();
    if (blockSize == 0)
        return;
    // With 10 bytes and a 4-byte key this is 8: two blocks change, the last 2 bytes stay.
    const qsizetype wholeBlocks = bytes.size() - bytes.size() % blockSize;
    char* data = bytes.data();
    const char* key = keyBytes.constData();
    // Block by block, without a division per byte: a full load unscrambles tens of
    // megabytes while the user waits.
    for (qsizetype block = 0; block < wholeBlocks; block += blockSize) {
        char* bytesOfBlock = data + block;
        for (qsizetype i = 0; i < blockSize; ++i)
            bytesOfBlock[i] = char(combine(quint8(bytesOfBlock[i]), quint8(key[i])) & 0xFF);
    }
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
    // The difference may wrap below zero; the mask in ApplyKey folds it back, so 5 - 10 becomes
    // 251.
    ApplyKey(bytes, keyBytes, [](unsigned value, unsigned key) { return value - key; });
}
