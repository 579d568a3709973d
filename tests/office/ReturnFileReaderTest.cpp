/*
 * Checks ReadReturnFile against files written byte by byte into a temporary folder. Well-formed
 * input must come back as columns and rows with the values unchanged. Malformed input must raise
 * an OfficeError whose message starts with the file name and gives the line. The malformed cases
 * are built from the same Header and GoodRows as the good one, mostly with a single departure
 * each.
 */
#include "office/OfficeError.h"
#include "office/ReturnFileReader.h"

#include "OfficeTestFiles.h"

#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace {

const QByteArray Bom("\xEF\xBB\xBF");
// Five columns, with the key column of the table first and App_Change last; the reader insists on
// both positions.
const QByteArray Header("\"APPID_Kunden\",\"kundennr\",\"nachname\",\"besonderh\",\"App_Change\"\r\n");

// As the app writes them: quotes inside values stay unescaped, CR LF inside a
// value became "|", a lone LF typed on the device stays.
const QByteArray GoodRows("\"301\",\"-301\",\"M\xC3\xBCller\",\"Hof \"Zur Linde\"|Hund\",\"-1\"\r\n"
                          "\"7\",\"10022\",\"Wei\xC3\x9F\",\"erste\nzweite\",\"-1\"\r\n");

TEST(ReadReturnFile, ReadsAWellFormedFile)
{
    QTemporaryDir folder;
    const QString path = folder.filePath(QStringLiteral("DeziziVIDFROM.txt"));
    officetest::WriteBytes(path, Bom + Header + GoodRows);

    const ReturnFile file = ReadReturnFile(path, QStringLiteral("Kunden"));
    EXPECT_EQ(file.columns, (QStringList{"APPID_Kunden", "kundennr", "nachname", "besonderh", "App_Change"}));
    ASSERT_EQ(file.rows.size(), 2);
    // The inner quotes and the "|" come back as they are: the reader does not turn "|" into a line
    // break again.
    EXPECT_EQ(file.rows[0], (QStringList{"301", "-301", "Müller", "Hof \"Zur Linde\"|Hund", "-1"}));
    // The lone LF stays inside the value, because only CR LF ends a record.
    EXPECT_EQ(file.rows[1], (QStringList{"7", "10022", "Weiß", "erste\nzweite", "-1"}));
}

TEST(ReadReturnFile, AcceptsAHeaderWithoutRows)
{
    QTemporaryDir folder;
    const QString path = folder.filePath(QStringLiteral("rechnungenAPPFROM.txt"));
    officetest::WriteBytes(path, Bom + "\"APPID_Rechnungen\",\"Rechnungs_id\",\"App_Change\"\r\n");
    // No rows is a valid result as long as the header is there. A file with nothing but the byte
    // order mark is refused, see the case "Empty".
    EXPECT_TRUE(ReadReturnFile(path, QStringLiteral("Rechnungen")).rows.isEmpty());
}

struct MalformedCase {
    // Becomes part of the test's name in gtest, so it may hold only ASCII letters, digits and
    // underscores and must be unique in the suite.
    const char* name;
    QByteArray bytes;
    const char* whereAndWhat;  // expected in the message
};

// Names the case in test listings instead of dumping its bytes.
void PrintTo(const MalformedCase& testCase, std::ostream* out) { *out << testCase.name; }

class ReadReturnFileRejects : public ::testing::TestWithParam<MalformedCase> {};

TEST_P(ReadReturnFileRejects, NamingFileAndLine)
{
    QTemporaryDir folder;
    const QString path = folder.filePath(QStringLiteral("DeziziVIDFROM.txt"));
    officetest::WriteBytes(path, GetParam().bytes);
    // Caught by hand instead of with EXPECT_THROW because the message is examined too. FAIL is
    // reached only when the reader accepts the file.
    try {
        ReadReturnFile(path, QStringLiteral("Kunden"));
        FAIL() << "accepted";
    } catch (const OfficeError& error) {
        // The message begins with the bare file name, without the folder.
        EXPECT_TRUE(error.Message().startsWith(QStringLiteral("DeziziVIDFROM.txt, ")));
        EXPECT_TRUE(error.Message().contains(QString::fromUtf8(GetParam().whereAndWhat))) << error.Message().toStdString();
    }
}

INSTANTIATE_TEST_SUITE_P(
    Cases, ReadReturnFileRejects,
    ::testing::Values(
        MalformedCase{"MissingByteOrderMark", Header + GoodRows, "Zeile 1: UTF-8-Kennung"},
        MalformedCase{"LineFeedOnly", Bom + QByteArray(Header).replace("\r\n", "\n") + QByteArray(GoodRows).replace("\r\n", "\n"), "Zeile 1: Zeilenende"},
        MalformedCase{"LineFeedOnlyAfterLastLine", Bom + Header + QByteArray(GoodRows).chopped(2) + "\n", "Zeile 3: Zeilenende"},
        MalformedCase{"LastLineUnterminated", Bom + Header + QByteArray(GoodRows).chopped(2), "Zeile 3: Die letzte Zeile endet nicht mit CR LF"},
        MalformedCase{"ValueMissing", Bom + Header + "\"301\",\"-301\",\"M\xC3\xBCller\",\"-1\"\r\n", "Zeile 2: 4 Werte, die Kopfzeile hat 5 Spalten"},
        MalformedCase{"ValueTooMany", Bom + Header + GoodRows + "\"1\",\"2\",\"3\",\"4\",\"5\",\"-1\"\r\n", "Zeile 4: 6 Werte"},
        MalformedCase{"ValuesNotQuoted", Bom + Header + "301,-301,Weber,,-1\r\n", "Zeile 2: Werte müssen in doppelten Anführungszeichen"},
        MalformedCase{"KeyColumnOfAnotherTable", Bom + "\"APPID_termine\",\"betreff\",\"App_Change\"\r\n", "Zeile 1: Erste Spalte"},
        MalformedCase{"ChangeFlagNotLast", Bom + "\"APPID_Kunden\",\"App_Change\",\"nachname\"\r\n", "Zeile 1: Letzte Spalte"},
        MalformedCase{"NotUtf8", Bom + Header + "\"301\",\"-301\",\"M\xFCller\",\"\",\"-1\"\r\n", "Zeile 2: Kein gültiges UTF-8"},
        MalformedCase{"Empty", Bom, "Zeile 1: Kopfzeile fehlt"}),
    [](const ::testing::TestParamInfo<MalformedCase>& info) { return std::string(info.param.name); });

} // namespace
