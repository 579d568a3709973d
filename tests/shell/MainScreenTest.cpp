/*
 * Checks the main screen's logic without a window: tile sizes, first start, settings read at
 * start, back key, lifecycle events and the cache of tile screens. TestApp supplies dialogs,
 * navigation and folders, and Build creates the main screen on them, so settings and database
 * files are put in place before Build. Timers are fired and handlers called by hand, and a message
 * or question stays pending until the test answers it.
 */
#include "../exchange/ExchangeFixture.h"
#include "TestApp.h"

#include "shell/ActivityLog.h"

#include <QFile>
#include <gtest/gtest.h>

TEST(MainScreen, TileSizesRoundHalvesToEven)
{
    TestApp app;
    TTRAPPMain& main = app.Build();
    struct Case { double w, h, tileW, tileH; };
    // The width is halved and rounded before 3 is taken off: 401 / 2 = 200.5 goes to the even 200,
    // which leaves 197, while 403 / 2 = 201.5 goes to 202, which leaves 199. The heights fit a
    // fifth less 10: 737.5 / 5 = 147.5 goes to 148, which leaves 138.
    for (const Case& c : {Case{400, 752, 197, 140}, Case{401, 752, 197, 140}, Case{403, 737.5, 199, 138},
                          Case{1024, 520, 509, 94}}) {
        main.FormActivate(c.w, c.h);
        EXPECT_EQ(main.tileWidth(), c.tileW) << c.w;
        EXPECT_EQ(main.tileHeight(), c.tileH) << c.h;
    }
    main.FormResize(800, 400);
    EXPECT_TRUE(main.Quer);
    main.FormResize(400, 800);
    EXPECT_FALSE(main.Quer);
}

TEST(MainScreen, FirstStartWithoutDatabaseHidesTilesOnce)
{
    TestApp app;
    TTRAPPMain& main = app.Build();
    // This timer runs the start check for the database and then switches itself off, so the
    // message comes once. The two buttons that stay visible are not among the tiles.
    main.Timer1->Fire();
    for (Label* tile : main.tiles())
        EXPECT_FALSE(tile->visible()) << tile->text().toStdString();
    EXPECT_TRUE(main.Button14->visible());
    EXPECT_TRUE(main.Button13->visible());
    EXPECT_FALSE(main.Timer1->enabled());
    ASSERT_TRUE(app.dialogs->pending());
    EXPECT_EQ(app.dialogs->text(), QStringLiteral("Diese APP macht nur Sinn für Anwender der TRAMINOR7 Software. "
                                                  "Bitte laden Sie zuerst die Daten von TRAMINOR7!"));
}

// A new user loads the data from the settings screen: the tiles come back once the
// load brought the customers, without a restart; a load that fails leaves them away.
TEST(MainScreen, TheTilesComeBackAfterTheFirstFullLoad)
{
    ExchangeFixture f;
    ASSERT_TRUE(f.started);
    TTRAPPMain& main = f.app.Build();
    main.Timer1->Fire();
    ASSERT_FALSE(main.Button3->visible());
    // Answers the message of the first start, so that the next Answer belongs to the failed load.
    f.app.dialogs->Answer(true);

    // The helper returns the error text of the load, empty when it succeeded.
    EXPECT_NE(f.LoadOnTransferScreen(main), ""); // nothing on the server yet
    f.app.dialogs->Answer(true);
    for (Label* tile : main.tiles())
        EXPECT_FALSE(tile->visible()) << tile->text().toStdString();

    f.PutTwelveFiles();
    EXPECT_EQ(f.LoadOnTransferScreen(main), "");
    for (Label* tile : main.tiles())
        EXPECT_TRUE(tile->visible()) << tile->text().toStdString();
}

TEST(MainScreen, AnEmptyDatabaseFileCountsAsPresent)
{
    TestApp app;
    QFile(app.SharedPath("DeziziVID.db")).open(QIODevice::WriteOnly);
    TTRAPPMain& main = app.Build();
    main.Timer1->Fire();
    for (Label* tile : main.tiles())
        EXPECT_TRUE(tile->visible());
    EXPECT_FALSE(app.dialogs->pending());
}

