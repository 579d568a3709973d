/*
 * Exercises storing, reopening, replacing, deleting and listing orders against a real database.
 * Each test builds an OrderFixture, whose context, clock and dialogs the storage calls work on,
 * then compares raw table rows, reloaded lines or the displayed list with literal values. A saved
 * order is one Rechnungen row plus Rechnungendet rows whose pos holds the header's
 * APPID_Rechnungen. App_Change -1 marks both as belonging to the device, and several tests turn on
 * that flag. Ids are predictable because a fresh fixture counts from 1, so the order of saves
 * within a test matters.
 */
#include "OrderData.h"

#include "orders/OrderStorage.h"
#include "platform/ListView.h"
#include "shell/MoneyText.h"

#include <gtest/gtest.h>

namespace {

// Two lines whose totals follow from quantity times unit price: 1.5 * 8.3 = 12.45 and 2 * 6.25 =
// 12.5, together 24.95. Many expectations below rest on that sum and on the fractional quantity,
// so changing a number here means changing them too.
OrderLines TwoLines()
{
    OrderLines lines;
    AddOrderLine(lines, "Riesling trocken", 12, "101", 1.5, 8.3, 12.45);
    AddOrderLine(lines, "Dornfelder", 15, "205", 2, 6.25, 12.5);
    return lines;
}

} // namespace

TEST(OrderStorage, SaveWritesHeaderAndLinesInTheirStoredForm)
{
    OrderFixture f;
    const OrderLines lines = TwoLines();
    const OrderSaveResult saved = SaveOrder(*f.context, 1, SumOrderLines(lines), lines);
    ASSERT_TRUE(saved.ok()) << saved.error.toStdString();
    EXPECT_EQ(saved.id, 1);
    // The header stores the customer twice: vorname carries the app's own customer id (1) and
    // Kundennr the customer number (4711). Amounts are written with a decimal point and no
    // padding.
    EXPECT_EQ(f.Rows("SELECT Rechnungs_id, datum, Rechnungsnummer, vorname, Kundennr, betrag, steuerproz, azust, "
                     "auftrag, rabattproz, App_Change FROM Rechnungen"),
              QList<QStringList>({{"-1", "09.03.2024", "Von Handy", "1", "4711", "24.95", "19", "0", "-1", "0", "-1"}}));
    // Both rows have pos 1 because pos is the id of the order, not a running line number. The line
    // order therefore has to come from rowid, and rechnungs_id stays NULL.
    EXPECT_EQ(f.Rows("SELECT pos, AL, Preis, Anzahl, einzelpreis, flw_id, mul, anr, App_Change, rechnungs_id "
                     "FROM Rechnungendet ORDER BY rowid"),
              QList<QStringList>({{"1", "Riesling trocken", "12.45", "1.5", "8.3", "12", "1", "0", "-1", "NULL"},
                                  {"1", "Dornfelder", "12.5", "2", "6.25", "15", "1", "0", "-1", "NULL"}}));
}

// A customer without a number of its own is stored under its negated id, so 7 becomes -7, and
// loading turns that back into the customer. When neither way finds a row, the order opens as a
// cash sale with price list 1 and net payer 0.
TEST(OrderStorage, CustomerNumbersAndHowLoadingFindsTheCustomerAgain)
{
    struct Case { int customer; int number; int loadedCustomer; int priceList; int netPayer; QString text; };
    const Case cases[] = {
        {1, 4711, 1, 3, 1, "Weber Anna\r\nHauptstr. 1\r\nLandau"},       // found by kundennr
        {7, -7, 7, 2, 0, "Neu Nina\r\nAm Berg 2\r\nEdenkoben"},         // found by APPID_Kunden
        {CashSaleCustomer, 1, CashSaleCustomer, 1, 0, "Barverkauf an Kasse"}, // no customer number 1
        {99, -99, CashSaleCustomer, 1, 0, "Barverkauf an Kasse"},       // customer gone meanwhile
    };
    // All cases share one fixture, so the ids run on from case to case and the rows must be picked
    // by saved.id.
    OrderFixture f;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.customer);
        EXPECT_EQ(OrderCustomerNumber(*f.context, c.customer), c.number);
        const OrderSaveResult saved = SaveOrder(*f.context, c.customer, 0, {});
        ASSERT_TRUE(saved.ok()) << saved.error.toStdString();
        EXPECT_EQ(f.Rows(QStringLiteral("SELECT vorname, Kundennr FROM Rechnungen WHERE APPID_Rechnungen = %1").arg(saved.id)),
                  QList<QStringList>({{QString::number(c.customer), QString::number(c.number)}}));
        OrderLines lines;
        const std::optional<LoadedOrder> loaded = LoadOrder(*f.context, saved.id, lines);
        ASSERT_TRUE(loaded);
        EXPECT_EQ(loaded->customerId, c.loadedCustomer);
        EXPECT_EQ(loaded->priceList, c.priceList);
        EXPECT_EQ(loaded->netPayer, c.netPayer);
        EXPECT_EQ(loaded->customerText, c.text);
    }
}

