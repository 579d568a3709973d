/*
 * Loads transfer files from a local FTP server into the app's SQLite database and checks tables,
 * status lines, messages and what remains on the server. Tests enter at three depths: LoadTable
 * for one file, LoadAllTables for the whole sequence, and loadData on a screen, where dialogs and
 * the sync guard take part. A file is downloaded, unscrambled, read row by row into a replacement
 * table and, where the account asks for it, deleted from the server once that table is in place.
 * Tests that load again therefore put the files there again first. Results are read through the
 * fixture's own read-only connection, so only committed data counts.
 */
#include "ExchangeFixture.h"

#include "exchange/TransferScreen.h"
#include "exchange/FullLoad.h"
#include "exchange/PendingChanges.h"
#include "platform/ReportSink.h"
#include "home/SettingsScreen.h"
#include "office/OfficeCommand.h"

#include <gtest/gtest.h>

namespace {

// Matches a part of a line, because status lines carry varying details; an empty list gives false.
bool HasLine(const QStringList& lines, const QString& part)
{
    for (const QString& line : lines)
        if (line.contains(part))
            return true;
    return false;
}

// These must stay the same names that PutTwelveFiles stores. A name that was never put would pass
// the check for deleted files without showing anything.
const char* TwelveFiles[] = {"DeziziVID.txt", "FlLagerAPP.txt", "HauptKatsAPP.txt", "KHistAPP.txt",
                             "FlaschenweinkontoAPP.txt", "preiseAPP.txt", "preislistenAPP.txt", "RechnungenAPP.txt",
                             "RechnungendetAPP.txt", "ALTAPP.txt", "ArtikelAuswahlAPP.txt", "termineAPP.txt"};

// A customer table of one row "Alt", and on the server a customer file of 40 000 rows
// "Neu"; returns the file's size.
qsizetype PutOldTableAndLargeFile(ExchangeFixture& f)
{
    // App_Change '0' marks the row as not waiting to be returned, so a load on the transfer screen
    // does not stop to ask about it.
    f.app.ExecSql({"CREATE TABLE Kunden (APPID_Kunden INTEGER PRIMARY KEY AUTOINCREMENT, \"nachname\" VARCHAR(255), "
                   "App_Change VARCHAR(5))",
                   "INSERT INTO Kunden (nachname, App_Change) VALUES ('Alt', '0')"});
    QList<QStringList> rows;
    for (int i = 0; i < 40000; ++i)
        rows.append({QString::number(i), QStringLiteral("Neu")});
    const QByteArray file = Scramble(TransferFile({"kundennr", "nachname"}, rows), TestTransferKey);
    f.server.Put("DeziziVID.txt", file);
    return file.size();
}

} // namespace

TEST(FullLoad, FirstLoadFromTheTransferScreenBuildsAllTwelveTables)
{
    ExchangeFixture f;
    ASSERT_TRUE(f.started);
    f.PutTwelveFiles(250);
    f.app.WriteSetting("FTP", "log", "1");
    MainScreen& main = f.app.Build();
    TransferScreen& screen = *main.transferScreen;

    QStringList progressLines;
    // The newest progress text stands in the first line and is replaced as the load goes on, so
    // each state is copied here for the check afterwards.
    QObject::connect(screen.statusList, &Memo::linesChanged, [&] {
        if (!screen.statusList->lines().isEmpty())
            progressLines.append(screen.statusList->lines().first());
    });
    // Starts true and is combined with syncAllowed at each Work signal. It can only end false if
    // at least one signal came and found sync switched off, so the check below also proves that
    // the handler ran.
    bool guardDuringLoad = true;
    QObject::connect(
        &screen.ftp, &FtpClient::Work, [&] { guardDuringLoad = guardDuringLoad && main.context.syncAllowed; });
    main.openTransfer();
    screen.loadData();

    ASSERT_TRUE(f.app.dialogs->pending());
    EXPECT_EQ(f.app.dialogs->text(), QStringLiteral("Daten geladen."));
    EXPECT_EQ(screen.progressBar->value(), 100);
    // Sync is off while the bytes arrive and back on once the load has ended.
    EXPECT_FALSE(guardDuringLoad);
    EXPECT_TRUE(main.context.syncAllowed);
    EXPECT_FALSE(screen.busyIndicator->running());
    EXPECT_EQ(f.Column("select count(*) from Kunden"), QStringList{"250"});
    EXPECT_EQ(f.Column("select nachname from Kunden where APPID_Kunden=1"), QStringList{QStringLiteral("Müller neu")});
    // Rows from the office start unflagged; a -1 here would count as a change still to be
    // returned.
    EXPECT_EQ(f.Column("select distinct App_Change from Kunden"), QStringList{"0"});
    EXPECT_EQ(f.Column("select count(*) from termine"), QStringList{"2"});
    // The long note column only where the header field is exactly "noti" in quotes.
    EXPECT_TRUE(f.Column("select sql from sqlite_master where name='KHist'").first().contains("\"noti\" VARCHAR(2055)"));
    // The total counts lines, not customers: 250 rows plus the header and the closing line make
    // 252.
    EXPECT_TRUE(progressLines.contains(QStringLiteral("Kunden: 200 von 252")));
    const QStringList& status = screen.statusList->lines();
    EXPECT_TRUE(status.first().startsWith(QStringLiteral("Lese: termine")) || HasLine(status, "Lese: termine"));
    // A table a first load does not find yet is no error: the first thing a new user
    // reads is no list of failures, neither on the screen nor in the log.
    for (const QString& line : status)
        EXPECT_FALSE(line.startsWith("Error", Qt::CaseInsensitive)) << line.toStdString();
    QFile log(f.app.SharedPath("TraminorAPPLOG.txt"));
    ASSERT_TRUE(log.open(QIODevice::ReadOnly));
    const QString logText = QString::fromUtf8(log.readAll());
    EXPECT_FALSE(logText.contains("Error", Qt::CaseInsensitive)) << logText.toStdString();
    // The fixture sets the delete option to 1, so a complete load leaves none of the twelve on the
    // server.
    for (const char* name : TwelveFiles)
        EXPECT_FALSE(f.server.Has(QString::fromLatin1(name))) << name;
}

