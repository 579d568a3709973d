/*
 * Drives the order screen through a loaded window, clicking items found by name or typing keys,
 * then compares the screen object, the texts its views show and the rows in the database. Each
 * test builds its own fixture and opens the screen at a given size; outside the till aid it picks
 * a customer before entering lines. A line is entered as quantity, article code and price, with
 * Enter leading from one field to the next. Views and the message box need several rounds to open
 * or close, so the helpers wait for an item before clicking it and let a closing dialog go before
 * the next tap.
 */
#include "GuiInput.h"
#include "OrderData.h"

#include "orders/OrderScreen.h"
#include "home/MainScreen.h"

#include <gtest/gtest.h>

namespace {

struct OrderViewFixture : OrderFixture {
    // Being a member, the window is destroyed before the base class that holds the app, so the
    // views go before the screens they show.
    WindowHost host;

    explicit OrderViewFixture(bool keyboard = false)
        : OrderFixture(Customers() + Articles() + QStringList{CreateRechnungen(), CreateRechnungendet()})
    {
        // Set ahead of Load(), so that the views find the right value when they are created.
        context->hardwareKeyboard = keyboard;
        // ASSERT_TRUE cannot be used in a constructor; a failed load is recorded and the test body
        // still runs.
        EXPECT_TRUE(host.Load(app.main()));
    }
    // The window gets its size first, so the screen opens in its final layout. The result is null
    // when the opened screen is not an OrderScreen, so callers check it before use.
    OrderScreen* OpenOrders(int width, int height)
    {
        host.Window()->resize(width, height);
        host.Settle(2);
        auto* screen = qobject_cast<OrderScreen*>(app.main().OpenFreshTileScreen(TileId::Auftraege));
        host.Settle();
        return screen;
    }
    void Tap(const QString& name)
    {
        QQuickItem* item = WaitForItem(host, name);
        // ends only this helper, not the test: the failure is recorded and the caller goes on with
        // its next step.
        ASSERT_NE(item, nullptr) << name.toStdString();
        Click(host.Window(), item);
        host.Settle(2);
    }
    // Closed views and the message box gone from the window.
    void Settled()
    {
        QObject* dialog = host.Window()->findChild<QObject*>("dialog");
        // At most 50 rounds, so a dialog that stays open cannot hang the test. Without an object
        // named "dialog" there is nothing to wait for.
        for (int round = 0; round < 50 && dialog && dialog->property("visible").toBool(); ++round)
            host.Settle(1);
        host.Settle(2);
        // Delivers deletions requested with deleteLater() right here, instead of leaving them to
        // an event loop that a test body does not run.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        host.Settle(2);
    }
    // Weber, price list 3: second in the list sorted by surname.
    void ChooseWeber()
    {
        // Row names count from zero, so the second customer is item1.
        Tap("chooseCustomer");
        Tap("item1");
    }
};

} // namespace

TEST(OrderViews, EveryStateLoadsWithoutWarnings)
{
    OrderViewFixture f;
    // A phone held upright and a wide window: 400 > 800 is false, so the side panel is not docked;
    // 1024 > 600 is true, so it is.
    for (const auto& [width, height] : {std::pair{400, 800}, std::pair{1024, 600}}) {
        f.context->SetLandscape(width > height);
        OrderScreen* orders = f.OpenOrders(width, height);
        ASSERT_NE(orders, nullptr);
        EXPECT_EQ(orders->sidePanel->docked(), width > height);
        EXPECT_NE(WaitForItem(f.host, "keyEnter"), nullptr);
        EXPECT_NE(WaitForItem(f.host, "noLines"), nullptr);
        f.ChooseWeber();
        orders->keypadKeyPressed("2");
        orders->keypadKeyPressed("Enter");
        orders->keypadKeyPressed("Enter"); // empty code: the article list
        f.host.Settle();
        EXPECT_NE(WaitForItem(f.host, "item2"), nullptr);
        orders->showDeviceOrders();
        f.host.Settle();
        EXPECT_NE(WaitForItem(f.host, "listEmpty"), nullptr); // no stored orders yet
        f.app.screens->CloseTop();
        f.Settled();
    }
    // The same screen class serves as till aid. The flag is set before opening, and the key below
    // is accepted without a customer, where an order would ask for one first.
    f.context->cashRegisterAid = true;
    OrderScreen* till = f.OpenOrders(400, 800);
    EXPECT_EQ(qobject_cast<QQuickItem*>(WaitForItem(f.host, "header"))->property("text").toString(), "Kassierhilfe");
    till->keypadKeyPressed("1");
    EXPECT_FALSE(f.app.dialogs->pending());
    // A full load frees the screen while its view is up.
    f.app.main().FreeCachedScreens();
    f.host.Settle();
    // Read last, so that a binding which still reaches for the freed screens is caught as well.
    EXPECT_EQ(f.host.Warnings(), QStringList());
}

