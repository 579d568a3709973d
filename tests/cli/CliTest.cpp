/*
 * Runs the command line program in-process against a test server and a temporary database, and
 * checks exit codes, printed text and what is left on the server. Exit code 0 means done, 1 a
 * command that failed, and 2 wrong usage. Each test builds its own fixture, prepares tables or
 * server files and then calls the commands through one helper. Several tests run commands in a row
 * on the same fixture, where a later result depends on the state the earlier command left.
 */
#include "../exchange/ExchangeFixture.h"

#include "TestFiles.h"
#include "cli/CliCommand.h"
#include "platform/KnownServers.h"

#include <QRegularExpression>
#include <gtest/gtest.h>

namespace {

// What one run leaves behind: its exit code and the text of its two output streams, kept apart so
// that a test can tell a status line from an error message.
struct CliRun {
    int code;
    QString out, err;
};

// Puts the folder options in front of the test's own arguments, so that the command works on the
// fixture's settings and database. The usage cases go through here as well, so their empty
// argument list still carries these options but no command.
CliRun RunCliIn(ExchangeFixture& f, QStringList args)
{
    args = QStringList{"--documents", f.app.folders->Documents(), "--shared", f.app.folders->SharedDocuments()} + args;
    QString out, err;
    QTextStream outStream(&out), errStream(&err);
    const int code = RunCli(args, outStream, errStream);
    outStream.flush();
    errStream.flush();
    return {code, out, err};
}

// The tables a sync pass merges into, as a full load leaves them (without rows).
const QStringList SyncTargets{
    "CREATE TABLE IF NOT EXISTS Kunden (APPID_Kunden INTEGER PRIMARY KEY AUTOINCREMENT, \"kundennr\" VARCHAR(255), "
    "\"nachname\" VARCHAR(255), App_Change VARCHAR(5))",
    "CREATE TABLE IF NOT EXISTS KHist (APPID_KHist INTEGER PRIMARY KEY AUTOINCREMENT, \"h_id\" VARCHAR(255), "
    "\"knr\" VARCHAR(255), App_Change VARCHAR(5))",
    "CREATE TABLE IF NOT EXISTS termine (APPID_termine INTEGER PRIMARY KEY AUTOINCREMENT, \"beginn\" VARCHAR(255), "
    "App_Change VARCHAR(5))"};

} // namespace

TEST(Cli, LoadPrintsStatusOldestFirstAndRowsPerTable)
{
    ExchangeFixture f;
    ASSERT_TRUE(f.started);
    f.PutTwelveFiles(7);
    const CliRun run = RunCliIn(f, {"load"});
    EXPECT_EQ(run.code, 0) << run.err.toStdString();
    EXPECT_LT(run.out.indexOf("Lese: Kunden"), run.out.indexOf("Lese: FlLager"));
    // In these patterns " +" stands for one or more blanks, not for a plus sign: the line is the
    // table name, padding and then the row count, here 7 for the seven rows put into the customer
    // file.
    EXPECT_TRUE(run.out.contains(QRegularExpression("\nKunden +7\n"))) << run.out.toStdString();
    EXPECT_TRUE(run.out.contains(QRegularExpression("\ntermine +2\n")));
    EXPECT_TRUE(run.out.endsWith("Daten geladen.\n"));
    EXPECT_FALSE(run.out.contains("kann nicht gelöscht werden")); // a first load finds no tables: no error
    EXPECT_FALSE(run.out.contains(f.server.options().password));
}

TEST(Cli, LoadRefusesToDiscardUnreturnedChangesUnlessForced)
{
    ExchangeFixture f;
    ASSERT_TRUE(f.started);
    f.PutTwelveFiles(2);
    // Two rows with App_Change '-1' are changes not yet returned, which status counts as "Kunden:
    // 2".
    f.app.ExecSql({"CREATE TABLE Kunden (APPID_Kunden INTEGER PRIMARY KEY AUTOINCREMENT, App_Change VARCHAR(5))",
                   "INSERT INTO Kunden (App_Change) VALUES ('-1')", "INSERT INTO Kunden (App_Change) VALUES ('-1')"});
    CliRun run = RunCliIn(f, {"status"});
    EXPECT_EQ(run.code, 0);
    EXPECT_TRUE(run.out.contains("Kunden: 2\n"));
    run = RunCliIn(f, {"load"});
    EXPECT_EQ(run.code, 1);
    EXPECT_TRUE(run.err.contains("Es gibt noch nicht zurückgegebene Änderungen auf diesem Gerät."));
    // The refusal has to come before anything is taken from the server; the file is gone only
    // after the forced load.
    EXPECT_TRUE(f.server.Has("DeziziVID.txt"));
    run = RunCliIn(f, {"--force", "load"});
    EXPECT_EQ(run.code, 0) << run.err.toStdString();
    EXPECT_FALSE(f.server.Has("DeziziVID.txt"));
}

