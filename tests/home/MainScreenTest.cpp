/*
 * Drives the main screen by calling its handlers and firing its timers by hand, with no window.
 * Settings and the database file are put in place before Build(), so that the start finds them,
 * and results are read from labels, dialogs, the screen stack and the files written. Most tests
 * work with TestApp alone; the one that loads data takes ExchangeFixture, which adds a server.
 */
#include "../exchange/ExchangeFixture.h"
#include "TestApp.h"

#include "shell/ActivityLog.h"

#include <QFile>
#include <gtest/gtest.h>

TEST(MainScreen, TileSizesRoundHalvesToEven)
{
    TestApp app;
    MainScreen& main = app.Build();
    struct Case { double w, h, tileW, tileH; };
    for (const Case& c : {Case{400, 752, 197, 140}, Case{401, 752, 197, 140}, Case{403, 737.5, 199, 138},
                          Case{1024, 520, 509, 94}}) {
        main.cameToFront(c.w, c.h);
        EXPECT_EQ(main.tileWidth(), c.tileW) << c.w;
        EXPECT_EQ(main.tileHeight(), c.tileH) << c.h;
    }
    // Laid out both ways on one screen, so a flag that is set but not taken back would show.
    main.layOut(800, 400);
    EXPECT_TRUE(main.isLandscape);
    main.layOut(400, 800);
    EXPECT_FALSE(main.isLandscape);
}

// TestApp starts with no database file, and the timer is fired by hand, so the test need not wait
// for it.
TEST(MainScreen, FirstStartWithoutDatabaseHidesTilesOnce)
{
    TestApp app;
    MainScreen& main = app.Build();
    main.firstStartTimer->Fire();
    for (Label* tile : main.tiles())
        EXPECT_FALSE(tile->visible()) << tile->text().toStdString();
    // With the tiles gone, these two buttons are what the user has left: one leads on to the first
    // load, the other out of the app.
    EXPECT_TRUE(main.settingsButton->visible());
    EXPECT_TRUE(main.closeButton->visible());
    EXPECT_FALSE(main.firstStartTimer->enabled());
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
    MainScreen& main = f.app.Build();
    main.firstStartTimer->Fire();
    ASSERT_FALSE(main.customersTile->visible());
    // Answers the first-start message, so that the load does not begin with a dialog still
    // pending.
    f.app.dialogs->Answer(true);

    EXPECT_NE(f.LoadOnTransferScreen(main), ""); // nothing on the server yet
    f.app.dialogs->Answer(true);
    for (Label* tile : main.tiles())
        EXPECT_FALSE(tile->visible()) << tile->text().toStdString();

    // The files arrive only after the failed load, on the same main screen, so the tiles have to
    // come back through the load itself.
    f.PutTwelveFiles();
    EXPECT_EQ(f.LoadOnTransferScreen(main), "");
    for (Label* tile : main.tiles())
        EXPECT_TRUE(tile->visible()) << tile->text().toStdString();
}

// Only the presence of the file counts, not its content: zero bytes are enough to keep the tiles
// and the message away.
TEST(MainScreen, AnEmptyDatabaseFileCountsAsPresent)
{
    TestApp app;
    // Opening for writing creates the file, and the temporary QFile closes it at the end of the
    // statement.
    QFile(app.SharedPath("DeziziVID.db")).open(QIODevice::WriteOnly);
    MainScreen& main = app.Build();
    main.firstStartTimer->Fire();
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
    // The interval is given in minutes and the timer runs in milliseconds: "5" becomes 5 * 60000 =
    // 300000. Text that is no number counts as 0, and without an interval the switch shows off
    // although ON is stored as "1". Cash register aid overrides a valid interval and also hides
    // the sync area.
    const Case cases[] = {
        {"5", "1", "0", true, 300000, true, true, "Aufträge"},
        {"0", "1", "0", false, 0, false, true, "Aufträge"},
        {"5", "1", "1", false, 0, false, false, "Kassierhilfe"},
        {"abc", "1", "0", false, 0, false, true, "Aufträge"},
    };
    for (const Case& c : cases) {
        // A new app for each row keeps the settings of one case out of the next.
        TestApp app;
        app.WriteSetting("SYNC", "IV", c.iv); // sections and keys match without regard to case
        app.WriteSetting("Sync", "ON", c.on);
        app.WriteSetting("Art", "IstKassierhilfe", c.kasse);
        MainScreen& main = app.Build();
        SCOPED_TRACE(c.iv.toStdString() + "/" + c.kasse.toStdString());
        EXPECT_EQ(main.syncTimer->enabled(), c.timerEnabled);
        EXPECT_EQ(main.syncTimer->interval(), c.interval);
        EXPECT_EQ(main.syncSwitch->checked(), c.switchOn);
        EXPECT_EQ(main.syncArea->visible(), c.panelVisible);
        EXPECT_EQ(main.ordersTileCaption->text(), c.orderCaption);
        EXPECT_EQ(main.context.cashRegisterAid, c.kasse == "1");
        // Holds in every row: a stopped timer does not take the permission to sync away.
        EXPECT_TRUE(main.context.syncAllowed);
        EXPECT_EQ(main.statusLabel->text(), app.DocumentsPath("TraminorAPP.ini"));
    }
}

