#include "ExchangeFixture.h"
#include "TestFiles.h"

#include "db/LocalDatabase.h"
#include "customers/CustomerEditScreen.h"
#include "customers/CustomerScreen.h"
#include "exchange/TransferScreen.h"
#include "exchange/DifferenceSync.h"
#include "exchange/FullLoad.h"
#include "exchange/TransferFiles.h"
#include "platform/ReportSink.h"

#include <QCoreApplication>
#include <QRegularExpression>
#include <gtest/gtest.h>

#include <limits>

// The background sync against a real FTP server: the sync timer's tick on the context
// screen, with the office program's plain difference files on the server.

namespace {

const QStringList LocalTables{
    "CREATE TABLE Kunden (APPID_Kunden INTEGER PRIMARY KEY AUTOINCREMENT NOT NULL UNIQUE, \"kundennr\" VARCHAR(255), "
    "\"nachname\" VARCHAR(255) CHECK (nachname <> 'verboten'), \"ntel\" VARCHAR(255), App_Change VARCHAR(5))",
    "INSERT INTO Kunden (kundennr, nachname, ntel, App_Change) VALUES ('1001', 'Huber am Gerät', '0621 1', '-1')",
    "INSERT INTO Kunden (kundennr, nachname, ntel, App_Change) VALUES ('1002', 'Bauer', '0621 2', '0')",
    "CREATE TABLE KHist (APPID_KHist INTEGER PRIMARY KEY AUTOINCREMENT NOT NULL UNIQUE, \"h_id\" VARCHAR(255), "
    "\"knr\" VARCHAR(255), \"noti\" VARCHAR(2055), \"erl\" VARCHAR(255), App_Change VARCHAR(5))",
    "INSERT INTO KHist (h_id, knr, noti, erl, App_Change) VALUES ('7', '1001', 'Rückruf', '1', '-1')",
    "CREATE TABLE termine (APPID_termine INTEGER PRIMARY KEY AUTOINCREMENT NOT NULL UNIQUE, \"beginn\" VARCHAR(255), "
    "\"betreff\" VARCHAR(255), App_Change VARCHAR(5))",
    "INSERT INTO termine (beginn, betreff, App_Change) VALUES ('13.03.2024 10:00:00', 'alt', '0')",
    "INSERT INTO termine (beginn, betreff, App_Change) VALUES ('13.03.2024 11:00:00', 'am Gerät neu', '-1')",
};

const QByteArray Appointments =
    TransferFile({"beginn", "betreff"}, {{"14.03.2024 10:00:00", "Weinprobe"}, {"15.03.2024 09:00:00", "Lieferung"}});
const QByteArray HistoryChanges =
    TransferFile({"h_id", "knr", "noti", "erl"}, {{"7", "1001", "Rückruf erledigt?", "0"}, {"8", "1002", "neu", "0"}});
const QByteArray CustomerChanges =
    TransferFile({"KUNDENNR", "nachname", "ntel"}, {{"1001", "Huber", "0621 9"}, {"1003", "Neukunde", ""}});

const QStringList DifferenceFileNames{"TermineAPP.txt", "KHistDIFFAPP.txt", "KundenDIFFAPP.txt"};

// A device with customers, history and appointments, the sync switch on, an interval
// of five minutes and the activity log on. "del" is off: the sync deletes anyway.
struct SyncFixture : ExchangeFixture {
    explicit SyncFixture(const QString& permissions = QStringLiteral("elradfmwMT"))
        : ExchangeFixture(ServerWith(permissions))
    {
        app.WriteSetting("FTP", "del", "0");
        app.WriteSetting("FTP", "log", "1");
        app.WriteSetting("sync", "iv", "5");
        app.WriteSetting("Sync", "ON", "1");
        app.ExecSql(LocalTables);
    }

    static FtpServer::Options ServerWith(const QString& permissions)
    {
        FtpServer::Options options;
        options.permissions = permissions;
        return options;
    }

    void PutDifferenceFiles()
    {
        server.Put("TermineAPP.txt", Appointments);
        server.Put("KHistDIFFAPP.txt", HistoryChanges);
        server.Put("KundenDIFFAPP.txt", CustomerChanges);
    }

    // The activity log's lines after "Start", without their time stamps.
    QStringList SyncLog()
    {
        QStringList lines = QString::fromUtf8(ReadFile(app.SharedPath("TraminorAPPLOG.txt")))
                                .remove(QChar(0xFEFF))
                                .split(QStringLiteral("\r\n"), Qt::SkipEmptyParts);
        for (QString& line : lines)
            line = line.section(QStringLiteral(": "), 1);
        lines.removeAll(QStringLiteral("Start"));
        return lines;
    }

    QStringList Rows(const QString& sql)
    {
        CloseDatabase(app.context().database);
        return Column(sql);
    }

    // How the engine runs a query: the detail lines of its plan.
    QStringList QueryPlan(const QString& sql)
    {
        CloseDatabase(app.context().database);
        SQLite::Database db(app.SharedPath(QStringLiteral("DeziziVID.db")).toStdString(), SQLite::OPEN_READONLY);
        SQLite::Statement plan(db, ("explain query plan " + sql).toStdString());
        QStringList details;
        while (plan.executeStep())
            details.append(QString::fromUtf8(plan.getColumn("detail").getText()));
        return details;
    }
};

} // namespace

