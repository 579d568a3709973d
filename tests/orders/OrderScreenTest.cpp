/*
 * Drives the order screen the way a user does, by keys, list picks and button handlers, and checks
 * the fields, the line grid, the dialogs and the stored rows. An order runs through choosing a
 * customer, entering quantity, article and price, Enter to add the line, and saving, which clears
 * the screen. ScreenFixture supplies the screen and short helpers for these steps. Messages stay
 * pending until answered, so a helper reads and closes them between steps. Later tests cover
 * reopening, failed saves, orders sent meanwhile, questions before lines are dropped and the
 * switch to till mode.
 */
#include "OrderData.h"

#include "customers/CustomerScreen.h"
#include "exchange/TransferScreen.h"
#include "exchange/FullLoad.h"
#include "orders/OrderScreen.h"
#include "home/MainScreen.h"

#include <QSignalSpy>
#include <gtest/gtest.h>

#include <memory>

namespace {

using Field = OrderScreen::EntryField;

// The screen under test is either one the fixture owns or, after UseTileScreen, the one kept by
// the main screen; the helpers go through the pointer screen and work with both. The owned screen
// is destroyed before the base class with the app and context it refers to.
struct ScreenFixture : OrderFixture {
    std::unique_ptr<OrderScreen> owned;
    OrderScreen* screen = nullptr;

    explicit ScreenFixture(bool cashRegisterAid = false)
        : OrderFixture(Customers() + Articles() + QStringList{CreateRechnungen(), CreateRechnungendet()})
    {
        context->cashRegisterAid = cashRegisterAid;
        owned = std::make_unique<OrderScreen>(*context);
        screen = owned.get();
    }
    // The screen behind the tile, which the context screen keeps, in place of the own one.
    MainScreen& UseTileScreen()
    {
        // Once the own screen is gone, owned is empty and screen points to an object the main
        // screen keeps, which the fixture must not delete.
        owned.reset();
        screen = qobject_cast<OrderScreen*>(app.main().OpenTileScreen(TileId::Auftraege));
        EXPECT_NE(screen, nullptr);
        return app.main();
    }

    // Keys as the fingers press them: "3E101E" is 3, Enter, 1, 0, 1, Enter; "L" is löschen.
    void Press(const QString& keys)
    {
        // E and L stand for whole keys; another character is sent as it is, such as the comma in
        // 1,5E.
        for (const QChar key : keys) {
            if (key == 'E')
                screen->keypadKeyPressed("Enter");
            else if (key == 'L')
                screen->keypadKeyPressed("löschen");
            else
                screen->keypadKeyPressed(QString(key));
        }
    }
    void ChooseCustomer(int id)
    {
        // newOrder saves the lines of the current order first, so a caller may find "Auftrag
        // gespeichert" pending afterwards. The timer is fired by hand in place of waiting for the
        // customer list to open. A failed ASSERT leaves just this helper, and the test itself goes
        // on.
        screen->newOrder();
        screen->customerListTimer->Fire();
        ASSERT_EQ(screen->listMarker(), "K");
        screen->sideListItemClicked(id);
    }
    QStringList Fields() const
    {
        return { screen->quantityEdit->text(), screen->articleEdit->text(), screen->priceEdit->text(),
            screen->lineTotalEdit->text() };
    }
    QList<QStringList> Grid() const
    {
        QList<QStringList> rows;
        for (const OrderLine& line : screen->lines())
            rows.append(line.Cells().mid(0, 4));
        return rows;
    }
    QString TakeMessage()
    {
        // Read before answering, since an answer can bring up the next dialog.
        const QString text = app.dialogs->text();
        if (app.dialogs->pending())
            app.dialogs->Answer(true);
        return text;
    }
    QStringList Filled() const
    {
        // Names the highlighted frames. The highlight is checked apart from activeField, because
        // the two differ while the article list is open: the price is active but the article frame
        // is filled.
        QStringList filled;
        for (auto [frame, name] : {std::pair{screen->quantityFrame, "Menge"}, {screen->articleFrame, "Artikel"},
                                   {screen->priceFrame, "Preis"}, {screen->lineTotalFrame, "Gesamt"}}) {
            if (frame->filled())
                filled.append(name);
        }
        return filled;
    }
};

} // namespace

TEST(OrderEntry, WithoutACustomerEveryKeyAsksForOneFirst)
{
    ScreenFixture f;
    EXPECT_EQ(f.screen->caption(), "Aufträge");
    EXPECT_EQ(f.screen->totalEdit->text(), "0,00");
    // Goes over the keys the screen itself lists, so a key added to it later is covered too. A
    // refused key must neither leave a digit behind nor move the active field.
    for (const QString& key : f.screen->keys()) {
        SCOPED_TRACE(key.toStdString());
        f.screen->keypadKeyPressed(key);
        EXPECT_EQ(f.TakeMessage(), "Erst einen Kunden für den Auftrag auswählen!");
        EXPECT_EQ(f.Fields(), QStringList({"", "", "", ""}));
        EXPECT_EQ(f.screen->activeField, Field::Quantity);
    }
}

