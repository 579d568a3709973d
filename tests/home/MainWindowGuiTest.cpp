/*
 * Runs the main screen in a real Qt Quick window and checks that the view and the C++ side agree.
 * Each window test builds the app, loads the screen into a WindowHost, resizes the window and
 * calls Settle() before it looks at items, which are found by name. Taps go through the window,
 * and their effect is read from the screen stack, the context or the settings file. Each test ends
 * by expecting no warnings from the view.
 */
#include "TestApp.h"

#include "home/SettingsScreen.h"
#include "app/IconProvider.h"
#include "app/WindowHost.h"

#include <QFile>
#include <QQuickItem>
#include <QQuickWindow>
#include <gtest/gtest.h>

namespace {

// Collects depth first, an item before its children, so the first entry is the first picture met
// in the tree. The class is matched by name because Qt keeps the QQuickImage header private;
// derived classes match too.
QList<QQuickItem*> Images(QQuickItem* item)
{
    QList<QQuickItem*> found;
    if (item->inherits("QQuickImage"))
        found.append(item);
    for (QQuickItem* child : item->childItems())
        found += Images(child);
    return found;
}

} // namespace

// The pictures come from the SVG files, drawn at the size asked for; a name without a
// file gives nothing, which the view reports as a warning.
TEST(MainWindowGui, TilesShowTheirPicturesDrawnFromTheSvgFiles)
{
    IconProvider icons;
    QSize natural;
    const QImage full = icons.requestImage("kunden", &natural, QSize(72, 72));
    EXPECT_EQ(full.size(), QSize(72, 72));
    EXPECT_FALSE(natural.isEmpty());
    // The sum over three points passes as soon as one of them is not fully transparent, so the
    // drawing may change a little without breaking the test.
    EXPECT_GT(qAlpha(full.pixel(36, 20)) + qAlpha(full.pixel(20, 50)) + qAlpha(full.pixel(50, 50)), 0) << "nothing drawn";
    // The name may carry its ending, the natural size need not be asked for, and a height of 0
    // leaves the width to decide.
    EXPECT_EQ(icons.requestImage("kunden.svg", nullptr, QSize(48, 0)).width(), 48);
    EXPECT_TRUE(icons.requestImage("gibtsnicht", nullptr, QSize(24, 24)).isNull());

    TestApp app;
    QFile(app.SharedPath("DeziziVID.db")).open(QIODevice::WriteOnly); // no first-start message
    MainScreen& main = app.Build();
    WindowHost host;
    ASSERT_TRUE(host.Load(main));
    host.Window()->resize(400, 800);
    host.Settle();
    for (int i = 0; i < 9; ++i) {
        QQuickItem* tile = host.FindItem("tile" + QString::number(i));
        ASSERT_NE(tile, nullptr) << i;
        const QList<QQuickItem*> pictures = Images(tile);
        ASSERT_FALSE(pictures.isEmpty()) << i;
        EXPECT_EQ(pictures.first()->property("status").toInt(), 1) << "tile " << i << " has no picture"; // Image.Ready
        // A picture can be ready and still be laid out too small to see, so the width is checked
        // as well.
        EXPECT_GT(pictures.first()->width(), 20) << i;
    }
    EXPECT_TRUE(host.Warnings().isEmpty()) << host.Warnings().join('\n').toStdString();
}

// Goes the whole way by taps: open the settings, change a field, go back, and find the value in
// the file.
TEST(MainWindowGui, SettingsButtonOpensSettingsAndBackSavesThem)
{
    TestApp app;
    MainScreen& main = app.Build();
    WindowHost host;
    ASSERT_TRUE(host.Load(main));
    QQuickWindow* window = host.Window();
    window->resize(400, 800);
    host.Settle();
    EXPECT_EQ(main.tileWidth(), 193); // 392 / 2 - 3: the grid sits inside 4-unit margins
    QQuickItem* tile = host.FindItem("tile0");
    ASSERT_NE(tile, nullptr);
    // The view must take the width worked out in C++ instead of one of its own.
    EXPECT_EQ(tile->width(), main.tileWidth());

    QQuickItem* settingsButton = host.FindItem("settingsButton");
    ASSERT_NE(settingsButton, nullptr);
    host.Tap(settingsButton);
    host.Settle();
    auto* settings = qobject_cast<SettingsScreen*>(app.screens->top());
    ASSERT_NE(settings, nullptr);
    // Sync is held off while the settings are open, and has to be allowed again once they are
    // closed.
    EXPECT_FALSE(main.context.syncAllowed);
    // Changes the field only; it is going back that has to write it to the file.
    settings->hostEdit->setText("ftp.weinkeller.test");

    QQuickItem* back = host.FindItem("backButton");
    ASSERT_NE(back, nullptr);
    host.Tap(back);
    host.Settle();
    EXPECT_EQ(app.screens->count(), 0);
    EXPECT_TRUE(main.context.syncAllowed);
    EXPECT_EQ(IniFile(main.settingsPath).ReadString("FTP", "host", ""), "ftp.weinkeller.test");
    EXPECT_TRUE(host.Warnings().isEmpty()) << host.Warnings().join('\n').toStdString();
}

