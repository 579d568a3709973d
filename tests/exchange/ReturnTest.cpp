#include "ExchangeFixture.h"

#include "exchange/TransferScreen.h"
#include "exchange/ReturnFiles.h"
#include "exchange/ReturnProtocol.h"
#include "platform/ReportSink.h"
#include "home/SettingsScreen.h"

#include <gtest/gtest.h>

namespace {

// Customers, orders and order lines with some rows flagged as changed on the device.
void MakeTables(TestApp& app)
{
    app.ExecSql({
        "CREATE TABLE Kunden (APPID_Kunden INTEGER PRIMARY KEY AUTOINCREMENT NOT NULL UNIQUE, \"kundennr\" VARCHAR(255), "
        "\"nachname\" VARCHAR(255), \"besonderh\" VARCHAR(255), App_Change VARCHAR(5))",
        "INSERT INTO Kunden (kundennr, nachname, besonderh, App_Change) VALUES ('1', 'Huber', '', '0')",
        "INSERT INTO Kunden (kundennr, nachname, besonderh, App_Change) VALUES ('-2', 'Gräf \"Weingut\"', "
        "'Zeile 1' || char(13) || char(10) || 'Zeile 2', '-1')",
        "CREATE TABLE Rechnungen (APPID_Rechnungen INTEGER PRIMARY KEY AUTOINCREMENT NOT NULL UNIQUE, "
        "\"Rechnungs_id\" VARCHAR(255), \"betrag\" VARCHAR(255), App_Change VARCHAR(5))",
        "INSERT INTO Rechnungen (Rechnungs_id, betrag, App_Change) VALUES ('-1', '12.50', '-1')",
        "CREATE TABLE Rechnungendet (APPID_Rechnungendet INTEGER PRIMARY KEY AUTOINCREMENT NOT NULL UNIQUE, "
        "\"pos\" VARCHAR(255), \"Anzahl\" VARCHAR(255), App_Change VARCHAR(5))",
        "INSERT INTO Rechnungendet (pos, Anzahl, App_Change) VALUES ('1', '6', '-1')",
    });
}

} // namespace

TEST(Return, WritesAndUploadsTheFlaggedRowsThenMarksExactlyThoseReturned)
{
    ExchangeFixture f;
    ASSERT_TRUE(f.started);
    MakeTables(f.app);
    MainScreen& main = f.app.Build();
    TransferScreen& screen = *main.transferScreen;
    // A customer changed while the return is under way must stay flagged.
    bool changedMeanwhile = false;
    QObject::connect(&screen.ftp, &FtpClient::Status, [&](const QString& text) {
        if (!changedMeanwhile && text.startsWith("Schreibe rechnungenAPPFROM")) {
            changedMeanwhile = true;
            SqlQuery(main.context.database)
                .ExecSQL("INSERT INTO Kunden (kundennr, nachname, App_Change) VALUES ('-3', 'Neu', '-1')");
        }
    });
    screen.returnData();

    EXPECT_EQ(f.server.Read("DeziziVIDFROM.txt"),
              QByteArray("\xEF\xBB\xBF\"APPID_Kunden\",\"kundennr\",\"nachname\",\"besonderh\",\"App_Change\"\r\n"
                         "\"2\",\"-2\",\"Gr\xC3\xA4" "f \"Weingut\"\",\"Zeile 1|Zeile 2\",\"-1\"\r\n"));
    EXPECT_EQ(f.server.Read("rechnungenAPPFROM.txt"),
              QByteArray("\xEF\xBB\xBF\"APPID_Rechnungen\",\"Rechnungs_id\",\"betrag\",\"App_Change\"\r\n"
                         "\"1\",\"-1\",\"12.50\",\"-1\"\r\n"));
    EXPECT_TRUE(f.server.Has("rechnungendetAPPFROM.txt"));
    EXPECT_EQ(f.app.dialogs->text(), ReturnDoneMessage);
    // Newest first, as a load shows its lines.
    EXPECT_EQ(screen.statusList->lines(),
        QStringList({ "Fertig", "Rechnungsdetails übertragen", "Rechnungen übertragen", "Kunden übertragen",
            "Verbunden", "Verbindung unverschlüsselt", "Verbinden" }));
    EXPECT_EQ(screen.progressBar->value(), 100);
    EXPECT_TRUE(main.context.syncAllowed);
    ASSERT_TRUE(changedMeanwhile);
    EXPECT_EQ(f.Column("select kundennr from Kunden where App_Change='-1'"), QStringList{"-3"});
    EXPECT_EQ(f.Column("select count(*) from Rechnungen where App_Change='-1'"), QStringList{"0"});
    EXPECT_EQ(f.Column("select count(*) from Rechnungendet where App_Change='-1'"), QStringList{"0"});
}

