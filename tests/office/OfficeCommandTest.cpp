/*
 * Calls RunOfficeCommand inside the test process and judges it by its exit code, the text in its
 * two streams and the files left in temporary folders. The collect tests write return files byte
 * by byte and then look at the printed rows and at which files were removed. The demo tests supply
 * a transfer key through the environment or through traminor.conf. Environment variables belong to
 * the whole process, so those tests hold a TransferKeyEnvironment for their whole run. Exit code 0
 * stands for success, 1 for a refused file or key and 2 for a call that cannot be understood.
 */
#include "office/OfficeCommand.h"

#include "OfficeTestFiles.h"

#include <QTemporaryDir>
#include <QTextStream>

#include <gtest/gtest.h>

namespace {

// Put in front of the return files because their reader expects a UTF-8 byte order mark at the
// start.
const QByteArray Bom("\xEF\xBB\xBF");

struct CommandResult {
    int exitCode;
    QString out;
    QString err;
};

CommandResult RunOffice(const QStringList& arguments)
{
    // The streams write into these strings through pointers, so the strings are declared first and
    // outlive them.
    QString out;
    QString err;
    QTextStream outStream(&out);
    QTextStream errStream(&err);
    const int exitCode = RunOfficeCommand(arguments, outStream, errStream);
    outStream.flush();
    errStream.flush();
    return {exitCode, out, err};
}

// Restores TRAMINOR_TRANSFER_KEY whatever the test sets it to.
class TransferKeyEnvironment {
public:
    TransferKeyEnvironment()
        : saved(qgetenv("TRAMINOR_TRANSFER_KEY"))
    {
    }
    // An empty saved value means the variable is removed, because qgetenv returns an empty array
    // both for an unset and for an empty variable.
    ~TransferKeyEnvironment() { saved.isEmpty() ? qunsetenv("TRAMINOR_TRANSFER_KEY") : qputenv("TRAMINOR_TRANSFER_KEY", saved); }

private:
    QByteArray saved;
};

// Two records on four physical lines: the value "Weiß\nHof" holds a lone LF, which belongs to the
// value, while CR LF ends a record. A hex escape swallows following hex digits, so a UTF-8 byte
// directly before a letter from a to f needs a split literal.
const QByteArray CustomerFile("\"APPID_Kunden\",\"kundennr\",\"nachname\",\"App_Change\"\r\n"
                              "\"301\",\"-301\",\"M\xC3\xBCller\",\"-1\"\r\n"
                              "\"7\",\"10022\",\"Wei\xC3\x9F\nHof\",\"-1\"\r\n");

TEST(CollectCommand, PrintsTheRowsOfEveryReturnFileFound)
{
    QTemporaryDir folder;
    officetest::WriteBytes(folder.filePath(QStringLiteral("DeziziVIDFROM.txt")), Bom + CustomerFile);
    officetest::WriteBytes(folder.filePath(QStringLiteral("rechnungendetAPPFROMANKASSE.txt")),
                           Bom + "\"APPID_Rechnungendet\",\"pos\",\"Anzahl\",\"App_Change\"\r\n\"12\",\"5\",\"1.5\",\"-1\"\r\n");

    const CommandResult result = RunOffice({QStringLiteral("collect"), folder.path()});
    EXPECT_EQ(result.exitCode, 0) << result.err.toStdString();
    // The count is 2 although the file has four physical lines. The LF inside the value is printed
    // as backslash and n, which keeps a record on one line of output.
    EXPECT_TRUE(result.out.contains(QStringLiteral("DeziziVIDFROM.txt: 2 Zeilen\n"
                                                   "  APPID_Kunden=301; kundennr=-301; nachname=Müller; App_Change=-1\n"
                                                   "  APPID_Kunden=7; kundennr=10022; nachname=Weiß\\nHof; App_Change=-1\n")))
        << result.out.toStdString();
    EXPECT_TRUE(result.out.contains(QStringLiteral("rechnungendetAPPFROMANKASSE.txt: 1 Zeile\n  APPID_Rechnungendet=12; pos=5; Anzahl=1.5; App_Change=-1\n")));
    // Imported files are removed, as the office program does: the app sees them collected.
    EXPECT_FALSE(QFile::exists(folder.filePath(QStringLiteral("DeziziVIDFROM.txt"))));
    EXPECT_FALSE(QFile::exists(folder.filePath(QStringLiteral("rechnungendetAPPFROMANKASSE.txt"))));
}

TEST(CollectCommand, KeepOnlyReads)
{
    QTemporaryDir folder;
    officetest::WriteBytes(folder.filePath(QStringLiteral("DeziziVIDFROM.txt")), Bom + CustomerFile);
    const CommandResult result = RunOffice({QStringLiteral("collect"), folder.path(), QStringLiteral("--keep")});
    EXPECT_EQ(result.exitCode, 0) << result.err.toStdString();
    EXPECT_TRUE(result.out.contains(QStringLiteral("DeziziVIDFROM.txt: 2 Zeilen")));
    // With --keep the rows are printed as before, but the file stays and could be collected again.
    EXPECT_TRUE(QFile::exists(folder.filePath(QStringLiteral("DeziziVIDFROM.txt"))));
}

TEST(CollectCommand, FailsNamingTheMalformedFileAndLine)
{
    QTemporaryDir folder;
    officetest::WriteBytes(folder.filePath(QStringLiteral("DeziziVIDFROM.txt")), Bom + CustomerFile);
    // Lines ending in a bare LF make this file malformed from its header on, hence "Zeile 1" in
    // the message below.
    officetest::WriteBytes(folder.filePath(QStringLiteral("termineAPPFROM.txt")),
                           Bom + "\"APPID_termine\",\"betreff\",\"App_Change\"\n\"3\",\"Weinprobe\",\"-1\"\n");

    const CommandResult result = RunOffice({QStringLiteral("collect"), folder.path()});
    // One refused file turns the exit code of the run to 1, yet the rows of the other file are
    // still printed and that file is removed.
    EXPECT_EQ(result.exitCode, 1);
    EXPECT_TRUE(result.out.contains(QStringLiteral("DeziziVIDFROM.txt: 2 Zeilen")));
    EXPECT_TRUE(result.err.contains(QStringLiteral("termineAPPFROM.txt, Zeile 1:"))) << result.err.toStdString();
    // The broken file stays for a person to look at; the good one was imported.
    EXPECT_TRUE(QFile::exists(folder.filePath(QStringLiteral("termineAPPFROM.txt"))));
    EXPECT_FALSE(QFile::exists(folder.filePath(QStringLiteral("DeziziVIDFROM.txt"))));
}

TEST(OfficeCommand, WrongCallsExitWithTwoAndTheUsage)
{
    // Among these are an empty call, an unknown command, commands without their folder, --out
    // without a value and a customer count that is no number.
    const QStringList wrongCalls[] = {
        {},
        {QStringLiteral("export")},
        {QStringLiteral("collect")},
        {QStringLiteral("demo")},
        {QStringLiteral("demo"), QStringLiteral("--out")},
        {QStringLiteral("demo"), QStringLiteral("--out"), QStringLiteral("x"), QStringLiteral("--customers"), QStringLiteral("viele")},
        {QStringLiteral("diff"), QStringLiteral("--out"), QStringLiteral("x"), QStringLiteral("--today"), QStringLiteral("2025-03-14")},
        {QStringLiteral("diff"), QStringLiteral("--out"), QStringLiteral("x"), QStringLiteral("--documents"), QStringLiteral("y")},
    };
    for (const QStringList& arguments : wrongCalls) {
        const CommandResult result = RunOffice(arguments);
        // The joined arguments tell the cases of the loop apart when one fails.
        EXPECT_EQ(result.exitCode, 2) << arguments.join(u' ').toStdString();
        EXPECT_TRUE(result.err.contains(QStringLiteral("Aufruf:"))) << arguments.join(u' ').toStdString();
    }
}

// The demo must scramble with the key the app is configured with, read from the
// same traminor.conf in the documents folder.
TEST(OfficeCommand, DemoScramblesWithTheConfiguredKey)
{
    // Must be created before the variable is changed, since the constructor is what saves the old
    // value. With the variable unset, traminor.conf is the only one of the two places that
    // supplies a key.
    const TransferKeyEnvironment restore;
    qunsetenv("TRAMINOR_TRANSFER_KEY");
    QTemporaryDir documents;
    QTemporaryDir out;
    officetest::WriteBytes(documents.filePath(QStringLiteral("traminor.conf")), "[traminor]\ntransfer_key=Qw7!e9Z\n");

    const CommandResult result = RunOffice({QStringLiteral("demo"), QStringLiteral("--out"), out.path(), QStringLiteral("--customers"),
                                      QStringLiteral("5"), QStringLiteral("--today"), QStringLiteral("14.03.2025"),
                                      QStringLiteral("--documents"), documents.path()});
    ASSERT_EQ(result.exitCode, 0) << result.err.toStdString();
    EXPECT_TRUE(result.out.contains(QStringLiteral("DeziziVID.txt: 5 Zeilen")));
    // Only the key from traminor.conf turns the bytes back into the quoted header, so a demo that
    // used another key fails at the next line.
    const QByteArray plain = officetest::Unscramble(officetest::ReadBytes(out.filePath(QStringLiteral("DeziziVID.txt"))), "Qw7!e9Z");
    EXPECT_TRUE(plain.startsWith("\"kundennr\"~\"anrede\"~"));
}

TEST(OfficeCommand, RefusesAKeyThatIsNotSevenPrintableCharacters)
{
    const TransferKeyEnvironment restore;
    // Four characters where seven are required.
    qputenv("TRAMINOR_TRANSFER_KEY", "kurz");
    QTemporaryDir out;
    const CommandResult result = RunOffice({QStringLiteral("demo"), QStringLiteral("--out"), out.path(), QStringLiteral("--customers"), QStringLiteral("5")});
    // The call itself is well formed, so the bad key gives 1 and not the 2 of a usage error.
    EXPECT_EQ(result.exitCode, 1);
    EXPECT_TRUE(result.err.contains(QStringLiteral("7 druckbaren Zeichen")));
}

} // namespace