// The count of rows still to return, made at every start, goes through an index of the
// flagged rows that the load builds with each tracked table, not through every row.
TEST(FullLoad, UnreturnedRowsAreCountedThroughAnIndexOfTheFlaggedRows)
{
    ExchangeFixture f;
    ASSERT_TRUE(f.started);
    f.PutTwelveFiles(250);
    MainScreen& main = f.app.Build();
    main.transferScreen->loadData();
    ASSERT_EQ(f.app.dialogs->text(), QStringLiteral("Daten geladen."));
    // Sets the flag directly in the database, as an edit on the device would: three customers and
    // one order line, while orders keep none.
    f.app.ExecSql({"UPDATE Kunden SET App_Change='-1' WHERE APPID_Kunden<=3",
                   "INSERT INTO Rechnungendet (App_Change) VALUES ('-1')"});
    const PendingChanges pending = CountPendingChanges(main.context);
    EXPECT_EQ(pending.customers, 3);
    EXPECT_EQ(pending.orders, 0);
    EXPECT_EQ(pending.orderLines, 1);
    SQLite::Database db(f.app.SharedPath(QStringLiteral("DeziziVID.db")).toStdString(), SQLite::OPEN_READONLY);
    for (const char* table : {"Kunden", "Rechnungen", "Rechnungendet", "termine"}) {
        // Asks SQLite how it would run the count, without running it. Column 3 of the plan is the
        // text that names the index used, and a scan of the whole table would not contain that
        // name.
        SQLite::Statement plan(db, "EXPLAIN QUERY PLAN select count(*) as n from " + std::string(table) +
                                       " where App_Change=-1");
        ASSERT_TRUE(plan.executeStep());
        const std::string detail = plan.getColumn(3).getString();
        EXPECT_NE(detail.find(std::string(table) + "_unreturned"), std::string::npos) << detail;
    }
    // Only the four tables tried above get such an index; the other eight of a load have none.
    EXPECT_EQ(f.Column("select count(*) from sqlite_master where type='index' and name like '%_unreturned'"),
              QStringList{"4"});
}