TEST(OrderEntry, ALineFromQuantityArticleAndPriceListPrice)
{
    ScreenFixture f;
    f.ChooseCustomer(1); // Weber, price list 3
    EXPECT_EQ(f.screen->customerLabel->text(), "Weber Anna\r\nHauptstr. 1\r\nLandau");
    EXPECT_FALSE(f.screen->sidePanel->opened());

    f.Press("E"); // nothing typed: nothing happens
    EXPECT_EQ(f.screen->activeField, Field::Quantity);
    EXPECT_FALSE(f.app.dialogs->pending());

    f.Press("3E");
    EXPECT_EQ(f.Filled(), QStringList({"Artikel"}));
    // Price list 3 has 8,30 for article 101, and 3 x 8,30 = 24,90. A further Enter has to confirm
    // the price before the line enters the grid.
    f.Press("101E");
    EXPECT_EQ(f.Fields(), QStringList({"3", "Riesling trocken 0,75", "8,30", "24,90"}));
    EXPECT_EQ(f.Filled(), QStringList({"Preis"}));
    f.Press("E");
    EXPECT_EQ(f.Grid(), QList<QStringList>({{"3", "Riesling trocken 0,75", "8,30", "24,90"}}));
    EXPECT_EQ(f.screen->lines()[0].flwId, "12");
    EXPECT_EQ(f.screen->lines()[0].articleNumber, "101");
    EXPECT_EQ(f.screen->totalEdit->text(), "24,90");
    EXPECT_EQ(f.Fields(), QStringList({"", "", "", ""}));
    EXPECT_EQ(f.Filled(), QStringList({"Menge"}));

    // A decimal quantity and the alternative code; a typed price replaces nothing but
    // reads up to what the field holds.
    f.ChooseCustomer(7); // "new order" saves the first; Neu has price list 2, no prices there
    EXPECT_EQ(f.TakeMessage(), "Auftrag gespeichert");
    f.Press("1,5E");
    f.screen->articleEdit->setText("D5"); // letters come from a keyboard
    f.Press("E");
    // Price list 2 has no entry for this article, so the price is 0,00 rather than an error or a
    // price from another list.
    EXPECT_EQ(f.Fields(), QStringList({"1,5", "Dornfelder 0,75", "0,00", "0,00"}));
    f.Press("LE"); // löschen empties the line and goes back to the quantity
    EXPECT_EQ(f.Fields(), QStringList({"", "", "", ""}));
    f.Press("1,5E205E");
    // Emptied by hand; the keys 6,5 then give 1,5 x 6,5 = 9,75. The earlier order's 24,90 is not
    // in the sum, as it was saved when the new one was started.
    f.screen->priceEdit->setText("");
    f.Press("6,5E");
    EXPECT_EQ(f.Grid().last(), QStringList({"1,5", "Dornfelder 0,75", "6,50", "9,75"}));
    EXPECT_EQ(f.screen->totalEdit->text(), "9,75");
    EXPECT_FALSE(f.app.dialogs->pending()) << f.app.dialogs->text().toStdString();
}

TEST(OrderEntry, UnknownOrEmptyCodesOpenTheArticleListAndAPickFillsTheLine)
{
    for (const QString code : {"999", ""}) {
        SCOPED_TRACE(code.toStdString());
        ScreenFixture f;
        f.ChooseCustomer(1);
        f.Press("2E" + code + "E");
        // An empty code never matches the article whose codes are empty.
        EXPECT_EQ(f.screen->listMarker(), "A");
        EXPECT_TRUE(f.screen->sidePanel->opened());
        EXPECT_EQ(f.screen->sideList->items()->allItems().size(), 3);
        EXPECT_EQ(f.screen->sideList->items()->allItems()[0].detail, "101 120 Fl.");
        // The price is already active while the list waits for a pick, so Enter at this point
        // reads the price field and not the article again.
        EXPECT_EQ(f.screen->activeField, Field::Price);
        EXPECT_EQ(f.Filled(), QStringList({"Artikel"}));
        EXPECT_EQ(f.screen->wineAccountId, 0);

        f.screen->sideListItemClicked(1);
        EXPECT_EQ(f.Fields(), QStringList({"2", "Riesling trocken 0,75", "8,30 €", "16,60 €"}));
        EXPECT_EQ(f.Filled(), QStringList({"Preis"}));
        f.Press("E"); // the picked price as it is
        EXPECT_EQ(f.Grid(), QList<QStringList>({{"2", "Riesling trocken 0,75", "8,30", "16,60"}}));
    }

    // Picked while the quantity is active and empty: one of it.
    ScreenFixture f;
    f.ChooseCustomer(1);
    // löschen returns to the empty quantity but leaves the article list open. Without a quantity
    // the pick counts as one, and price list 3 has no price for the Dornfelder, hence 0,00 €.
    f.Press("2E999EL");
    ASSERT_EQ(f.screen->listMarker(), "A");
    f.screen->sideListItemClicked(2);
    EXPECT_EQ(f.Fields(), QStringList({"1", "Dornfelder 0,75", "0,00 €", "0,00 €"}));
    EXPECT_EQ(f.screen->lineQuantity, 1);
}

TEST(OrderEntry, TextsThatAreNoNumberAreRefusedAndChangeNothing)
{
    struct Case { const char* keys; QStringList fields; Field field; };
    // The expected fields show what a refusal leaves behind: the rejected character is not added,
    // and what was typed before it stays. In the last case the key 1 replaced the looked-up 8,30,
    // so the total is 2 x 1 = 2,00 when the second comma is refused.
    const Case cases[] = {
        {"#", {"", "", "", ""}, Field::Quantity},                 // quantity re-read from an empty field
        {"1,,", {"1,", "", "", ""}, Field::Quantity},             // a second comma
        {",E", {",", "", "", ""}, Field::Quantity},               // a comma alone is no quantity
        {"2E999E", {"2", "999", "", ""}, Field::Price},           // then Enter on the empty price
        {"2E101E1,,", {"2", "Riesling trocken 0,75", "1,", "2,00"}, Field::Price}, // a second comma in a price
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.keys);
        ScreenFixture f;
        f.ChooseCustomer(1);
        f.Press(c.keys);
        // The Enter after 999 opens the article list without a message; one more Enter reads the
        // empty price and is refused.
        if (QString(c.keys).startsWith("2E999"))
            f.Press("E");
        EXPECT_EQ(f.TakeMessage(), "Bitte eine gültige Zahl eingeben.");
        EXPECT_EQ(f.Fields(), c.fields);
        EXPECT_EQ(f.screen->activeField, c.field);
        EXPECT_TRUE(f.screen->lines().isEmpty());
    }
}