// A cash sale is stored with Kundennr 1. Here a customer really has that number, and the lookup by
// number wins on loading, giving the added customer with id 8 instead of CashSaleCustomer.
TEST(OrderStorage, ACashSaleReopensAsTheCustomerNumberedOne)
{
    OrderFixture f(Customers() << InsertKunde({{"kundennr", "1"}, {"nachname", "Kasse"}, {"vorname", "Laden"}})
                               << CreateRechnungen() << CreateRechnungendet());
    const OrderSaveResult saved = SaveOrder(*f.context, CashSaleCustomer, 0, {});
    OrderLines lines;
    const std::optional<LoadedOrder> loaded = LoadOrder(*f.context, saved.id, lines);
    ASSERT_TRUE(loaded);
    EXPECT_EQ(loaded->customerId, 8);
    // The list goes by the stored link -1, not by the number.
    EXPECT_EQ(f.Listed().at(0).text, "09.03.2024 Barverkauf an Kasse");
}

TEST(OrderStorage, RoundTripEditAndDelete)
{
    OrderFixture f;
    const OrderLines lines = TwoLines();
    const int first = SaveOrder(*f.context, 1, SumOrderLines(lines), lines).id;
    // This second order shows that replacing and deleting the first one leaves its neighbour
    // alone. It also takes id 2, which is why the replacement below gets 3.
    ASSERT_EQ(SaveOrder(*f.context, CashSaleCustomer, 0, {}).id, 2); // an empty cash sale beside it

    OrderLines loaded;
    ASSERT_TRUE(LoadOrder(*f.context, first, loaded));
    // Loaded lines are display text with a decimal comma, while the tables hold a point.
    // ReplaceOrder gets these strings back below, so the conversion has to work in both directions
    // without changing an amount.
    EXPECT_EQ(loaded, OrderLines({{"1,5", "Riesling trocken", "8,3", "12,45", "12", "0"},
                                  {"2", "Dornfelder", "6,25", "12,5", "15", "0"}}));

    // Opened and saved again a day later: a new id and date, the same amounts, listed once.
    f.app.clock->now = f.app.clock->now.addDays(1);
    const OrderSaveResult again = ReplaceOrder(*f.context, first, 1, SumOrderLines(loaded), loaded);
    ASSERT_TRUE(again.ok()) << again.error.toStdString();
    EXPECT_EQ(again.id, 3);
    EXPECT_EQ(f.Rows("SELECT APPID_Rechnungen, datum, betrag FROM Rechnungen WHERE vorname = '1'"),
              QList<QStringList>({{"3", "10.03.2024", "24.95"}}));
    // Exactly two rows, both with pos 3: the lines of the replaced order 1 went away together with
    // its header.
    EXPECT_EQ(f.Rows("SELECT pos, Preis, Anzahl, einzelpreis FROM Rechnungendet ORDER BY rowid"),
              QList<QStringList>({{"3", "12.45", "1.5", "8.3"}, {"3", "12.5", "2", "6.25"}}));
    const QList<ListItem> listed = f.Listed();
    ASSERT_EQ(listed.size(), 2);
    EXPECT_EQ(listed[0].tag, 3);
    EXPECT_EQ(listed[0].text, "10.03.2024 Weber Anna");
    EXPECT_EQ(listed[0].detail, "Landau Hauptstr. 1");
    EXPECT_EQ(listed[1].tag, 2);
    EXPECT_EQ(listed[1].text, "09.03.2024 Barverkauf an Kasse");

    // The last argument decides whether a successful delete reports itself in a dialog; the tests
    // that pass false expect none.
    DeleteOrder(*f.context, 3, true);
    EXPECT_EQ(f.app.dialogs->text(), "Auftrag gelöscht!");
    // Zero is right although order 2 still exists, because the cash sale was saved without lines.
    EXPECT_EQ(f.Count("Rechnungendet"), 0);
    ASSERT_EQ(f.Listed().size(), 1);
    OrderLines gone;
    EXPECT_FALSE(LoadOrder(*f.context, 3, gone));
    EXPECT_TRUE(gone.isEmpty());
}