// The return value tells whether the key was used up. With an interval the back key is taken and a
// question decides about closing; without one it is passed on and nothing is asked.
TEST(MainScreen, BackKeyAsksOnlyWhileSyncIntervalIsInForce)
{
    TestApp app;
    app.WriteSetting("sync", "iv", "3");
    MainScreen& main = app.Build();
    EXPECT_FALSE(main.keyReleased(27));
    EXPECT_TRUE(main.keyReleased(MainScreen::HardwareBackKey));
    ASSERT_TRUE(app.dialogs->question());
    app.dialogs->Answer(false);
    EXPECT_EQ(app.terminated, 0);
    main.keyReleased(MainScreen::HardwareBackKey);
    app.dialogs->Answer(true);
    EXPECT_EQ(app.terminated, 1);

    TestApp noInterval;
    EXPECT_FALSE(noInterval.Build().keyReleased(MainScreen::HardwareBackKey));
    EXPECT_FALSE(noInterval.dialogs->pending());
}

TEST(MainScreen, SyncSwitchIsStoredAndLifecycleEventsAreLogged)
{
    TestApp app;
    // Has to be set before Build(), as the log is expected to begin with the start line.
    app.WriteSetting("FTP", "log", "1");
    MainScreen& main = app.Build();
    main.syncSwitch->setChecked(true);
    main.syncSwitchClicked();
    // Read through a new IniFile, so the value must have reached the file and not just the switch.
    EXPECT_EQ(IniFile(main.settingsPath).ReadString("sync", "on", ""), "1");

    EXPECT_TRUE(app.platform.appEvents->Raise(ApplicationEvent::EnteredBackground));
    // This event is accepted as well, but the expected log below has no line for it.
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
    // Every tile of the app has its screen; a context screen without the registry has none.
    TestApp app;
    AppContext context(app.platform);
    MainScreen main(context);
    main.setUp();
    main.openNotes();
    EXPECT_TRUE(app.dialogs->pending());
    EXPECT_EQ(app.screens->count(), 0);
}

// The counter tells a kept screen from a new one. Comparing addresses would not do after the
// release, since a new screen may get the address of the old one.
TEST(MainScreen, TileKeepsOneScreenUntilAFullLoadFreesIt)
{
    TestApp app;
    MainScreen& main = app.Build();
    int created = 0;
    main.RegisterTileScreen(TileId::Notizen, [&created](AppContext& context) {
        ++created;
        return new Screen(*context.platform.navigation, "home/SettingsView.qml");
    });
    main.openNotes();
    Screen* first = main.CachedScreen(TileId::Notizen);
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(app.screens->top(), first);
    // Closing takes the screen off the display only; the cached one stays and is shown again.
    first->Close();
    main.openNotes();
    EXPECT_EQ(main.CachedScreen(TileId::Notizen), first);
    EXPECT_EQ(created, 1);

    // The screen is open at this point, so freeing must also take it off the stack. The pointer in
    // first is not to be used from here on.
    main.FreeCachedScreens();
    EXPECT_EQ(main.CachedScreen(TileId::Notizen), nullptr);
    EXPECT_EQ(app.screens->count(), 0);
    main.openNotes();
    EXPECT_EQ(created, 2);
}
