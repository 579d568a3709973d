/*
 * Plays order entry through the handlers of TAuftragF, against a database that OrderFixture fills
 * with customers and articles. An order starts with a customer from the list, then takes quantity,
 * article and price, with Enter moving from one to the next and finally adding the line. The tests
 * compare the entry fields, the grid, the sum and the message shown, and after saving also the
 * stored rows. Timers are fired and dialogs answered by hand, so a message has to be taken before
 * the next one is checked. Amounts on screen use a decimal comma, those in the database a point.
 */
#include "OrderData.h"

#include "customers/KundenlisteU.h"
#include "orders/AuftragU.h"
#include "shell/Traminor7AppMainU.h"

#include <QSignalSpy>
#include <gtest/gtest.h>

#include <memory>

namespace {

using Field = TAuftragF::EntryField;

// Adds the order screen to the database fixture, along with helpers that act like a user and read
// back what the screen shows.
struct ScreenFixture : OrderFixture {
    // As a member of the derived class it is destroyed before the base, so the context it refers
    // to outlives it.
    std::unique_ptr<TAuftragF> screen;

    explicit ScreenFixture(bool cashRegisterAid = false)
        : OrderFixture(Customers() + Articles() + QStringList{CreateRechnungen(), CreateRechnungendet()})
    {
        // Has to be set before the screen is built, because the tests expect the new caption right
        // after construction.
        context->IstKassierhilfe = cashRegisterAid;
        screen = std::make_unique<TAuftragF>(*context);
    }

