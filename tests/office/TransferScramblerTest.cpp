#include "office/OfficeError.h"
#include "office/TransferScrambler.h"

#include "OfficeTestFiles.h"

#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace {

QByteArray Bytes(std::initializer_list<int> values)
{
    QByteArray bytes;
    for (const int value : values)
        bytes.append(static_cast<char>(value));
    return bytes;
}

struct ScrambleCase {
    const char* name;
    QByteArray plain;
    QString key;
    QByteArray scrambled;
};

// Names the case in test listings instead of dumping its bytes.
void PrintTo(const ScrambleCase& testCase, std::ostream* out) { *out << testCase.name; }

class ScrambleBytesTest : public ::testing::TestWithParam<ScrambleCase> {};

TEST_P(ScrambleBytesTest, AddsTheKeyToWholeBlocksOnly)
{
    QByteArray bytes = GetParam().plain;
    ScrambleBytes(bytes, TransferKeyBytes(GetParam().key));
    EXPECT_EQ(bytes.toHex(' '), GetParam().scrambled.toHex(' '));
}

// Expected bytes are the sums worked out by hand (mod 256).
INSTANTIATE_TEST_SUITE_P(
    Cases, ScrambleBytesTest,
    ::testing::Values(
        // 15 bytes, key of 7: two whole blocks (bytes 0..13) change, byte 14 stays.
        ScrambleCase{"FifteenBytesLeaveTheLastPlain", QByteArray("Weinprobe heute"), QStringLiteral("Kf9#pQ2"),
                     Bytes({0xA2, 0xCB, 0xA2, 0x91, 0xE0, 0xC3, 0xA1, 0xAD, 0xCB, 0x59, 0x8B, 0xD5, 0xC6, 0xA6, 'e'})},
        // Sums above 255 wrap; a key character counts with its low 8 bits (ä = 0xE4).
        ScrambleCase{"SumsWrapAround", Bytes({0xF0, 0xFF, 0x00, 0x80, 0xC5, 0x9A, 0xFE}), QStringLiteral("zä~ \x7f!A"),
                     Bytes({0x6A, 0xE3, 0x7E, 0xA0, 0x44, 0xBB, 0x3F})},
        ScrambleCase{"ShorterThanTheKeyStaysPlain", QByteArray("ENDE\r\n"), QStringLiteral("Kf9#pQ2"), QByteArray("ENDE\r\n")},
        ScrambleCase{"EmptyStaysEmpty", QByteArray(), QStringLiteral("Kf9#pQ2"), QByteArray()}),
    [](const ::testing::TestParamInfo<ScrambleCase>& info) { return std::string(info.param.name); });

// The writer scrambles in chunks on the way to disk; that only works if chunks
// starting on block boundaries give the same bytes as the whole file.
TEST(ScrambleBytes, ChunksOnBlockBoundariesEqualTheWhole)
{
    const QByteArray key = TransferKeyBytes(QStringLiteral("Kf9#pQ2"));
    const QByteArray plain("\"kundennr\"~\"nachname\"\r\n\"10001\"~\"Müller\"\r\n\"ENDE\"\r\n");
    QByteArray whole = plain;
    ScrambleBytes(whole, key);

    QByteArray head = plain.left(21);
    QByteArray tail = plain.mid(21);
    ScrambleBytes(head, key);
    ScrambleBytes(tail, key);
    EXPECT_EQ(head + tail, whole);
    EXPECT_EQ(officetest::Unscramble(whole, key), plain);
}

TEST(ScrambleFile, RewritesTheFileInPlace)
{
    QTemporaryDir folder;
    const QString path = folder.filePath(QStringLiteral("preiseAPP.txt"));
    officetest::WriteBytes(path, QByteArray("Weinprobe heute"));
    ScrambleFile(path, QStringLiteral("Kf9#pQ2"));
    EXPECT_EQ(officetest::ReadBytes(path), Bytes({0xA2, 0xCB, 0xA2, 0x91, 0xE0, 0xC3, 0xA1, 0xAD, 0xCB, 0x59, 0x8B, 0xD5, 0xC6, 0xA6, 'e'}));
}

TEST(TransferKeyBytes, RejectsAnEmptyKey)
{
    EXPECT_THROW(TransferKeyBytes(QString()), OfficeError);
}

} // namespace