TEST(DifferenceSync, ATickMergesTheOfficeFilesAndDeletesThemOnTheServer)
{
    SyncFixture f;
    ASSERT_TRUE(f.started);
    f.PutDifferenceFiles();
    MainScreen& main = f.app.Build();
    EXPECT_EQ(main.pendingChanges(), 2); // a customer and an appointment
    bool indicatorWhileRunning = false;
    f.app.InjectIntoPump(
        [&] { indicatorWhileRunning = main.syncIndicator->visible() && main.syncIndicator->running(); });

    main.syncTimer->Fire();

    EXPECT_TRUE(indicatorWhileRunning);
    EXPECT_FALSE(main.syncIndicator->visible());
    EXPECT_TRUE(main.syncTimer->enabled());
    EXPECT_EQ(main.syncTimer->interval(), 300000);
    // The office values win, the flag goes to 0; a new number adds a customer.
    EXPECT_EQ(f.Rows("select kundennr || ' ' || nachname || ' ' || ntel || ' ' || App_Change from Kunden order by 1"),
              (QStringList{"1001 Huber 0621 9 0", "1002 Bauer 0621 2 0", "1003 Neukunde  0"}));
    // The done mark of the device survives the update, with the flag a full load keeps
    // it by; the insert takes the office's.
    EXPECT_EQ(f.Rows("select h_id || ' ' || noti || ' ' || erl || ' ' || App_Change from KHist order by 1"),
              (QStringList{"7 Rückruf erledigt? 1 -1", "8 neu 0 0"}));
    // The appointment entered on the device went to the office first, then the table
    // was replaced; the office's file does not hold it yet, so the calendar keeps it,
    // marked as returned.
    EXPECT_TRUE(f.server.Read("termineAPPFROM.txt").contains("\"am Gerät neu\",\"-1\"\r\n"));
    EXPECT_EQ(f.Rows("select beginn || ' ' || betreff || ' ' || App_Change from termine order by 1"),
        (QStringList { "13.03.2024 11:00:00 am Gerät neu -2", "14.03.2024 10:00:00 Weinprobe 0",
            "15.03.2024 09:00:00 Lieferung 0" }));
    for (const QString& name : DifferenceFileNames)
        EXPECT_FALSE(f.server.Has(name)) << name.toStdString();
    EXPECT_EQ(main.pendingChanges(), 0);

    const QStringList log = f.SyncLog();
    ASSERT_GE(log.size(), 2);
    EXPECT_EQ(log.first(), "Starte Sync");
    EXPECT_EQ(log.last(), "Fertig Sync");
    EXPECT_TRUE(log.contains("Sync Lesen von ftp"));
    EXPECT_TRUE(log.contains(
        "Ändern Kunden   von TraminorDIFF--" +
        QStringLiteral(
            "UPDATE Kunden SET \"KUNDENNR\"='1001',\"nachname\"='Huber',\"ntel\"='0621 9',\"App_Change\"='0' "
            "WHERE \"KUNDENNR\"='1001';")
            .left(100)));
    EXPECT_TRUE(
        log.contains("neuer Kunden von TraminorDIFF--" +
                     QStringLiteral("INSERT INTO Kunden (\"KUNDENNR\",\"nachname\",\"ntel\",\"App_Change\") VALUES "
                                    "('1003','Neukunde','','0');")
                         .left(100)));
    // The update of a history entry leaves erl and its flag out; the insert carries them.
    EXPECT_EQ(log.filter("Ändern KHist   von TraminorDIFF--UPDATE KHist SET \"h_id\"='7',\"knr\"='1001',"
                         "\"noti\"='Rückruf erledigt?' WHERE")
                  .size(),
              1);
    EXPECT_EQ(log.filter("neuer KHist von TraminorDIFF--INSERT INTO KHist "
                         "(\"h_id\",\"knr\",\"noti\",\"erl\",\"App_Change\")")
                  .size(),
              1);
    // Each device change the office overwrote leaves a trace.
    EXPECT_EQ(log.filter("Geräteänderung überschrieben").size(), 1);
    EXPECT_TRUE(log.contains("Geräteänderung überschrieben: Kunden 1001"));
}