    // Keys as the fingers press them: "3E101E" is 3, Enter, 1, 0, 1, Enter; "L" is löschen.
    void Press(const QString& keys)
    {
        // E and L are taken as Enter and löschen, so an article code with letters cannot be
        // pressed here; such a test sets the text of Eartnr instead.
        for (const QChar key : keys) {
            if (key == 'E')
                screen->Button14Click("Enter");
            else if (key == 'L')
                screen->Button14Click("löschen");
            else
                screen->Button14Click(QString(key));
        }
    }
    void ChooseCustomer(int id)
    {
        // The button starts a new order and the customer list opens only when the timer fires. If
        // lines are on the screen, the button saves them first and leaves a message that the
        // caller must take.
        screen->Button2Click();
        screen->Timer1->Fire();
        // A failed ASSERT leaves only this helper; the calling test goes on.
        ASSERT_EQ(screen->listMarker(), "K");
        screen->ListView1ItemClick(id);
    }
    QStringList Fields() const
    {
        // In the order quantity, article, unit price, total, the same as the cells in Grid.
        return {screen->Eanz->text(), screen->Eartnr->text(), screen->EPreis->text(), screen->EGpreis->text()};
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
        // The text is read before the dialog is answered, since answering closes it.
        const QString text = app.dialogs->text();
        if (app.dialogs->pending())
            app.dialogs->Answer(true);
        return text;
    }
    QStringList Filled() const
    {
        QStringList filled;
        // Collects every marked frame, so two marked at the same time show up as a failure.
        for (auto [frame, name] : {std::pair{screen->Ranz, "Menge"}, {screen->Rartnr, "Artikel"},
                                   {screen->REPreis, "Preis"}, {screen->RGPreis, "Gesamt"}}) {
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
    EXPECT_EQ(f.screen->EBetrag->text(), "0,00");
    // The keys come from the screen itself, so a key added there is tested without a change here.
    for (const QString& key : f.screen->keys()) {
        SCOPED_TRACE(key.toStdString());
        f.screen->Button14Click(key);
        EXPECT_EQ(f.TakeMessage(), "Erst einen Kunden für den Auftrag auswählen!");
        EXPECT_EQ(f.Fields(), QStringList({"", "", "", ""}));
        EXPECT_EQ(f.screen->activeField, Field::Quantity);
    }
}

TEST(OrderEntry, ALineFromQuantityArticleAndPriceListPrice)
{
    ScreenFixture f;
    f.ChooseCustomer(1); // Weber, price list 3
    EXPECT_EQ(f.screen->lKunde->text(), "Weber Anna\r\nHauptstr. 1\r\nLandau");
    EXPECT_FALSE(f.screen->MultiView1->opened());

    f.Press("E"); // nothing typed: nothing happens
    EXPECT_EQ(f.screen->activeField, Field::Quantity);
    EXPECT_FALSE(f.app.dialogs->pending());

    f.Press("3E");
    EXPECT_EQ(f.Filled(), QStringList({"Artikel"}));
    f.Press("101E");
    // 3 bottles at 8,30 from price list 3 give 24,90. The article code in the field has been
    // replaced by the description.
    EXPECT_EQ(f.Fields(), QStringList({"3", "Riesling trocken 0,75", "8,30", "24,90"}));
    EXPECT_EQ(f.Filled(), QStringList({"Preis"}));
    // The third Enter accepts the price and moves the line into the grid.
    f.Press("E");
    EXPECT_EQ(f.Grid(), QList<QStringList>({{"3", "Riesling trocken 0,75", "8,30", "24,90"}}));
    // The line also carries its article reference, which the four cells compared by Grid do not
    // show.
    EXPECT_EQ(f.screen->lines()[0].flwId, "12");
    EXPECT_EQ(f.screen->lines()[0].articleNumber, "101");
    EXPECT_EQ(f.screen->EBetrag->text(), "24,90");
    EXPECT_EQ(f.Fields(), QStringList({"", "", "", ""}));
    EXPECT_EQ(f.Filled(), QStringList({"Menge"}));

    // A decimal quantity and the alternative code; a typed price replaces nothing but
    // reads up to what the field holds.
    f.ChooseCustomer(7); // "new order" saves the first; Neu has price list 2, no prices there
    EXPECT_EQ(f.TakeMessage(), "Auftrag gespeichert");
    f.Press("1,5E");
    f.screen->Eartnr->setText("D5"); // letters come from a keyboard
    f.Press("E");
    // A price list without an entry for the article gives 0,00 and no error.
    EXPECT_EQ(f.Fields(), QStringList({"1,5", "Dornfelder 0,75", "0,00", "0,00"}));
    // The Enter after löschen meets an empty quantity and therefore does nothing.
    f.Press("LE"); // löschen empties the line and goes back to the quantity
    EXPECT_EQ(f.Fields(), QStringList({"", "", "", ""}));
    f.Press("1,5E205E");
    // Keys append to the text in the field, so the suggested 0,00 is cleared before 6,5 is typed.
    // 1,5 times 6,50 gives 9,75.
    f.screen->EPreis->setText("");
    f.Press("6,5E");
    EXPECT_EQ(f.Grid().last(), QStringList({"1,5", "Dornfelder 0,75", "6,50", "9,75"}));
    // Only the new line counts; the 24,90 went away with the saved order.
    EXPECT_EQ(f.screen->EBetrag->text(), "9,75");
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
        EXPECT_TRUE(f.screen->MultiView1->opened());
        EXPECT_EQ(f.screen->ListView1->items()->allItems().size(), 3);
        EXPECT_EQ(f.screen->ListView1->items()->allItems()[0].detail, "101 120 Fl.");
        // The price is already the active field while the article frame is still the marked one,
        // so the two are checked separately.
        EXPECT_EQ(f.screen->activeField, Field::Price);
        EXPECT_EQ(f.Filled(), QStringList({"Artikel"}));
        // 0 means that no article is attached to the line yet.
        EXPECT_EQ(f.screen->gl_flw_id, 0);

        f.screen->ListView1ItemClick(1);
        // A picked article shows its prices with a euro sign, unlike one found by its code. The
        // line in the grid has them without the sign again.
        EXPECT_EQ(f.Fields(), QStringList({"2", "Riesling trocken 0,75", "8,30 €", "16,60 €"}));
        EXPECT_EQ(f.Filled(), QStringList({"Preis"}));
        f.Press("5E"); // digits after the euro sign do not count
        EXPECT_EQ(f.Grid(), QList<QStringList>({{"2", "Riesling trocken 0,75", "8,30", "16,60"}}));
    }

    // Picked while the quantity is active and empty: one of it.
    ScreenFixture f;
    f.ChooseCustomer(1);
    // löschen empties the line and returns to the quantity, but the article list stays open for
    // the pick.
    f.Press("2E999EL");
    ASSERT_EQ(f.screen->listMarker(), "A");
    f.screen->ListView1ItemClick(2);
    EXPECT_EQ(f.Fields(), QStringList({"1", "Dornfelder 0,75", "0,00 €", "0,00 €"}));
    EXPECT_EQ(f.screen->gl_anz, 1);
}

TEST(OrderEntry, TextsThatAreNoNumberAreRefusedAndChangeNothing)
{
    // Holds the keys, the fields expected after the refusal and the field that must still be
    // active.
    struct Case { const char* keys; QStringList fields; Field field; };
    const Case cases[] = {
        {"#", {"", "", "", ""}, Field::Quantity},                 // quantity re-read from an empty field
        {"1,,", {"1,", "", "", ""}, Field::Quantity},             // a second comma
        {",E", {",", "", "", ""}, Field::Quantity},               // a comma alone is no quantity
        {"2E999E", {"2", "999", "", ""}, Field::Price},           // then Enter on the empty price
        {"2E101E,", {"2", "Riesling trocken 0,75", "8,30", "16,60"}, Field::Price},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.keys);
        ScreenFixture f;
        f.ChooseCustomer(1);
        f.Press(c.keys);
        // The keys of this case only open the article list; one more Enter on the empty price
        // brings the message.
        if (QString(c.keys).startsWith("2E999"))
            f.Press("E");
        EXPECT_EQ(f.TakeMessage(), "Bitte eine gültige Zahl eingeben.");
        // A refused key does not stay in the field: a second comma after "1," leaves "1,", and a
        // comma after "8,30" leaves "8,30".
        EXPECT_EQ(f.Fields(), c.fields);
        EXPECT_EQ(f.screen->activeField, c.field);
        EXPECT_TRUE(f.screen->lines().isEmpty());
    }
}

TEST(OrderEntry, LoeschenOnATouchedRowRemovesItAndRecomputesTheSum)
{
    ScreenFixture f;
    f.ChooseCustomer(1);
    // Three lines with 1, 2 and 3 bottles: 6 times 8,30 is 49,80. The first Enter after the code
    // fetches the article, the second accepts its price.
    f.Press("1E101EE2E101EE3E101EE");
    ASSERT_EQ(f.screen->EBetrag->text(), "49,80");
    // Rows count from 0, so this is the line with 2 bottles. Without it 4 bottles remain, which
    // makes 33,20.
    f.screen->sgDetailSelectCell(1);
    EXPECT_EQ(f.screen->sgDetail->selectedRow(), 1);
    f.Press("L");
    EXPECT_EQ(f.Grid(), QList<QStringList>({{"1", "Riesling trocken 0,75", "8,30", "8,30"},
                                            {"3", "Riesling trocken 0,75", "8,30", "24,90"}}));
    EXPECT_EQ(f.screen->EBetrag->text(), "33,20");
    // The selection must be gone after the removal, otherwise the next löschen would take another
    // line.
    EXPECT_EQ(f.screen->sgDetail->selectedRow(), -1);
    f.Press("L"); // no row touched since: the lines stay
    EXPECT_EQ(f.Grid().size(), 2);
}

TEST(OrderEntry, SaveReopenChangeAndDelete)
{
    ScreenFixture f;
    f.ChooseCustomer(1);
    f.Press("2E101EE");
    f.screen->Button19Click();
    EXPECT_EQ(f.TakeMessage(), "Auftrag gespeichert");
    EXPECT_TRUE(f.screen->lines().isEmpty());
    EXPECT_EQ(f.screen->lKunde->text(), "");
    EXPECT_EQ(f.screen->EBetrag->text(), "0,00");
    // Saving clears the customer, and the number falls back to the cash-sale one.
    EXPECT_EQ(f.screen->gl_knr, CashSaleCustomer);
    // The order stores the customer number 4711, not the id 1 by which the customer was picked
    // from the list.
    EXPECT_EQ(f.Rows("SELECT APPID_Rechnungen, Kundennr, betrag FROM Rechnungen"),
              QList<QStringList>({{"1", "4711", "16.6"}}));

    f.screen->Button20Click();
    // The same list view serves customers, articles and stored orders. The marker decides what a
    // click means, so it is checked before clicking.
    ASSERT_EQ(f.screen->listMarker(), "U");
    ASSERT_EQ(f.screen->ListView1->items()->allItems().size(), 1);
    f.screen->ListView1ItemClick(1);
    EXPECT_EQ(f.screen->App_indR->text(), "1");
    EXPECT_EQ(f.screen->lKunde->text(), "Weber Anna\r\nHauptstr. 1\r\nLandau");
    // Lines read from the database show 8,3 without the trailing zero, while the sum is still
    // formatted with two places.
    EXPECT_EQ(f.Grid(), QList<QStringList>({{"2", "Riesling trocken 0,75", "8,3", "16,6"}}));
    EXPECT_EQ(f.screen->EBetrag->text(), "16,60");

    // One more line, saved: the same order once, under a new id.
    f.Press("1E205E");
    f.screen->EPreis->setText("");
    // One bottle at 5 added to the stored 16,60 gives 21,60.
    f.Press("5E");
    f.screen->Button19Click();
    EXPECT_EQ(f.TakeMessage(), "Auftrag gespeichert");
    f.screen->Button20Click();
    const QVector<ListItem> listed = f.screen->ListView1->items()->allItems();
    ASSERT_EQ(listed.size(), 1);
    // Saving an opened order replaces it: the list still has one entry, now with id 2 instead of
    // 1.
    EXPECT_EQ(listed[0].tag, 2);
    EXPECT_EQ(listed[0].text, "09.03.2024 Weber Anna");
    EXPECT_EQ(f.Rows("SELECT betrag FROM Rechnungen"), QList<QStringList>({{"21.6"}}));
    EXPECT_EQ(f.Count("Rechnungendet"), 2);

    // Delete does nothing without an opened order; with one it asks nothing and says so.
    f.screen->Button3Click();
    EXPECT_FALSE(f.app.dialogs->pending());
    f.screen->ListView1ItemClick(2);
    f.screen->Button3Click();
    EXPECT_EQ(f.TakeMessage(), "Auftrag gelöscht!");
    EXPECT_EQ(f.Count("Rechnungen"), 0);
    EXPECT_EQ(f.Count("Rechnungendet"), 0);
    EXPECT_EQ(f.screen->App_indR->text(), "");

    // An opened order whose lines were all removed is deleted by saving it.
    f.ChooseCustomer(1);
    f.Press("1E101EE");
    f.screen->Button19Click();
    f.TakeMessage();
    f.screen->Button20Click();
    // The id is 3 although the table was empty before this save, because ids of deleted orders are
    // not used again.
    f.screen->ListView1ItemClick(3);
    f.screen->sgDetailSelectCell(0);
    f.Press("L");
    f.screen->Button19Click();
    // Unlike a normal save, this one shows no message.
    EXPECT_FALSE(f.app.dialogs->pending());
    EXPECT_EQ(f.Count("Rechnungen"), 0);
}

TEST(OrderEntry, AFailedSaveKeepsTheScreenAndTheStoredOrder)
{
    ScreenFixture f;
    // Makes the database refuse a line that the test spoils further down. The first save below
    // does not contain such a line and goes through.
    f.app.ExecSql({RefuseBrokenLines});
    f.ChooseCustomer(1);
    f.Press("2E101EE");
    f.screen->Button19Click();
    f.TakeMessage();
    f.screen->Button20Click();
    f.screen->ListView1ItemClick(1);

    // A line the database refuses: the message, the lines on screen, the old order kept.
    f.Press("1E999E");
    f.screen->EPreis->setText("");
    f.Press("1E");
    // lines() gives read-only access, so the cast lets the test spoil a line behind the screen's
    // back. The reference is used again below, so no line may be added or removed in between.
    OrderLine& broken = const_cast<OrderLine&>(f.screen->lines().last());
    broken.description = "Kaputt";
    // The unknown code 999 opened the list. It is closed here so that the later check of opened()
    // shows whether the new order went ahead.
    f.screen->MultiView1->HideMaster();
    f.screen->Button2Click();
    const QString message = f.TakeMessage();
    EXPECT_TRUE(message.startsWith("Fehler beim speicher! ")) << message.toStdString();
    EXPECT_TRUE(message.contains("Zeile abgelehnt")) << message.toStdString();
    EXPECT_EQ(f.screen->lines().size(), 2);
    EXPECT_EQ(f.screen->App_indR->text(), "1");
    // 16,60 from the stored line plus 1,00 from the refused one: nothing on the screen was lost.
    EXPECT_EQ(f.screen->EBetrag->text(), "17,60");
    EXPECT_FALSE(f.screen->MultiView1->opened()); // "new order" stopped at the failed save
    // A successful save would have given the order a new id, so id 1 with 16.6 shows that the
    // stored order was left untouched.
    EXPECT_EQ(f.Rows("SELECT APPID_Rechnungen, betrag FROM Rechnungen"), QList<QStringList>({{"1", "16.6"}}));
    EXPECT_EQ(f.Count("Rechnungendet"), 1);

    // A customer that cannot be read stops the save: no order with customer number 0.
    f.app.ExecSql({"DROP TABLE Kunden;"});
    // The line is acceptable again, which leaves the missing customer table as the only reason for
    // the save to fail.
    broken.description = "Heil";
    f.screen->Button19Click();
    EXPECT_TRUE(f.TakeMessage().startsWith("Fehler beim speicher! "));
    EXPECT_EQ(f.Rows("SELECT APPID_Rechnungen, Kundennr FROM Rechnungen"), QList<QStringList>({{"1", "4711"}}));
}

TEST(OrderEntry, CashRegisterAidTakesKeysAtOnceAndSavesACashSale)
{
    ScreenFixture f(true);
    EXPECT_EQ(f.screen->caption(), "Kassierhilfe");
    EXPECT_EQ(f.screen->Label2->text(), "Kassierhilfe");
    // No customer is chosen first; in this mode the keys work at once. Two bottles at 6,25 give
    // 12,50.
    f.Press("2E205EE"); // price list 1
    EXPECT_EQ(f.Grid(), QList<QStringList>({{"2", "Dornfelder 0,75", "6,25", "12,50"}}));
    f.screen->Button2Click();
    EXPECT_EQ(f.TakeMessage(), "Auftrag gespeichert");
    // A cash sale is stored with -1 in vorname and customer number 1.
    EXPECT_EQ(f.Rows("SELECT vorname, Kundennr, betrag FROM Rechnungen"), QList<QStringList>({{"-1", "1", "12.5"}}));

    // The new order's customer list starts with the cash-sale entry.
    f.screen->Timer1->Fire();
    ASSERT_EQ(f.screen->listMarker(), "K");
    EXPECT_EQ(f.screen->ListView1->items()->allItems()[0].text, "BARVERKAUF an KASSE");
    f.screen->ListView1ItemClick(1);
    f.screen->ListView1ItemClick(-1); // marker unchanged: the list is still the customers
    f.screen->Button2Click();
    f.screen->Timer1->Fire();
    // -1 is the id of the cash-sale entry. It counts only now that the timer has opened the
    // customer list again.
    f.screen->ListView1ItemClick(-1);
    EXPECT_EQ(f.screen->lKunde->text(), "Barverkauf\r\nan KASSE");
    EXPECT_EQ(f.screen->gl_knr, CashSaleCustomer);
    EXPECT_EQ(f.screen->gl_prl, 1);
}

TEST(OrderEntry, TheCardOpensAFreshScreenThatAsksBeforeDroppingLines)
{
    ScreenFixture f;
    TTRAPPMain& main = f.app.main();
    // The screen opened from the tile is kept by the main form. The order started from the
    // customer card must get a screen of its own, so this one is remembered for comparison.
    auto* tileScreen = qobject_cast<TAuftragF*>(main.OpenTileScreen(TileId::Auftraege));
    ASSERT_NE(tileScreen, nullptr);
    auto* customers = qobject_cast<TKundenliste*>(main.OpenTileScreen(TileId::Kunden));
    ASSERT_NE(customers, nullptr);
    customers->LoadAkunde(7);
    customers->Button12Click();
    auto* fresh = qobject_cast<TAuftragF*>(f.app.screens->top());
    ASSERT_NE(fresh, nullptr);
    EXPECT_NE(fresh, tileScreen);
    EXPECT_EQ(fresh->lKunde->text(), "Neu Nina\r\nAm Berg 2\r\nEdenkoben");
    EXPECT_EQ(fresh->gl_prl, 2);

    fresh->Button14Click("1");
    // The second Enter meets an empty article code, so the line has no article and its price has
    // to be typed.
    fresh->Button14Click("Enter");
    fresh->Button14Click("Enter");
    fresh->EPreis->setText("3");
    fresh->Button14Click("Enter");
    ASSERT_EQ(fresh->lines().size(), 1);
    // QPointer turns null when the object is deleted, so the test can ask about the screen after
    // it is gone.
    QPointer<TAuftragF> watched(fresh);
    fresh->Button1Click();
    ASSERT_TRUE(f.app.dialogs->question());
    f.app.dialogs->Answer(false);
    // Answering no keeps the screen, and closing can be tried again.
    EXPECT_TRUE(fresh->shown());
    fresh->Button1Click();
    f.app.dialogs->Answer(true);
    // No event loop runs in the test, so the postponed deletion has to be delivered by hand.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_TRUE(watched.isNull());
    // Closing the separate screen must leave the one behind the tile in place.
    EXPECT_EQ(main.CachedScreen(TileId::Auftraege), tileScreen);
}

TEST(OrderEntry, WithAKeyboardTheFocusFollowsTheActiveFieldAndEnterWorks)
{
    // Uses OrderFixture directly because ScreenFixture would build its screen before HatTastatur
    // is set.
    OrderFixture f(Customers() + Articles() + QStringList{CreateRechnungen(), CreateRechnungendet()});
    f.context->HatTastatur = true;
    TAuftragF screen(*f.context);
    QSignalSpy focus(&screen, &TAuftragF::focusRequested);
    // Calls the timer's handler directly to open the customer list.
    screen.Timer1Timer();
    screen.ListView1ItemClick(1);
    screen.Eanz->setText("2"); // typed into the field itself
    screen.EntryKeyUp(Qt::Key_Return);
    screen.Eartnr->setText("101");
    screen.EntryKeyUp(Qt::Key_Return);
    // The first Enter took the quantity, the second the article; this one accepts the suggested
    // price.
    screen.EntryKeyUp(Qt::Key_Return);
    ASSERT_EQ(screen.lines().size(), 1);
    EXPECT_EQ(screen.lines()[0].Cells().mid(0, 4), QStringList({"2", "Riesling trocken 0,75", "8,30", "16,60"}));
    QList<int> fields;
    for (const QList<QVariant>& call : focus)
        fields.append(call.at(0).toInt());
    // Only the last three requests are compared: 1 is the article, 2 the price, and 0 the quantity
    // for the next line. Requests made while the screen opened are left open.
    EXPECT_EQ(fields.mid(fields.size() - 3), QList<int>({1, 2, 0}));
}