TEST(Cli, ReturnUploadsAndFailuresAndUsageGiveTheirExitCodes)
{
    ExchangeFixture f;
    ASSERT_TRUE(f.started);
    // One changed row in each of three tables gives three uploads. The single arg call replaces
    // each %1 in the statement, so the key column carries the table's name too.
    for (const char* table : {"Kunden", "rechnungen", "rechnungendet"})
        f.app.ExecSql({QStringLiteral("CREATE TABLE %1 (APPID_%1 INTEGER PRIMARY KEY AUTOINCREMENT, x VARCHAR(255), "
                                      "App_Change VARCHAR(5))").arg(table),
                       QStringLiteral("INSERT INTO %1 (x, App_Change) VALUES ('a', '-1')").arg(table)});
    // With this option the uploaded file names end in FROMANKASSE.
    CliRun run = RunCliIn(f, {"return", "--kasse"});
    EXPECT_EQ(run.code, 0) << run.out.toStdString();
    EXPECT_TRUE(run.out.contains("Daten an TRAMINOR zurückgespielt."));
    EXPECT_TRUE(run.out.contains(
        "Hochgeladen: DeziziVIDFROMANKASSE.txt, rechnungenAPPFROMANKASSE.txt, rechnungendetAPPFROMANKASSE.txt"));

    // The password from the environment takes the place of the configured one. It is removed right
    // after the run, because the variable belongs to the whole process and would break the logins
    // of later tests.
    qputenv("TRAMINOR_FTP_PASSWORD", "falsch");
    run = RunCliIn(f, {"load"});
    qunsetenv("TRAMINOR_FTP_PASSWORD");
    EXPECT_EQ(run.code, 1);
    EXPECT_TRUE(run.out.contains("Anmeldung abgelehnt"));

    // Five kinds of wrong usage: no command, an unknown one, an option that does not go with its
    // command, an option without its value, and a password given as an argument. They give 2,
    // apart from the 1 of a command that was understood but failed.
    for (const QStringList& args : {QStringList{}, QStringList{"laden"}, QStringList{"load", "--kasse"},
                                    QStringList{"--host"}, QStringList{"status", "--password", "x"}})
        EXPECT_EQ(RunCliIn(f, args).code, 2) << args.join(' ').toStdString();
}

TEST(Cli, ConfigureThatCannotWriteTheSettingsFails)
{
    ExchangeFixture f;
    QFile::remove(f.app.DocumentsPath("TraminorAPP.ini"));
    // A folder under the name of the settings file cannot be opened for writing, which makes
    // saving fail without depending on file permissions.
    QDir().mkpath(f.app.DocumentsPath("TraminorAPP.ini"));
    const CliRun run = RunCliIn(f, {"--host", "ftp.weingut.test", "configure"});
    EXPECT_EQ(run.code, 1);
    EXPECT_TRUE(run.err.startsWith("Fehler beim speicher! ")) << run.err.toStdString();
    EXPECT_FALSE(run.out.contains("Einstellungen gespeichert"));
}

TEST(Cli, StatusOfALockedDatabaseFailsWithTheReason)
{
    ExchangeFixture f;
    f.app.ExecSql({"CREATE TABLE Kunden (APPID_Kunden INTEGER PRIMARY KEY AUTOINCREMENT, App_Change VARCHAR(5))",
                   "INSERT INTO Kunden (App_Change) VALUES ('-1')"});
    SQLite::Database other(f.app.SharedPath("DeziziVID.db").toStdString(), SQLite::OPEN_READWRITE);
    // The second connection holds the exclusive lock until the rollback below, so the command
    // cannot count the changed rows.
    other.exec("BEGIN EXCLUSIVE");
    const CliRun status = RunCliIn(f, {"status"});
    EXPECT_EQ(status.code, 1);
    EXPECT_TRUE(status.err.contains("nicht lesbar")) << status.err.toStdString();
    const CliRun load = RunCliIn(f, {"load"});
    EXPECT_EQ(load.code, 1);
    // A count that cannot be read is not taken as zero: load refuses, as it does for known
    // changes, and names the option that overrides this.
    EXPECT_TRUE(load.err.contains("--force"));
    other.exec("ROLLBACK");
    EXPECT_EQ(RunCliIn(f, {"status"}).code, 0);
}