// Appointments entered or changed on the device that could not go to the office yet
// survive the replacement of the table: one the office's file lacks is added, one it
// also holds keeps the device's values. They stay flagged for the next return.
TEST(DifferenceSync, AppointmentsNotYetReturnedSurviveTheReplacement)
{
    struct Case {
        const char* name;
        bool earlierReturnOnServer; // the office has not collected the last appointment return
        QString permissions;
    };
    const Case cases[] = {{"earlier return not collected", true, "elradfmwMT"},
                          {"the server takes no upload", false, "elradfmMT"}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        SyncFixture f(c.permissions);
        ASSERT_TRUE(f.started);
        f.app.ExecSql({"UPDATE Kunden SET App_Change='0'", "DROP TABLE termine",
                       "CREATE TABLE termine (APPID_termine INTEGER PRIMARY KEY AUTOINCREMENT NOT NULL UNIQUE, "
                       "\"t_id\" VARCHAR(255), \"beginn\" VARCHAR(255), \"betreff\" VARCHAR(255), App_Change VARCHAR(5))",
                       "INSERT INTO termine (t_id, beginn, betreff, App_Change) VALUES ('', '13.03.2024 11:00:00', "
                       "'offline eingetragen', '-1')",
                       "INSERT INTO termine (t_id, beginn, betreff, App_Change) VALUES ('41', '14.03.2024 10:00:00', "
                       "'Weinprobe verschoben', '-1')",
                       "INSERT INTO termine (t_id, beginn, betreff, App_Change) VALUES ('40', '12.03.2024 10:00:00', "
                       "'alt', '0')"});
        f.server.Put("TermineAPP.txt", TransferFile({"t_id", "beginn", "betreff"},
                                                    {{"41", "14.03.2024 09:00:00", "Weinprobe"},
                                                     {"42", "15.03.2024 09:00:00", "Lieferung"}}));
        if (c.earlierReturnOnServer)
            f.server.Put("termineAPPFROM.txt", "noch nicht abgeholt");
        MainScreen& main = f.app.Build();
        main.syncTimer->Fire();
        EXPECT_FALSE(f.server.Has("TermineAPP.txt"));
        EXPECT_EQ(f.server.Read("termineAPPFROM.txt"),
                  c.earlierReturnOnServer ? QByteArray("noch nicht abgeholt") : QByteArray());
        EXPECT_EQ(f.Rows("select t_id || ' ' || beginn || ' ' || betreff || ' ' || App_Change from termine order by beginn"),
                  (QStringList{" 13.03.2024 11:00:00 offline eingetragen -1",
                               "41 14.03.2024 10:00:00 Weinprobe verschoben -1", "42 15.03.2024 09:00:00 Lieferung 0"}));
        EXPECT_EQ(f.SyncLog().filter("Termin 41: Änderung des Geräts behalten").size(), 1);
        EXPECT_EQ(main.pendingChanges(), 2);

        if (!c.earlierReturnOnServer)
            continue;
        // Once the office collected its file, the next pass returns them.
        QFile::remove(f.server.Path("termineAPPFROM.txt"));
        main.syncTimer->Fire();
        const QByteArray returned = f.server.Read("termineAPPFROM.txt");
        EXPECT_TRUE(returned.contains("offline eingetragen")) << returned.toStdString();
        EXPECT_TRUE(returned.contains("Weinprobe verschoben"));
        EXPECT_EQ(main.pendingChanges(), 0);
    }
}

// Before the first full load there is nothing to merge into: a pass takes no file,
// deletes nothing on the server and makes no table.
TEST(DifferenceSync, APassBeforeTheFirstFullLoadTakesNothing)
{
    ExchangeFixture f;
    ASSERT_TRUE(f.started);
    f.app.WriteSetting("FTP", "log", "1");
    f.app.WriteSetting("sync", "iv", "5");
    f.app.WriteSetting("Sync", "ON", "1");
    for (const QString& name : DifferenceFileNames)
        f.server.Put(name, name == "TermineAPP.txt" ? Appointments : name == "KHistDIFFAPP.txt" ? HistoryChanges : CustomerChanges);
    MainScreen& main = f.app.Build();
    main.syncTimer->Fire();
    for (const QString& name : DifferenceFileNames)
        EXPECT_TRUE(f.server.Has(name)) << name.toStdString();
    // Not even the database file was made.
    EXPECT_FALSE(QFile::exists(f.app.SharedPath("DeziziVID.db")));
    const QString log = QString::fromUtf8(ReadFile(f.app.SharedPath("TraminorAPPLOG.txt")));
    EXPECT_EQ(log.count("Sync übersprungen: noch keine Daten geladen"), 1);
    EXPECT_TRUE(main.syncTimer->enabled());
}

TEST(DifferenceSync, APassWithoutFilesChangesNothingAndLogsThreeMissingFiles)
{
    SyncFixture f;
    ASSERT_TRUE(f.started);
    MainScreen& main = f.app.Build();
    const QString before = f.Rows("select group_concat(nachname || App_Change) from Kunden").join("");
    main.syncTimer->Fire();
    const QStringList log = f.SyncLog();
    EXPECT_EQ(log.filter(" nicht gefunden.").size(), 3);
    EXPECT_TRUE(log.contains("Termine nicht gefunden."));
    EXPECT_TRUE(log.contains("KHistDIFF nicht gefunden."));
    EXPECT_TRUE(log.contains("KundenDIFF nicht gefunden."));
    EXPECT_EQ(log.last(), "Fertig Sync");
    EXPECT_EQ(f.Rows("select group_concat(nachname || App_Change) from Kunden").join(""), before);
    EXPECT_EQ(f.Rows("select count(*) from termine"), QStringList{"2"});
    EXPECT_TRUE(main.syncTimer->enabled());
}