TEST(OrderEntry, LoeschenOnATouchedRowRemovesItAndRecomputesTheSum)
{
    ScreenFixture f;
    f.ChooseCustomer(1);
    // Three lines with quantities 1, 2 and 3 at 8,30: 8,30 + 16,60 + 24,90 = 49,80. Rows count
    // from 0, so row 1 is the line of 2, and removing it leaves 33,20.
    f.Press("1E101EE2E101EE3E101EE");
    ASSERT_EQ(f.screen->totalEdit->text(), "49,80");
    f.screen->lineGridRowSelected(1);
    EXPECT_EQ(f.screen->lineGrid->selectedRow(), 1);
    f.Press("L");
    EXPECT_EQ(f.Grid(), QList<QStringList>({{"1", "Riesling trocken 0,75", "8,30", "8,30"},
                                            {"3", "Riesling trocken 0,75", "8,30", "24,90"}}));
    EXPECT_EQ(f.screen->totalEdit->text(), "33,20");
    // The selection has to be cleared with the row, or the next löschen would take the line that
    // moved up into its place.
    EXPECT_EQ(f.screen->lineGrid->selectedRow(), -1);
    f.Press("L"); // no row touched since: the lines stay
    EXPECT_EQ(f.Grid().size(), 2);
}

TEST(OrderEntry, SaveReopenChangeAndDelete)
{
    ScreenFixture f;
    f.ChooseCustomer(1);
    f.Press("2E101EE");
    f.screen->saveButtonClicked();
    EXPECT_EQ(f.TakeMessage(), "Auftrag gespeichert");
    EXPECT_TRUE(f.screen->lines().isEmpty());
    EXPECT_EQ(f.screen->customerLabel->text(), "");
    EXPECT_EQ(f.screen->totalEdit->text(), "0,00");
    EXPECT_EQ(f.screen->customerNumber, CashSaleCustomer);
    // Kundennr stores the office number 4711 and not the app's id 1; the amount is stored in point
    // form without a trailing zero.
    EXPECT_EQ(f.Rows("SELECT APPID_Rechnungen, Kundennr, betrag FROM Rechnungen"),
              QList<QStringList>({{"1", "4711", "16.6"}}));

    f.screen->showDeviceOrders();
    ASSERT_EQ(f.screen->listMarker(), "U");
    ASSERT_EQ(f.screen->sideList->items()->allItems().size(), 1);
    f.screen->sideListItemClicked(1);
    EXPECT_EQ(f.screen->openedOrderIdLabel->text(), "1");
    EXPECT_EQ(f.screen->customerLabel->text(), "Weber Anna\r\nHauptstr. 1\r\nLandau");
    // A reopened line shows the stored text with a comma, 8,3, while the total is formatted as
    // money, 16,60.
    EXPECT_EQ(f.Grid(), QList<QStringList>({{"2", "Riesling trocken 0,75", "8,3", "16,6"}}));
    EXPECT_EQ(f.screen->totalEdit->text(), "16,60");

    // One more line, saved: the same order once, under a new id.
    f.Press("1E205E");
    f.screen->priceEdit->setText("");
    f.Press("5E");
    // The order is written as a new row with id 2 and the old one is removed. Two line rows, not
    // three, show that the lines of the first version went with it. The amount is 16.6 + 5 = 21.6.
    f.screen->saveButtonClicked();
    EXPECT_EQ(f.TakeMessage(), "Auftrag gespeichert");
    f.screen->showDeviceOrders();
    const QVector<ListItem> listed = f.screen->sideList->items()->allItems();
    ASSERT_EQ(listed.size(), 1);
    EXPECT_EQ(listed[0].tag, 2);
    EXPECT_EQ(listed[0].text, "09.03.2024 Weber Anna");
    EXPECT_EQ(f.Rows("SELECT betrag FROM Rechnungen"), QList<QStringList>({{"21.6"}}));
    EXPECT_EQ(f.Count("Rechnungendet"), 2);

    // Delete does nothing without an opened order; with one it asks nothing and says so.
    f.screen->deleteOrder();
    EXPECT_FALSE(f.app.dialogs->pending());
    f.screen->sideListItemClicked(2);
    f.screen->deleteOrder();
    EXPECT_EQ(f.TakeMessage(), "Auftrag gelöscht!");
    EXPECT_EQ(f.Count("Rechnungen"), 0);
    EXPECT_EQ(f.Count("Rechnungendet"), 0);
    EXPECT_EQ(f.screen->openedOrderIdLabel->text(), "");

    // An opened order whose lines were all removed is deleted by saving it.
    f.ChooseCustomer(1);
    f.Press("1E101EE");
    f.screen->saveButtonClicked();
    f.TakeMessage();
    f.screen->showDeviceOrders();
    // Ids are not reused after a delete, so this order has id 3 although the table was empty
    // before it.
    f.screen->sideListItemClicked(3);
    f.screen->lineGridRowSelected(0);
    f.Press("L");
    f.screen->saveButtonClicked();
    EXPECT_FALSE(f.app.dialogs->pending());
    EXPECT_EQ(f.Count("Rechnungen"), 0);
}

