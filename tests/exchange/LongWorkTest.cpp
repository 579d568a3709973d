#include "ExchangeFixture.h"

#include "customers/AnkommenderRufU.h"
#include "exchange/DatenUetraU.h"
#include "shell/StammdatenU.h"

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
    TTRAPPMain& main = f.app.Build();
    ASSERT_TRUE(main.Timer2->enabled());
    bool ticked = false;
    bool couldSync = true;
    f.app.InjectIntoPump([&] {
        ticked = true;
        couldSync = main.context.CanSync();
        main.Timer2->Fire();
        main.Timer3->Fire();
    });
    main.Uetra->Button2Click();
    ASSERT_TRUE(ticked);
    EXPECT_FALSE(couldSync);
    EXPECT_EQ(f.app.dialogs->text(), "Daten geladen.");
    EXPECT_TRUE(main.Timer2->enabled());
    EXPECT_TRUE(main.Timer3->enabled());
    EXPECT_TRUE(main.context.CanSync()); // the guard is back once the load ended
    EXPECT_FALSE(main.context.busy());
}

TEST(LongWork, ASecondLoadOrReturnDuringATransferStartsNothing)
{
    ExchangeFixture f;
    ASSERT_TRUE(f.started);
    f.PutTwelveFiles();
    TTRAPPMain& main = f.app.Build();
    main.Button14Click();
    auto* settings = qobject_cast<TStammdatenF*>(f.app.screens->top());
    ASSERT_NE(settings, nullptr);
    settings->Close();
    main.Button14Click();
    settings = qobject_cast<TStammdatenF*>(f.app.screens->top());
    ASSERT_NE(settings, nullptr);
    f.app.InjectIntoPump([&] {
        main.Uetra->Button2Click(); // load
        main.Uetra->Button1Click(); // return
        settings->Button2Click();
        settings->Button1Click();
    });
    main.Uetra->Button2Click();
    EXPECT_EQ(f.app.dialogs->text(), "Daten geladen.");
    EXPECT_EQ(LinesStartingWith(main.Uetra->Mstatus->lines(), "Lese: Kunden"), 1);
    EXPECT_TRUE(settings->Mstatus->lines().isEmpty());
    EXPECT_FALSE(f.server.Has("DeziziVIDFROM.txt"));
    EXPECT_FALSE(main.context.busy());
}

TEST(LongWork, AnIncomingCallDuringALoadIsLookedUpOnceTheLoadEnded)
{
    ExchangeFixture f{};
    ASSERT_TRUE(f.started);
    f.PutTwelveFiles(); // customers 1001..1003 named "Müller neu", no numbers
    TestApp& app = f.app;
    TTRAPPMain& main = [&]() -> TTRAPPMain& {
        app.platform.phoneDialer = std::make_unique<PhoneDialer>();
        app.dialer = app.platform.phoneDialer.get();
        return app.Build();
    }();
    bool shownDuringLoad = true;
    app.InjectIntoPump([&] {
        emit app.dialer->CallStateChanged("+49621123", CallState::Incoming);
        shownDuringLoad = !main.Label1->text().isEmpty() && main.Label1->text().startsWith("Incoming call");
    });
    main.Uetra->Button2Click();
    EXPECT_FALSE(shownDuringLoad);
    EXPECT_FALSE(main.Label1->text().startsWith("Incoming call"));
    QCoreApplication::processEvents();
    // Looked up now, on the loaded table, which has no phone columns.
    EXPECT_EQ(main.Label1->text(), "2 no such column: ntel");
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
    TTRAPPMain& main = f.app.Build();
    // Huber's new number is typed in after his row went into the file.
    f.app.InjectIntoPump([&] {
        SqlQuery(main.context.SQLConnection1)
            .ExecSQL("UPDATE Kunden SET ntel=?, App_Change=-1 WHERE kundennr=?", {"0621 1", "7"});
    });
    main.Uetra->Button1Click();
    ASSERT_TRUE(f.server.Read("DeziziVIDFROM.txt").contains("\"Huber\",\"\",\"-1\""));
    EXPECT_EQ(f.Column("select kundennr from Kunden where App_Change='-1'"), QStringList{"7"});
    EXPECT_EQ(f.Column("select ntel from Kunden where kundennr='7'"), QStringList{"0621 1"});
}
