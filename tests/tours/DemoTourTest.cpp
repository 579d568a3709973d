#include "../exchange/ExchangeFixture.h"
#include "TourData.h"

#include "UrlOpener.h"
#include "exchange/TransferScreen.h"
#include "office/ReturnFileReader.h"
#include "platform/DesktopServices.h"

#include <QDesktopServices>
#include <QUrlQuery>
#include <gtest/gtest.h>

namespace {

// Stands where the desktop's URL opener would be.
class MapOpener : public QObject {
    Q_OBJECT
public:
    MapOpener() { QDesktopServices::setUrlHandler(QStringLiteral("https"), this, "Open"); }
    ~MapOpener() override { QDesktopServices::unsetUrlHandler(QStringLiteral("https")); }
    QList<QUrl> received;
public slots:
    void Open(const QUrl& url) { received.append(url); }
};

} // namespace

// A driver's day on the demo winery: today's tour from a full load, every stop's route
// through the real shell, one stop delivered and paid in cash, and that delivery back
// at the office program with the next return.
TEST(DemoTour, TodaysTourIsDeliveredRoutedAndReturned)
{
    ExchangeFixture f;
    ASSERT_TRUE(f.started);
    ASSERT_EQ(f.PutDemoExport(300, 7), QString());
    f.app.platform.shell = std::make_unique<DesktopShell>();
    f.app.WriteSetting("Tour", "tour", "MIT");
    MainScreen& main = f.app.Build();
    ASSERT_EQ(f.LoadOnTransferScreen(main), QString());

    TourScreen* tours = OpenTours(main);
    ASSERT_NE(tours, nullptr);
    ASSERT_EQ(tours->tour->text(), "MIT");
    ASSERT_GT(tours->orderList->items()->visibleCount(), 5);
    // Today's stops come first, so the next stop is the first one.
    EXPECT_EQ(tours->nextStop(), tours->orderList->items()->visibleItem(0).tag);
    EXPECT_TRUE(tours->orderList->items()->visibleItem(0).text.startsWith("1 --> "));

    // Every stop's route reaches the opener as a valid address whose destination is the
    // card's town and street, umlauts and all.
    MapOpener opener;
    const ListItemModel& stops = *tours->orderList->items();
    for (int row = 0; row < stops.visibleCount(); ++row) {
        ASSERT_TRUE(tours->ShowDelivery(stops.visibleItem(row).tag));
        opener.received.clear();
        tours->showRoute();
        ASSERT_EQ(opener.received.size(), 1);
        const QUrl& url = opener.received.first();
        EXPECT_TRUE(url.isValid()) << url.toString().toStdString();
        const QStringList lines = tours->addressLabel->text().split("\r\n");
        EXPECT_EQ(FormValue(url, "daddr"), lines.join(", ")) << url.toString().toStdString();
    }

    // Characters that would end the destination inside a web address arrive whole.
    const int first = stops.visibleItem(0).tag;
    f.app.ExecSql({QStringLiteral("UPDATE Rechnungen SET lort='67433 Neustadt', lstrasse='Haus & Hof 3 #2+3' "
                                  "WHERE APPID_Rechnungen=%1").arg(first)});
    ASSERT_TRUE(tours->ShowDelivery(first));
    opener.received.clear();
    tours->showRoute();
    ASSERT_EQ(opener.received.size(), 1);
    EXPECT_EQ(FormValue(opener.received.first(), "daddr"), "67433 Neustadt, Haus & Hof 3 #2+3");

    const int stop = tours->nextStop();
    tours->orderListItemClicked(stop);
    tours->noteMemo->setText("Beim Nachbarn abgegeben");
    tours->paymentChoice->setItemIndex(1);
    tours->markDelivered();
    EXPECT_NE(tours->nextStop(), stop);

    main.transferScreen->returnData();
    ASSERT_TRUE(f.server.Has("rechnungenAPPFROM.txt"));
    const ReturnFile returned = ReadReturnFile(f.server.Path("rechnungenAPPFROM.txt"), "Rechnungen");
    ASSERT_EQ(returned.rows.size(), 1);
    const QStringList& row = returned.rows.first();
    const auto value = [&](const char* column) { return row.value(returned.columns.indexOf(column)); };
    EXPECT_EQ(value("APPID_Rechnungen"), QString::number(stop));
    EXPECT_EQ(value("erledigt"), "-1");
    EXPECT_EQ(value("BVart"), "Beim Nachbarn abgegeben");
    EXPECT_EQ(value("bezahlt"), "1");
    EXPECT_EQ(f.Column("select count(*) from Rechnungen where App_Change='-1'"), QStringList{"0"});
}

#include "DemoTourTest.moc"