TEST(OrderEntry, AFailedSaveKeepsTheScreenAndTheStoredOrder)
{
    ScreenFixture f;
    f.app.ExecSql({RefuseBrokenLines});
    f.ChooseCustomer(1);
    f.Press("2E101EE");
    f.screen->saveButtonClicked();
    f.TakeMessage();
    f.screen->showDeviceOrders();
    f.screen->sideListItemClicked(1);

    // A line the database refuses: the message, the lines on screen, the old order kept.
    f.Press("1E999E");
    f.screen->priceEdit->setText("");
    f.Press("1E");
    // The description is changed in place, behind the screen's read-only access, to hit the
    // trigger. The reference stays usable after the failed save because that leaves the lines
    // where they are.
    OrderLine& broken = const_cast<OrderLine&>(f.screen->lines().last());
    broken.description = "Kaputt";
    // Closed beforehand, so the check below can tell that newOrder did not open the customer list.
    f.screen->sidePanel->HideMaster();
    f.screen->newOrder();
    const QString message = f.TakeMessage();
    EXPECT_TRUE(message.startsWith("Fehler beim speicher! ")) << message.toStdString();
    EXPECT_TRUE(message.contains("Zeile abgelehnt")) << message.toStdString();
    EXPECT_EQ(f.screen->lines().size(), 2);
    EXPECT_EQ(f.screen->openedOrderIdLabel->text(), "1");
    EXPECT_EQ(f.screen->totalEdit->text(), "17,60");
    EXPECT_FALSE(f.screen->sidePanel->opened()); // "new order" stopped at the failed save
    // The old order survives with its id and amount and no half-written second one is left, so
    // replacing an order has to be all or nothing.
    EXPECT_EQ(f.Rows("SELECT APPID_Rechnungen, betrag FROM Rechnungen"), QList<QStringList>({{"1", "16.6"}}));
    EXPECT_EQ(f.Count("Rechnungendet"), 1);

    // A customer that cannot be read stops the save: no order with customer number 0.
    f.app.ExecSql({"DROP TABLE Kunden;"});
    // With the description accepted again, the missing customer table is the one reason left for
    // this save to fail.
    broken.description = "Heil";
    f.screen->saveButtonClicked();
    EXPECT_TRUE(f.TakeMessage().startsWith("Fehler beim speicher! "));
    EXPECT_EQ(f.Rows("SELECT APPID_Rechnungen, Kundennr FROM Rechnungen"), QList<QStringList>({{"1", "4711"}}));
}

TEST(OrderEntry, CashRegisterAidTakesKeysAtOnceAndSavesACashSale)
{
    ScreenFixture f(true);
    EXPECT_EQ(f.screen->caption(), "Kassierhilfe");
    EXPECT_EQ(f.screen->titleLabel->text(), "Kassierhilfe");
    // No customer is picked in till mode, and 2 x 6,25 = 12,50.
    f.Press("2E205EE"); // price list 1
    EXPECT_EQ(f.Grid(), QList<QStringList>({{"2", "Dornfelder 0,75", "6,25", "12,50"}}));
    f.screen->newOrder();
    EXPECT_EQ(f.TakeMessage(), "Auftrag gespeichert");
    // vorname holds the customer's app id, -1 for the cash sale, next to the customer number 1.
    EXPECT_EQ(f.Rows("SELECT vorname, Kundennr, betrag FROM Rechnungen"), QList<QStringList>({{"-1", "1", "12.5"}}));

    // The new order's customer list starts with the cash-sale entry.
    f.screen->customerListTimer->Fire();
    ASSERT_EQ(f.screen->listMarker(), "K");
    EXPECT_EQ(f.screen->sideList->items()->allItems()[0].text, "BARVERKAUF an KASSE");
    f.screen->sideListItemClicked(1);
    f.screen->sideListItemClicked(-1); // marker unchanged: the list is still the customers
    f.screen->newOrder();
    f.screen->customerListTimer->Fire();
    f.screen->sideListItemClicked(-1);
    EXPECT_EQ(f.screen->customerLabel->text(), "Barverkauf\r\nan KASSE");
    EXPECT_EQ(f.screen->customerNumber, CashSaleCustomer);
    EXPECT_EQ(f.screen->priceList, 1);
}

TEST(OrderEntry, TheCardOpensAFreshScreenThatAsksBeforeDroppingLines)
{
    ScreenFixture f;
    MainScreen& main = f.app.main();
    auto* tileScreen = qobject_cast<OrderScreen*>(main.OpenTileScreen(TileId::Auftraege));
    ASSERT_NE(tileScreen, nullptr);
    auto* customers = qobject_cast<CustomerScreen*>(main.OpenTileScreen(TileId::Kunden));
    ASSERT_NE(customers, nullptr);
    // The card's order button builds a second order screen with customer 7 already set; the tile's
    // cached screen is not reused.
    customers->LoadCustomer(7);
    customers->newOrder();
    auto* fresh = qobject_cast<OrderScreen*>(f.app.screens->top());
    ASSERT_NE(fresh, nullptr);
    EXPECT_NE(fresh, tileScreen);
    EXPECT_EQ(fresh->customerLabel->text(), "Neu Nina\r\nAm Berg 2\r\nEdenkoben");
    EXPECT_EQ(fresh->priceList, 2);

    fresh->keypadKeyPressed("1");
    fresh->keypadKeyPressed("Enter");
    fresh->keypadKeyPressed("Enter");
    fresh->priceEdit->setText("3");
    fresh->keypadKeyPressed("Enter");
    ASSERT_EQ(fresh->lines().size(), 1);
    // Turns null when the screen is deleted, which lets the test check that a confirmed close
    // frees it.
    QPointer<OrderScreen> watched(fresh);
    fresh->closeScreen();
    ASSERT_TRUE(f.app.dialogs->question());
    f.app.dialogs->Answer(false);
    EXPECT_TRUE(fresh->shown());
    fresh->closeScreen();
    f.app.dialogs->Answer(true);
    // The screen goes through a deferred delete, which has to be delivered by hand because no
    // event loop runs in the test.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_TRUE(watched.isNull());
    EXPECT_EQ(main.CachedScreen(TileId::Auftraege), tileScreen);
}