TEST(FullLoad, MissingThirdFileStopsThereAndKeepsTheOtherTables)
{
    ExchangeFixture f;
    ASSERT_TRUE(f.started);
    // The files stay on the server after the first load; the account passed to LoadAllTables says
    // the same.
    f.app.WriteSetting("FTP", "del", "0");
    f.PutTwelveFiles(3, "alt");
    MainScreen& main = f.app.Build();
    MemoReport report(*main.syncLog, main.transferScreen->progressBar);
    // The first load fills all tables with "alt", so that afterwards each table shows whether the
    // second load reached it.
    ASSERT_TRUE(LoadAllTables(main.context, report, f.Account(false), main.context.ftp));
    f.PutTwelveFiles(5, "neu");
    // Files are taken in a fixed order: Kunden and FlLager come before HauptKats, KHist and
    // termine after it. The first two therefore show "neu" below and the later ones still "alt".
    QFile::remove(f.server.Path("HauptKatsAPP.txt"));

    main.syncLog->Clear();
    EXPECT_FALSE(LoadAllTables(main.context, report, f.Account(false), main.context.ftp));
    EXPECT_EQ(f.Column("select count(*) from Kunden"), QStringList{"5"});
    EXPECT_EQ(f.Column("select distinct noti from FlLager"), QStringList{"neu"});
    EXPECT_EQ(f.Column("select distinct noti from KHist"), QStringList{"alt"});
    EXPECT_EQ(f.Column("select distinct noti from termine"), QStringList{"alt"});
    EXPECT_TRUE(
        main.syncLog->lines().first().startsWith(QStringLiteral("Fehler bei  FTP Übertragung: Datei nicht gefunden")));
    // The bar stays where the load broke off and is not carried on to 100.
    EXPECT_EQ(main.transferScreen->progressBar->value(), 40);
}

// Bad input must end in a failed table load or rejected rows with a status line,
// never a crash, and never a damaged or missing old table.
TEST(FullLoad, BadTransferFilesKeepTheOldTable)
{
    const QByteArray good = TransferFile({"kundennr", "nachname"}, {{"1", "Neu"}, {"2", "Neuer"}});
    // A formula instead of random bytes gives the same junk in every run: index 0 gives 0, index 1
    // gives 7919 % 251 = 138, index 2 gives 25.
    QByteArray junk(4096, '\0');
    for (int i = 0; i < junk.size(); ++i)
        junk[i] = char((i * 7919) % 251);
    const QByteArray hugeValue(5 * 1024 * 1024, 'x');
    struct Case {
        const char* name;
        QByteArray plain;
        // Whether the bytes are scrambled before they go on the server. Together with
        // unscrambleOnLoad this makes both mismatches possible: a plain file that gets
        // unscrambled, and a scrambled one read as it is.
        bool scramble;
        // Also decides what happens to the server's copy: a loaded file is deleted, a refused one
        // stays.
        bool loads;
        QStringList rows;  // nachname of the table afterwards
        // An empty text means that no particular line is expected.
        QString statusPart;
        bool unscrambleOnLoad = true;
    };
    const QStringList old{"Alt"};
    // Equal column names fail even when only their case differs, because SQLite compares them
    // without case, and App_Change collides with the column the load adds itself. A row with the
    // wrong number of values is left out with an error line, and the load fails only if no row
    // remains: {"x"} among good rows is skipped, while {"1"} and {"1", "2", "3"} alone under two
    // columns fail. A valid header followed directly by the closing line is a proper empty table
    // and replaces the old one. "O'Neil" arrives as "ONeil".
    const Case cases[] = {
        {"binary junk", junk, true, false, old, "Kopfzeile von DeziziVID.txt ungültig"},
        {"empty file", QByteArray(), false, false, old, "DeziziVID.txt ist leer"},
        {"two equal column names", TransferFile({"kundennr", "KundenNr"}, {{"1", "2"}}), true, false, old,
         "Error Kundentabelle nicht angelegt: "},
        {"column App_Change", TransferFile({"kundennr", "App_Change"}, {{"1", "2"}}), true, false, old,
         "Error Kundentabelle nicht angelegt: "},
        {"every row wrong", TransferFile({"kundennr", "nachname"}, {{"1"}, {"1", "2", "3"}}), true, false, old,
         "keine Zeile aus DeziziVID.txt lesbar"},
        {"plain file unscrambled by mistake", good, false, false, old, "ungültig"},
        {"scrambled file read without unscrambling", good, true, false, old, "ungültig", false},
        {"header of 5 MB", hugeValue + "\r\n1\r\nENDE", true, false, old, "Spaltenname zu lang"},
        {"two long equal column names", TransferFile({QString(600, 'k'), QString(600, 'K')}, {{"1", "2"}}), true, false,
         old, "Error Kundentabelle nicht angelegt: "},
        {"value of 5 MB", TransferFile({"kundennr", "nachname"}, {{"1", QString::fromLatin1(hugeValue)}}), true, true,
         {QString::fromLatin1(hugeValue)}, ""},
        {"one bad row among good", TransferFile({"kundennr", "nachname"}, {{"1", "Neu"}, {"x"}, {"3", "O'Neil"}}), true,
         true, {"Neu", "ONeil"}, "Error Daten nicht angelegt: "},
        {"NUL bytes in a value", QByteArray("\"kundennr\"~\"nachname\"\r\n1~N\0u\r\nENDE", 35), true, true,
         {QString::fromUtf16(u"N\0u", 3)}, ""},
        {"CR-only line ends", "\"kundennr\"~\"nachname\"\r1~Neu\rENDE", true, true, {"Neu"}, ""},
        // A file cut on its way: the closing line is never a data row.
        {"no closing line", "\"kundennr\"~\"nachname\"\r\n1~Neu\r\n2~Neuer\r\n", true, false, old,
         "Datei unvollständig: DeziziVID.txt"},
        {"cut inside a row", "\"kundennr\"~\"nachname\"\r\n1~Neu\r\n2~Ne", true, false, old,
         "Datei unvollständig: DeziziVID.txt"},
        {"only the header", "\"kundennr\"~\"nachname\"\r\n", true, false, old, "Datei unvollständig: DeziziVID.txt"},
        {"closing line holding ~", TransferFile({"kundennr", "nachname", "ort"}, {{"1", "Neu", "Ort"}},
                                       "\"ENDE\"~\"1 Kunde\""),
         true, true, {"Neu"}, ""},
        {"header and closing line: an empty table", "\"kundennr\"~\"nachname\"\r\nENDE", true, true, {}, ""},
        {"one column, closing line with anything", "\"nachname\"\r\nSeiler\r\nBraun\r\nzu~Ende", true, true,
         {"Seiler", "Braun"}, ""},
        {"UTF-8 by mistake", "\"kundennr\"~\"nachname\"\r\n1~M\xC3\xBCller\r\nENDE", true, true,
         {QStringLiteral("Müller")}, ""},
    };
    for (const Case& c : cases) {
        // Each case gets its own app and server, so neither a replaced table nor a leftover file
        // can reach the next one.
        SCOPED_TRACE(c.name);
        ExchangeFixture f;
        ASSERT_TRUE(f.started);
        // The old table differs from the files in its only name, "Alt", so the query below tells
        // at once which of the two is in place.
        f.app.ExecSql({"CREATE TABLE Kunden (APPID_Kunden INTEGER PRIMARY KEY AUTOINCREMENT NOT NULL UNIQUE, "
                       "\"kundennr\" VARCHAR(255), \"nachname\" VARCHAR(255), App_Change VARCHAR(5))",
                       "INSERT INTO Kunden (kundennr, nachname, App_Change) VALUES ('9', 'Alt', '0')"});
        f.server.Put("DeziziVID.txt", c.scramble ? Scramble(c.plain, TestTransferKey) : c.plain);
        MainScreen& main = f.app.Build();
        Memo status;
        MemoReport report(status, nullptr);
        // The account asks for deletion after the load, which is what makes the last check of the
        // loop meaningful.
        const bool loaded = LoadTable(main.context, "Kunden", c.unscrambleOnLoad, f.Account(true), main.context.ftp,
                                      report);
        EXPECT_EQ(loaded, c.loads) << c.name;
        // Ordered by the running key, so the rows must also stand in the order of the file.
        EXPECT_EQ(f.Column("select nachname from Kunden order by APPID_Kunden"), c.rows) << c.name;
        if (!c.statusPart.isEmpty()) {
            EXPECT_TRUE(HasLine(status.lines(), c.statusPart)) << c.name << ": " << status.text().left(300).toStdString();
        }
        // Error lines quote at most a few hundred characters of a statement or value.
        for (const QString& line : status.lines())
            EXPECT_LT(line.size(), 1000) << c.name;
        // The server's copy goes only once its table is in place.
        EXPECT_EQ(f.server.Has("DeziziVID.txt"), !c.loads) << c.name;
    }
}