TEST(Cli, SyncRunsOnePassAndFailsOnlyWithoutAConnection)
{
    ExchangeFixture f;
    ASSERT_TRUE(f.started);
    f.app.ExecSql(SyncTargets + QStringList{"INSERT INTO Kunden (kundennr, nachname, App_Change) VALUES ('1001', 'Huber', '0')"});
    // Customer 1001 exists and gets a new name, 1002 is new, which gives "1 geändert, 1 neu". The
    // header KUNDENNR differs in case from the column kundennr and still has to match it.
    f.server.Put("KundenDIFFAPP.txt", TransferFile({"KUNDENNR", "nachname"}, {{"1001", "Huber-Weiß"}, {"1002", "Bauer"}}));
    // The interval does not matter here: the command runs one pass as if the switch were on.
    f.app.WriteSetting("sync", "iv", "0");

    CliRun run = RunCliIn(f, {"sync"});
    EXPECT_EQ(run.code, 0) << run.out.toStdString() << run.err.toStdString();
    EXPECT_LT(run.out.indexOf("Starte Sync"), run.out.indexOf("Fertig Sync"));
    // A file that is not on the server is a normal outcome of a pass, so the exit code stays 0.
    EXPECT_TRUE(run.out.contains(QRegularExpression("\nTermineAPP.txt +nicht auf dem Server\n")));
    EXPECT_TRUE(run.out.contains(QRegularExpression("\nKundenDIFFAPP.txt +übernommen\n"))) << run.out.toStdString();
    EXPECT_TRUE(run.out.contains(QRegularExpression("\nKunden +1 geändert, 1 neu\n")));
    // A file that was merged is removed from the server, so the next pass does not apply it again.
    EXPECT_FALSE(f.server.Has("KundenDIFFAPP.txt"));
    EXPECT_EQ(f.Column("select nachname from Kunden order by kundennr"), (QStringList{"Huber-Weiß", "Bauer"}));

    // A file that came but cannot be taken over is a failure, and stays.
    f.server.Put("KHistDIFFAPP.txt", TransferFile({"knr"}, {{"1001"}}));
    run = RunCliIn(f, {"sync"});
    EXPECT_EQ(run.code, 1);
    EXPECT_TRUE(run.out.contains(QRegularExpression("\nKHistDIFFAPP.txt +nicht übernommen, bleibt auf dem Server\n")));
    EXPECT_TRUE(f.server.Has("KHistDIFFAPP.txt"));

    // With the server gone the pass cannot connect at all, and the reason must reach the output.
    f.server.Stop();
    run = RunCliIn(f, {"sync"});
    EXPECT_EQ(run.code, 1);
    EXPECT_TRUE(run.out.contains("Fehler bei  FTP Übertragung: "));
    EXPECT_TRUE(run.out.contains("Keine Verbindung mit dem FTP-Server."));
}

// traminor-cli runs on the context's client: status names the rule, sync follows it.
TEST(Cli, StatusNamesTheTlsRuleAndSyncFollowsIt)
{
    ExchangeFixture f;
    ASSERT_TRUE(f.started);
    f.app.ExecSql(SyncTargets);
    CliRun run = RunCliIn(f, {"status"});
    EXPECT_EQ(run.code, 0) << run.err.toStdString();
    // With the fixture's settings the rule is "try": the test server offers no encryption, so the
    // pass goes on without it, and says so.
    EXPECT_TRUE(run.out.startsWith(QStringLiteral("FTP-Verschlüsselung (ftp_tls): try "))) << run.out.toStdString();
    run = RunCliIn(f, {"sync"});
    EXPECT_EQ(run.code, 0) << run.err.toStdString();
    EXPECT_TRUE(run.out.contains(QStringLiteral("Verbindung unverschlüsselt\n"))) << run.out.toStdString();

    // An unknown value is treated as the strict rule, not as the lenient one. A slip in the
    // settings therefore stops the transfer instead of letting it run unencrypted.
    IniFile(f.app.DocumentsPath(QStringLiteral("traminor.conf"))).WriteString("traminor", "ftp_tls", "immer");
    run = RunCliIn(f, {"status"});
    EXPECT_TRUE(run.out.startsWith(QStringLiteral("FTP-Verschlüsselung (ftp_tls): require ("))) << run.out.toStdString();
    EXPECT_TRUE(run.out.contains(QStringLiteral("ftp_tls=immer in traminor.conf ist unbekannt"))) << run.out.toStdString();
    // Counts the USER commands so far. The number must be the same after the refused pass, which
    // shows that it stopped before the login and sent no name or password in plain text.
    const int loginsBefore = f.server.Journal().filter("cmd USER").size();
    run = RunCliIn(f, {"sync"});
    EXPECT_EQ(run.code, 1);
    EXPECT_TRUE(run.out.contains(QStringLiteral("ftp_tls=immer in traminor.conf ist unbekannt"))) << run.out.toStdString();
    EXPECT_TRUE(run.out.contains(QStringLiteral("bietet keine Verschlüsselung"))) << run.out.toStdString();
    EXPECT_EQ(f.server.Journal().filter("cmd USER").size(), loginsBefore);
}