TEST(OrderEntry, WithAKeyboardTheFocusFollowsTheActiveFieldAndEnterWorks)
{
    // Uses the plain fixture, as the keyboard flag is set before the screen is constructed, and
    // ScreenFixture creates its screen in its own constructor.
    OrderFixture f(Customers() + Articles() + QStringList{CreateRechnungen(), CreateRechnungendet()});
    f.context->hardwareKeyboard = true;
    OrderScreen screen(*f.context);
    QSignalSpy focus(&screen, &OrderScreen::focusRequested);
    screen.onCustomerListTick();
    screen.sideListItemClicked(1);
    screen.quantityEdit->setText("2"); // typed into the field itself
    screen.EntryKeyUp(Qt::Key_Return);
    screen.articleEdit->setText("101");
    screen.EntryKeyUp(Qt::Key_Return);
    screen.EntryKeyUp(Qt::Key_Return);
    ASSERT_EQ(screen.lines().size(), 1);
    EXPECT_EQ(screen.lines()[0].Cells().mid(0, 4), QStringList({"2", "Riesling trocken 0,75", "8,30", "16,60"}));
    QList<int> fields;
    for (const QList<QVariant>& call : focus)
        fields.append(call.at(0).toInt());
    // Fields count 0 for quantity, 1 for article and 2 for price. The last three requests show the
    // focus going to the article, to the price and back to the quantity for the next line; earlier
    // requests are cut off.
    EXPECT_EQ(fields.mid(fields.size() - 3), QList<int>({1, 2, 0}));
}

TEST(OrderEntry, AnOrderSentMeanwhileIsNeitherOpenedNorSavedOverAndItsLinesStay)
{
    ScreenFixture f;
    f.ChooseCustomer(1);
    f.Press("2E101EE");
    f.screen->saveButtonClicked();
    f.TakeMessage();
    f.screen->showDeviceOrders();
    f.screen->sideListItemClicked(1);
    ASSERT_EQ(f.screen->openedOrderIdLabel->text(), "1");
    f.Press("1E101EE");

    // A return sends the order while it is open and resets its flags.
    f.app.ExecSql({"UPDATE Rechnungen SET App_Change = '0';", "UPDATE Rechnungendet SET App_Change = '0';"});
    // Resetting the flags in SQL does not reach the screens; the announcement is what makes the
    // list on show read the orders again.
    f.context->AnnounceDeviceChanges();
    EXPECT_EQ(f.screen->listMarker(), "U");
    EXPECT_TRUE(f.screen->sideList->items()->allItems().isEmpty()); // the list on show is read again

    const QList<QStringList> before = f.Rows("SELECT * FROM Rechnungen") + f.Rows("SELECT * FROM Rechnungendet");
    f.screen->saveButtonClicked();
    EXPECT_EQ(f.TakeMessage(), "Der Auftrag wurde bereits an TRAMINOR übertragen.");
    EXPECT_EQ(f.Rows("SELECT * FROM Rechnungen") + f.Rows("SELECT * FROM Rechnungendet"), before);
    EXPECT_EQ(f.Grid().size(), 2);
    // The screen lets go of the sent order but keeps its lines. With the id cleared, the next save
    // writes a new order instead of trying to replace the sent one.
    EXPECT_EQ(f.screen->openedOrderIdLabel->text(), "");
    EXPECT_EQ(f.screen->UnsavedInputQuestion(), "Der Auftrag ist nicht gespeichert. Trotzdem schließen?");

    // Saved once more, the lines become a new device order; the sent one stays as it was.
    f.screen->saveButtonClicked();
    EXPECT_EQ(f.TakeMessage(), "Auftrag gespeichert");
    // The sent order keeps its 16.6; the new one holds both lines, 16.6 + 8.3 = 24.9, and carries
    // the flag -1 for a row still to be returned.
    EXPECT_EQ(f.Rows("SELECT APPID_Rechnungen, App_Change, betrag FROM Rechnungen ORDER BY 1"),
        QList<QStringList>({{"1", "0", "16.6"}, {"2", "-1", "24.9"}}));
    EXPECT_EQ(f.Rows("SELECT pos, App_Change, Anzahl FROM Rechnungendet ORDER BY rowid"),
        QList<QStringList>({{"1", "0", "2"}, {"2", "-1", "2"}, {"2", "-1", "1"}}));

    // A list item older than the return neither opens nor deletes the sent order.
    f.app.ExecSql({"UPDATE Rechnungen SET App_Change = '0';", "UPDATE Rechnungendet SET App_Change = '0';"});
    f.ChooseCustomer(1);
    f.Press("3E101EE");
    f.screen->showDeviceOrders();
    ASSERT_EQ(f.screen->listMarker(), "U");
    // The tag is passed directly, which stands for touching an entry that was still on show. The
    // refusal comes after the question, and the typed lines remain although the answer was yes.
    f.screen->sideListItemClicked(2);
    ASSERT_TRUE(f.app.dialogs->question()); // lines typed: asked first
    f.app.dialogs->Answer(true);
    EXPECT_EQ(f.TakeMessage(), "Der Auftrag wurde bereits an TRAMINOR übertragen.");
    EXPECT_EQ(f.Grid(), QList<QStringList>({{"3", "Riesling trocken 0,75", "8,30", "24,90"}}));
    EXPECT_EQ(f.screen->openedOrderIdLabel->text(), "");
    EXPECT_EQ(f.Count("Rechnungendet"), 3);
}

TEST(OrderEntry, AnOrderSavedOnACardsScreenShowsInTheTilesList)
{
    ScreenFixture f;
    MainScreen& main = f.UseTileScreen();
    // Puts the tile's list on show while it is empty; the card's screen saves later, and the
    // tile's list has to pick that up without being opened again.
    f.screen->showDeviceOrders();
    ASSERT_TRUE(f.screen->sideList->items()->allItems().isEmpty());

    auto* customers = qobject_cast<CustomerScreen*>(main.OpenTileScreen(TileId::Kunden));
    ASSERT_NE(customers, nullptr);
    customers->LoadCustomer(1);
    customers->newOrder();
    auto* card = qobject_cast<OrderScreen*>(f.app.screens->top());
    ASSERT_NE(card, nullptr);
    for (const QString key : {"2", "Enter", "1", "0", "1", "Enter", "Enter"})
        card->keypadKeyPressed(key);
    card->saveButtonClicked();
    EXPECT_EQ(f.TakeMessage(), "Auftrag gespeichert");

    const QVector<ListItem> listed = f.screen->sideList->items()->allItems();
    ASSERT_EQ(listed.size(), 1);
    EXPECT_EQ(listed[0].text, "09.03.2024 Weber Anna");
    f.screen->sideListItemClicked(listed[0].tag);
    EXPECT_EQ(f.Grid(), QList<QStringList>({{"2", "Riesling trocken 0,75", "8,3", "16,6"}}));
    EXPECT_EQ(f.screen->orderHeading->text(), "Nr. 1 vom 09.03.2024");
}

