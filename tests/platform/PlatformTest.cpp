/*
 * Tests basic building blocks without loading a window: the stack of screens, the searchable list,
 * the timer, the password store and the memo text. Each test creates its objects directly, acts on
 * them as a view or a handler would, and reads the state back; signal spies count how often a
 * change is announced, so a missing signal and a superfluous one both fail.
 */
#include "platform/DesktopServices.h"
#include "platform/ListView.h"
#include "platform/Screen.h"
#include "platform/ScreenStack.h"
#include "platform/Timer.h"

#include <QSignalSpy>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace {

// A screen that can refuse to close, as a screen busy with a transfer does.
class RefusingScreen : public Screen {
public:
    RefusingScreen(Navigation& navigation) : Screen(navigation, QStringLiteral("home/SettingsView.qml")) {}
    bool refuse = false;

protected:
    // Consulted when the stack is told to close the screen, not when the screen is destroyed.
    bool mayClose() override { return !refuse; }
};

} // namespace

TEST(ScreenStack, ShowsFrontMostLastAndClosesOnlyWhatAgrees)
{
    // Declared first so that it outlives the screens, which leave it when they are destroyed.
    ScreenStack stack;
    RefusingScreen first(stack), second(stack);
    first.Show();
    second.ShowModal();
    EXPECT_EQ(stack.count(), 2);
    EXPECT_EQ(stack.top(), &second);
    // Rows run from back to front, so row 1 is the screen shown last.
    EXPECT_TRUE(stack.data(stack.index(1), ScreenStack::ModalRole).toBool());

    first.BringToFront(); // shown once, now in front
    EXPECT_EQ(stack.count(), 2);
    EXPECT_EQ(stack.top(), &first);

    first.refuse = true;
    stack.CloseTop();
    EXPECT_EQ(stack.top(), &first);
    EXPECT_TRUE(first.shown());
    first.refuse = false;
    stack.CloseTop();
    EXPECT_FALSE(first.shown());
    EXPECT_EQ(stack.top(), &second);
    {
        // The count goes from 1 to 2 and back to 1 at the end of the block.
        RefusingScreen gone(stack);
        gone.Show();
        EXPECT_EQ(stack.count(), 2);
    } // a destroyed screen leaves the stack without being asked
    EXPECT_EQ(stack.count(), 1);
}

TEST(ScreenStack, AScreenHearsWhenItComesToTheFront)
{
    ScreenStack stack;
    RefusingScreen below(stack), above(stack), other(stack);
    QSignalSpy belowActive(&below, &Screen::activated);
    QSignalSpy aboveActive(&above, &Screen::activated);
    below.Show();
    below.Show(); // already in front: nothing new
    EXPECT_EQ(belowActive.count(), 1);
    above.Show();
    other.Show();
    above.Close(); // not in front: the one in front stays
    EXPECT_EQ(belowActive.count(), 1);
    other.Close(); // uncovers the one below
    EXPECT_EQ(belowActive.count(), 2);
    above.Show();
    above.refuse = true;
    stack.CloseTop(); // refused: stays in front
    EXPECT_EQ(belowActive.count(), 2);
    // Once for each time it was shown; the refused close adds nothing, neither here nor for the
    // screen below.
    EXPECT_EQ(aboveActive.count(), 2);
}

