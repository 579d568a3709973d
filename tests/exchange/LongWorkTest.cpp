#include "ExchangeFixture.h"

#include "customers/IncomingCallScreen.h"
#include "exchange/TransferScreen.h"
#include "home/SettingsScreen.h"

#include <QCoreApplication>
#include <gtest/gtest.h>

// While a load or a return runs, events still arrive through the event pump. These
// tests deliver them from inside the pump, as the running app would.

namespace {

int LinesStartingWith(const QStringList& lines, const QString& start)
{
    return int(std::count_if(lines.begin(), lines.end(), [&](const QString& line) { return line.startsWith(start); }));
}

} // namespace

TEST(LongWork, TimerTicksDuringAFullLoadDoNothingAndKeepTheirTimers)
{
    ExchangeFixture f;
    ASSERT_TRUE(f.started);
    f.app.WriteSetting("sync", "iv", "5");
    f.PutTwelveFiles();
    MainScreen& main = f.app.Build();
    ASSERT_TRUE(main.syncTimer->enabled());
    bool ticked = false;
    bool couldSync = true;
    f.app.InjectIntoPump([&] {
        ticked = true;
        couldSync = main.context.CanSync();
        main.syncTimer->Fire();
        main.reminderTimer->Fire();
    });
    main.transferScreen->loadData();
    ASSERT_TRUE(ticked);
    EXPECT_FALSE(couldSync);
    EXPECT_EQ(f.app.dialogs->text(), "Daten geladen.");
    EXPECT_TRUE(main.syncTimer->enabled());
    EXPECT_TRUE(main.reminderTimer->enabled());
    EXPECT_TRUE(main.context.CanSync()); // the guard is back once the load ended
    EXPECT_FALSE(main.context.busy());
}

TEST(LongWork, ASecondLoadOrReturnDuringATransferStartsNothing)
{
    ExchangeFixture f;
    ASSERT_TRUE(f.started);
    f.PutTwelveFiles();
    MainScreen& main = f.app.Build();
    main.openSettings();
    auto* settings = qobject_cast<SettingsScreen*>(f.app.screens->top());
    ASSERT_NE(settings, nullptr);
    settings->Close();
    main.openSettings();
    settings = qobject_cast<SettingsScreen*>(f.app.screens->top());
    ASSERT_NE(settings, nullptr);
    f.app.InjectIntoPump([&] {
        main.transferScreen->loadData(); // load
        main.transferScreen->returnData(); // return
        settings->loadData();
        settings->returnData();
    });
    main.transferScreen->loadData();
    EXPECT_EQ(f.app.dialogs->text(), "Daten geladen.");
    EXPECT_EQ(LinesStartingWith(main.transferScreen->statusList->lines(), "Lese: Kunden"), 1);
    EXPECT_TRUE(settings->statusList->lines().isEmpty());
    EXPECT_FALSE(f.server.Has("DeziziVIDFROM.txt"));
    EXPECT_FALSE(main.context.busy());
}

TEST(LongWork, AnIncomingCallDuringALoadIsLookedUpOnceTheLoadEnded)
{
    ExchangeFixture f{};
    ASSERT_TRUE(f.started);
    f.PutTwelveFiles(); // customers 1001..1003 named "Müller neu", no numbers
    TestApp& app = f.app;
    MainScreen& main = [&]() -> MainScreen& {
        app.platform.phoneDialer = std::make_unique<PhoneDialer>();
        app.dialer = app.platform.phoneDialer.get();
        return app.Build();
    }();
    bool shownDuringLoad = true;
    app.InjectIntoPump([&] {
        emit app.dialer->CallStateChanged("+49621123", CallState::Incoming);
        shownDuringLoad = !main.statusLabel->text().isEmpty() && main.statusLabel->text().startsWith("Incoming call");
    });
    main.transferScreen->loadData();
    EXPECT_FALSE(shownDuringLoad);
    EXPECT_FALSE(main.statusLabel->text().startsWith("Incoming call"));
    QCoreApplication::processEvents();
    // Looked up now, on the loaded table, which has no phone columns.
    EXPECT_EQ(main.statusLabel->text(), "2 no such column: ntel");
}

TEST(LongWork, ACustomerEditedWhileTheReturnIsUnderWayStaysFlagged)
{
    ExchangeFixture f;
    ASSERT_TRUE(f.started);
    f.app.ExecSql({
        "CREATE TABLE Kunden (APPID_Kunden INTEGER PRIMARY KEY AUTOINCREMENT NOT NULL UNIQUE, \"kundennr\" VARCHAR(255), "
        "\"nachname\" VARCHAR(255), \"ntel\" VARCHAR(255), App_Change VARCHAR(5))",
        "INSERT INTO Kunden (kundennr, nachname, ntel, App_Change) VALUES ('7', 'Huber', NULL, '-1')",
        "INSERT INTO Kunden (kundennr, nachname, ntel, App_Change) VALUES ('8', 'Bauer', NULL, '-1')",
        "CREATE TABLE Rechnungen (APPID_Rechnungen INTEGER PRIMARY KEY AUTOINCREMENT NOT NULL UNIQUE, "
        "\"Rechnungs_id\" VARCHAR(255), App_Change VARCHAR(5))",
        "CREATE TABLE Rechnungendet (APPID_Rechnungendet INTEGER PRIMARY KEY AUTOINCREMENT NOT NULL UNIQUE, "
        "\"pos\" VARCHAR(255), App_Change VARCHAR(5))",
    });
    MainScreen& main = f.app.Build();
    // Huber's new number is typed in after his row went into the file: while the file
    // goes up, the pump lets the edit run. The server takes its time with the upload,
    // so the pump surely runs while it waits, however fast the machine.
    bool injected = false;
    QObject::connect(&main.transferScreen->ftp, &FtpClient::Status, [&](const QString& text) {
        if (injected || !text.startsWith("Schreibe DeziziVIDFROM"))
            return;
        injected = true;
        f.server.PlanFault(f.server.CommandCount() + 1, "pause");
        f.app.InjectIntoPump([&] {
            SqlQuery(main.context.database)
                .ExecSQL("UPDATE Kunden SET ntel=?, App_Change=-1 WHERE kundennr=?", {"0621 1", "7"});
        });
    });
    main.transferScreen->returnData();
    ASSERT_TRUE(injected);
    ASSERT_TRUE(f.server.Read("DeziziVIDFROM.txt").contains("\"Huber\",\"\",\"-1\""));
    EXPECT_EQ(f.Column("select kundennr from Kunden where App_Change='-1'"), QStringList{"7"});
    EXPECT_EQ(f.Column("select ntel from Kunden where kundennr='7'"), QStringList{"0621 1"});
}