TEST(OrderEntry, TypedLinesAreNotDroppedWithoutAsking)
{
    ScreenFixture f;
    MainScreen& main = f.UseTileScreen();
    const QString question = "Der Auftrag ist nicht gespeichert. Trotzdem schließen?";
    f.ChooseCustomer(1);
    f.Press("1E101EE");
    f.screen->saveButtonClicked();
    f.TakeMessage();
    // Nothing unsaved: the app ends at once.
    main.closeApp();
    EXPECT_EQ(f.app.terminated, 1);
    EXPECT_FALSE(f.app.dialogs->pending());

    f.ChooseCustomer(7);
    // Price list 2 gives 0,00, which the 5 replaces, so a line of 2 x 5,00 is unsaved from here
    // on.
    f.Press("2E101E5E");
    const QList<QStringList> typed = f.Grid();

    // Another stored order touched in the side list.
    f.screen->showDeviceOrders();
    f.screen->sideListItemClicked(1);
    EXPECT_EQ(f.app.dialogs->text(), "Der Auftrag ist nicht gespeichert. Trotzdem einen anderen öffnen?");
    f.app.dialogs->Answer(false);
    EXPECT_EQ(f.Grid(), typed);
    EXPECT_EQ(f.screen->openedOrderIdLabel->text(), "");

    // The app closed, by its button and by the back key while a sync interval runs.
    main.closeApp();
    EXPECT_EQ(f.app.dialogs->text(), question);
    f.app.dialogs->Answer(false);
    EXPECT_EQ(f.app.terminated, 1);
    // With an interval set, the back key first asks its own question; yes to that leads on to the
    // question about the lines, and no to the second keeps the app running.
    main.syncTimer->setInterval(60000);
    EXPECT_TRUE(main.keyReleased(MainScreen::HardwareBackKey));
    f.app.dialogs->Answer(true); // the app's own question about ending
    EXPECT_EQ(f.app.dialogs->text(), question);
    f.app.dialogs->Answer(false);
    EXPECT_EQ(f.app.terminated, 1);

    // A full load would free the screen.
    bool loaded = false;
    // The callback runs after the questions are answered with yes. Here a no must end it, with no
    // further question pending and the cached screen still alive.
    ConfirmFullLoad(*f.context, [&loaded] { loaded = true;});
    EXPECT_EQ(f.app.dialogs->text(), question);
    f.app.dialogs->Answer(false);
    EXPECT_FALSE(loaded);
    EXPECT_FALSE(f.app.dialogs->pending());
    EXPECT_EQ(main.CachedScreen(TileId::Auftraege), f.screen);
    EXPECT_EQ(f.Grid(), typed);

    // Yes drops the lines: the load goes on to its own question about unreturned rows.
    ConfirmFullLoad(*f.context, [&loaded] { loaded = true;});
    f.app.dialogs->Answer(true);
    // The first yes is not yet enough: the saved order has not been returned, so a second question
    // with another text follows.
    ASSERT_TRUE(f.app.dialogs->question());
    EXPECT_NE(f.app.dialogs->text(), question);
    f.app.dialogs->Answer(true);
    EXPECT_TRUE(loaded);
    // The callback just sets a flag here, so the lines are still on the screen and closing asks
    // once more.
    main.closeApp();
    f.app.dialogs->Answer(true);
    EXPECT_EQ(f.app.terminated, 2);

    // Yes on the side list opens the other order in place of the lines.
    f.screen->sideListItemClicked(1);
    f.app.dialogs->Answer(true);
    EXPECT_EQ(f.screen->openedOrderIdLabel->text(), "1");
    EXPECT_EQ(f.Grid(), QList<QStringList>({{"1", "Riesling trocken 0,75", "8,3", "8,3"}}));
    EXPECT_EQ(f.screen->UnsavedInputQuestion(), "");
}

TEST(OrderEntry, SavingWithAHalfTypedLineAsksAndLeavesNoLeftovers)
{
    for (const bool newOrder : {false, true}) {
        SCOPED_TRACE(newOrder ? "new order" : "save");
        ScreenFixture f;
        const auto save = [&] { newOrder ? f.screen->newOrder() : f.screen->saveButtonClicked();};
        f.ChooseCustomer(1);
        // One finished line and a 3 left in the quantity field; the 3 is the half-typed line.
        f.Press("1E101EE3");
        save();
        EXPECT_EQ(f.app.dialogs->text(), "Die angefangene Zeile ist noch nicht im Auftrag. Ohne sie speichern?");
        f.app.dialogs->Answer(false);
        // No keeps everything as it was: nothing stored, the 3 still in the field and no customer
        // list opened.
        EXPECT_EQ(f.Count("Rechnungen"), 0);
        EXPECT_EQ(f.Fields(), QStringList({"3", "", "", ""}));
        EXPECT_FALSE(f.screen->sidePanel->opened());

        save();
        f.app.dialogs->Answer(true);
        EXPECT_EQ(f.TakeMessage(), "Auftrag gespeichert");
        EXPECT_EQ(f.Rows("SELECT Anzahl FROM Rechnungendet"), QList<QStringList>({{"1"}}));
        EXPECT_EQ(f.Fields(), QStringList({"", "", "", ""}));
        EXPECT_EQ(f.screen->sidePanel->opened(), newOrder);

        f.ChooseCustomer(1);
        // A leftover 3 would turn this quantity into 32, so the second order shows that the field
        // was really emptied.
        f.Press("2E101EE");
        EXPECT_EQ(f.Grid(), QList<QStringList>({{"2", "Riesling trocken 0,75", "8,30", "16,60"}}));
    }
}