TEST(MainScreen, SyncIntervalAndCashRegisterAidAtStart)
{
    struct Case {
        QString iv, on, kasse;
        bool timerEnabled;
        int interval;
        bool switchOn, panelVisible;
        QString orderCaption;
    };
    // Five minutes become 5 * 60000 = 300000 ms. An interval of 0, or one that is no number, keeps
    // the timer off and shows the switch as off, although on is stored as 1. The cash register aid
    // overrules both settings and hides the panel.
    const Case cases[] = {
        {"5", "1", "0", true, 300000, true, true, "Aufträge"},
        {"0", "1", "0", false, 0, false, true, "Aufträge"},
        {"5", "1", "1", false, 0, false, false, "Kassierhilfe"},
        {"abc", "1", "0", false, 0, false, true, "Aufträge"},
    };
    for (const Case& c : cases) {
        // Each row needs a new app, as the settings take effect when the main screen is built.
        TestApp app;
        app.WriteSetting("SYNC", "IV", c.iv); // sections and keys match without regard to case
        app.WriteSetting("Sync", "ON", c.on);
        app.WriteSetting("Art", "IstKassierhilfe", c.kasse);
        TTRAPPMain& main = app.Build();
        SCOPED_TRACE(c.iv.toStdString() + "/" + c.kasse.toStdString());
        EXPECT_EQ(main.Timer2->enabled(), c.timerEnabled);
        EXPECT_EQ(main.Timer2->interval(), c.interval);
        EXPECT_EQ(main.swsync->checked(), c.switchOn);
        EXPECT_EQ(main.Panel1->visible(), c.panelVisible);
        EXPECT_EQ(main.Label10->text(), c.orderCaption);
        EXPECT_EQ(main.context.IstKassierhilfe, c.kasse == "1");
        EXPECT_TRUE(main.context.cansync);
        EXPECT_EQ(main.Label1->text(), app.DocumentsPath("TraminorAPP.ini"));
    }
}

TEST(MainScreen, BackKeyAsksOnlyWhileSyncIntervalIsInForce)
{
    TestApp app;
    app.WriteSetting("sync", "iv", "3");
    TTRAPPMain& main = app.Build();
    // The return value tells whether the screen took the key. The hardware back key is taken only
    // with an interval set, here 3; answering no keeps the app running, and the next press asks
    // again.
    EXPECT_FALSE(main.FormKeyUp(27));
    EXPECT_TRUE(main.FormKeyUp(TTRAPPMain::HardwareBackKey));
    ASSERT_TRUE(app.dialogs->question());
    app.dialogs->Answer(false);
    EXPECT_EQ(app.terminated, 0);
    main.FormKeyUp(TTRAPPMain::HardwareBackKey);
    app.dialogs->Answer(true);
    EXPECT_EQ(app.terminated, 1);

    TestApp noInterval;
    EXPECT_FALSE(noInterval.Build().FormKeyUp(TTRAPPMain::HardwareBackKey));
    EXPECT_FALSE(noInterval.dialogs->pending());
}

TEST(MainScreen, SyncSwitchIsStoredAndLifecycleEventsAreLogged)
{
    TestApp app;
    app.WriteSetting("FTP", "log", "1");
    TTRAPPMain& main = app.Build();
    // The click handler stores the state the switch has by then, so the switch is set first.
    main.swsync->setChecked(true);
    main.swsyncClick();
    EXPECT_EQ(IniFile(main.fn).ReadString("sync", "on", ""), "1");

    EXPECT_TRUE(app.platform.appEvents->Raise(ApplicationEvent::EnteredBackground));
    // This event is taken as well but leaves no line, so the log below holds three lines: the
    // start and the two other events.
    EXPECT_TRUE(app.platform.appEvents->Raise(ApplicationEvent::TimeChange));
    EXPECT_TRUE(app.platform.appEvents->Raise(ApplicationEvent::LowMemory));
    QFile log(app.SharedPath("TraminorAPPLOG.txt"));
    ASSERT_TRUE(log.open(QIODevice::ReadOnly));
    EXPECT_EQ(log.readAll(), QByteArray("\xEF\xBB\xBF"
                                        "14.03.2024 09:05:07: Start\r\n"
                                        "14.03.2024 09:05:07: Ab in den Hintergrund\r\n"
                                        "14.03.2024 09:05:07: APP Low Memory\r\n"));
}

TEST(MainScreen, TileWithoutScreenExplainsThatTheAreaFollows)
{
    // Every tile of the app has its screen; a main screen without the registry has none.
    TestApp app;
    AppContext context(app.platform);
    TTRAPPMain main(context);
    // Called by hand because this main screen does not come from Build.
    main.FormCreate();
    main.Button11Click();
    EXPECT_TRUE(app.dialogs->pending());
    EXPECT_EQ(app.screens->count(), 0);
}

TEST(MainScreen, TileKeepsOneScreenUntilAFullLoadFreesIt)
{
    TestApp app;
    TTRAPPMain& main = app.Build();
    int created = 0;
    // Takes the place of the screen that Build registered for this tile and counts how often one
    // is made.
    main.RegisterTileScreen(TileId::Notizen, [&created](AppContext& context) {
        ++created;
        return new Screen(*context.platform.navigation, "shell/Stammdaten.qml");
    });
    main.Button11Click();
    Screen* first = main.CachedScreen(TileId::Notizen);
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(app.screens->top(), first);
    // Closing only takes the screen off the navigation; the tile keeps the object and shows the
    // same one again.
    first->Close();
    main.Button11Click();
    EXPECT_EQ(main.CachedScreen(TileId::Notizen), first);
    EXPECT_EQ(created, 1);

    // The screen is open at this point and has to leave the navigation too. The pointer in first
    // must not be used from here on.
    main.FreeCachedScreens();
    EXPECT_EQ(main.CachedScreen(TileId::Notizen), nullptr);
    EXPECT_EQ(app.screens->count(), 0);
    main.Button11Click();
    EXPECT_EQ(created, 2);
}