TEST(Return, TillNamesOnlyFromTheTransferScreen)
{
    ExchangeFixture f;
    ASSERT_TRUE(f.started);
    MakeTables(f.app);
    f.app.WriteSetting("Art", "IstKassierhilfe", "1");
    MainScreen& main = f.app.Build();
    main.openTransfer();
    EXPECT_EQ(main.transferScreen->caption(), QStringLiteral("Daten zurück an Kasse"));
    EXPECT_EQ(main.transferScreen->returnCaption->text(), QStringLiteral("Daten zurück an Kasse"));
    EXPECT_EQ(main.transferTileCaption->text(), QStringLiteral("Daten übertragen"));
    main.transferScreen->returnData();
    for (const char* name : {"DeziziVIDFROMANKASSE.txt", "rechnungenAPPFROMANKASSE.txt", "rechnungendetAPPFROMANKASSE.txt"})
        EXPECT_TRUE(f.server.Has(name)) << name;
    EXPECT_FALSE(f.server.Has("DeziziVIDFROM.txt"));
    f.app.dialogs->Answer(true);

    main.transferScreen->closeScreen();
    EXPECT_TRUE(main.transferScreen->statusList->lines().isEmpty());
    EXPECT_EQ(main.transferScreen->progressBar->value(), 0);
    main.openSettings();
    auto* settings = qobject_cast<SettingsScreen*>(f.app.screens->top());
    ASSERT_NE(settings, nullptr);
    settings->returnData();
    for (const char* name : {"DeziziVIDFROM.txt", "rechnungenAPPFROM.txt", "rechnungendetAPPFROM.txt"})
        EXPECT_TRUE(f.server.Has(name)) << name;
    // Each upload's bytes are counted in a line of their own, below the line that
    // reports the file sent.
    const QStringList& lines = settings->statusList->lines();
    EXPECT_EQ(lines.first(), "Fertig");
    const qsizetype customersSent = lines.indexOf("Kunden übertragen");
    ASSERT_GE(customersSent, 0) << lines.join(" / ").toStdString();
    EXPECT_TRUE(lines.value(customersSent + 1).startsWith("Von FTP gelesen: ")) << lines.join(" / ").toStdString();
    EXPECT_EQ(lines.filter("Von FTP gelesen: ").size(), 3);
}

