/*
 * Runs the main screen in a real window and works it with taps, to check what only the window can
 * show: item sizes, visibility, the busy overlay and the badge. WindowHost loads the window for a
 * main screen that TestApp built, and Settle lets it catch up after a change before the checks
 * look at the items and the objects behind them. Each test also requires that the window gave no
 * warnings.
 */
#include "TestApp.h"

#include "shell/StammdatenU.h"
#include "app/WindowHost.h"

#include <QQuickItem>
#include <QQuickWindow>
#include <gtest/gtest.h>


TEST(MainWindowGui, SettingsButtonOpensSettingsAndBackSavesThem)
{
    TestApp app;
    TTRAPPMain& main = app.Build();
    WindowHost host;
    ASSERT_TRUE(host.Load(main));
    QQuickWindow* window = host.Window();
    window->resize(400, 800);
    host.Settle();
    EXPECT_EQ(main.tileWidth(), 193); // 392 / 2 - 3: the grid sits inside 4-unit margins
    QQuickItem* tile = host.FindItem("tile0");
    ASSERT_NE(tile, nullptr);
    EXPECT_EQ(tile->width(), main.tileWidth());

    QQuickItem* settingsButton = host.FindItem("settingsButton");
    ASSERT_NE(settingsButton, nullptr);
    host.Tap(settingsButton);
    host.Settle();
    auto* settings = qobject_cast<TStammdatenF*>(app.screens->top());
    ASSERT_NE(settings, nullptr);
    // Synchronising is barred while the settings are open; going back allows it again.
    EXPECT_FALSE(main.context.cansync);
    // Changes the field only; the value is looked for in the ini file once the back button has
    // closed the screen.
    settings->ehost->setText("ftp.weinkeller.test");

    QQuickItem* back = host.FindItem("backButton");
    ASSERT_NE(back, nullptr);
    host.Tap(back);
    host.Settle();
    EXPECT_EQ(app.screens->count(), 0);
    EXPECT_TRUE(main.context.cansync);
    EXPECT_EQ(IniFile(main.fn).ReadString("FTP", "host", ""), "ftp.weinkeller.test");
    EXPECT_TRUE(host.Warnings().isEmpty()) << host.Warnings().join('\n').toStdString();
}

TEST(MainWindowGui, LandscapeWindowSetsQuerAndShowsNoWarnings)
{
    TestApp app;
    TTRAPPMain& main = app.Build();
    WindowHost host;
    ASSERT_TRUE(host.Load(main));
    host.Window()->resize(1024, 600);
    host.Settle();
    EXPECT_TRUE(main.Quer);
    main.Timer1->Fire(); // no database: the tiles go and a message comes
    host.Settle();
    EXPECT_FALSE(host.FindItem("tile0")->isVisible());
    EXPECT_TRUE(host.Warnings().isEmpty()) << host.Warnings().join('\n').toStdString();
}

TEST(MainWindowGui, WhileLongWorkRunsTheOverlaySwallowsTaps)
{
    TestApp app;
    TTRAPPMain& main = app.Build();
    WindowHost host;
    ASSERT_TRUE(host.Load(main));
    host.Window()->resize(400, 800);
    host.Settle();
    // The overlay exists even while hidden, so one pointer serves for the checks before, during
    // and after the work.
    QQuickItem* overlay = host.FindItem("busyOverlay");
    ASSERT_NE(overlay, nullptr);
    EXPECT_FALSE(overlay->isVisible());
    {
        // The busy state lasts as long as this object lives, so the end of the block takes the
        // overlay away.
        auto work = main.context.BeginLongWork();
        host.Settle();
        EXPECT_TRUE(overlay->isVisible());
        host.Tap(host.FindItem("settingsButton"));
        host.Tap(host.FindItem("tile0"));
        EXPECT_EQ(app.screens->count(), 0);
    }
    host.Settle();
    EXPECT_FALSE(overlay->isVisible());
    // The same tap now opens the settings, which shows that the earlier one was swallowed and did
    // not just miss the button.
    host.Tap(host.FindItem("settingsButton"));
    EXPECT_NE(qobject_cast<TStammdatenF*>(app.screens->top()), nullptr);
    EXPECT_TRUE(host.Warnings().isEmpty()) << host.Warnings().join('\n').toStdString();
}

TEST(MainWindowGui, TheTransferTileCountsWhatWaitsForTheOffice)
{
    TestApp app;
    // A value of -1 in App_Change marks a row that still waits, so two of the three rows count.
    // The table is filled before Build, so the badge has its number when the window opens.
    app.ExecSql({"CREATE TABLE Kunden (APPID_Kunden INTEGER PRIMARY KEY AUTOINCREMENT, App_Change VARCHAR(5))",
                 "INSERT INTO Kunden (App_Change) VALUES ('-1')", "INSERT INTO Kunden (App_Change) VALUES ('-1')",
                 "INSERT INTO Kunden (App_Change) VALUES ('0')"});
    TTRAPPMain& main = app.Build();
    WindowHost host;
    ASSERT_TRUE(host.Load(main));
    host.Window()->resize(400, 800);
    host.Settle();
    QQuickItem* badge = host.FindItem("pendingBadge8");
    ASSERT_NE(badge, nullptr);
    EXPECT_TRUE(badge->isVisible());
    EXPECT_EQ(badge->childItems().first()->property("text").toString(), "2");
    // Changes the table behind the screen's back, so the announcement that follows is what makes
    // the badge count again; at zero it disappears instead of showing 0.
    SqlQuery(main.context.SQLConnection1).ExecSQL("UPDATE Kunden SET App_Change='0'");
    main.context.AnnounceDeviceChanges();
    host.Settle();
    EXPECT_FALSE(badge->isVisible());
    EXPECT_TRUE(host.Warnings().isEmpty()) << host.Warnings().join('\n').toStdString();
}