TEST(OrderViews, AnOrderTypedOnTheKeypadAndSaved)
{
    OrderViewFixture f;
    OrderScreen* orders = f.OpenOrders(400, 800);
    ASSERT_NE(orders, nullptr);
    f.Tap("key7"); // no customer yet
    EXPECT_EQ(f.app.dialogs->text(), "Erst einen Kunden für den Auftrag auswählen!");
    f.Tap("dialogYes");
    f.Settled();
    f.ChooseWeber();
    EXPECT_FALSE(orders->sidePanel->opened());
    // Quantity 3, then article 101. The second Enter fills in the price 8,30, which makes 3 x 8,30
    // = 24,90; the line is booked only by the Enter that follows in the price field.
    for (const QString key : {"3", "Enter", "1", "0", "1", "Enter"})
        f.Tap("key" + key);
    EXPECT_EQ(orders->lineTotalEdit->text(), "24,90");
    f.Tap("keyEnter");
    QQuickItem* line = WaitForItem(f.host, "line0");
    ASSERT_NE(line, nullptr);
    EXPECT_EQ(WaitForItem(f.host, "totalEdit")->property("text").toString(), "24,90 €");

    // A touched row goes with "löschen"; the second line stays.
    for (const QString key : {"1", "Enter", "1", "0", "1", "Enter", "Enter"})
        f.Tap("key" + key);
    // Row 1, column 3: the amount of the second line, 1 x 8,30.
    QQuickItem* added = WaitForItem(f.host, "cell1_3");
    ASSERT_NE(added, nullptr);
    EXPECT_EQ(added->property("text").toString(), "8,30"); // the row shows what was added to it
    f.Tap("line0");
    EXPECT_EQ(orders->selectedLine, 0);
    // Removes the selected row 0 with its 24,90, so the total falls from 33,20 to the 8,30 of the
    // line that stays.
    f.Tap("keylöschen");
    EXPECT_EQ(orders->lines().size(), 1);
    EXPECT_EQ(orders->totalEdit->text(), "8,30");

    f.Tap("saveButton");
    EXPECT_EQ(f.app.dialogs->text(), "Auftrag gespeichert");
    f.Tap("dialogYes");
    EXPECT_FALSE(f.app.dialogs->pending());
    // The database holds the amount as a plain number, 8.3, while the screen shows 8,30. Only the
    // line that was not deleted has a detail row.
    EXPECT_EQ(f.Rows("SELECT Kundennr, betrag FROM Rechnungen"), QList<QStringList>({{"4711", "8.3"}}));
    EXPECT_EQ(f.Rows("SELECT Anzahl, Preis FROM Rechnungendet"), QList<QStringList>({{"1", "8.3"}}));
    EXPECT_EQ(f.host.Warnings(), QStringList());
}