TEST(OrderEntry, APriceTheAppFilledInIsReplacedByTheFirstKey)
{
    struct Case {
        const char* name;
        const char* keys;
        int pick;
        const char* priceKeys;
        QStringList line;
    };
    // A pick of 0 means the price comes from the typed code alone. The totals follow the new
    // price, for example 3 x 9,50 = 28,50, and a leading comma reads as 0,50. The app's own 0,00
    // is replaced in the same way as a real price.
    const Case cases[] = {
        {"looked up", "3E101E", 0, "9,5E", {"3", "Riesling trocken 0,75", "9,50", "28,50"}},
        {"picked from the list", "2E999E", 1, "9E", {"2", "Riesling trocken 0,75", "9,00", "18,00"}},
        {"no price in the list", "1E205E", 0, "9E", {"1", "Dornfelder 0,75", "9,00", "9,00"}},
        {"a comma first", "2E101E", 0, ",5E", {"2", "Riesling trocken 0,75", "0,50", "1,00"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ScreenFixture f;
        f.ChooseCustomer(1);
        f.Press(c.keys);
        if (c.pick)
            f.screen->sideListItemClicked(c.pick);
        // The price is marked as selected until the first key, which replaces it. The keys after
        // it append, so 9 and then ,5 give 9,5.
        EXPECT_TRUE(f.screen->priceSelected());
        f.Press(QString(c.priceKeys).left(1));
        EXPECT_FALSE(f.screen->priceSelected());
        EXPECT_EQ(f.screen->priceEdit->text(), QString(c.priceKeys).left(1));
        f.Press(QString(c.priceKeys).mid(1));
        EXPECT_FALSE(f.app.dialogs->pending()) << f.app.dialogs->text().toStdString();
        EXPECT_EQ(f.Grid(), QList<QStringList>({c.line}));
    }
}

TEST(OrderEntry, QuantitiesAndPricesBeyondTheirLimitsAreRefusedWithAMessage)
{
    const QString notANumber = "Bitte eine gültige Zahl eingeben.";
    struct Case {
        const char* keys;
        // Null when the case uses the keypad alone; otherwise the text goes straight into the
        // field, as from a keyboard, and Enter is sent.
        const char* typed;
        QString message;
        QStringList fields;
        Field field;
    };
    // A refused key is not taken into the field, so 1234567 leaves 123456, and 9,508 leaves 9,50
    // with the total 3 x 9,50 = 28,50. Text from a keyboard stays as typed, and the total keeps
    // the looked-up price, 3 x 8,30 = 24,90. The screen is stricter than ParseMoneyText, which
    // drops what follows the euro sign: here a digit after it is refused.
    const Case cases[] = {
        {"1234567", nullptr, "Die Menge hat höchstens 6 Stellen vor dem Komma.", {"123456", "", "", ""},
            Field::Quantity},
        {"1,2345", nullptr, "Die Menge hat höchstens 3 Nachkommastellen.", {"1,234", "", "", ""}, Field::Quantity},
        {"1E101E1000000", nullptr, "Der Preis muss unter 1000000,00 € liegen.",
            {"1", "Riesling trocken 0,75", "100000", "100000,00"}, Field::Price},
        {"3E101E9,508", nullptr, "Ein Preis hat höchstens 2 Nachkommastellen.",
            {"3", "Riesling trocken 0,75", "9,50", "28,50"}, Field::Price},
        // Typed on a hardware keyboard and taken over with Enter.
        {"", "12345678901234567890", "Die Menge hat höchstens 6 Stellen vor dem Komma.",
            {"12345678901234567890", "", "", ""}, Field::Quantity},
        {"", "-3", notANumber, {"-3", "", "", ""}, Field::Quantity},
        {"", "1e3", notANumber, {"1e3", "", "", ""}, Field::Quantity},
        {"3E101E", "9,508", "Ein Preis hat höchstens 2 Nachkommastellen.",
            {"3", "Riesling trocken 0,75", "9,508", "24,90"}, Field::Price},
        {"3E101E", "-3", notANumber, {"3", "Riesling trocken 0,75", "-3", "24,90"}, Field::Price},
        {"3E101E", "1e3", notANumber, {"3", "Riesling trocken 0,75", "1e3", "24,90"}, Field::Price},
        {"3E101E", "8,30 €9", notANumber, {"3", "Riesling trocken 0,75", "8,30 €9", "24,90"}, Field::Price},
        {"3E101E", "99999999999999999999", "Der Preis muss unter 1000000,00 € liegen.",
            {"3", "Riesling trocken 0,75", "99999999999999999999", "24,90"}, Field::Price},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.keys) + " " + (c.typed ? c.typed : ""));
        ScreenFixture f;
        f.ChooseCustomer(1);
        f.Press(c.keys);
        if (c.typed) {
            (c.field == Field::Quantity ? f.screen->quantityEdit : f.screen->priceEdit)->setText(c.typed);
            f.screen->EntryKeyUp(Qt::Key_Return);
        }
        EXPECT_EQ(f.TakeMessage(), c.message);
        EXPECT_EQ(f.Fields(), c.fields);
        EXPECT_EQ(f.screen->activeField, c.field);
        EXPECT_TRUE(f.screen->lines().isEmpty());
        EXPECT_EQ(f.screen->totalEdit->text(), "0,00");
    }
}