TEST(FullLoad, RefusedLoginAndNoServerFailWithoutTouchingTables)
{
    ExchangeFixture f;
    ASSERT_TRUE(f.started);
    f.PutTwelveFiles();
    // Written before Build, so the screen starts out with the wrong password.
    f.app.WriteSetting("FTP", "pass", "falsch");
    MainScreen& main = f.app.Build();
    main.openTransfer();
    main.transferScreen->loadData();
    EXPECT_EQ(f.app.dialogs->text(), QStringLiteral("Fehler beim Laden der Daten."));
    EXPECT_TRUE(HasLine(main.transferScreen->statusList->lines(), "Fehler bei  FTP Übertragung: Anmeldung abgelehnt"));
    EXPECT_TRUE(f.server.Has("DeziziVID.txt"));
    // The guard is given back after a failure too; otherwise one refused login would keep sync
    // off.
    EXPECT_TRUE(main.context.syncAllowed);
    // The message has to be answered before the next load, whose own message is checked
    // afterwards.
    f.app.dialogs->Answer(true);

    // The second failure comes from the host. The screen was already in front when the setting
    // changed, so cameToFront is called before loading again.
    f.app.WriteSetting("FTP", "host", "-");
    main.transferScreen->cameToFront();
    main.transferScreen->loadData();
    EXPECT_EQ(f.app.dialogs->text(), QStringLiteral("Fehler beim Laden der Daten."));
    EXPECT_TRUE(f.server.Has("DeziziVID.txt"));
}