TEST(ListItemModel, SearchFiltersByTextWithoutRegardToCaseAndKeepsOrder)
{
    ListView list;
    ListItemModel& items = *list.items();
    items.BeginUpdate();
    // The tag is the count so far plus one, giving 1 to 4 in the order of adding.
    for (const char* name : {"Müller Hans", "Becker Anna", "Müllerin Eva", "Zorn Max"})
        items.Add({QString::fromUtf8(name), QStringLiteral("Ort"), QString(), int(items.visibleCount()) + 1});
    items.EndUpdate();
    // Created after filling, so it counts only the reset caused by the search.
    QSignalSpy resets(&items, &QAbstractItemModel::modelReset);
    list.searchBox()->setText(QStringLiteral("MÜLL"));
    ASSERT_EQ(items.visibleCount(), 2);
    EXPECT_EQ(items.visibleItem(0).text, "Müller Hans");
    EXPECT_EQ(items.visibleItem(1).text, "Müllerin Eva");
    // Still 3, though the item is now in the second row: the tag belongs to the item, not to its
    // position.
    EXPECT_EQ(items.visibleItem(1).tag, 3);
    EXPECT_EQ(resets.count(), 1);
    list.searchBox()->setText(QStringLiteral("nobody"));
    EXPECT_EQ(items.visibleCount(), 0);
    list.searchBox()->setText(QString());
    EXPECT_EQ(items.visibleCount(), 4);
}

TEST(Timer, TicksWhileEnabledWithAnIntervalAndNeverAtZero)
{
    Timer timer(5, true);
    QSignalSpy ticks(&timer, &Timer::tick);
    EXPECT_TRUE(ticks.wait(2000));
    timer.setEnabled(false);
    // Drops the ticks from before the stop, so only later ones would count; 50 ms leaves room for
    // ten intervals.
    ticks.clear();
    EXPECT_FALSE(ticks.wait(50));
    // A plain QTimer with interval 0 fires as often as it can; here zero means no ticks even when
    // enabled.
    timer.setInterval(0);
    timer.setEnabled(true);
    EXPECT_FALSE(ticks.wait(50));
    timer.Fire(); // a test or a handler may tick it by hand
    EXPECT_EQ(ticks.count(), 1);
}

TEST(SecretStore, ProtectedPasswordComesBackAndAPlainOldValueIsKept)
{
    QTemporaryDir config;
    SodiumSecretStore store(config.path());
    const QString stored = store.Protect(QStringLiteral("Rebe-2024"));
    EXPECT_FALSE(stored.contains(QStringLiteral("Rebe")));
    EXPECT_EQ(store.Reveal(stored), "Rebe-2024");
    EXPECT_EQ(SodiumSecretStore(config.path()).Reveal(stored), "Rebe-2024"); // the key file is reused
    // A value that Protect() did not produce comes back unchanged instead of as an error or an
    // empty text.
    EXPECT_EQ(store.Reveal(QStringLiteral("plain-from-an-old-file")), "plain-from-an-old-file");
}

TEST(Memo, TextNobodyEditedKeepsItsLineEndsAndEditsKeepTheirStyle)
{
    struct Case {
        const char* name;
        QString set; // as the program loads it
        QString viewed; // what the view writes back
        QString saved; // what text() then gives
    };
    const Case cases[] = {
        {"untouched office note", "Tor 2\r\nklingeln\r\n", "Tor 2\nklingeln\n", "Tor 2\r\nklingeln\r\n"},
        {"edited office note", "Tor 2\r\nklingeln", "Tor 2\nklingeln\nHund", "Tor 2\r\nklingeln\r\nHund"},
        {"untouched device note", "Tor 2\nklingeln", "Tor 2\nklingeln", "Tor 2\nklingeln"},
        {"edited device note", "Tor 2", "Tor 3\n", "Tor 3\n"},
        {"emptied", "Tor 2\r\n", "", ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Memo memo;
        memo.setText(c.set);
        // The view works with bare \n. Writing the same text back must restore the \r\n of the
        // loaded note, and an added line takes over that style: "\nHund" is saved as "\r\nHund".
        EXPECT_EQ(memo.shownText(), QString(c.set).replace("\r\n", "\n"));
        QSignalSpy changed(&memo, &Memo::linesChanged);
        memo.setShownText(c.viewed);
        EXPECT_EQ(memo.text(), c.saved);
        // Text that comes back unedited is no change, so merely showing a note does not announce
        // one.
        EXPECT_EQ(changed.count(), c.set == c.saved ? 0 : 1);
    }
}