TEST(OrderViews, AHardwareKeyboardTypesIntoTheActiveField)
{
    OrderViewFixture f(true);
    OrderScreen* orders = f.OpenOrders(400, 800);
    ASSERT_NE(orders, nullptr);
    f.ChooseWeber();
    QQuickItem* quantity = WaitForItem(f.host, "quantityEditInput");
    ASSERT_NE(quantity, nullptr);
    // Choosing the customer leaves the focus in the quantity field, so typing can start without a
    // tap.
    EXPECT_TRUE(quantity->hasActiveFocus());
    Type(f.host.Window(), "2");
    QTest::keyClick(f.host.Window(), Qt::Key_Return);
    f.host.Settle(2);
    EXPECT_TRUE(WaitForItem(f.host, "articleEditInput")->hasActiveFocus());
    Type(f.host.Window(), "101");
    QTest::keyClick(f.host.Window(), Qt::Key_Return);
    f.host.Settle(2);
    EXPECT_TRUE(WaitForItem(f.host, "priceEditInput")->hasActiveFocus());
    EXPECT_EQ(orders->priceEdit->text(), "8,30");
    QTest::keyClick(f.host.Window(), Qt::Key_Return);
    f.host.Settle(2);
    ASSERT_EQ(orders->lines().size(), 1);
    // Only the first four cells are compared: quantity, name, unit price and amount, here 2 x 8,30
    // = 16,60.
    EXPECT_EQ(orders->lines()[0].Cells().mid(0, 4), QStringList({"2", "Riesling trocken 0,75", "8,30", "16,60"}));
    // Booking the line sends the focus back to the start, ready for the next one.
    EXPECT_TRUE(quantity->hasActiveFocus());
    EXPECT_EQ(f.host.Warnings(), QStringList());
}

TEST(OrderViews, APriceTheAppFilledInShowsSelectedAndTheFirstKeyReplacesIt)
{
    OrderViewFixture f;
    OrderScreen* orders = f.OpenOrders(400, 800);
    ASSERT_NE(orders, nullptr);
    f.ChooseWeber();
    for (const QString key : {"3", "Enter", "1", "0", "1", "Enter"})
        f.Tap("key" + key);
    QQuickItem* price = WaitForItem(f.host, "priceEditInput");
    ASSERT_NE(price, nullptr);
    EXPECT_EQ(price->property("text").toString(), "8,30");
    EXPECT_EQ(price->property("selectedText").toString(), "8,30");
    // With the whole price selected, the 9 takes the place of 8,30 instead of being added behind
    // it. The amount follows at once, before Enter: 3 x 9 = 27,00.
    f.Tap("key9");
    EXPECT_EQ(price->property("text").toString(), "9");
    EXPECT_EQ(price->property("selectedText").toString(), "");
    EXPECT_EQ(WaitForItem(f.host, "lineTotalEditInput")->property("text").toString(), "27,00");
    f.Tap("keyEnter");
    ASSERT_EQ(orders->lines().size(), 1);
    EXPECT_EQ(orders->lines()[0].Cells().mid(0, 4), QStringList({"3", "Riesling trocken 0,75", "9,00", "27,00"}));
    EXPECT_EQ(WaitForItem(f.host, "totalEdit")->property("text").toString(), "27,00 €");
    EXPECT_EQ(f.host.Warnings(), QStringList());
}

TEST(OrderViews, AReopenedOrderShowsItsNumberDateAndAmounts)
{
    OrderViewFixture f;
    OrderScreen* orders = f.OpenOrders(400, 800);
    ASSERT_NE(orders, nullptr);
    f.ChooseWeber();
    for (const QString key : {"2", "Enter", "1", "0", "1", "Enter", "Enter"})
        f.Tap("key" + key);
    f.Tap("saveButton");
    f.Tap("dialogYes");
    // The message box has to be gone before the next tap, or it would still cover the button.
    f.Settled();
    f.Tap("orderListButton");
    f.Tap("item0");
    QQuickItem* subtitle = WaitForItem(f.host, "orderSubtitle");
    ASSERT_NE(subtitle, nullptr);
    EXPECT_EQ(subtitle->property("text").toString(), "Nr. 1 vom 09.03.2024");
    EXPECT_FALSE(subtitle->property("truncated").toBool());
    // A line read back shows its amount without the trailing zero, unlike one just typed; the
    // total below is formatted with two decimals in both cases.
    EXPECT_EQ(WaitForItem(f.host, "cell0_3")->property("text").toString(), "16,6");
    EXPECT_EQ(WaitForItem(f.host, "totalEdit")->property("text").toString(), "16,60 €");
    EXPECT_EQ(f.host.Warnings(), QStringList());
}