TEST(FullLoad, UnreturnedChangesAreOnlyDiscardedWhenTheUserSaysSo)
{
    ExchangeFixture f;
    ASSERT_TRUE(f.started);
    f.PutTwelveFiles(4);
    // The flag -1 marks a row entered on the device that the office has not received.
    f.app.ExecSql({"CREATE TABLE Kunden (APPID_Kunden INTEGER PRIMARY KEY AUTOINCREMENT, nachname VARCHAR(255), "
                   "App_Change VARCHAR(5))",
                   "INSERT INTO Kunden (nachname, App_Change) VALUES ('Neu', '-1')"});
    MainScreen& main = f.app.Build();
    main.openTransfer();
    main.transferScreen->loadData();
    ASSERT_TRUE(f.app.dialogs->question());
    EXPECT_EQ(f.app.dialogs->text(), UnreturnedChangesQuestion);
    f.app.dialogs->Answer(false);
    // Saying no ends the matter: no load ran, so there is no closing message, and both the
    // server's file and the local row are untouched.
    EXPECT_FALSE(f.app.dialogs->pending());
    EXPECT_TRUE(f.server.Has("DeziziVID.txt"));
    EXPECT_EQ(f.Column("select nachname from Kunden"), QStringList{"Neu"});

    main.transferScreen->loadData();
    // The load runs within the answer, so the next dialog text is already its closing message.
    f.app.dialogs->Answer(true);
    EXPECT_EQ(f.app.dialogs->text(), QStringLiteral("Daten geladen."));
    // Four rows from the file and no fifth: the flagged "Neu" was given up with the old table.
    EXPECT_EQ(f.Column("select count(*) from Kunden"), QStringList{"4"});
}

// Appointments not yet returned are lost with the table, so a load asks first. A
// follow-up ticked off on the device is not: the office never learns of the tick, so
// the load keeps the done mark on the office's row of the same h_id and does not ask.
TEST(FullLoad, FlaggedAppointmentsAskAndDoneMarksOfTheHistoryStay)
{
    ExchangeFixture f;
    ASSERT_TRUE(f.started);
    const QByteArray history = Scramble(
        TransferFile({"h_id", "knr", "noti", "erl"}, {{"7", "1001", "Rückruf", "0"}, {"8", "1002", "Angebot", "0"}}),
        TestTransferKey);
    f.PutTwelveFiles(4);
    // Must follow PutTwelveFiles, which stores a generic KHistAPP.txt without h_id under the same
    // name.
    f.server.Put("KHistAPP.txt", history);
    MainScreen& main = f.app.Build();
    ASSERT_EQ(f.LoadOnTransferScreen(main), QString());

    // "erledigt" on the reminder of follow-up 7.
    f.app.ExecSql({"UPDATE KHist SET erl=1, APP_Change=-1 WHERE h_id='7'"});
    // The row is flagged -1 like any other change, but KHist does not count as something a load
    // would lose.
    EXPECT_EQ(CountUnreturnedChanges(main.context), 0);
    // Loads twice because the first load builds a new table: the mark and its flag must be carried
    // over in such a way that the second load finds them again.
    for (int load = 0; load < 2; ++load) {
        f.PutTwelveFiles(4);
        f.server.Put("KHistAPP.txt", history);
        ASSERT_EQ(f.LoadOnTransferScreen(main), QString());
        // The file says erl 0 for both rows. Row 7 keeps the device's 1 and its -1, while row 8
        // takes the office's values.
        EXPECT_EQ(f.Column("select h_id || ' ' || erl || ' ' || App_Change from KHist order by h_id"),
                  (QStringList{"7 1 -1", "8 0 0"}));
    }

    // An appointment carries the same flag but does count, so this time the load has to ask.
    f.app.ExecSql({"INSERT INTO termine (noti, App_Change) VALUES ('Besuch', '-1')"});
    EXPECT_EQ(CountUnreturnedChanges(main.context), 1);
    f.PutTwelveFiles(4);
    main.transferScreen->loadData();
    EXPECT_EQ(f.app.dialogs->text(), UnreturnedChangesQuestion);
    f.app.dialogs->Answer(false);
    EXPECT_EQ(f.Column("select noti from termine where App_Change='-1'"), QStringList{"Besuch"});
}