// With the switch off a tick does nothing at all; with the busy guard off (settings
// open) or during other long work it only logs that it gave up. Either way the files
// stay on the server and the timer keeps ticking at its interval.
TEST(DifferenceSync, ATickWithTheSwitchOffOrTheGuardOffLeavesEverything)
{
    enum class Situation { SwitchOff, SettingsOpen, DuringAFullLoad };
    for (const Situation situation : {Situation::SwitchOff, Situation::SettingsOpen, Situation::DuringAFullLoad}) {
        SCOPED_TRACE(int(situation));
        SyncFixture f;
        ASSERT_TRUE(f.started);
        f.PutDifferenceFiles();
        if (situation == Situation::SwitchOff)
            f.app.WriteSetting("Sync", "ON", "0");
        MainScreen& main = f.app.Build();
        if (situation == Situation::SettingsOpen) {
            main.openSettings();
            main.syncTimer->Fire();
        } else if (situation == Situation::DuringAFullLoad) {
            f.PutTwelveFiles();
            f.app.InjectIntoPump([&] { main.syncTimer->Fire(); });
            main.transferScreen->loadData();
            if (f.app.dialogs->question()) // the device holds a changed customer
                f.app.dialogs->Answer(true);
            EXPECT_EQ(f.app.dialogs->text(), "Daten geladen.");
        } else {
            main.syncTimer->Fire();
        }
        const QStringList syncLines = f.SyncLog().filter(QRegularExpression("Sync|DIFF|Termine"));
        if (situation == Situation::SwitchOff)
            EXPECT_TRUE(syncLines.isEmpty()) << syncLines.join('\n').toStdString();
        else
            EXPECT_EQ(syncLines, (QStringList{"Starte Sync", "Abbruch Sync"}));
        for (const QString& name : DifferenceFileNames)
            EXPECT_TRUE(f.server.Has(name)) << name.toStdString();
        EXPECT_TRUE(main.syncTimer->enabled());
        EXPECT_EQ(main.syncTimer->interval(), 300000);
        EXPECT_FALSE(main.syncIndicator->visible());
    }
}