TEST(OrderStorage, ReloadedLinesShowGeneralNumbersAndKeepMoneyTotals)
{
    OrderFixture f;
    f.app.ExecSql({"INSERT INTO Rechnungen (Rechnungs_id, vorname, Kundennr, App_Change) VALUES ('-1', '7', '-7', "
                    "'-1');",
                   "INSERT INTO Rechnungendet (pos, AL, Anzahl, einzelpreis, flw_id, anr, App_Change) "
                   "VALUES ('1', 'Spätburgunder', '2', '12.5', '4', '44', '-1'), ('1', 'Sekt', '3', '0.835', '7', '', '-1');"});
    OrderLines lines;
    ASSERT_TRUE(LoadOrder(*f.context, 1, lines));
    EXPECT_EQ(lines, OrderLines({{"2", "Spätburgunder", "12,5", "25", "4", "44"}, {"3", "Sekt", "0,835", "2,51", "7", ""}}));
    const OrderSaveResult again = ReplaceOrder(*f.context, 1, 7, SumOrderLines(lines), lines);
    ASSERT_TRUE(again.ok()) << again.error.toStdString();
    EXPECT_EQ(f.Rows("SELECT betrag FROM Rechnungen"), QList<QStringList>({{"27.51"}}));
    EXPECT_EQ(f.Rows("SELECT Preis FROM Rechnungendet ORDER BY rowid"), QList<QStringList>({{"25"}, {"2.51"}}));

    // A quantity that cannot be read makes loading throw instead of counting as zero. The lines
    // passed in still hold the two entries from the first load, and they must come back empty so
    // that a caller cannot go on with stale ones.
    f.app.ExecSql({"UPDATE Rechnungendet SET Anzahl = 'zwei' WHERE AL = 'Sekt';"});
    EXPECT_ANY_THROW(LoadOrder(*f.context, again.id, lines));
    EXPECT_TRUE(lines.isEmpty());
}

TEST(OrderStorage, OfficeInvoiceLinesWithTheSamePosStayOutOfADeviceOrder)
{
    OrderFixture f;
    // An office invoice (APPID 1) whose line position 2 equals the device order's id.
    f.app.ExecSql({"INSERT INTO Rechnungen (Rechnungs_id, Kundennr, vorname, App_Change) VALUES ('815', '4711', 'Anna', '0');",
                   "INSERT INTO Rechnungendet (rechnungs_id, pos, AL, Anzahl, einzelpreis, App_Change) "
                   "VALUES ('815,00', '2', 'Büroposten', '1', '5', '0');"});
    const OrderLines lines = TwoLines();
    const int order = SaveOrder(*f.context, 1, SumOrderLines(lines), lines).id;
    // The test depends on this id: only when the order gets 2 does it collide with the pos of the
    // office line.
    ASSERT_EQ(order, 2);

    OrderLines loaded;
    ASSERT_TRUE(LoadOrder(*f.context, order, loaded));
    // Three rows have pos 2 now, but only the two device lines may be loaded. Matching on pos
    // alone would bring in the office line, and the delete below would remove it.
    EXPECT_EQ(loaded.size(), 2);
    DeleteOrder(*f.context, order, false);
    EXPECT_FALSE(f.app.dialogs->pending());
    DeleteOrder(*f.context, 1, false); // an office invoice is no device order
    EXPECT_EQ(f.Rows("SELECT Rechnungs_id FROM Rechnungen"), QList<QStringList>({{"815"}}));
    EXPECT_EQ(f.Rows("SELECT AL FROM Rechnungendet"), QList<QStringList>({{"Büroposten"}}));
}

// The leftover header occupies id 1, so the new order must get 2 and its lines must point there.
// Looking the new header up by its flag or by a zero id could hit the leftover row instead, which
// has to stay unchanged.
TEST(OrderStorage, TheNewIdIsTheInsertedRowNotALeftOver)
{
    OrderFixture f;
    // A header left by an interrupted save of an older version: id 0, flag 0.
    f.app.ExecSql({"INSERT INTO Rechnungen (Rechnungs_id, App_Change) VALUES ('0', '0');"});
    const OrderLines lines = TwoLines();
    const OrderSaveResult saved = SaveOrder(*f.context, 7, 24.95, lines);
    EXPECT_EQ(saved.id, 2);
    EXPECT_EQ(f.Rows("SELECT DISTINCT pos FROM Rechnungendet"), QList<QStringList>({{"2"}}));
    EXPECT_EQ(f.Rows("SELECT Rechnungs_id, App_Change FROM Rechnungen WHERE APPID_Rechnungen = 1"),
              QList<QStringList>({{"0", "0"}}));
}