// A database another process holds locked cannot say whether changes would be lost:
// it never counts as "nothing to lose".
TEST(FullLoad, ALockedDatabaseIsNotCountedAsNoChanges)
{
    TestApp app;
    app.ExecSql({"CREATE TABLE Kunden (APPID_Kunden INTEGER PRIMARY KEY AUTOINCREMENT, nachname VARCHAR(255), "
                 "App_Change VARCHAR(5))",
                 "INSERT INTO Kunden (nachname, App_Change) VALUES ('Neu', '-1')"});
    MainScreen& main = app.Build();
    // Without a short timeout each access would wait for the lock before giving up.
    main.context.database.BusyTimeoutMs = 50;
    SQLite::Database other(app.SharedPath("DeziziVID.db").toStdString(), SQLite::OPEN_READWRITE);
    // The second connection stands in for another process; its exclusive transaction keeps the app
    // from reading the table.
    other.exec("BEGIN EXCLUSIVE");
    QString problem;
    // -1 means that the count could not be made, which callers must keep apart from 0; the reason
    // is handed out through the second argument.
    EXPECT_EQ(CountUnreturnedChanges(main.context, &problem), -1);
    EXPECT_TRUE(problem.contains("locked")) << problem.toStdString();
    main.transferScreen->loadData();
    EXPECT_EQ(app.dialogs->text(), UnreturnedChangesQuestion); // asked, not loaded
    other.exec("ROLLBACK");
    // With the lock gone the same call counts the one flagged row, so the -1 came from the lock
    // alone.
    EXPECT_EQ(CountUnreturnedChanges(main.context), 1);
}

TEST(FullLoad, TapsDuringATransferStartNothing)
{
    ExchangeFixture f;
    ASSERT_TRUE(f.started);
    f.PutTwelveFiles(3);
    MainScreen& main = f.app.Build();
    TransferScreen& screen = *main.transferScreen;
    int taps = 0;
    // The handler runs inside loadData, so these calls arrive while the transfer is under way.
    // Only the first signal taps; the counter also proves afterwards that the handler ran.
    QObject::connect(&screen.ftp, &FtpClient::Work, [&] {
        if (taps++ == 0) {
            EXPECT_TRUE(screen.busy());
            screen.loadData();
            screen.returnData();
            screen.closeScreen();
        }
    });
    screen.loadData();
    EXPECT_GT(taps, 0);
    EXPECT_EQ(f.app.dialogs->text(), QStringLiteral("Daten geladen."));
    f.app.dialogs->Answer(true);
    EXPECT_FALSE(f.app.dialogs->pending()); // one transfer, one closing message
    EXPECT_FALSE(screen.busy());
    EXPECT_EQ(screen.progressBar->value(), 100);     // the back tap did not reset it mid-load
    // A return started by the tap would have stored this file.
    EXPECT_FALSE(f.server.Has("rechnungenAPPFROM.txt"));
}

TEST(FullLoad, DeleteErrorEscapesAsMessageAndTheGuardComesBack)
{
    FtpServer::Options noDelete;
    // With these permissions the server hands out files but refuses to delete them, so the load
    // gets as far as its first delete.
    noDelete.permissions = QStringLiteral("elrw");
    ExchangeFixture f(noDelete);
    ASSERT_TRUE(f.started);
    f.PutTwelveFiles(3);
    MainScreen& main = f.app.Build();
    main.transferScreen->loadData();
    ASSERT_TRUE(f.app.dialogs->pending());
    // The text is neither of the two usual closing messages: the error of the delete itself
    // reaches the user and names the file it concerns.
    EXPECT_NE(f.app.dialogs->text(), QStringLiteral("Daten geladen."));
    EXPECT_NE(f.app.dialogs->text(), QStringLiteral("Fehler beim Laden der Daten."));
    EXPECT_TRUE(f.app.dialogs->text().contains("DeziziVID.txt")) << f.app.dialogs->text().toStdString();
    // The error leaves the load by another way than a normal failure, yet the sync guard and the
    // busy state are still reset.
    EXPECT_TRUE(main.context.syncAllowed);
    EXPECT_FALSE(main.transferScreen->busy());
}