// The activity log switch of the settings holds for the command line as for the app.
TEST(Cli, EveryCommandHonoursTheLogSetting)
{
    for (const bool logOn : {true, false}) {
        SCOPED_TRACE(logOn);
        ExchangeFixture f;
        ASSERT_TRUE(f.started);
        f.PutTwelveFiles(2);
        f.app.WriteSetting("FTP", "log", logOn ? "1" : "0");
        const QString logPath = f.app.SharedPath("TraminorAPPLOG.txt");
        // The order matters: sync exits with 1 as long as no data has been loaded, so load has to
        // run before it.
        for (const char* command : {"status", "load", "return", "sync"}) {
            // Removed before each command, so that an entry found afterwards must come from this
            // command and not from the one before.
            QFile::remove(logPath);
            const CliRun run = RunCliIn(f, {command});
            EXPECT_EQ(run.code, 0) << command << run.err.toStdString();
            const QString log = QString::fromUtf8(ReadFile(logPath));
            if (!logOn) {
                EXPECT_FALSE(QFile::exists(logPath)) << command;
                continue;
            }
            EXPECT_TRUE(log.contains(QStringLiteral("traminor-cli ") + command)) << command;
        }
        if (logOn) {
            // The log still belongs to sync, the last command of the loop, since nothing has
            // removed it since.
            EXPECT_TRUE(QString::fromUtf8(ReadFile(logPath)).contains("Starte Sync"));
        }
    }
}

// Before the first full load a sync pass looks at nothing on the server, and says so
// instead of reporting the files as missing.
TEST(Cli, SyncBeforeTheFirstLoadSaysItWasSkipped)
{
    ExchangeFixture f;
    ASSERT_TRUE(f.started);
    f.server.Put("KundenDIFFAPP.txt", TransferFile({"KUNDENNR", "nachname"}, {{"1001", "Huber"}}));
    const CliRun run = RunCliIn(f, {"sync"});
    // Counts as a failure although nothing went wrong on the connection, so that a script notices
    // that no data was exchanged. The file stays for a later pass.
    EXPECT_EQ(run.code, 1);
    EXPECT_TRUE(run.out.contains("Sync übersprungen: noch keine Daten geladen")) << run.out.toStdString();
    EXPECT_FALSE(run.out.contains("nicht auf dem Server")) << run.out.toStdString();
    EXPECT_TRUE(f.server.Has("KundenDIFFAPP.txt"));
}

// configure --forget-certificate drops the certificate remembered for the configured
// server; status names what is remembered.
TEST(Cli, ConfigureForgetsTheRememberedCertificate)
{
    ExchangeFixture f;
    ASSERT_TRUE(f.started);
    const KnownServers known(f.app.DocumentsPath("TraminorAPPZertifikate.txt"));
    // Thirty-two equal bytes of value 0x3a, which status prints as hex pairs with colons, so the
    // text starts with "3A:3A:".
    const QByteArray fingerprint(32, '\x3a');
    ASSERT_TRUE(known.Remember(f.server.Host(), fingerprint));
    EXPECT_TRUE(RunCliIn(f, {"status"}).out.contains("Zertifikat des FTP-Servers: 3A:3A:"));
    const CliRun run = RunCliIn(f, {"configure", "--forget-certificate"});
    EXPECT_EQ(run.code, 0) << run.err.toStdString();
    EXPECT_TRUE(known.Fingerprint(f.server.Host()).isEmpty());
    EXPECT_TRUE(RunCliIn(f, {"status"}).out.contains("Zertifikat des FTP-Servers: noch keines gespeichert"));
    // The option belongs to configure; with another command it is wrong usage.
    EXPECT_EQ(RunCliIn(f, {"load", "--forget-certificate"}).code, 2);
}