// A failed return is never reported as success, resets no flag and leaves the real
// names on the server as they were; a table whose flagged rows cannot be read never
// sends an older file of its own.
TEST(Return, FailuresAreReportedAndKeepTheFlags)
{
    struct Case {
        const char* name;
        const char* blockedName; // a folder of that name (as a temporary name) makes its upload fail
        const char* dropTable;   // a table that cannot be read
        QString failureLine;
        bool serverLosesTail = false;
    };
    const Case cases[] = {
        {"orders upload fails", "rechnungenAPPFROM.txt", nullptr, "Rechnungen nicht übertragen."},
        {"order lines upload fails", "rechnungendetAPPFROM.txt", nullptr, "Rechnungsdetails nicht übertragen."},
        {"a return file the office has not collected", "rechnungendetAPPFROM.txt", nullptr, UncollectedReturnLine},
        {"order lines unreadable", nullptr, "Rechnungendet", "Rechnungsdetails nicht übertragen: Daten nicht lesbar."},
        {"the server loses the end of a file", nullptr, nullptr,
         "Fehler bei schreiben auf FTP: Datei unvollständig auf dem Server: DeziziVIDFROM.txt.", true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        FtpServer::Options options;
        options.losesUploadTail = c.serverLosesTail;
        ExchangeFixture f(options);
        ASSERT_TRUE(f.started);
        MakeTables(f.app);
        // The temporary names carry the time the return was noted.
        const QString blocked = !c.blockedName  ? QString()
            : c.failureLine == UncollectedReturnLine ? QString::fromLatin1(c.blockedName)
                                                     : QStringLiteral("%1.%2.tmp")
                                                           .arg(QString::fromLatin1(c.blockedName))
                                                           .arg(f.app.clock->now.toMSecsSinceEpoch());
        if (!blocked.isEmpty())
            QDir().mkpath(f.server.Path(blocked));
        if (c.dropTable) {
            f.app.ExecSql({QStringLiteral("DROP TABLE %1").arg(c.dropTable)});
            QFile old(f.app.SharedPath("rechnungendetAPPFROM.txt"));
            old.open(QIODevice::WriteOnly);
            old.write("alte Datei");
        }
        MainScreen& main = f.app.Build();
        main.transferScreen->returnData();
        EXPECT_FALSE(f.app.dialogs->pending());
        const QStringList& status = main.transferScreen->statusList->lines();
        EXPECT_EQ(status.first(), ReturnIncompleteLine);
        EXPECT_EQ(status.filter(c.failureLine).size(), 1) << status.join(" / ").toStdString();
        EXPECT_EQ(main.transferScreen->progressBar->value(), 0); // refused: nothing half done
        EXPECT_FALSE(status.contains("Fertig"));
        // Neither a real name nor a temporary file is left behind.
        for (const QString& name : f.server.Files()) {
            if (name != blocked)
                ADD_FAILURE() << name.toStdString();
        }
        EXPECT_EQ(f.Column("select count(*) from Kunden where App_Change='-1'"), QStringList{"1"});
        EXPECT_EQ(f.Column("select count(*) from Rechnungen where App_Change='-1'"), QStringList{"1"});
    }
}

// An office server that keeps no renames still gets its files, straight under their
// names as before, and says so once.
TEST(Return, AServerWithoutRenamesGetsTheFilesDirectly)
{
    FtpServer::Options options;
    options.permissions = QStringLiteral("elradmwMT"); // no "f": RNFR/RNTO refused
    ExchangeFixture f(options);
    ASSERT_TRUE(f.started);
    MakeTables(f.app);
    MainScreen& main = f.app.Build();
    main.transferScreen->returnData();
    const QStringList& status = main.transferScreen->statusList->lines();
    EXPECT_EQ(status.filter("Der Server erlaubt kein Umbenennen").size(), 1);
    EXPECT_EQ(status.first(), "Fertig");
    for (const char* name : {"DeziziVIDFROM.txt", "rechnungenAPPFROM.txt", "rechnungendetAPPFROM.txt"})
        EXPECT_TRUE(f.server.Has(name)) << name;
    EXPECT_EQ(f.server.Files().filter(".tmp"), QStringList());
    EXPECT_EQ(f.app.dialogs->text(), ReturnDoneMessage);
    EXPECT_EQ(f.Column("select count(*) from Kunden where App_Change='-1'"), QStringList{"0"});
}

// A return file still on the server is one the office program has not collected yet
// (it deletes what it imported). A second return must not replace it, whatever the
// server does with a rename onto an existing name: it waits, with every flag kept,
// and goes once the office took the first.
TEST(Return, ASecondReturnWaitsUntilTheOfficeCollectedTheFirst)
{
    FtpServer::Options replacesOnRename; // pyftpdlib, as vsftpd and most Unix servers
    FtpServer::Options renamesOntoFreeNamesOnly;
    renamesOntoFreeNamesOnly.renamesOntoFreeNamesOnly = true;
    FtpServer::Options keepsNoRenames;
    keepsNoRenames.permissions = QStringLiteral("elradmwMT");
    const std::pair<const char*, FtpServer::Options> servers[] = {{"replaces on rename", replacesOnRename},
                                                                   {"renames onto free names only", renamesOntoFreeNamesOnly},
                                                                   {"keeps no renames", keepsNoRenames}};
    const QStringList names{"DeziziVIDFROM.txt", "rechnungenAPPFROM.txt", "rechnungendetAPPFROM.txt"};
    for (const auto& [kind, options] : servers) {
        SCOPED_TRACE(kind);
        ExchangeFixture f(options);
        ASSERT_TRUE(f.started);
        MakeTables(f.app);
        MainScreen& main = f.app.Build();
        main.transferScreen->returnData();
        ASSERT_EQ(f.app.dialogs->text(), ReturnDoneMessage);
        f.app.dialogs->Answer(true);
        QList<QByteArray> first;
        for (const QString& name : names)
            first.append(f.server.Read(name));
        ASSERT_TRUE(first[0].contains("Weingut"));

        // Before the office program fetched the files, the rep changes a customer.
        f.app.ExecSql({"UPDATE Kunden SET nachname='Huber neu', App_Change='-1' WHERE kundennr='1'"});
        main.transferScreen->returnData();
        const QStringList& status = main.transferScreen->statusList->lines();
        // Names since when the last return waits, and what helps.
        EXPECT_TRUE(status.contains("Die Rückgabe von 09:05 wurde von TRAMINOR noch nicht abgeholt. Bitte in "
                                    "TRAMINOR7 die Rückgabe einlesen."))
            << status.join(" / ").toStdString();
        EXPECT_EQ(status.first(), ReturnIncompleteLine);
        EXPECT_EQ(main.transferScreen->progressBar->value(), 0);
        EXPECT_FALSE(f.app.dialogs->pending());
        for (int i = 0; i < names.size(); ++i)
            EXPECT_EQ(f.server.Read(names[i]), first[i]) << names[i].toStdString();
        EXPECT_EQ(f.server.Files().filter(".tmp"), QStringList());
        EXPECT_EQ(f.Column("select nachname from Kunden where App_Change='-1'"), QStringList{"Huber neu"});

        // The office program collected the first return: the second goes.
        for (const QString& name : names)
            QFile::remove(f.server.Path(name));
        main.transferScreen->returnData();
        EXPECT_EQ(f.app.dialogs->text(), ReturnDoneMessage);
        EXPECT_TRUE(f.server.Read("DeziziVIDFROM.txt").contains("\"Huber neu\""));
        EXPECT_FALSE(f.server.Read("DeziziVIDFROM.txt").contains("Weingut"));
        EXPECT_EQ(f.Column("select count(*) from Kunden where App_Change='-1'"), QStringList{"0"});
    }
}

// Appointments whose own return failed travel with the manual return, under their own
// file name also on the till, and are marked returned with the rest.
TEST(Return, FlaggedAppointmentsGoWithTheManualReturn)
{
    ExchangeFixture f;
    ASSERT_TRUE(f.started);
    MakeTables(f.app);
    f.app.WriteSetting("Art", "IstKassierhilfe", "1");
    f.app.ExecSql({"CREATE TABLE termine (APPID_termine INTEGER PRIMARY KEY AUTOINCREMENT, \"betreff\" VARCHAR(255), "
                   "App_Change VARCHAR(5))",
                   "INSERT INTO termine (betreff, App_Change) VALUES ('Besuch', '-1')",
                   "INSERT INTO termine (betreff, App_Change) VALUES ('vom Büro', '0')"});
    MainScreen& main = f.app.Build();
    EXPECT_EQ(main.transferScreen->pendingLabel->text(),
        "Noch nicht zurückgegeben: 1 Kunde, 1 Auftrag, 1 Auftragszeile, 1 Termin");
    main.transferScreen->returnData();
    EXPECT_EQ(f.app.dialogs->text(), ReturnDoneMessage);
    EXPECT_TRUE(main.transferScreen->statusList->lines().contains("Termine übertragen"));
    EXPECT_EQ(f.server.Read("termineAPPFROM.txt"),
              QByteArray("\xEF\xBB\xBF\"APPID_termine\",\"betreff\",\"App_Change\"\r\n\"1\",\"Besuch\",\"-1\"\r\n"));
    EXPECT_TRUE(f.server.Has("DeziziVIDFROMANKASSE.txt"));
    EXPECT_EQ(f.Column("select count(*) from termine where App_Change='-1'"), QStringList{"0"});
    EXPECT_EQ(main.transferScreen->pendingLabel->text(), "Alles zurückgegeben.");
}

// The appointment return of the calendar and the reminder: with the saved access, and
// the rows that went out marked returned, so they do not travel again with every later
// one; an uncollected earlier file is never replaced.
TEST(Return, SingleTableReturnWaitsForTheOfficeAndMarksWhatWentOut)
{
    ExchangeFixture f;
    ASSERT_TRUE(f.started);
    f.app.ExecSql({"CREATE TABLE termine (APPID_termine INTEGER PRIMARY KEY AUTOINCREMENT, \"betreff\" VARCHAR(255), "
                   "App_Change VARCHAR(5))",
                   "INSERT INTO termine (betreff, App_Change) VALUES ('Besuch', '-1')"});
    f.server.Put("termineAPPFROM.txt", "noch nicht abgeholt");
    MainScreen& main = f.app.Build();
    MemoReport scratch(*main.syncLog, nullptr);
    EXPECT_FALSE(ReturnTableChanges(main.context, "termine", main.context.ftp, scratch));
    EXPECT_EQ(f.server.Read("termineAPPFROM.txt"), QByteArray("noch nicht abgeholt"));
    EXPECT_EQ(f.Column("select App_Change from termine"), QStringList{"-1"});

    QFile::remove(f.server.Path("termineAPPFROM.txt"));
    EXPECT_TRUE(ReturnTableChanges(main.context, "termine", main.context.ftp, scratch));
    EXPECT_TRUE(f.server.Read("termineAPPFROM.txt").contains("\"Besuch\",\"-1\"\r\n"));
    // Returned, and kept in the calendar until the office's own file holds it.
    EXPECT_EQ(f.Column("select App_Change from termine"), QStringList{"-2"});
}

// Only a clean listing says "not there". A server that refuses listings (vsftpd without
// dirlist_enable) is asked by SIZE; one that also answers SIZE with nothing usable
// cannot tell, and the return is refused with every flag kept.
TEST(Return, ARefusedListingIsNeverReadAsAnEmptyFolder)
{
    FtpServer::Options options;
    options.refusesListing = true;
    ExchangeFixture f(options);
    ASSERT_TRUE(f.started);
    MakeTables(f.app);
    f.server.Put("rechnungenAPPFROM.txt", "erste Rückgabe, noch nicht abgeholt");
    MainScreen& main = f.app.Build();
    main.transferScreen->returnData();
    QStringList status = main.transferScreen->statusList->lines();
    EXPECT_TRUE(status.contains(UncollectedReturnLine)) << status.join(" / ").toStdString();
    EXPECT_EQ(f.server.Read("rechnungenAPPFROM.txt"), QByteArray("erste Rückgabe, noch nicht abgeholt"));
    EXPECT_EQ(f.Column("select count(*) from Rechnungen where App_Change='-1'"), QStringList{"1"});

}

TEST(Return, AServerWithoutListingOrSizeCannotTellAndTheReturnWaits)
{
    FtpServer::Options options;
    options.refusesListing = true;
    options.refusesSize = true;
    ExchangeFixture f(options);
    ASSERT_TRUE(f.started);
    MakeTables(f.app);
    MainScreen& main = f.app.Build();
    main.transferScreen->returnData();
    const QStringList& status = main.transferScreen->statusList->lines();
    EXPECT_EQ(status.filter(ServerCannotTellLine).size(), 1) << status.join(" / ").toStdString();
    EXPECT_EQ(status.first(), ReturnIncompleteLine); // newest first
    EXPECT_EQ(f.server.Files(), QStringList());
    EXPECT_EQ(f.Column("select count(*) from Kunden where App_Change='-1'"), QStringList{"1"});
}

// An appointment file the office has not collected holds back the appointments alone:
// customers and orders go, and one line says why the appointments wait.
TEST(Return, AnUncollectedAppointmentFileHoldsBackOnlyTheAppointments)
{
    ExchangeFixture f;
    ASSERT_TRUE(f.started);
    MakeTables(f.app);
    f.app.ExecSql({"CREATE TABLE termine (APPID_termine INTEGER PRIMARY KEY AUTOINCREMENT, \"betreff\" VARCHAR(255), "
                   "App_Change VARCHAR(5))",
        "INSERT INTO termine (betreff, App_Change) VALUES ('Besuch', '-1')"});
    f.server.Put("termineAPPFROM.txt", "noch nicht abgeholt");
    MainScreen& main = f.app.Build();
    main.transferScreen->returnData();
    const QStringList& status = main.transferScreen->statusList->lines();
    EXPECT_EQ(status.filter(AppointmentsWaitLine).size(), 1) << status.join(" / ").toStdString();
    EXPECT_TRUE(f.server.Read("DeziziVIDFROM.txt").contains("Weingut"));
    EXPECT_TRUE(f.server.Has("rechnungenAPPFROM.txt"));
    EXPECT_EQ(f.server.Read("termineAPPFROM.txt"), QByteArray("noch nicht abgeholt"));
    EXPECT_EQ(f.Column("select count(*) from Kunden where App_Change='-1'"), QStringList{"0"});
    EXPECT_EQ(f.Column("select App_Change from termine"), QStringList{"-1"});
}

// The transfer screen and the transfer tile show what the device still holds for the
// office program before any button is pressed, and follow each return.
TEST(Return, PendingChangesAreInSightAndFollowTheReturn)
{
    ExchangeFixture f;
    ASSERT_TRUE(f.started);
    MakeTables(f.app);
    f.app.ExecSql({"INSERT INTO Rechnungendet (pos, Anzahl, App_Change) VALUES ('1', '12', '-1')"});
    MainScreen& main = f.app.Build();
    EXPECT_EQ(
        main.transferScreen->pendingLabel->text(), "Noch nicht zurückgegeben: 1 Kunde, 1 Auftrag, 2 Auftragszeilen");
    EXPECT_EQ(main.pendingChanges(), 4);
    main.transferScreen->returnData();
    EXPECT_EQ(main.transferScreen->pendingLabel->text(), "Alles zurückgegeben.");
    EXPECT_EQ(main.pendingChanges(), 0);
}
