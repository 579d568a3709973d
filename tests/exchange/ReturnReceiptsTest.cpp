// The rep sees each return and whether TRAMINOR7 collected it: the office removes what it
// imported, so a return whose files are gone from the server has been collected.

#include "ExchangeFixture.h"

#include "exchange/DifferenceSync.h"
#include "exchange/FullLoad.h"
#include "exchange/ReturnFiles.h"
#include "exchange/ReturnReceipts.h"
#include "exchange/TransferScreen.h"
#include "platform/ReportSink.h"

#include <gtest/gtest.h>

namespace
{

void MakeChanges(TestApp& app)
{
    app.ExecSql({
        "CREATE TABLE Kunden (APPID_Kunden INTEGER PRIMARY KEY AUTOINCREMENT NOT NULL UNIQUE, \"kundennr\" "
        "VARCHAR(255), \"nachname\" VARCHAR(255), App_Change VARCHAR(5))",
        "INSERT INTO Kunden (kundennr, nachname, App_Change) VALUES ('-1', 'Gräf', '-1')",
        "INSERT INTO Kunden (kundennr, nachname, App_Change) VALUES ('-2', 'Seiler', '-1')",
        "CREATE TABLE Rechnungen (APPID_Rechnungen INTEGER PRIMARY KEY AUTOINCREMENT NOT NULL UNIQUE, "
        "\"Rechnungs_id\" VARCHAR(255), App_Change VARCHAR(5))",
        "INSERT INTO Rechnungen (Rechnungs_id, App_Change) VALUES ('-1', '-1')",
        "CREATE TABLE Rechnungendet (APPID_Rechnungendet INTEGER PRIMARY KEY AUTOINCREMENT NOT NULL UNIQUE, "
        "\"pos\" VARCHAR(255), App_Change VARCHAR(5))",
        "INSERT INTO Rechnungendet (pos, App_Change) VALUES ('1', '-1')",
        "INSERT INTO Rechnungendet (pos, App_Change) VALUES ('1', '-1')",
    });
}

// A device with changes whose return went at `at`; the closing message answered.
MainScreen& ReturnedAt(ExchangeFixture& f, const QDateTime& at)
{
    MakeChanges(f.app);
    f.app.clock->now = at;
    MainScreen& main = f.app.Build();
    main.transferScreen->returnData();
    EXPECT_EQ(f.app.dialogs->text(), ReturnDoneMessage);
    f.app.dialogs->Answer(true);
    return main;
}

void OfficeCollects(FtpServer& server)
{
    for (const QString& name : server.Files())
        QFile::remove(server.Path(name));
}

} // namespace

TEST(ReturnReceipts, AReturnWaitsUntilTheOfficeCollectedIt)
{
    for (const bool refusesListing : { false, true }) {
        SCOPED_TRACE(refusesListing ? "server without listing" : "server with listing");
        FtpServer::Options options;
        options.refusesListing = refusesListing;
        ExchangeFixture f(options);
        ASSERT_TRUE(f.started);
        MainScreen& main = ReturnedAt(f, QDateTime(QDate(2024, 3, 14), QTime(14, 2)));
        EXPECT_EQ(main.transferScreen->receiptList->lines(),
            QStringList { "Heute 14:02 · 2 Kunden, 1 Auftrag, 2 Auftragszeilen · wartet auf TRAMINOR seit 14:02" });
        EXPECT_EQ(OldestWaitingReturn(main.context), f.app.clock->now);

        // Not collected yet: the next return names since when the last one waits.
        f.app.clock->now = QDateTime(QDate(2024, 3, 14), QTime(15, 30));
        f.app.ExecSql({ "UPDATE Kunden SET nachname='Gräf-Weiß', App_Change='-1' WHERE kundennr='-1'" });
        main.transferScreen->returnData();
        EXPECT_TRUE(main.transferScreen->statusList->lines().contains(
            "Die Rückgabe von 14:02 wurde von TRAMINOR noch nicht abgeholt. Bitte in TRAMINOR7 die Rückgabe einlesen."))
            << main.transferScreen->statusList->text().toStdString();

        // A full load in between: the receipt describes the server, not the tables.
        f.PutTwelveFiles();
        NullReport none;
        ASSERT_TRUE(LoadAllTables(main.context, none, f.Account(false), main.context.ftp));
        OfficeCollects(f.server);

        // Collected: seen when the transfer screen comes to the front.
        f.app.clock->now = QDateTime(QDate(2024, 3, 14), QTime(16, 10));
        main.transferScreen->cameToFront();
        EXPECT_EQ(main.transferScreen->receiptList->lines(),
            QStringList { "Heute 14:02 · 2 Kunden, 1 Auftrag, 2 Auftragszeilen · von TRAMINOR abgeholt um 16:10" });
        EXPECT_FALSE(OldestWaitingReturn(main.context).isValid());
    }
}