TEST(FullLoad, SettingsScreenShowsStatusAndCountsBytes)
{
    ExchangeFixture f;
    ASSERT_TRUE(f.started);
    f.PutTwelveFiles(3);
    MainScreen& main = f.app.Build();
    main.openSettings();
    auto* settings = qobject_cast<SettingsScreen*>(f.app.screens->top());
    ASSERT_NE(settings, nullptr);
    // A host typed and not yet saved is used by this screen's load.
    settings->hostEdit->setText(f.server.Host());
    // The stored host is now unusable, so a successful load proves that the address came from the
    // edit field.
    f.app.WriteSetting("FTP", "host", "-");
    QStringList firstLines;
    // Collects each first line, since the byte count is overwritten by later status texts.
    QObject::connect(settings->statusList, &Memo::linesChanged, [&] {
        if (!settings->statusList->lines().isEmpty())
            firstLines.append(settings->statusList->lines().first());
    });
    settings->loadData();
    EXPECT_EQ(f.app.dialogs->text(), QStringLiteral("Daten geladen."));
    EXPECT_FALSE(settings->dataArea->visible());
    EXPECT_TRUE(settings->statusArea->visible());
    EXPECT_TRUE(HasLine(firstLines, "Von FTP gelesen: "));
    // Unlike after a load on the transfer screen, sync is still off here: the settings screen has
    // not been closed yet.
    EXPECT_FALSE(main.context.syncAllowed);
}

// The office stand-in's demo export loads completely with the same key.
TEST(FullLoad, LoadsTheOfficeDemoExport)
{
    ExchangeFixture f;
    ASSERT_TRUE(f.started);
    // The call returns the error text of the export, so comparing with an empty string shows the
    // reason when it fails.
    ASSERT_EQ(f.PutDemoExport(300, 7), QString());
    MainScreen& main = f.app.Build();
    main.transferScreen->loadData();
    EXPECT_EQ(f.app.dialogs->text(), QStringLiteral("Daten geladen."))
        << main.transferScreen->statusList->text().toStdString();
    EXPECT_EQ(f.Column("select count(*) from Kunden"), QStringList{"300"});
    // A load also succeeds when single rows are rejected, so the absence of error lines is checked
    // separately.
    EXPECT_TRUE(main.transferScreen->statusList->lines().filter("Error Daten nicht angelegt").isEmpty());
}

// A server that goes away mid-download and a local file that cannot be written both
// end the load as failed, with the FTP error line, and leave the old table alone.
TEST(FullLoad, BrokenDownloadsKeepTheOldTable)
{
    for (const bool serverVanishes : {true, false}) {
        SCOPED_TRACE(serverVanishes ? "server vanishes" : "local file not writable");
        FtpServer::Options options;
        // The slow rate is there to keep the download running long enough for the stop to fall in
        // its middle.
        options.bytesPerSecond = serverVanishes ? 64 * 1024 : 0;
        ExchangeFixture f(options);
        ASSERT_TRUE(f.started);
        PutOldTableAndLargeFile(f);
        // A directory under the download's name keeps the file from being put in place, whatever
        // rights the test runs with.
        if (!serverVanishes)
            QDir().mkpath(f.app.SharedPath("DeziziVID.txt"));
        MainScreen& main = f.app.Build();
        // Connected in both rounds, but it stops the server only in the first one, and only once.
        QObject::connect(&main.transferScreen->ftp, &FtpClient::Work, [&](qint64 bytes) {
            if (serverVanishes && bytes > 0 && f.server.Running())
                f.server.Stop();
        });
        main.transferScreen->loadData();
        EXPECT_EQ(f.app.dialogs->text(), QStringLiteral("Fehler beim Laden der Daten."));
        EXPECT_TRUE(HasLine(main.transferScreen->statusList->lines(), "Fehler bei  FTP Übertragung: "));
        EXPECT_EQ(f.Column("select nachname from Kunden"), QStringList{"Alt"});
        EXPECT_TRUE(main.context.syncAllowed);
    }
}