// Nothing calls layOut() here: the resize alone has to reach the main screen.
TEST(MainWindowGui, LandscapeWindowSetsQuerAndShowsNoWarnings)
{
    TestApp app;
    MainScreen& main = app.Build();
    WindowHost host;
    ASSERT_TRUE(host.Load(main));
    host.Window()->resize(1024, 600);
    host.Settle();
    EXPECT_TRUE(main.isLandscape);
    main.firstStartTimer->Fire(); // no database: the tiles go and a message comes
    host.Settle();
    // The item must still be found by its name: tiles are hidden, not removed from the view.
    EXPECT_FALSE(host.FindItem("tile0")->isVisible());
    EXPECT_TRUE(host.Warnings().isEmpty()) << host.Warnings().join('\n').toStdString();
}

TEST(MainWindowGui, WhileLongWorkRunsTheOverlaySwallowsTaps)
{
    TestApp app;
    MainScreen& main = app.Build();
    WindowHost host;
    ASSERT_TRUE(host.Load(main));
    host.Window()->resize(400, 800);
    host.Settle();
    QQuickItem* overlay = host.FindItem("busyOverlay");
    ASSERT_NE(overlay, nullptr);
    EXPECT_FALSE(overlay->isVisible());
    {
        // The work lasts as long as this object lives, so it needs a name: a discarded result
        // would end the work at once. Leaving the block ends it and takes the overlay away.
        auto work = main.context.BeginLongWork();
        host.Settle();
        EXPECT_TRUE(overlay->isVisible());
        host.Tap(host.FindItem("settingsButton"));
        host.Tap(host.FindItem("tile0"));
        EXPECT_EQ(app.screens->count(), 0);
    }
    host.Settle();
    EXPECT_FALSE(overlay->isVisible());
    // The same tap as before now works, which shows that it was the overlay that stopped it and
    // not a wrong target.
    host.Tap(host.FindItem("settingsButton"));
    EXPECT_NE(qobject_cast<SettingsScreen*>(app.screens->top()), nullptr);
    EXPECT_TRUE(host.Warnings().isEmpty()) << host.Warnings().join('\n').toStdString();
}

// Rows marked '-1' are the ones waiting, so two of the three customers count and the badge shows
// 2. With none left it disappears instead of showing 0.
TEST(MainWindowGui, TheTransferTileCountsWhatWaitsForTheOffice)
{
    TestApp app;
    app.ExecSql({"CREATE TABLE Kunden (APPID_Kunden INTEGER PRIMARY KEY AUTOINCREMENT, App_Change VARCHAR(5))",
                 "INSERT INTO Kunden (App_Change) VALUES ('-1')", "INSERT INTO Kunden (App_Change) VALUES ('-1')",
                 "INSERT INTO Kunden (App_Change) VALUES ('0')"});
    MainScreen& main = app.Build();
    WindowHost host;
    ASSERT_TRUE(host.Load(main));
    host.Window()->resize(400, 800);
    host.Settle();
    QQuickItem* badge = host.FindItem("pendingBadge8");
    ASSERT_NE(badge, nullptr);
    EXPECT_TRUE(badge->isVisible());
    // Relies on the text being the first child of the badge; another item put before it would
    // break this check.
    EXPECT_EQ(badge->childItems().first()->property("text").toString(), "2");
    SqlQuery(main.context.database).ExecSQL("UPDATE Kunden SET App_Change='0'");
    // The update above goes straight to the database, so the change is announced by hand before
    // the badge is looked at again.
    main.context.AnnounceDeviceChanges();
    host.Settle();
    EXPECT_FALSE(badge->isVisible());
    EXPECT_TRUE(host.Warnings().isEmpty()) << host.Warnings().join('\n').toStdString();
}
