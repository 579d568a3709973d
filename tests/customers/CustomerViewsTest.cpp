/*
 * Drives the customer screens through a real Qt Quick window: items are found by name, clicked and
 * typed into, and the effect is read from the screen objects, the recorded shell calls or the
 * table. The fixture sets up the data, the main screen and the window, and opens the customer
 * screen at a given size. The views follow the screen objects with a delay, so a Settle or
 * WaitForItem belongs between an action and a look at the items. The tests end by checking that
 * the window host has collected no warnings, which covers everything done before.
 */
#include "CustomerData.h"
#include "GuiInput.h"

#include "customers/IncomingCallScreen.h"
#include "customers/CustomerEditScreen.h"
#include "customers/HistoryScreen.h"
#include "customers/CustomerScreen.h"
#include "app/WindowHost.h"

#include <QQuickItem>
#include <QQuickWindow>
#include <QTest>
#include <gtest/gtest.h>

namespace {

// The order of the members matters. They are destroyed in reverse, so the window host goes first,
// while the main screen it displays, which belongs to app, still exists.
struct ViewFixture {
    TestApp app;
    MainScreen* main = nullptr;
    WindowHost host;

    ViewFixture()
    {
        // Müller gets id 1 and is on the card as soon as the screen opens. Becker gets id 2 but
        // leads the sorted list, so a tap on the first row really changes the card.
        app.ExecSql({CreateKunden(),
                     InsertKunde({{"kundennr", "1001"}, {"nachname", "Müller"}, {"vorname", "Hans"},
                                  {"ort", "Neustadt"}, {"besonderh", "Nur vormittags"}}),
                     InsertKunde({{"kundennr", "1002"}, {"nachname", "Becker"}, {"vorname", "Anna"},
                                  {"ort", "Landau"}, {"ntel", "06341 1"}})});
        main = &app.Build();
        // A constructor cannot use the ASSERT macros, so a failed load is reported here but does
        // not end the test.
        EXPECT_TRUE(host.Load(*main));
    }
    // Resizes and settles first, so that the layout already knows its size when the screen opens;
    // the second Settle lets the view appear.
    CustomerScreen* OpenCustomers(int width, int height)
    {
        host.Window()->resize(width, height);
        host.Settle(2);
        auto* screen = qobject_cast<CustomerScreen*>(main->OpenTileScreen(TileId::Kunden));
        host.Settle();
        return screen;
    }
};

} // namespace

TEST(CustomerViews, EveryViewLoadsWithoutWarnings)
{
    ViewFixture f;
    // Once upright and once wide, so that the view is loaded with the side panel as a drawer and
    // as a docked column.
    for (const auto& [width, height] : {std::pair{400, 800}, std::pair{1024, 600}}) {
        CustomerScreen* customers = f.OpenCustomers(width, height);
        ASSERT_NE(customers, nullptr);
        EXPECT_NE(WaitForItem(f.host, "nameLabel"), nullptr);
        customers->editCustomer();
        EXPECT_NE(WaitForItem(f.host, "field0"), nullptr);
        f.app.screens->CloseTop();
        customers->showHistory();
        EXPECT_NE(WaitForItem(f.host, "historyMemo"), nullptr);
        f.app.screens->CloseTop();
        // The first call closed the history, this one closes the customer screen itself, so the
        // next size starts without it on the stack.
        f.app.screens->CloseTop();
        f.host.Settle(2);
    }
    f.main->incomingCallScreen->callerLabel->setText("Müller Hans");
    f.main->incomingCallScreen->Show();
    EXPECT_NE(WaitForItem(f.host, "goToCustomer"), nullptr);
    f.main->incomingCallScreen->Close();
    // A full load frees the customer screen while its view is up.
    f.OpenCustomers(400, 800);
    // A view still bound to the freed screen would show up as a warning in the check below.
    f.main->FreeCachedScreens();
    f.host.Settle();
    EXPECT_EQ(f.host.Warnings(), QStringList());
}

TEST(CustomerViews, TappingACustomerInTheDockedListFillsTheCard)
{
    ViewFixture f;
    CustomerScreen* customers = f.OpenCustomers(1024, 600);
    ASSERT_TRUE(customers->sidePanel->docked());
    QQuickItem* becker = WaitForItem(f.host, "customer0"); // sorted: Becker first
    ASSERT_NE(becker, nullptr);
    // Still Müller before the click, so the change to Becker below can only come from the tap.
    EXPECT_EQ(customers->nameLabel->text(), "Müller Hans");
    Click(f.host.Window(), becker);
    EXPECT_EQ(customers->nameLabel->text(), "Becker Anna");
    EXPECT_EQ(customers->townLabel->text(), "Landau");
    EXPECT_FALSE(customers->remarksMemo->visible());
    f.host.Settle(2);
    // Looks once without waiting, as the item is expected to be absent; the Settle before it gives
    // the view time to remove it.
    QQuickItem* remarks = FindItem(f.host.Window()->contentItem(), "remarksMemo");
    EXPECT_EQ(remarks, nullptr); // hidden with nothing in it

    // Typing into the search box filters the list and brings up the touch keyboard;
    // touching the header empties it again.
    QQuickItem* search = WaitForItem(f.host, "search");
    ASSERT_NE(search, nullptr);
    Click(f.host.Window(), search);
    Type(f.host.Window(), "mül");
    f.host.Settle(2);
    EXPECT_EQ(customers->customerList->searchBox()->text(), "mül");
    EXPECT_EQ(customers->customerList->items()->visibleCount(), 1);
    EXPECT_GE(f.app.keyboard->shown, 1);
    Click(f.host.Window(), WaitForItem(f.host, "header"));
    f.host.Settle(2);
    EXPECT_EQ(customers->customerList->searchBox()->text(), "");
    EXPECT_EQ(customers->customerList->items()->visibleCount(), 2);

    // The route button of the card goes to the shell.
    Click(f.host.Window(), WaitForItem(f.host, "route"));
    ASSERT_EQ(f.app.shell->opened.size(), 1);
    // Becker has no street, so the address ends after the comma and the blank. Only the end is
    // compared, because this test does not set the map address itself.
    EXPECT_TRUE(f.app.shell->opened[0].endsWith("?daddr=Landau,+"));
    EXPECT_EQ(f.host.Warnings(), QStringList());
}