TEST(OrderEntry, AReopenedOrderShowsTheAmountsItWasSavedWith)
{
    ScreenFixture f;
    f.app.ExecSql({"INSERT INTO preise (flw_id, prl_id, preis) VALUES ('15', '3', '0,835');"});
    f.ChooseCustomer(1);
    f.Press("3E205E");
    // The price is rounded before it is multiplied: 0,835 becomes 0,84 and 3 x 0,84 = 2,52, where
    // 3 x 0,835 would come to 2,51.
    EXPECT_EQ(f.Fields(), QStringList({"3", "Dornfelder 0,75", "0,84", "2,52"}));
    f.Press("E");
    EXPECT_EQ(f.Grid(), QList<QStringList>({{"3", "Dornfelder 0,75", "0,84", "2,52"}}));
    EXPECT_EQ(f.screen->totalEdit->text(), "2,52");
    // The second round saves the order as it was reopened, so an amount that shifted while being
    // stored and read back would show up.
    for (int round = 0; round < 2; ++round) {
        SCOPED_TRACE(round);
        f.screen->saveButtonClicked();
        f.TakeMessage();
        EXPECT_EQ(f.Rows("SELECT betrag FROM Rechnungen"), QList<QStringList>({{"2.52"}}));
        EXPECT_EQ(f.Rows("SELECT Anzahl, einzelpreis, Preis FROM Rechnungendet"),
            QList<QStringList>({{"3", "0.84", "2.52"}}));
        f.screen->showDeviceOrders();
        f.screen->sideListItemClicked(f.screen->sideList->items()->allItems().at(0).tag);
        EXPECT_EQ(f.Grid(), QList<QStringList>({{"3", "Dornfelder 0,75", "0,84", "2,52"}}));
        EXPECT_EQ(f.screen->totalEdit->text(), "2,52");
    }
}

TEST(OrderEntry, APriceListThatIsNoNumberIsListOneWhenChosenAndWhenReopened)
{
    struct Case {
        const char* stored;
        int priceList;
        const char* price;
    };
    // A whole number is required: 2,5 falls back to list 1 and is not cut to 2, while 3,00 counts
    // as 3. The prices 7,90 and 8,30 tell the two lists apart.
    const Case cases[]
        = {{"", 1, "7,90"}, {"drei", 1, "7,90"}, {"2,5", 1, "7,90"}, {"3,00", 3, "8,30"}, {"3", 3, "8,30"}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.stored);
        ScreenFixture f;
        f.app.ExecSql({QStringLiteral("UPDATE Kunden SET preisliste = '%1' WHERE APPID_Kunden = 1;").arg(c.stored)});
        f.ChooseCustomer(1);
        EXPECT_EQ(f.screen->priceList, c.priceList);
        f.Press("1E101EE");
        ASSERT_EQ(f.Grid().size(), 1);
        EXPECT_EQ(f.Grid()[0][2], c.price);
        f.screen->saveButtonClicked();
        f.TakeMessage();
        f.screen->showDeviceOrders();
        // Reopening has to arrive at the same list as choosing did, or lines added later would be
        // priced from another list.
        f.screen->sideListItemClicked(1);
        EXPECT_EQ(f.screen->priceList, c.priceList);
        f.Press("1E101E");
        EXPECT_EQ(f.screen->priceEdit->text(), c.price);
    }
}

TEST(OrderEntry, TheTillModeSwitchReachesEveryScreenAtOnce)
{
    ScreenFixture f;
    MainScreen& main = f.UseTileScreen();
    // Switches the mode while the tile's screen is already open; with no lines on it the screen
    // follows at once.
    f.context->SetCashRegisterAid(true);
    EXPECT_EQ(f.screen->caption(), "Kassierhilfe");
    EXPECT_EQ(f.screen->titleLabel->text(), "Kassierhilfe");
    EXPECT_TRUE(f.screen->cashRegisterAid());
    main.openTransfer();
    EXPECT_EQ(main.transferScreen->returnCaption->text(), "Daten zurück an Kasse");
    main.transferScreen->Close();

    // Keys work at once; lines typed keep the till's mode until they are saved.
    f.Press("1E205EE");
    EXPECT_FALSE(f.app.dialogs->pending()) << f.app.dialogs->text().toStdString();
    ASSERT_EQ(f.Grid().size(), 1);
    // The transfer screen follows even though it was closed, while the order screen holds on to
    // till mode, because its line was started as a cash sale.
    f.context->SetCashRegisterAid(false);
    EXPECT_EQ(main.transferScreen->returnCaption->text(), "Daten zurück an TRAMINOR");
    EXPECT_EQ(main.transferScreen->caption(), "Form2");
    EXPECT_EQ(f.screen->caption(), "Kassierhilfe");
    f.Press("2E205EE");
    EXPECT_EQ(f.Grid().size(), 2);
    f.screen->saveButtonClicked();
    EXPECT_EQ(f.TakeMessage(), "Auftrag gespeichert");
    // Both lines are saved as one cash sale, although the second was typed after the switch. With
    // the screen empty again, the postponed change takes effect.
    EXPECT_EQ(f.Rows("SELECT vorname FROM Rechnungen"), QList<QStringList>({{"-1"}}));
    EXPECT_EQ(f.screen->caption(), "Aufträge");
    EXPECT_FALSE(f.screen->cashRegisterAid());
    f.Press("1");
    EXPECT_EQ(f.TakeMessage(), "Erst einen Kunden für den Auftrag auswählen!");

    // The customer list on show follows too: the cash-sale entry comes and goes.
    f.screen->ShowCustomerList();
    ASSERT_EQ(f.screen->listMarker(), "K");
    EXPECT_NE(f.screen->sideList->items()->allItems().at(0).text, "BARVERKAUF an KASSE");
    // The open list is filled again by the switch, without another call to ShowCustomerList.
    f.context->SetCashRegisterAid(true);
    EXPECT_EQ(f.screen->sideList->items()->allItems().at(0).text, "BARVERKAUF an KASSE");
}
