#include "ExchangeFixture.h"
#include "FileFaults.h"

#include "exchange/TransferScreen.h"
#include "exchange/FullLoad.h"
#include "exchange/ReturnFiles.h"
#include "exchange/TransferLock.h"
#include "platform/ReportSink.h"

#include <QFile>
#include <gtest/gtest.h>

#include <sys/stat.h>

namespace {

void MakeReturnTables(TestApp& app, const QString& remark)
{
    app.ExecSql({
        "CREATE TABLE Kunden (APPID_Kunden INTEGER PRIMARY KEY AUTOINCREMENT NOT NULL UNIQUE, \"kundennr\" VARCHAR(255), "
        "\"besonderh\" VARCHAR(255), App_Change VARCHAR(5))",
        QStringLiteral("INSERT INTO Kunden (kundennr, besonderh, App_Change) VALUES ('-1', %1, '-1')").arg(remark),
        "CREATE TABLE Rechnungen (APPID_Rechnungen INTEGER PRIMARY KEY AUTOINCREMENT NOT NULL UNIQUE, "
        "\"Rechnungs_id\" VARCHAR(255), App_Change VARCHAR(5))",
        "INSERT INTO Rechnungen (Rechnungs_id, App_Change) VALUES ('-1', '-1')",
        "CREATE TABLE Rechnungendet (APPID_Rechnungendet INTEGER PRIMARY KEY AUTOINCREMENT NOT NULL UNIQUE, "
        "\"pos\" VARCHAR(255), App_Change VARCHAR(5))",
    });
}

int Mode(const QString& path)
{
    struct stat info {};
    return stat(QFile::encodeName(path).constData(), &info) == 0 ? int(info.st_mode & 0777) : -1;
}

} // namespace

// A return file that cannot reach the disk whole is never uploaded, never reported as
// sent, and resets no flag.
TEST(ExchangeFaults, AFullDiskDuringAReturnUploadsNothingAndKeepsTheFlags)
{
    ExchangeFixture f;
    ASSERT_TRUE(f.started);
    MakeReturnTables(f.app, "replace(hex(zeroblob(500)), '00', 'x')"); // a remark of 1000 characters
    MainScreen& main = f.app.Build();
    {
        const FileSizeLimit full(300); // room for the lock file, not for the customer's row
        main.transferScreen->returnData();
    }
    EXPECT_FALSE(f.server.Has("DeziziVIDFROM.txt"));
    EXPECT_FALSE(f.server.Has("DeziziVIDFROM.txt.tmp"));
    EXPECT_FALSE(f.app.dialogs->pending());
    EXPECT_EQ(main.transferScreen->statusList->lines().first(), ReturnIncompleteLine);
    EXPECT_EQ(f.Column("select App_Change from Kunden"), QStringList{"-1"});
}

// Every kind of line break inside a value becomes "|": the row stays one line.
TEST(ExchangeFaults, EveryLineBreakInAValueBecomesABar)
{
    ExchangeFixture f;
    ASSERT_TRUE(f.started);
    MakeReturnTables(f.app, "'a' || char(13) || char(10) || 'b' || char(10) || 'c' || char(13) || 'd'");
    MainScreen& main = f.app.Build();
    ASSERT_TRUE(WriteReturnFile(main.context, "Kunden", false));
    QFile file(f.app.SharedPath("DeziziVIDFROM.txt"));
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    EXPECT_EQ(file.readAll(), QByteArray("\xEF\xBB\xBF\"APPID_Kunden\",\"kundennr\",\"besonderh\",\"App_Change\"\r\n"
                                         "\"1\",\"-1\",\"a|b|c|d\",\"-1\"\r\n"));
}

