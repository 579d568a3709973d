#include "exchange/FtpTransfer.h"
#include "exchange/TransferFiles.h"

#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace {

QString WriteBytes(const QTemporaryDir& dir, const QByteArray& bytes)
{
    const QString path = dir.filePath("file.txt");
    QFile file(path);
    file.open(QIODevice::WriteOnly | QIODevice::Truncate);
    file.write(bytes);
    return path;
}

QByteArray ReadBytes(const QString& path)
{
    QFile file(path);
    file.open(QIODevice::ReadOnly);
    return file.readAll();
}

} // namespace

TEST(Unscramble, SubtractsTheKeyPerWholeBlockAndLeavesTheTail)
{
    QTemporaryDir dir;
    const QString key = QStringLiteral("ABCDEFG");
    struct Case {
        QByteArray in, out;
    };
    QByteArray fifteen(15, 'z');
    QByteArray fifteenOut = fifteen;
    for (int i = 0; i < 14; ++i)
        fifteenOut[i] = char('z' - key[i % 7].toLatin1());
    const Case cases[] = {
        {fifteen, fifteenOut},                                                    // byte 14 stays
        {QByteArray(), QByteArray()},                                             // empty stays empty
        {QByteArray("\x00\x01\x02\x03\x04\x05\x06", 7), QByteArray("\xBF\xBF\xBF\xBF\xBF\xBF\xBF", 7)}, // wraps
        {QByteArray("short"), QByteArray("short")},                               // shorter than the key
    };
    for (const Case& c : cases) {
        const QString path = WriteBytes(dir, c.in);
        UnscrambleFile(path, key);
        EXPECT_EQ(ReadBytes(path), c.out) << c.in.toHex().toStdString();
    }
    // Large files are worked in chunks; the key position must still follow the offset.
    QByteArray big(1'000'003, '\0');
    for (int i = 0; i < big.size(); ++i)
        big[i] = char(i * 31);
    QByteArray scrambled = big;
    for (int i = 0; i < big.size() / 7 * 7; ++i)
        scrambled[i] = char(quint8(big[i]) + quint8(key[i % 7].toLatin1()));
    const QString path = WriteBytes(dir, scrambled);
    UnscrambleFile(path, key);
    EXPECT_EQ(ReadBytes(path), big);
}

TEST(ReadTransferLines, LineEndsEncodingsAndJunk)
{
    QTemporaryDir dir;
    struct Case {
        const char* name;
        QByteArray bytes;
        QStringList lines;
    };
    const Case cases[] = {
        {"CR LF, final line end adds nothing", "a~b\r\nc~d\r\n", {"a~b", "c~d"}},
        {"lone CR", "a\rb\rc", {"a", "b", "c"}},
        {"lone LF and mixed", "a\nb\r\n\r\nc\r", {"a", "b", "", "c"}},
        {"Windows-1252 umlauts", "Stra\xDF" "e~M\xFCller~\x80", {QStringLiteral("Straße~Müller~€")}},
        {"UTF-8 by mistake", "Stra\xC3\x9F" "e~M\xC3\xBCller", {QStringLiteral("Straße~Müller")}},
        {"UTF-8 with BOM", "\xEF\xBB\xBFk\xC3\xBC", {QStringLiteral("kü")}},
        {"NUL bytes", QByteArray("a\0b\r\nc", 6), {QString::fromUtf16(u"a\0b", 3), "c"}},
        {"empty file", QByteArray(), {}},
    };
    for (const Case& c : cases) {
        QStringList lines{"stale"};
        ReadTransferLines(WriteBytes(dir, c.bytes), lines);
        EXPECT_EQ(lines, c.lines) << c.name;
    }
    QStringList lines;
    ReadTransferLines(dir.filePath("missing.txt"), lines);
    EXPECT_TRUE(lines.isEmpty());
}