// A file of the same name with other bytes is not this return's: it is never taken for
// collected, and the receipt says so.
TEST(ReturnReceipts, AForeignFileOfTheSameNameIsNotCollected)
{
    ExchangeFixture f;
    ASSERT_TRUE(f.started);
    MainScreen& main = ReturnedAt(f, QDateTime(QDate(2024, 3, 14), QTime(17, 30)));
    OfficeCollects(f.server);
    f.server.Put("rechnungenAPPFROM.txt", "eine andere Datei");
    f.app.clock->now = QDateTime(QDate(2024, 3, 15), QTime(8, 0));
    main.transferScreen->cameToFront();
    const QStringList lines = main.transferScreen->receiptList->lines();
    ASSERT_EQ(lines.size(), 1);
    EXPECT_EQ(lines.first(),
        "Gestern 17:30 · 2 Kunden, 1 Auftrag, 2 Auftragszeilen · auf dem Server liegt eine "
        "andere Datei rechnungenAPPFROM.txt – nicht die dieser Rückgabe");
    EXPECT_TRUE(OldestWaitingReturn(main.context).isValid());
}

// The transfer tile shows a second sign once a return has waited longer than the settings
// allow (24 hours unless set; 0 = never).
TEST(ReturnReceipts, TheTileSignsAReturnWaitingTooLong)
{
    ExchangeFixture f;
    ASSERT_TRUE(f.started);
    MainScreen& main = ReturnedAt(f, QDateTime(QDate(2024, 3, 14), QTime(14, 2)));
    EXPECT_EQ(main.returnWaiting(), "");

    f.app.clock->now = QDateTime(QDate(2024, 3, 15), QTime(14, 2));
    main.context.AnnounceDeviceChanges();
    EXPECT_EQ(main.returnWaiting(), "") << "not longer than 24 hours yet";
    f.app.clock->now = QDateTime(QDate(2024, 3, 15), QTime(14, 3));
    main.context.AnnounceDeviceChanges();
    EXPECT_EQ(main.returnWaiting(), "Rückgabe vom 14.03.2024 14:02 wartet auf TRAMINOR");

    f.app.WriteSetting("sync", "abholwarnung", "0");
    main.context.AnnounceDeviceChanges();
    EXPECT_EQ(main.returnWaiting(), "");
    f.app.WriteSetting("sync", "abholwarnung", "48");
    f.app.clock->now = QDateTime(QDate(2024, 3, 16), QTime(14, 3));
    main.context.AnnounceDeviceChanges();
    EXPECT_EQ(main.returnWaiting(), "Rückgabe vom 14.03.2024 14:02 wartet auf TRAMINOR");

    // Collected, as the next sync pass sees: the sign goes without anything else to do.
    OfficeCollects(f.server);
    NullReport none;
    main.context.syncAllowed = true;
    RunDifferenceSync(main.context, none, { nullptr, f.Account(false) });
    EXPECT_EQ(main.returnWaiting(), "");
}