// Rows go in as the file is read: a file that turns out shorter than it was when the
// load opened it takes its table's replacement back with it, and stays on the server.
TEST(FullLoad, AFileCutWhileItsRowsGoInKeepsTheOldTable)
{
    ExchangeFixture f;
    ASSERT_TRUE(f.started);
    // The file must be larger than what is read ahead at once and larger than the 300000 bytes it
    // is cut to; otherwise the cut would take nothing from the reader.
    ASSERT_GT(PutOldTableAndLargeFile(f), 400'000); // more than the reader's first chunk
    MainScreen& main = f.app.Build();
    Memo status;
    MemoReport report(status, nullptr);
    bool cut = false;
    // The line "Kunden: 100 von" shows that rows are already going in. The handler runs in the
    // middle of the load and shortens the local copy, not the server's file.
    QObject::connect(&status, &Memo::linesChanged, [&] {
        if (!cut && !status.lines().isEmpty() && status.lines().first().startsWith("Kunden: 100 von")) {
            // Set only if the resize worked, so the check of cut below proves that the file really
            // was shortened; it also keeps the cut from being repeated.
            cut = QFile::resize(f.app.SharedPath("DeziziVID.txt"), 300'000);
        }
    });
    EXPECT_FALSE(LoadTable(main.context, "Kunden", true, f.Account(true), main.context.ftp, report));
    EXPECT_TRUE(cut);
    EXPECT_EQ(f.Column("select nachname from Kunden"), QStringList{"Alt"});
    EXPECT_TRUE(HasLine(status.lines(), "Datei unvollständig: DeziziVID.txt")) << status.text().toStdString();
    // The account asks for deletion, but a failed load must leave the file there to be fetched
    // again.
    EXPECT_TRUE(f.server.Has("DeziziVID.txt"));
}

// The old table is set aside while its replacement fills and dropped before the commit:
// a file that fails brings it back whole with its indexes, and loading the same data
// again and again takes over the pages the last load freed instead of growing the file.
TEST(FullLoad, AnOldTableComesBackWholeWhenItsFileFailsAndReloadsReuseItsPages)
{
    ExchangeFixture f;
    ASSERT_TRUE(f.started);
    constexpr int Rows = 30000;
    // The recursive query counts from 1 to 30000 and inserts the old rows in one statement. The
    // extra index is there to show whether it comes back with its table.
    f.app.ExecSql({"CREATE TABLE Kunden (APPID_Kunden INTEGER PRIMARY KEY AUTOINCREMENT NOT NULL UNIQUE, "
                   "\"kundennr\" VARCHAR(255), \"nachname\" VARCHAR(255), App_Change VARCHAR(5))",
                   QStringLiteral("WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < %1) "
                                  "INSERT INTO Kunden (kundennr, nachname, App_Change) SELECT i, 'Alt', '0' FROM n")
                       .arg(Rows),
                   "CREATE INDEX Kunden_kundennr ON Kunden (kundennr)"});
    // Lists the table and its indexes by name, so one comparison covers both; a table set aside
    // under a name beginning with Kunden would show up here as well.
    const QString schema = "select type || ' ' || name from sqlite_master where name like 'Kunden%' order by name";
    const QStringList oldSchema = f.Column(schema);
    MainScreen& main = f.app.Build();
    // Puts the file on the server at each call, because a successful load deletes it. Returns an
    // empty text on success and otherwise the status lines, which the checks below search or
    // print.
    auto load = [&](const QByteArray& plain) {
        f.server.Put("DeziziVID.txt", Scramble(plain, TestTransferKey));
        Memo status;
        MemoReport report(status, nullptr);
        const bool loaded = LoadTable(main.context, "Kunden", true, f.Account(true), main.context.ftp, report);
        return loaded ? QString() : status.text();
    };

    // Every row has the wrong number of values: nothing can go in.
    EXPECT_TRUE(load(TransferFile({"kundennr", "nachname"}, {{"1"}, {"1", "2", "3"}})).contains("keine Zeile"));
    // The same list as before means that the old table has its name and its index back and that no
    // half-filled replacement is left.
    EXPECT_EQ(f.Column(schema), oldSchema);
    EXPECT_EQ(f.Column("select count(*) from Kunden where nachname = 'Alt'"), QStringList{QString::number(Rows)});

    QList<QStringList> rows;
    for (int i = 0; i < Rows; ++i)
        rows.append({QString::number(i), QStringLiteral("Neu")});
    const QByteArray good = TransferFile({"kundennr", "nachname"}, rows);
    QList<qint64> pages;
    // The first round replaces the old "Alt" table, so the file may still grow to hold both copies
    // for a while. From the second round on the data is the same each time, and freed pages should
    // suffice.
    for (int round = 0; round < 3; ++round) {
        ASSERT_EQ(load(good), QString()) << round;
        pages.append(f.Column("pragma page_count").value(0).toLongLong());
    }
    EXPECT_EQ(f.Column("select count(*) from Kunden where nachname = 'Neu'"), QStringList{QString::number(Rows)});
    // After a successful load the old table's own index is gone with it; the new table has only
    // the index of flagged rows.
    EXPECT_EQ(f.Column(schema), (QStringList{"table Kunden", "index Kunden_unreturned"}));
    // Compares the third round with the second and allows two pages of slack. A load that did not
    // reuse freed pages would add room for 30000 rows, far more than that.
    EXPECT_LE(pages[2], pages[1] + 2) << "the third load grew the file from " << pages[1] << " to " << pages[2] << " pages";
}