TEST(CustomerViews, EnterInTheEditViewWalksDownAndTheAtSignAppears)
{
    ViewFixture f;
    CustomerScreen* customers = f.OpenCustomers(400, 800);
    customers->editCustomer();
    auto* edit = qobject_cast<CustomerEditScreen*>(f.app.screens->top());
    ASSERT_NE(edit, nullptr);
    QQuickItem* first = WaitForItem(f.host, "field0");
    ASSERT_NE(first, nullptr);
    f.host.Settle(2);
    EXPECT_TRUE(first->hasActiveFocus());
    // The focus starts in field 0 and each Enter moves it one field on, so eight of them lead to
    // field 8, the e-mail address.
    for (int i = 0; i < 8; ++i)
        QTest::keyClick(f.host.Window(), Qt::Key_Return);
    f.host.Settle(2);
    EXPECT_EQ(edit->focusIndex(), 8);
    EXPECT_TRUE(WaitForItem(f.host, "field8")->hasActiveFocus());
    Type(f.host.Window(), "hansäweb.de");
    f.host.Settle(2);
    EXPECT_EQ(edit->emailEdit->text(), "hans@web.de");
    QTest::keyClick(f.host.Window(), Qt::Key_Return);
    f.host.Settle(2);
    EXPECT_EQ(edit->focusIndex(), CustomerEditScreen::RemarksFocus);
    EXPECT_TRUE(WaitForItem(f.host, "remarks")->hasActiveFocus());
    EXPECT_FALSE(edit->remarksEdit->text().contains('\n')); // the Enter that moved the focus adds no line
    EXPECT_EQ(f.host.Warnings(), QStringList());
}

// A tap moves the Enter chain; in the remarks every Enter, with Shift or Ctrl too,
// starts a new line, and the blank typed next is a blank, not a press of a button.
TEST(CustomerViews, TheRemarksTakeLineBreaksFromTheKeyboardAndKeepTheFocus)
{
    ViewFixture f;
    CustomerScreen* customers = f.OpenCustomers(400, 800);
    customers->editCustomer();
    auto* edit = qobject_cast<CustomerEditScreen*>(f.app.screens->top());
    ASSERT_NE(edit, nullptr);
    ASSERT_NE(WaitForItem(f.host, "field0"), nullptr);
    f.host.Settle(2);

    // The tap jumps from field 0 to field 4. The Enter after it has to lead to field 5, which
    // shows that the chain goes on from the tapped field and not from the old one.
    Click(f.host.Window(), WaitForItem(f.host, "field4"));
    f.host.Settle(2);
    EXPECT_EQ(edit->focusIndex(), 4);
    QTest::keyClick(f.host.Window(), Qt::Key_Return);
    f.host.Settle(2);
    EXPECT_EQ(edit->focusIndex(), 5);

    QQuickItem* remarks = WaitForItem(f.host, "remarks");
    Click(f.host.Window(), remarks);
    f.host.Settle(2);
    EXPECT_EQ(edit->focusIndex(), CustomerEditScreen::RemarksFocus);
    // Selects the stored "Nur vormittags", so that the first letter typed replaces it and the text
    // can be compared as a whole.
    QTest::keyClick(f.host.Window(), Qt::Key_A, Qt::ControlModifier);
    Type(f.host.Window(), "Hoftor");
    QTest::keyClick(f.host.Window(), Qt::Key_Return);
    Type(f.host.Window(), "links");
    QTest::keyClick(f.host.Window(), Qt::Key_Return, Qt::ShiftModifier);
    Type(f.host.Window(), "Hund");
    // Key_Enter is the key on the number pad, Key_Return the one on the main keyboard; both have
    // to start a new line.
    QTest::keyClick(f.host.Window(), Qt::Key_Enter, Qt::ControlModifier);
    Type(f.host.Window(), " ok");
    f.host.Settle(2);
    EXPECT_EQ(edit->remarksEdit->text(), "Hoftor\nlinks\nHund\n ok");
    EXPECT_EQ(edit->focusIndex(), CustomerEditScreen::RemarksFocus);
    EXPECT_TRUE(remarks->hasActiveFocus());
    EXPECT_EQ(f.app.screens->top(), edit); // nothing saved or closed by the typing
    // Asks for the row by the id of the edit screen and is used twice: before saving the table
    // must not hold the new text, afterwards it must match exactly, line breaks and leading blank
    // included.
    const QString row = QStringLiteral("select besonderh from Kunden where APPID_Kunden=%1").arg(edit->id);
    const QString stored = ReadValue(f.app, row);
    EXPECT_FALSE(stored.contains("Hoftor"));

    Click(f.host.Window(), WaitForItem(f.host, "saveButton"));
    f.host.Settle(2);
    // Saving closes the edit screen, which brings the customer screen back to the top.
    EXPECT_EQ(f.app.screens->top(), customers);
    EXPECT_FALSE(f.app.dialogs->pending());
    EXPECT_EQ(ReadValue(f.app, row), "Hoftor\nlinks\nHund\n ok");
    EXPECT_EQ(f.host.Warnings(), QStringList());
}