// One transfer per shared folder: a second one, from this or another process, fails
// at once and touches nothing; a lock whose process is gone is taken over.
TEST(ExchangeFaults, OneTransferPerSharedFolder)
{
    ExchangeFixture f;
    ASSERT_TRUE(f.started);
    f.PutTwelveFiles(3);
    MakeReturnTables(f.app, "''");
    MainScreen& main = f.app.Build();
    {
        const TransferLock other(f.app.folders->SharedDocuments());
        ASSERT_TRUE(other.Acquired());
        Memo status;
        MemoReport report(status, nullptr);
        EXPECT_FALSE(LoadAllTables(main.context, report, f.Account(false), main.context.ftp));
        EXPECT_TRUE(status.lines().first().startsWith("Eine andere Übertragung läuft gerade")) << status.text().toStdString();
        EXPECT_EQ(f.Column("select count(*) from Kunden"), QStringList{"1"}); // the old table
        status.Clear();
        EXPECT_FALSE(ReturnAllChanges(main.context, report, f.Account(false), false, main.context.ftp).complete);
        EXPECT_FALSE(f.server.Has("DeziziVIDFROM.txt"));
    }
    // A lock file left by a process that no longer runs.
    QFile stale(f.app.SharedPath(TransferLock::FileName));
    ASSERT_TRUE(stale.open(QIODevice::WriteOnly));
    stale.write("999999\ntraminor-cli\n" + QSysInfo::machineHostName().toUtf8() + "\n");
    stale.close();
    Memo status;
    MemoReport report(status, nullptr);
    EXPECT_TRUE(LoadAllTables(main.context, report, f.Account(false), main.context.ftp));
    EXPECT_EQ(f.Column("select count(*) from Kunden"), QStringList{"3"});
}

// The customers' data stays the user's own: the database, the log and the return
// files are readable by the user only.
TEST(ExchangeFaults, TheAppsFilesAreReadableByTheUserOnly)
{
    ExchangeFixture f;
    ASSERT_TRUE(f.started);
    f.app.WriteSetting("FTP", "log", "1");
    f.PutTwelveFiles(3);
    MainScreen& main = f.app.Build();
    main.transferScreen->loadData();
    ASSERT_EQ(f.app.dialogs->text(), "Daten geladen.");
    f.app.dialogs->Answer(true);
    main.transferScreen->returnData();
    for (const char* name : {"DeziziVID.db", "TraminorAPPLOG.txt", "DeziziVIDFROM.txt", "rechnungenAPPFROM.txt"})
        EXPECT_EQ(Mode(f.app.SharedPath(name)), 0600) << name;
}

// "Verbunden" only after a login that worked.
TEST(ExchangeFaults, ARefusedLoginNeverReadsAsConnected)
{
    ExchangeFixture f;
    ASSERT_TRUE(f.started);
    MakeReturnTables(f.app, "''");
    f.app.WriteSetting("FTP", "pass", "falsch");
    MainScreen& main = f.app.Build();
    main.transferScreen->returnData();
    const QStringList& status = main.transferScreen->statusList->lines();
    EXPECT_FALSE(status.contains("Verbunden")) << status.join(" / ").toStdString();
    EXPECT_EQ(status.filter("Fehler bei  FTP Übertragung: ").size(), 1);
    EXPECT_EQ(status.first(), ReturnIncompleteLine);
    EXPECT_EQ(f.Column("select App_Change from Kunden"), QStringList{"-1"});
}

// A transfer key that cannot be the office program's would turn every file into junk:
// one clear line and no load at all.
TEST(ExchangeFaults, AnUnusableTransferKeyStopsTheLoadBeforeItStarts)
{
    ExchangeFixture f;
    ASSERT_TRUE(f.started);
    f.PutTwelveFiles(3);
    IniFile(f.app.DocumentsPath(QStringLiteral("traminor.conf"))).WriteString("traminor", "transfer_key", "kurz");
    f.app.ExecSql({"CREATE TABLE Kunden (APPID_Kunden INTEGER PRIMARY KEY AUTOINCREMENT, App_Change VARCHAR(5))"});
    MainScreen& main = f.app.Build();
    Memo status;
    MemoReport report(status, nullptr);
    EXPECT_FALSE(LoadAllTables(main.context, report, f.Account(true), main.context.ftp));
    EXPECT_EQ(status.lines().first(), "Der Übertragungsschlüssel muss genau 7 Zeichen lang sein, eingestellt sind 4.");
    EXPECT_TRUE(f.server.Has("DeziziVID.txt"));
    EXPECT_EQ(f.Column("select count(*) from Kunden"), QStringList{"0"});
}