// A file is loaded, and deleted on the server, only when its header names its column
// and its merge was committed; otherwise it stays there untouched, one log line says
// why, and the pass goes on with the next file.
TEST(DifferenceSync, AFileThatCannotBeTakenOverStaysOnTheServerAndThePassGoesOn)
{
    struct Case {
        const char* name;
        QString file;
        QByteArray bytes;
        QString logLine;
    };
    const QHash<QString, QString> tableContent{
        {"TermineAPP.txt", "select group_concat(beginn || betreff || App_Change, '|') from termine"},
        {"KHistDIFFAPP.txt", "select group_concat(h_id || knr || noti || erl || App_Change, '|') from KHist"},
        {"KundenDIFFAPP.txt", "select group_concat(kundennr || nachname || ntel || App_Change, '|') from Kunden"},
    };
    const Case cases[] = {
        // On a server that ignores case this is what TermineAPP.txt fetches.
        {"full load's scrambled appointments", "TermineAPP.txt",
         Scramble(TransferFile({"t_id", "beginn", "betreff"}, {{"1", "14.03.2024 10:00:00", "Weinprobe"}}),
                  TestTransferKey),
         "Kopfzeile ungültig: TermineAPP.txt"},
        {"appointments without beginn", "TermineAPP.txt", TransferFile({"t_id", "betreff"}, {{"1", "Weinprobe"}}),
         "Kopfzeile von TermineAPP.txt ohne Spalte beginn, TermineAPP.txt bleibt auf dem Server."},
        {"history without its key", "KHistDIFFAPP.txt", TransferFile({"knr", "noti"}, {{"1001", "x"}}),
         "Kopfzeile von KHistDIFFAPP.txt ohne Spalte h_id, KHistDIFFAPP.txt bleibt auf dem Server."},
        {"customers with a column the device lacks", "KundenDIFFAPP.txt",
         TransferFile({"KUNDENNR", "nachname", "rabattstufe"}, {{"1001", "Huber", "3"}}),
         "ERROR :Kunden nicht abgeglichen: no such column: rabattstufe"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        SyncFixture f;
        ASSERT_TRUE(f.started);
        // (An appointment not yet returned would go to the office first.)
        f.app.ExecSql({"UPDATE termine SET App_Change='0'"});
        f.PutDifferenceFiles();
        f.server.Put(c.file, c.bytes);
        const QString sql = tableContent.value(c.file);
        const QStringList before = f.Column(sql);
        MainScreen& main = f.app.Build();
        main.syncTimer->Fire();

        EXPECT_EQ(f.server.Read(c.file), c.bytes);
        EXPECT_EQ(f.Rows(sql), before);
        const QStringList log = f.SyncLog();
        EXPECT_EQ(log.count(c.logLine), 1) << log.join('\n').toStdString();
        EXPECT_EQ(log.last(), "Fertig Sync");
        for (const QString& other : DifferenceFileNames)
            EXPECT_EQ(f.server.Has(other), other == c.file) << other.toStdString();
        // A failed merge leaves no transaction open: the next write of the app is kept.
        SqlQuery(main.context.database).ExecSQL("UPDATE Kunden SET ntel='0621 7' WHERE kundennr='1002'");
        EXPECT_FALSE(main.context.database.InTransaction());
        EXPECT_EQ(f.Rows("select ntel from Kunden where kundennr='1002'"), QStringList{"0621 7"});
    }
}

TEST(DifferenceSync, AMergeWithoutItsKeyRollsBackAndARefusedRowIsSkipped)
{
    SyncFixture f;
    ASSERT_TRUE(f.started);
    f.app.ExecSql({
        "CREATE TABLE NoKey (APPID_NoKey INTEGER PRIMARY KEY, \"nachname\" VARCHAR(255), App_Change VARCHAR(5))",
        "INSERT INTO NoKey (nachname, App_Change) VALUES ('Huber', '0')",
        "CREATE TABLE KundenDIFF (APPID_KundenDIFF INTEGER PRIMARY KEY, \"KUNDENNR\" VARCHAR(255), "
        "\"nachname\" VARCHAR(255), App_Change VARCHAR(5))",
        "INSERT INTO KundenDIFF (KUNDENNR, nachname, App_Change) VALUES ('1001', 'Huber', '0')",
        "INSERT INTO KundenDIFF (KUNDENNR, nachname, App_Change) VALUES ('1002', 'verboten', '0')",
        "INSERT INTO KundenDIFF (KUNDENNR, nachname, App_Change) VALUES ('1004', 'Neu', '0')",
    });
    MainScreen& main = f.app.Build();
    AppContext& context = main.context;

    const MergeOutcome noKey = MergeDifferenceTable(context, "NoKey", "Kunden", "KUNDENNR");
    EXPECT_FALSE(noKey.merged);
    EXPECT_EQ(noKey.problem, "Spalte KUNDENNR fehlt in NoKey");
    EXPECT_FALSE(context.database.InTransaction());

    // The row the engine refuses is logged and skipped; the others are merged.
    MergeOutcome merged = MergeDifferenceTable(context, "KundenDIFF", "Kunden", "KUNDENNR");
    EXPECT_TRUE(merged.merged);
    EXPECT_EQ(merged.updated, 1);
    EXPECT_EQ(merged.inserted, 1);
    EXPECT_EQ(merged.rejected, 1);
    EXPECT_EQ(merged.overwritten, 1);
    EXPECT_EQ(f.SyncLog().filter("ERROR :CHECK constraint failed").size(), 1);
    // Merging the same rows again changes nothing more.
    merged = MergeDifferenceTable(context, "KundenDIFF", "Kunden", "KUNDENNR");
    EXPECT_EQ(merged.updated, 2);
    EXPECT_EQ(merged.inserted, 0);
    EXPECT_EQ(merged.overwritten, 0);
    EXPECT_EQ(f.Rows("select kundennr || ' ' || nachname || ' ' || App_Change from Kunden order by 1"),
              (QStringList{"1001 Huber 0", "1002 Bauer 0", "1004 Neu 0"}));
}

TEST(DifferenceSync, KeysAreLookedUpThroughAnIndexThatAFullLoadDrops)
{
    SyncFixture f;
    ASSERT_TRUE(f.started);
    f.PutDifferenceFiles();
    MainScreen& main = f.app.Build();
    main.syncTimer->Fire();
    EXPECT_EQ(f.Rows("select name from sqlite_master where type='index' and sql is not null and tbl_name in ('Kunden', "
                     "'KHist') order by 1"),
              (QStringList{"KHist_h_id", "Kunden_KUNDENNR"}));
    const QStringList plan = f.QueryPlan("select App_Change from Kunden where \"KUNDENNR\"='1001'");
    ASSERT_EQ(plan.size(), 1);
    EXPECT_TRUE(plan.first().contains("USING INDEX Kunden_KUNDENNR")) << plan.first().toStdString();

    f.PutTwelveFiles();
    NullReport quiet;
    ASSERT_TRUE(LoadAllTables(main.context, quiet, f.Account(false), main.context.ftp));
    // The load's own index of unreturned rows stays; the merge's key indexes are gone.
    EXPECT_TRUE(f.Rows("select name from sqlite_master where type='index' and name in ('KHist_h_id', "
                       "'Kunden_KUNDENNR')")
                    .isEmpty());
}

TEST(DifferenceSync, TheIntervalIsReadAtEveryPassAndCapped)
{
    const int most = std::numeric_limits<int>::max();
    struct Case {
        int minutes, ms;
    };
    for (const Case& c :
         {Case{0, 0}, Case{-5, 0}, Case{5, 300000}, Case{35791, 2147460000}, Case{35792, most}, Case{71583, most}})
        EXPECT_EQ(SyncIntervalMs(c.minutes), c.ms) << c.minutes;

    SyncFixture f;
    ASSERT_TRUE(f.started);
    f.app.WriteSetting("sync", "iv", "71583"); // × 60000 wraps to 12.7 s in 32 bits
    MainScreen& main = f.app.Build();
    EXPECT_EQ(main.syncTimer->interval(), most);
    EXPECT_TRUE(main.syncTimer->enabled());

    f.app.WriteSetting("sync", "iv", "10");
    main.syncTimer->Fire();
    EXPECT_EQ(main.syncTimer->interval(), 600000);
    // Interval 0: the pass ends before fetching anything; the tick starts the timer again
    // with the interval it had.
    f.app.WriteSetting("sync", "iv", "0");
    QFile::remove(f.app.SharedPath("TraminorAPPLOG.txt"));
    main.syncTimer->Fire();
    EXPECT_EQ(f.SyncLog(), QStringList{"Starte Sync"});
    EXPECT_EQ(main.syncTimer->interval(), 600000);
    EXPECT_TRUE(main.syncTimer->enabled());

    TestApp negative;
    negative.WriteSetting("sync", "iv", "-5");
    MainScreen& off = negative.Build();
    EXPECT_FALSE(off.syncTimer->enabled());
    EXPECT_FALSE(off.keyReleased(MainScreen::HardwareBackKey));
}

// A kept customer or calendar screen shows the synced data the next time it opens:
// built afresh at once when not on display, once the user leaves it otherwise.
TEST(DifferenceSync, KeptScreensAreBuiltAfreshOnTheSyncedData)
{
    SyncFixture f;
    ASSERT_TRUE(f.started);
    f.PutDifferenceFiles();
    MainScreen& main = f.app.Build();
    Screen* calendar = main.OpenTileScreen(TileId::Kalender);
    ASSERT_NE(calendar, nullptr);
    calendar->Close();
    Screen* customers = main.OpenTileScreen(TileId::Kunden);
    ASSERT_NE(customers, nullptr);

    main.syncTimer->Fire();

    EXPECT_EQ(main.CachedScreen(TileId::Kalender), nullptr);
    EXPECT_EQ(main.CachedScreen(TileId::Kunden), customers);
    customers->Close();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_EQ(main.CachedScreen(TileId::Kunden), nullptr);
    EXPECT_NE(main.OpenTileScreen(TileId::Kunden), nullptr);
}

// The office stand-in's difference files for its demo winery, merged after a full load
// of the same demo.
TEST(DifferenceSync, TheDemoDifferenceFilesMergeIntoTheDemoWinery)
{
    SyncFixture f;
    ASSERT_TRUE(f.started);
    qputenv("TRAMINOR_TRANSFER_KEY", TestTransferKey.toLatin1());
    QString out, err;
    QTextStream outStream(&out), errStream(&err);
    const QStringList options{"--customers", "150", "--seed", "7", "--today", "14.03.2024"};
    ASSERT_EQ(RunOfficeCommand(QStringList{"demo", "--out", f.server.Path("")} + options, outStream, errStream), 0)
        << err.toStdString();
    qunsetenv("TRAMINOR_TRANSFER_KEY");
    MainScreen& main = f.app.Build();
    NullReport quiet;
    ASSERT_TRUE(LoadAllTables(main.context, quiet, f.Account(true), main.context.ftp));
    const int history = f.Rows("select count(*) from KHist").first().toInt();
    ASSERT_EQ(RunOfficeCommand(QStringList{"diff", "--out", f.server.Path("")} + options, outStream, errStream), 0)
        << err.toStdString();
    QStringList appointments, customers;
    DecodeTransferLines(f.server.Read("TermineAPP.txt"), appointments);
    DecodeTransferLines(f.server.Read("KundenDIFFAPP.txt"), customers);
    ASSERT_GT(customers.size(), 2);

    main.syncTimer->Fire();

    for (const QString& name : DifferenceFileNames)
        EXPECT_FALSE(f.server.Has(name)) << name.toStdString();
    EXPECT_EQ(f.Rows("select count(*) from Kunden"), QStringList{"153"});
    // Every customer row of the file is in Kunden as the office wrote it.
    const QStringList columns = SplitTransferLine(customers.first());
    QStringList quoted;
    for (const QString& column : columns)
        quoted.append("coalesce(" + QuoteIdentifier(HeaderColumnName(column)) + ", '')");
    for (qsizetype i = 1; i + 1 < customers.size(); ++i) {
        const QStringList values = SplitTransferLine(QString(customers[i]).remove('"').remove('\''));
        EXPECT_EQ(
            f.Rows("select " + quoted.join(" || '~' || ") + " from Kunden where kundennr='" + values.first() + "'"),
            QStringList{values.join('~')});
    }
    EXPECT_EQ(f.Rows("select count(*) from KHist").first().toInt(), history + 3);
    EXPECT_EQ(f.Rows("select count(*) from termine").first().toInt(), appointments.size() - 2);
    EXPECT_EQ(f.Rows("select count(*) from termine where betreff like 'Neu aus dem Büro:%'"), QStringList{"2"});
    EXPECT_TRUE(f.Rows("select kundennr from Kunden where App_Change <> '0'").isEmpty());
}

// A pass that changes the customer on the open card: the card, and the route that
// starts from its address, show the new street at once; an edit screen opened before
// the pass neither writes the old street back nor drops what the user typed.
TEST(DifferenceSync, OpenCustomerScreensFollowTheMergedCustomer)
{
    SyncFixture f;
    ASSERT_TRUE(f.started);
    f.app.ExecSql({"DROP TABLE Kunden",
                   "CREATE TABLE Kunden (APPID_Kunden INTEGER PRIMARY KEY AUTOINCREMENT NOT NULL UNIQUE, "
                   "\"kundennr\" VARCHAR(255), \"nachname\" VARCHAR(255), \"Straße\" VARCHAR(255), \"ort\" VARCHAR(255), "
                   "\"ntel2\" VARCHAR(255), App_Change VARCHAR(5))",
                   "INSERT INTO Kunden (kundennr, nachname, \"Straße\", ort, ntel2, App_Change) "
                   "VALUES ('1001', 'Huber', 'Alte Gasse 1', 'Speyer', '', '0')"});
    f.server.Put("KundenDIFFAPP.txt", TransferFile({"KUNDENNR", "Straße"}, {{"1001", "Neue Straße 2"}}));
    MainScreen& main = f.app.Build();
    QPointer<CustomerScreen> customers = qobject_cast<CustomerScreen*>(main.OpenTileScreen(TileId::Kunden));
    ASSERT_NE(customers, nullptr);
    customers->listTimer->Fire();
    customers->LoadCustomer(1);
    ASSERT_EQ(customers->streetLabel->text(), "Alte Gasse 1");
    customers->editCustomer();
    QPointer<CustomerEditScreen> edit = qobject_cast<CustomerEditScreen*>(f.app.screens->top());
    ASSERT_NE(edit, nullptr);
    edit->phone2Edit->setText("0621 55");

    main.syncTimer->Fire();

    ASSERT_NE(customers, nullptr);
    EXPECT_EQ(customers->streetLabel->text(), "Neue Straße 2");
    ASSERT_NE(edit, nullptr);
    edit->save();
    EXPECT_EQ(f.app.dialogs->text(), CustomerEditScreen::ChangedMeanwhileMessage);
    f.app.dialogs->Answer(true);
    EXPECT_EQ(edit->streetEdit->text(), "Neue Straße 2");
    EXPECT_EQ(edit->phone2Edit->text(), "0621 55");
    EXPECT_EQ(f.Rows("select \"Straße\" || '/' || ntel2 || '/' || App_Change from Kunden"),
              QStringList{"Neue Straße 2//0"});
    edit->save();
    EXPECT_FALSE(f.app.dialogs->pending());
    EXPECT_EQ(f.Rows("select \"Straße\" || '/' || ntel2 || '/' || App_Change from Kunden"),
              QStringList{"Neue Straße 2/0621 55/-1"});
}

// A difference file the pass could not delete (no right to delete) is merged once: the
// next pass only tries the delete again, so a device edit made in between survives.
TEST(DifferenceSync, AFileWhoseDeleteFailedIsNotMergedAgain)
{
    SyncFixture f(QStringLiteral("elrawfmMT")); // no "d"
    ASSERT_TRUE(f.started);
    f.server.Put("KundenDIFFAPP.txt", CustomerChanges);
    MainScreen& main = f.app.Build();
    main.syncTimer->Fire();
    ASSERT_EQ(f.Rows("select nachname from Kunden where kundennr='1001'"), QStringList{"Huber"});
    ASSERT_TRUE(f.server.Has("KundenDIFFAPP.txt"));

    SqlQuery(main.context.database)
        .ExecSQL("UPDATE Kunden SET nachname='Huber am Gerät', App_Change='-1' WHERE kundennr='1001'");
    main.syncTimer->Fire();
    EXPECT_EQ(f.Rows("select nachname || ' ' || App_Change from Kunden where kundennr='1001'"),
        QStringList{"Huber am Gerät -1"});
    EXPECT_TRUE(f.SyncLog().contains("KundenDIFFAPP.txt schon übernommen, wird nur vom Server gelöscht"));

    // Once the delete works the record goes, and the office may send the same bytes again.
    f.server.Stop();
    FtpServer::Options options;
    FtpServer withDelete(options);
    ASSERT_TRUE(withDelete.Start());
    withDelete.Put("KundenDIFFAPP.txt", CustomerChanges);
    f.app.WriteSetting("FTP", "host", withDelete.Host());
    main.syncTimer->Fire();
    EXPECT_FALSE(withDelete.Has("KundenDIFFAPP.txt"));
    EXPECT_EQ(f.Rows("select nachname from Kunden where kundennr='1001'"), QStringList{"Huber am Gerät"});
    withDelete.Put("KundenDIFFAPP.txt", CustomerChanges);
    main.syncTimer->Fire();
    EXPECT_EQ(f.Rows("select nachname || ' ' || App_Change from Kunden where kundennr='1001'"),
        QStringList{"Huber 0"});
}

// A returned appointment stays in the calendar over every replacement until the office's
// file holds it, is never sent again meanwhile, and then appears once. The office's row
// is found by t_id where both have one, else by start, end, subject and customer.
TEST(DifferenceSync, AReturnedAppointmentStaysUntilTheOfficeFileHoldsIt)
{
    struct Case {
        const char* name;
        QStringList header;
        QStringList officeRow; // the office's row for the device's appointment
    };
    const Case cases[] = {
        {"by t_id", {"t_id", "beginn", "ende", "betreff", "knr"},
            {"55", "20.03.2024 10:00:00", "20.03.2024 11:00:00", "Besuch beim Kunden", "1001"}},
        {"without t_id", {"beginn", "ende", "betreff", "knr"},
            {"20.03.2024 10:00:00", "20.03.2024 11:00:00", "Besuch", "1001"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        SyncFixture f;
        ASSERT_TRUE(f.started);
        const bool withId = c.header.first() == "t_id";
        f.app.ExecSql({"DROP TABLE termine",
            "CREATE TABLE termine (APPID_termine INTEGER PRIMARY KEY AUTOINCREMENT NOT NULL UNIQUE, "
            + QString(withId ? "\"t_id\" VARCHAR(255), " : "")
            + "\"beginn\" VARCHAR(255), \"ende\" VARCHAR(255), \"betreff\" VARCHAR(255), \"knr\" VARCHAR(255), "
              "App_Change VARCHAR(5))",
            "INSERT INTO termine (" + QString(withId ? "t_id, " : "")
                + "beginn, ende, betreff, knr, App_Change) VALUES (" + QString(withId ? "'55', " : "")
                + "'20.03.2024 10:00:00', '20.03.2024 11:00:00', 'Besuch', '1001', '-1')"});
        QStringList olderRow = c.officeRow;
        olderRow[withId ? 1 : 0] = "19.03.2024 08:00:00";
        olderRow[withId ? 0 : 2] = withId ? "54" : "Anderes";
        f.server.Put("TermineAPP.txt", TransferFile(c.header, {olderRow}));
        MainScreen& main = f.app.Build();
        main.syncTimer->Fire();
        ASSERT_TRUE(f.server.Has("termineAPPFROM.txt"));
        EXPECT_EQ(f.Rows("select betreff || ' ' || App_Change from termine order by beginn"),
            (QStringList{withId ? "Besuch beim Kunden 0" : "Anderes 0", "Besuch -2"}));

        // The office has not imported yet: its next file still lacks it; nothing goes again.
        QFile::remove(f.server.Path("termineAPPFROM.txt"));
        f.server.Put("TermineAPP.txt", TransferFile(c.header, {olderRow}));
        main.syncTimer->Fire();
        EXPECT_FALSE(f.server.Has("termineAPPFROM.txt"));
        EXPECT_EQ(f.Rows("select count(*) from termine where betreff='Besuch'"), QStringList{"1"});

        // Now the office's file holds it: its row wins, once.
        f.server.Put("TermineAPP.txt", TransferFile(c.header, {olderRow, c.officeRow}));
        main.syncTimer->Fire();
        EXPECT_EQ(f.Rows("select betreff || ' ' || App_Change from termine where beginn like '20.03.%'"),
            QStringList{c.officeRow[withId ? 3 : 2] + " 0"});
    }
}

// An office appointment the device changed (flagged) is kept with the device's values
// over the office's row, also without a t_id column: it appears once.
TEST(DifferenceSync, AChangedOfficeAppointmentWithoutTIdAppearsOnce)
{
    SyncFixture f;
    ASSERT_TRUE(f.started);
    f.app.ExecSql({"UPDATE termine SET App_Change='-1' WHERE betreff='alt'",
        "DELETE FROM termine WHERE betreff='am Gerät neu'"});
    f.server.Put("TermineAPP.txt", TransferFile({"beginn", "betreff"}, {{"13.03.2024 10:00:00", "alt"}}));
    // The office has not collected the last appointment file: the change cannot go and
    // is carried over the replacement.
    f.server.Put("termineAPPFROM.txt", "noch nicht abgeholt");
    MainScreen& main = f.app.Build();
    main.syncTimer->Fire();
    EXPECT_EQ(f.Rows("select betreff || ' ' || App_Change from termine"), QStringList{"alt -1"});
}

// The device's done mark is carried over a load only while the office's row is the one
// that was ticked; a follow-up the office rescheduled comes back as the office wrote it.
TEST(DifferenceSync, ADoneMarkIsCarriedOnlyWhileTheOfficeRowIsTheTickedOne)
{
    struct Case {
        const char* name;
        QStringList officeRow; // h_id, knr, noti, erl, yb, mb, db
        const char* expected;
    };
    const Case cases[] = {
        {"the same entry", {"7", "1001", "Rückruf", "0", "2024", "3", "14"}, "1 -1"},
        {"rescheduled to another day", {"7", "1001", "Rückruf", "0", "2024", "4", "2"}, "0 0"},
        {"with a new text", {"7", "1001", "Rückruf wegen Lieferung", "0", "2024", "3", "14"}, "0 0"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ExchangeFixture f;
        ASSERT_TRUE(f.started);
        f.PutTwelveFiles();
        f.server.Put("KHistAPP.txt", Scramble(TransferFile({"h_id", "knr", "noti", "erl", "yb", "mb", "db"},
                                                   {c.officeRow}),
                                         TestTransferKey));
        f.app.ExecSql({"CREATE TABLE KHist (APPID_KHist INTEGER PRIMARY KEY AUTOINCREMENT NOT NULL UNIQUE, \"h_id\" "
                       "VARCHAR(255), \"knr\" VARCHAR(255), \"noti\" VARCHAR(2055), \"erl\" VARCHAR(255), \"yb\" "
                       "VARCHAR(255), \"mb\" VARCHAR(255), \"db\" VARCHAR(255), App_Change VARCHAR(5))",
            "INSERT INTO KHist (h_id, knr, noti, erl, yb, mb, db, App_Change) VALUES ('7', '1001', 'Rückruf', '1', "
            "'2024', '3', '14', '-1')"});
        MainScreen& main = f.app.Build();
        NullReport status;
        ASSERT_TRUE(LoadAllTables(main.context, status, f.Account(false), main.context.ftp));
        EXPECT_EQ(f.Column("select erl || ' ' || App_Change from KHist"), QStringList{c.expected});
    }
}
