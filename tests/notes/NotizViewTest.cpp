/*
 * Types into the notes view with simulated mouse and keys and checks the bound screen object and
 * the saved file. Both window sizes run in one app on one shared file, so the second pass adds to
 * the text of the first, and the last part relies on both.
 */
#include "GuiInput.h"
#include "ViewItems.h"

#include "notes/NotizU.h"

#include <QFile>
#include <gtest/gtest.h>

namespace {

// Lets the window run until `done` holds (a busy machine may need more than a round).
bool SettleUntil(WindowHost& host, const std::function<bool()>& done)
{
    // Tests the condition before each round, so one that already holds costs no waiting; after 40
    // rounds it gives up.
    for (int round = 0; round < 40 && !done(); ++round)
        host.Settle(1);
    return done();
}

} // namespace

TEST(NotizView, TypedNotesAreSavedAndTheButtonsWork)
{
    LoadedView v({});
    ASSERT_TRUE(v.loaded);
    for (const auto& [width, height] : {std::pair{1280, 800}, std::pair{400, 800}}) {
        v.Resize(width, height);
        auto* screen = qobject_cast<TNotiz*>(v.main->OpenTileScreen(TileId::Notizen));
        ASSERT_NE(screen, nullptr);
        v.host.Settle(4);
        QQuickItem* text = v.Item("ebesonder");
        ASSERT_NE(text, nullptr);
        Click(v.host.Window(), text);
        Type(v.host.Window(), "Leergut");
        v.host.Settle();
        // Only the end is compared, since in the second pass the field already holds the first
        // "Leergut".
        EXPECT_TRUE(screen->ebesonder->text().endsWith("Leergut"));

        Click(v.host.Window(), v.Item("Button19"));
        v.host.Settle();
        QFile file(v.app.SharedPath("notiz.txt"));
        ASSERT_TRUE(file.open(QIODevice::ReadOnly));
        EXPECT_TRUE(file.readAll().endsWith("Leergut\r\n"));
        EXPECT_TRUE(screen->shown());

        Click(v.host.Window(), v.Item("Button3"));
        EXPECT_TRUE(SettleUntil(v.host, [screen] { return !screen->shown(); }));
    }
    // Emptied, then left by the back arrow: the file keeps its notes.
    auto* screen = qobject_cast<TNotiz*>(v.main->OpenTileScreen(TileId::Notizen));
    v.host.Settle(4);
    Click(v.host.Window(), v.Item("Button1"));
    // Looks the item up anew on each try and reads the text the view itself shows.
    EXPECT_TRUE(SettleUntil(v.host, [&v] { return v.Item("ebesonder")->property("text").toString().isEmpty(); }));
    Click(v.host.Window(), v.Item("closeButton"));
    EXPECT_TRUE(SettleUntil(v.host, [screen] { return !screen->shown(); }));
    QFile file(v.app.SharedPath("notiz.txt"));
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    // One "Leergut" from each window size. The emptied field was not saved, so it leaves no trace
    // here.
    EXPECT_EQ(file.readAll(), "LeergutLeergut\r\n");
    EXPECT_EQ(v.host.Warnings(), QStringList());
}