// Saving is all or nothing: whether the header, a line, a conversion or the customer lookup fails,
// both tables stay empty, the id is 0 and the error text names the cause. Both order tables exist
// in every case because the row counts need them.
TEST(OrderStorage, AFailedSaveStoresNothingAndNamesTheError)
{
    OrderLines broken = TwoLines();
    // The third line is the one refused, so the failure comes after two acceptable lines and the
    // rollback has something to undo.
    AddOrderLine(broken, "Kaputt", 3, "3", 1, 1, 1);
    OrderLines badNumber = TwoLines();
    badNumber[1].quantity = "zwei";
    struct Case { const char* name; QStringList tables; OrderLines lines; int customer; QString error; };
    const Case cases[] = {
        {"header column missing", Customers() << CreateRechnungen("azust") << CreateRechnungendet(), TwoLines(), 1,
         "INSERT INTO rechnungen"},
        {"line column missing", Customers() << CreateRechnungen() << CreateRechnungendet("flw_id"), TwoLines(), 1,
         "flw_id"},
        {"third line refused", Customers() << CreateRechnungen() << CreateRechnungendet() << RefuseBrokenLines, broken,
         1, "Zeile abgelehnt"},
        {"quantity not a number", Customers() << CreateRechnungen() << CreateRechnungendet(), badNumber, 1, "zwei"},
        // Without the customer table the number cannot be told: no order with number 0.
        {"customer unreadable", {CreateRechnungen(), CreateRechnungendet()}, TwoLines(), 7, "kunden"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        OrderFixture f(c.tables);
        const OrderSaveResult saved = SaveOrder(*f.context, c.customer, 24.95, c.lines);
        EXPECT_FALSE(saved.ok());
        EXPECT_EQ(saved.id, 0);
        EXPECT_TRUE(saved.error.contains(c.error, Qt::CaseInsensitive)) << saved.error.toStdString();
        EXPECT_EQ(f.Count("Rechnungen"), 0);
        EXPECT_EQ(f.Count("Rechnungendet"), 0);
        // A transaction left open after the error would still hold the connection when the next
        // save starts.
        EXPECT_FALSE(f.context->database.InTransaction());
        // The connection is usable again afterwards.
        EXPECT_TRUE(f.Listed().isEmpty());
    }
}

// Replacing removes the old order and stores a new one, so both must succeed or fail together.
// Whole rows are compared before and after; even the date must stay, although the clock has moved
// on a day.
TEST(OrderStorage, AFailedSaveOfAnOpenedOrderKeepsTheOldOrder)
{
    OrderFixture f(Customers() << CreateRechnungen() << CreateRechnungendet() << RefuseBrokenLines);
    const OrderLines lines = TwoLines();
    const int old = SaveOrder(*f.context, 1, 24.95, lines).id;
    const QList<QStringList> headerBefore = f.Rows("SELECT * FROM Rechnungen");
    const QList<QStringList> linesBefore = f.Rows("SELECT * FROM Rechnungendet");

    OrderLines edited = lines;
    AddOrderLine(edited, "Kaputt", 3, "3", 1, 1, 1);
    f.app.clock->now = f.app.clock->now.addDays(1);
    const OrderSaveResult again = ReplaceOrder(*f.context, old, 1, SumOrderLines(edited), edited);
    EXPECT_FALSE(again.ok());
    EXPECT_TRUE(again.error.contains("Zeile abgelehnt")) << again.error.toStdString();
    EXPECT_EQ(f.Rows("SELECT * FROM Rechnungen"), headerBefore);
    EXPECT_EQ(f.Rows("SELECT * FROM Rechnungendet"), linesBefore);
    const QList<ListItem> listed = f.Listed();
    ASSERT_EQ(listed.size(), 1);
    EXPECT_EQ(listed[0].tag, old);
}

// Dates are shown as dd.mm.yyyy, and sorting that text would put 31.12.2023 first. The expected
// order is by real date, and for equal dates the higher id comes first, so 5 precedes 4.
TEST(OrderStorage, TheListShowsTheNewestOrderFirst)
{
    OrderFixture f;
    for (const QDate day :
        {QDate(2024, 3, 9), QDate(2023, 12, 31), QDate(2025, 2, 1), QDate(2024, 3, 10), QDate(2024, 3, 10)}) {
        f.app.clock->now = QDateTime(day, QTime(10, 0));
        ASSERT_TRUE(SaveOrder(*f.context, 1, 0, {}).ok());
    }
    QStringList listed;
    for (const ListItem& item : f.Listed())
        listed.append(QString::number(item.tag) + " " + item.text.left(10));
    EXPECT_EQ(listed, QStringList({"3 01.02.2025", "5 10.03.2024", "4 10.03.2024", "1 09.03.2024", "2 31.12.2023"}));
}

TEST(OrderStorage, AnOrderSentByAReturnIsNoDeviceOrderAnyMore)
{
    OrderFixture f;
    const OrderLines lines = TwoLines();
    const int sent = SaveOrder(*f.context, 1, SumOrderLines(lines), lines).id;
    // Setting App_Change to 0 on header and lines is what makes an order count as returned.
    f.app.ExecSql({"UPDATE Rechnungen SET App_Change = '0';", "UPDATE Rechnungendet SET App_Change = '0';"});
    const QList<QStringList> before = f.Rows("SELECT * FROM Rechnungen") + f.Rows("SELECT * FROM Rechnungendet");

    OrderLines loaded;
    const std::optional<LoadedOrder> order = LoadOrder(*f.context, sent, loaded);
    // A returned order still yields a result, with the returned flag set and no lines. That lets a
    // caller tell it from a deleted order, for which LoadOrder gives an empty optional.
    ASSERT_TRUE(order);
    EXPECT_TRUE(order->returned);
    EXPECT_TRUE(loaded.isEmpty());

    const OrderSaveResult again = ReplaceOrder(*f.context, sent, 1, SumOrderLines(lines), lines);
    EXPECT_TRUE(again.alreadyReturned);
    EXPECT_EQ(again.error, AlreadyReturnedMessage);
    // Asked to report, the delete still shows no dialog, because nothing was deleted; the false
    // result is the only sign.
    EXPECT_FALSE(DeleteOrder(*f.context, sent, true));
    EXPECT_FALSE(f.app.dialogs->pending());
    EXPECT_EQ(f.Rows("SELECT * FROM Rechnungen") + f.Rows("SELECT * FROM Rechnungendet"), before);

    // An opened order deleted meanwhile is simply stored anew.
    const int gone = SaveOrder(*f.context, 7, 0, {}).id;
    ASSERT_TRUE(DeleteOrder(*f.context, gone, false));
    const OrderSaveResult anew = ReplaceOrder(*f.context, gone, 7, SumOrderLines(lines), lines);
    ASSERT_TRUE(anew.ok()) << anew.error.toStdString();
    // One entry, not two: the returned order is still in the table but no longer listed.
    EXPECT_EQ(f.Listed().size(), 1);
}

// A value counts only if it is a whole number that fits an int, so 3,00 gives 3 while 2,5 and
// 99999999999 do not count. Anything else falls back to price list 1 and net payer 0. A stored 0
// is a valid value and does not trigger the fallback for the price list.
TEST(OrderStorage, PriceListAndNetPayerAreReadByOneRule)
{
    struct Case {
        QString stored;
        int priceList;
        int netPayer;
    };
    const Case cases[] = {{"3", 3, 3}, {"3,00", 3, 3}, {"0", 0, 0}, {"", 1, 0}, {"drei", 1, 0},
        {"2,5", 1, 0}, {"99999999999", 1, 0}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.stored.toStdString());
        EXPECT_EQ(CustomerPriceList(c.stored), c.priceList);
        EXPECT_EQ(CustomerNetPayer(c.stored), c.netPayer);
    }
    // LoadOrder reads them the same way.
    OrderFixture f;
    // Customer 1 normally loads with price list 3 and net payer 1, so the 1 and 0 expected below
    // can only come from the fallback.
    f.app.ExecSql({"UPDATE Kunden SET preisliste = '', nettozahler = 'ja' WHERE APPID_Kunden = 1;"});
    OrderLines lines;
    const std::optional<LoadedOrder> order = LoadOrder(*f.context, SaveOrder(*f.context, 1, 0, {}).id, lines);
    ASSERT_TRUE(order);
    EXPECT_EQ(order->customerId, 1);
    EXPECT_EQ(order->priceList, 1);
    EXPECT_EQ(order->netPayer, 0);
}