TEST(OrderViews, OnAPhoneTheFieldsShowTheNameStartAndWholeAmounts)
{
    OrderViewFixture f;
    f.context->cashRegisterAid = true;
    // Changed before the screen opens: a name too long for its field, and a price that gives a
    // seven-digit amount, 99 x 12345,67 = 1222221,33.
    f.app.ExecSql({"UPDATE Artikelauswahl SET rechnungsbe = 'Riesling Spätlese trocken Haardter Herrenletten 0,75' "
                    "WHERE artikelnr = '101';",
        "UPDATE preise SET preis = '12345,67' WHERE flw_id = '12' AND prl_id = '1';"});
    OrderScreen* orders = f.OpenOrders(400, 800);
    ASSERT_NE(orders, nullptr);
    for (const QString key : {"9", "9", "Enter", "1", "0", "1", "Enter"})
        f.Tap("key" + key);
    ASSERT_EQ(orders->lineTotalEdit->text(), "1222221,33");
    f.host.Settle(2);

    QQuickItem* title = WaitForItem(f.host, "orderTitle");
    ASSERT_NE(title, nullptr);
    EXPECT_EQ(title->property("text").toString(), "Kassierhilfe");
    EXPECT_FALSE(title->property("truncated").toBool());

    // The name is not scrolled: its first character sits at the start of the field.
    QQuickItem* article = WaitForItem(f.host, "articleEditInput");
    ASSERT_NE(article, nullptr);
    // Makes sure the check below means something: a name that fits would start at the left edge
    // anyway.
    ASSERT_GT(article->property("contentWidth").toReal(), article->width()); // longer than the field
    QRectF first;
    // Gives the place of the first character in the field's own coordinates; x would be negative
    // if the text had been scrolled to its end.
    QMetaObject::invokeMethod(article, "positionToRectangle", Q_RETURN_ARG(QRectF, first), Q_ARG(int, 0));
    EXPECT_NEAR(first.x(), 0.0, 1.0);

    for (const QString name : {"priceEditInput", "lineTotalEditInput"}) {
        SCOPED_TRACE(name.toStdString());
        QQuickItem* field = WaitForItem(f.host, name);
        ASSERT_NE(field, nullptr);
        // The text may use only what the paddings leave of the field's width.
        const qreal room
            = field->width() - field->property("leftPadding").toReal() - field->property("rightPadding").toReal();
        EXPECT_LE(field->property("contentWidth").toReal(), room);
    }
    EXPECT_EQ(f.host.Warnings(), QStringList());
}

TEST(OrderViews, ClosingTheWindowAsksBeforeUnsavedLinesGo)
{
    OrderViewFixture f;
    OrderScreen* orders = f.OpenOrders(400, 800);
    ASSERT_NE(orders, nullptr);
    f.ChooseWeber();
    for (const QString key : {"1", "Enter", "1", "0", "1", "Enter", "Enter"})
        f.Tap("key" + key);
    ASSERT_EQ(orders->lines().size(), 1);
    // The unsaved line turns the close request into a question, so the app is still running
    // afterwards.
    f.host.Window()->close();
    f.host.Settle(2);
    EXPECT_EQ(f.app.dialogs->text(), "Der Auftrag ist nicht gespeichert. Trotzdem schließen?");
    EXPECT_EQ(f.app.terminated, 0);
    f.Tap("dialogNo");
    f.Settled();
    EXPECT_EQ(f.app.terminated, 0);
    EXPECT_EQ(orders->lines().size(), 1);
    // An earlier "no" is not remembered: closing again asks again, and only "yes" ends the app,
    // exactly once.
    f.host.Window()->close();
    f.host.Settle(2);
    f.Tap("dialogYes");
    EXPECT_EQ(f.app.terminated, 1);
}
