#include "GuiInput.h"
#include "ViewItems.h"

#include "notes/NotesScreen.h"

#include <QFile>
#include <gtest/gtest.h>

namespace {

// Lets the window run until `done` holds (a busy machine may need more than a round).
bool SettleUntil(WindowHost& host, const std::function<bool()>& done)
{
    for (int round = 0; round < 40 && !done(); ++round)
        host.Settle(1);
    return done();
}

} // namespace

TEST(NotesView, TypedNotesAreSavedAndTheButtonsWork)
{
    LoadedView v({});
    ASSERT_TRUE(v.loaded);
    const auto file = [&v] {
        QFile notes(v.app.SharedPath("notiz.txt"));
        return notes.open(QIODevice::ReadOnly) ? notes.readAll() : QByteArray("<none>");
    };

    // Typed, saved, emptied and left by the back arrow: the file keeps the saved notes.
    v.Resize(1280, 800);
    auto* screen = qobject_cast<NotesScreen*>(v.main->OpenTileScreen(TileId::Notizen));
    ASSERT_NE(screen, nullptr);
    v.host.Settle(4);
    QQuickItem* text = v.Item("noteEdit");
    ASSERT_NE(text, nullptr);
    Click(v.host.Window(), text);
    Type(v.host.Window(), "Leergut");
    EXPECT_TRUE(SettleUntil(v.host, [screen] { return screen->noteEdit->text() == "Leergut"; }));
    Click(v.host.Window(), v.Item("saveButton"));
    EXPECT_TRUE(SettleUntil(v.host, [&file] { return file() == "Leergut\r\n"; }));
    EXPECT_TRUE(screen->shown());
    Click(v.host.Window(), v.Item("clearButton"));
    EXPECT_TRUE(SettleUntil(v.host, [screen] { return screen->noteEdit->text().isEmpty(); }));
    EXPECT_EQ(text->property("text").toString(), "");
    Click(v.host.Window(), v.Item("closeButton"));
    EXPECT_TRUE(SettleUntil(v.host, [screen] { return !screen->shown(); }));
    EXPECT_EQ(file(), "Leergut\r\n");

    // On a phone, opened again: typed anew, saved and closed with the tick.
    v.Resize(400, 800);
    v.main->OpenTileScreen(TileId::Notizen);
    v.host.Settle(4);
    Click(v.host.Window(), v.Item("noteEdit"));
    Type(v.host.Window(), "Kisten");
    EXPECT_TRUE(SettleUntil(v.host, [screen] { return screen->noteEdit->text() == "Kisten"; }));
    Click(v.host.Window(), v.Item("saveAndCloseButton"));
    EXPECT_TRUE(SettleUntil(v.host, [screen] { return !screen->shown(); }));
    EXPECT_EQ(file(), "Kisten\r\n");
    EXPECT_EQ(v.host.Warnings(), QStringList());
}
