/*
 * Loads a demo export through the transfer screen, searches it on the radius screen and follows
 * one result out to the desktop. The real DesktopShell is put in before Build, so the route passes
 * through the URL opener and is caught by a registered receiver.
 */
#include "../exchange/ExchangeFixture.h"
#include "UrlOpener.h"

#include "exchange/TransferScreen.h"
#include "platform/DesktopServices.h"
#include "radius/RadiusScreen.h"

#include <QUrlQuery>
#include <gtest/gtest.h>

// The demo winery after a full load: 10 and 50 km around the default centre list its
// customers nearest first, and a row's route reaches the desktop's URL opener whole.
TEST(DemoRadius, TheDemoCustomersAroundTheDefaultCentre)
{
    ExchangeFixture f;
    ASSERT_TRUE(f.started);
    ASSERT_EQ(f.PutDemoExport(300, 7), QString());
    f.app.platform.shell = std::make_unique<DesktopShell>();
    MainScreen& main = f.app.Build();
    ASSERT_EQ(f.LoadOnTransferScreen(main), QString());

    auto* search = qobject_cast<RadiusScreen*>(main.OpenTileScreen(TileId::Umkreissuche));
    ASSERT_NE(search, nullptr);
    int near = 0;
    for (const QString& radius : {QStringLiteral("10"), QStringLiteral("50")}) {
        search->radiusEdit->setText(radius);
        search->search();
        const int rows = search->resultGrid->rowCount();
        // near starts at 0, so the 10 km search must find someone and the 50 km search must find
        // more.
        EXPECT_GT(rows, near) << radius.toStdString();
        near = rows;
        // The first nine characters are the zero-padded distance key, so comparing them as text
        // compares the distances.
        for (int row = 1; row < rows; ++row)
            ASSERT_LE(search->tab[row - 1].left(9), search->tab[row].left(9));
        EXPECT_LE(search->resultGrid->cell(rows - 1, 0).toInt(), radius.toInt());
    }
    EXPECT_LT(near, 300); // a few were never placed

    RegisteredReceiver opener;
    search->resultRowSelected(0);
    ASSERT_EQ(opener.receiver.received.size(), 1);
    const QUrl& url = opener.receiver.received.first();
    EXPECT_TRUE(url.isValid());
    EXPECT_EQ(url.path(), "/maps");
    const QUrlQuery query(url);
    EXPECT_EQ(query.queryItemValue("saddr"), "49.407500,8.184400");
    // The address reads town, comma, street, so the part before the first comma is the town.
    const QString town = search->resultGrid->cell(0, 2).section(QLatin1Char(','), 0, 0);
    EXPECT_TRUE(FormValue(url, "daddr").startsWith(town + ", ")) << FormValue(url, "daddr").toStdString();
}
