/*
 * Runs orders through the whole chain: demo data is put on a test server and loaded, an order is
 * typed and saved on the order screen, and the transfer screen sends it back. The results are read
 * from the files on the server and from the app's tables. Loading has to come before typing, since
 * customers, articles and prices come from the loaded data, and saving before the return, which
 * sends stored orders.
 */
#include "../exchange/ExchangeFixture.h"

#include "exchange/FullLoad.h"
#include "exchange/TransferScreen.h"
#include "home/MainScreen.h"
#include "office/ReturnFileReader.h"
#include "orders/OrderScreen.h"
#include "platform/ReportSink.h"
#include "shell/MoneyText.h"

#include <gtest/gtest.h>

// An order typed on the demo winery's data reaches the office program's FTP account in
// the return files.
TEST(OrderReturn, OrdersTypedOnTheDemoDataReachTheReturnFiles)
{
    ExchangeFixture f;
    ASSERT_TRUE(f.started);
    ASSERT_EQ(f.PutDemoExport(40, 11), QString());
    MainScreen& main = f.app.Build();
    AppContext& context = main.context;
    NullReport quiet;
    ASSERT_TRUE(LoadAllTables(context, quiet, f.Account(false), context.ftp));

    OrderScreen orders(context);
    // Calls the timer's handler directly instead of waiting for it; the list then holds the
    // customers.
    orders.onCustomerListTick();
    const ListItem customer = orders.sideList->items()->allItems().first();
    orders.sideListItemClicked(customer.tag);
    for (const QString key : {"6", "Enter", "Enter"}) // no code: the article list
        orders.keypadKeyPressed(key);
    ASSERT_EQ(orders.listMarker(), "A");
    const ListItem article = orders.sideList->items()->allItems().first();
    orders.sideListItemClicked(article.tag);
    const QString unitPrice = orders.priceEdit->text();
    orders.keypadKeyPressed("Enter");
    ASSERT_EQ(orders.lines().size(), 1);
    // Copied before saving, because a save empties the lines on the screen.
    const OrderLine typed = orders.lines().first();
    orders.saveButtonClicked();
    ASSERT_EQ(f.app.dialogs->text(), "Auftrag gespeichert");
    f.app.dialogs->Answer(true);

    main.transferScreen->returnData();
    ASSERT_FALSE(f.app.dialogs->text().contains("Fehler")) << f.app.dialogs->text().toStdString();
    const ReturnFile headers = ReadReturnFile(f.server.Path("rechnungenAPPFROM.txt"), "Rechnungen");
    ASSERT_EQ(headers.rows.size(), 1);
    // Looks a value up by column name, so the checks do not depend on the column order in the
    // file.
    const auto value = [](const ReturnFile& file, int row, const QString& column) {
        return file.rows[row].value(file.columns.indexOf(column));
    };
    EXPECT_EQ(value(headers, 0, "Rechnungs_id"), "-1");
    // The column vorname carries the customer's id in the app, which is the tag of the list entry.
    EXPECT_EQ(value(headers, 0, "vorname"), QString::number(customer.tag));
    EXPECT_EQ(value(headers, 0, "Rechnungsnummer"), "Von Handy");
    EXPECT_EQ(value(headers, 0, "App_Change"), "-1");
    const QString orderId = value(headers, 0, "APPID_Rechnungen");

    const ReturnFile lines = ReadReturnFile(f.server.Path("rechnungendetAPPFROM.txt"), "Rechnungendet");
    ASSERT_EQ(lines.rows.size(), 1);
    // The lines point to their header through pos, which holds the header's APPID_Rechnungen.
    EXPECT_EQ(value(lines, 0, "pos"), orderId);
    EXPECT_EQ(value(lines, 0, "AL"), article.text);
    EXPECT_EQ(value(lines, 0, "Anzahl"), "6");
    // Amounts travel in their stored form, with a decimal point.
    const QString storedPrice = value(lines, 0, "einzelpreis");
    EXPECT_FALSE(storedPrice.contains(',')) << storedPrice.toStdString();
    // One text has a decimal point and the other a comma, so each is parsed by its own function
    // and the numbers are compared.
    EXPECT_EQ(ParseNumberText(storedPrice), ParseMoneyText(typed.unitPrice)) << unitPrice.toStdString();
    EXPECT_EQ(f.Column("select count(*) from Rechnungen where App_Change='-1'"), QStringList{"0"});
}

// The tile's order screen, kept with an order opened and changed while a return sends
// that order: the office gets it once.
TEST(OrderReturn, AnOrderOpenedDuringAReturnIsNotSentTwice)
{
    ExchangeFixture f;
    ASSERT_TRUE(f.started);
    ASSERT_EQ(f.PutDemoExport(20, 5), QString());
    MainScreen& main = f.app.Build();
    AppContext& context = main.context;
    NullReport quiet;
    ASSERT_TRUE(LoadAllTables(context, quiet, f.Account(false), context.ftp));

    auto* orders = qobject_cast<OrderScreen*>(main.OpenTileScreen(TileId::Auftraege));
    ASSERT_NE(orders, nullptr);
    orders->ShowCustomerList();
    orders->sideListItemClicked(orders->sideList->items()->allItems().first().tag);
    // Types the quantity, then Enter twice: the empty article code opens the article list, whose
    // first entry is picked and its price accepted with a last Enter.
    const auto typeLine = [orders](const QString& quantity) {
        for (const QChar key : quantity + "EE")
            orders->keypadKeyPressed(key == 'E' ? QStringLiteral("Enter") : QString(key));
        orders->sideListItemClicked(orders->sideList->items()->allItems().first().tag);
        orders->keypadKeyPressed("Enter");
    };
    typeLine("4");
    orders->saveButtonClicked();
    ASSERT_EQ(f.app.dialogs->text(), "Auftrag gespeichert");
    f.app.dialogs->Answer(true);
    orders->showDeviceOrders();
    ASSERT_EQ(orders->sideList->items()->allItems().size(), 1);
    orders->sideListItemClicked(orders->sideList->items()->allItems().first().tag);
    typeLine("2");
    ASSERT_EQ(orders->lines().size(), 2);
    // Brings the device orders back on show, since the return is expected to empty this list by
    // itself.
    orders->showDeviceOrders();
    ASSERT_EQ(orders->sideList->items()->allItems().size(), 1);

    main.transferScreen->returnData();
    ASSERT_EQ(f.app.dialogs->text(), "Daten an TRAMINOR zurückgespielt.");
    f.app.dialogs->Answer(true);
    EXPECT_TRUE(orders->sideList->items()->allItems().isEmpty());

    // The opened order has been sent, so saving it is refused; the stored line of 4 remains once
    // with flag 0, and the added line stays on the screen.
    orders->saveButtonClicked();
    EXPECT_EQ(f.app.dialogs->text(), "Der Auftrag wurde bereits an TRAMINOR übertragen.");
    f.app.dialogs->Answer(true);
    EXPECT_EQ(f.Column("select count(*) from Rechnungen where App_Change='-1'"), QStringList{"0"});
    EXPECT_EQ(f.Column("select count(*) from Rechnungendet where App_Change='-1'"), QStringList{"0"});
    EXPECT_EQ(f.Column("select count(*) from Rechnungendet where App_Change='0' and Anzahl='4'"), QStringList{"1"});
    EXPECT_EQ(orders->lines().size(), 2);
}
