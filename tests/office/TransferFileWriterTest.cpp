/*
 * Checks TransferFileWriter by reading its files back as raw bytes. A writer gets its path, column
 * names and optionally a key, then takes rows, and Finish completes the file and reports its name
 * and row count. The tests compare the plain output byte for byte, compare a scrambled file with
 * its plain twin and make sure that unsuitable rows are refused.
 */
#include "office/OfficeError.h"
#include "office/TransferFileWriter.h"
#include "office/TransferScrambler.h"

#include "OfficeTestFiles.h"

#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace {

TEST(TransferFileWriter, WritesQuotedWindows1252LinesWithCrLfAndClosingLine)
{
    QTemporaryDir folder;
    const QString path = folder.filePath(QStringLiteral("KHistAPP.txt"));
    TransferFileWriter writer(path, {QStringLiteral("knr"), QStringLiteral("noti")});
    // Two spaces and "|" pass through untouched. In Windows-1252 ü, ß and € take one byte each:
    // FC, DF and 80.
    writer.WriteRow({QStringLiteral("10001"), QStringLiteral("Müller  Weiß|Gutschein 25 €")});
    // A null string is written as an empty pair of quotes, so the row keeps its two fields.
    writer.WriteRow({QString(), QStringLiteral("O'Neil")});
    const WrittenFile written = writer.Finish();

    EXPECT_EQ(written.fileName, QStringLiteral("KHistAPP.txt"));
    // Only data rows count; the header and the closing "ENDE" line do not.
    EXPECT_EQ(written.rows, 2);
    EXPECT_EQ(officetest::ReadBytes(path),
              QByteArray("\"knr\"~\"noti\"\r\n"
                         "\"10001\"~\"M\xFCller  Wei\xDF|Gutschein 25 \x80\"\r\n"
                         "\"\"~\"O'Neil\"\r\n"
                         "\"ENDE\"\r\n"));
}

// Large enough for several flushes, and with a length that is no multiple of the key.
TEST(TransferFileWriter, ScramblesAcrossFlushesLikeTheWholeFile)
{
    QTemporaryDir folder;
    const QByteArray key = TransferKeyBytes(QStringLiteral("Tst#K3y"));
    // Both writers get the same columns and rows, so the key is the only difference between the
    // two files.
    TransferFileWriter plain(folder.filePath(QStringLiteral("plain.txt")), {QStringLiteral("nr"), QStringLiteral("text")});
    TransferFileWriter scrambled(folder.filePath(QStringLiteral("scrambled.txt")), {QStringLiteral("nr"), QStringLiteral("text")}, key);
    for (int row = 0; row < 30000; ++row) {
        const QStringList values{QString::number(row), QStringLiteral("Kallstadter Saumagen Riesling %1").arg(row % 7)};
        plain.WriteRow(values);
        scrambled.WriteRow(values);
    }
    plain.Finish();
    scrambled.Finish();

    const QByteArray plainBytes = officetest::ReadBytes(folder.filePath(QStringLiteral("plain.txt")));
    const QByteArray scrambledBytes = officetest::ReadBytes(folder.filePath(QStringLiteral("scrambled.txt")));
    // The rows add up to 1,278,911 bytes, well above the 786,432 asked for here.
    ASSERT_GT(plainBytes.size(), 3 * 256 * 1024);
    // 1,278,911 leaves a remainder of 4 when divided by 7, so the last four bytes must stay plain.
    // With a remainder of 0 the test would not reach that rule.
    ASSERT_NE(plainBytes.size() % key.size(), 0);
    EXPECT_NE(scrambledBytes, plainBytes);
    // Compared inside EXPECT_TRUE so that a failure does not print more than a megabyte of bytes.
    EXPECT_TRUE(officetest::Unscramble(scrambledBytes, key) == plainBytes);
}

struct RejectedRow {
    // Serves as the test name in gtest, so it must be unique and made of ASCII letters, digits or
    // underscores.
    const char* name;
    QStringList values;
};

// Names the case in test listings instead of dumping its bytes.
void PrintTo(const RejectedRow& testCase, std::ostream* out) { *out << testCase.name; }

class TransferFileWriterRejects : public ::testing::TestWithParam<RejectedRow> {};

// The format has no escaping: anything that would break a line or a field, or
// that Windows-1252 cannot carry, must stop the export instead of corrupting it.
TEST_P(TransferFileWriterRejects, RowsTheFormatCannotCarry)
{
    QTemporaryDir folder;
    TransferFileWriter writer(folder.filePath(QStringLiteral("DeziziVID.txt")), {QStringLiteral("kundennr"), QStringLiteral("nachname")});
    // The refusal must come from WriteRow itself; Finish is not called here.
    EXPECT_THROW(writer.WriteRow(GetParam().values), OfficeError);
}

// The writer has two columns, so one value is too few and three are too many. In "Łódź" the ó
// exists in Windows-1252, but Ł and ź do not.
INSTANTIATE_TEST_SUITE_P(
    Cases, TransferFileWriterRejects,
    ::testing::Values(RejectedRow{"Tilde", {QStringLiteral("1"), QStringLiteral("Weber~Koch")}},
                      RejectedRow{"DoubleQuote", {QStringLiteral("1"), QStringLiteral("\"Zur Traube\"")}},
                      RejectedRow{"LineFeed", {QStringLiteral("1"), QStringLiteral("Weber\nKoch")}},
                      RejectedRow{"NotInWindows1252", {QStringLiteral("1"), QStringLiteral("Łódź")}},
                      RejectedRow{"TooFewValues", {QStringLiteral("1")}},
                      RejectedRow{"TooManyValues", {QStringLiteral("1"), QStringLiteral("Weber"), QStringLiteral("x")}}),
    [](const ::testing::TestParamInfo<RejectedRow>& info) { return std::string(info.param.name); });

} // namespace
