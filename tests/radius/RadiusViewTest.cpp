/*
 * Drives the radius search through its real window: the settings give the centre, a search lists
 * the customers around it with their distances, and a tap on a row opens a maps route from the
 * centre to that customer. One fixture serves the tests, with one customer 2.4 km and another 8 km
 * north of the centre set in traminor.conf. After clicks and property changes the tests let the
 * host settle before they look at items. Each test ends by requiring that the window gave no
 * warnings.
 */
#include "GuiInput.h"
#include "RadiusData.h"
#include "ViewItems.h"

#include "radius/RadiusScreen.h"
#include "shell/IniFile.h"

#include <gtest/gtest.h>

using namespace radius;

namespace {

struct RadiusView : LoadedView {
    RadiusView()
        : LoadedView({CreateCustomers(), Customer("1", "Mustermann", GxNorth(2.4)),
                      Customer("2", "Weit", GxNorth(8), Gy(), "Forst", "Am Rebhang 3")},
                     [](TestApp& app) {
                         IniFile conf(app.DocumentsPath("traminor.conf"));
                         conf.WriteString("traminor", "default_latitude", "50,1");
                         conf.WriteString("traminor", "default_longitude", "8,2");
                     })
    {
        // A constructor cannot use ASSERT, so a failed load is reported here but the test body
        // still runs.
        EXPECT_TRUE(loaded);
    }
};

} // namespace

TEST(RadiusView, SearchingListsTheCustomersAndATapOpensTheRoute)
{
    RadiusView v;
    // Both window sizes share one view, so each pass has to leave the navigation as it found it;
    // that is why the screen is closed at the end of the loop.
    for (const auto& [width, height] : {std::pair{400, 800}, std::pair{1280, 800}}) {
        v.Resize(width, height);
        auto* screen = qobject_cast<RadiusScreen*>(v.main->OpenTileScreen(TileId::Umkreissuche));
        ASSERT_NE(screen, nullptr);
        v.host.Settle(4);
        QQuickItem* warning = v.Item("warningLabel");
        ASSERT_NE(warning, nullptr);
        EXPECT_TRUE(warning->property("text").toString().startsWith("ACHTUNG\n\nEs wird versucht"));
        EXPECT_NE(v.Item("gpsSwitch"), nullptr);
        // The file holds 50,1 with a decimal comma; the label shows six decimals, also with a
        // comma.
        EXPECT_EQ(v.Item("latitudeLabel")->property("text").toString(), "50,100000");

        Click(v.host.Window(), v.Item("searchButton"));
        v.host.Settle(2);
        QQuickItem* first = v.Item("row0");
        ASSERT_NE(first, nullptr);
        // The customer lies 2.4 km away, and the list shows whole kilometres.
        EXPECT_EQ(FindVisibleItem(first, "distance")->property("text").toString(), "2 km");
        EXPECT_EQ(FindVisibleItem(first, "address")->property("text").toString(), "Musterstadt, Hauptstraße 1");
        EXPECT_EQ(FindVisibleItem(first, "name")->property("text").toString(), "Mustermann Max");
        EXPECT_NE(v.Item("row1"), nullptr);
        // A row lies within the window, its texts within the row.
        EXPECT_LE(first->mapToScene({first->width(), 0}).x(), width);

        // A link from the first pass would otherwise still be in the list, and the exact
        // comparison below would fail in the second.
        v.app.shell->opened.clear();
        // A tap on a text inside the row must count as a tap on the row. The link carries town and
        // street with blanks as plus signs, and the centre with decimal points, though settings
        // and labels use commas.
        Click(v.host.Window(), FindVisibleItem(v.Item("row1"), "name"));
        v.host.Settle();
        EXPECT_EQ(v.app.shell->opened,
                  QStringList({"https://maps.google.com/maps?daddr=Forst,+Am+Rebhang+3+&saddr=50.100000,8.200000"}));

        v.app.screens->CloseTop();
        v.host.Settle(2);
    }
    EXPECT_EQ(v.host.Warnings(), QStringList());
}

TEST(RadiusView, TypingARadiusAndNoHits)
{
    RadiusView v;
    v.Resize(400, 800);
    auto* screen = qobject_cast<RadiusScreen*>(v.main->OpenTileScreen(TileId::Umkreissuche));
    v.host.Settle(4);
    QQuickItem* radius = v.Item("radiusEdit");
    ASSERT_NE(radius, nullptr);
    // Setting editText takes the place of typing. The nearest customer is 2.4 km away, so a radius
    // of 1,5 finds nobody; read as 15 it would list both.
    radius->setProperty("editText", "1,5");
    v.host.Settle();
    EXPECT_EQ(screen->radiusEdit->text(), "1,5");
    Click(v.host.Window(), v.Item("searchButton"));
    v.host.Settle(2);
    EXPECT_NE(v.Item("noHits"), nullptr);
    EXPECT_EQ(v.Item("row0"), nullptr);
    // Set from the screen, the field follows.
    screen->radiusEdit->setText("50");
    v.host.Settle();
    EXPECT_EQ(radius->property("editText").toString(), "50");
    EXPECT_EQ(v.host.Warnings(), QStringList());
}

// The switch above the list: on, the centre follows the device and the list with it;
// where there is no location source, one line says so.
TEST(RadiusView, TheGpsSwitchMovesTheCentreOrSaysThereIsNone)
{
    RadiusView v;
    v.Resize(400, 800);
    auto* screen = qobject_cast<RadiusScreen*>(v.main->OpenTileScreen(TileId::Umkreissuche));
    v.host.Settle(4);
    // The search comes first so that there are rows whose distances can follow the centre.
    Click(v.host.Window(), v.Item("searchButton"));
    v.host.Settle(2);
    QQuickItem* toggle = v.Item("gpsSwitch");
    ASSERT_NE(toggle, nullptr);
    Click(v.host.Window(), toggle);
    v.host.Settle(2);
    EXPECT_TRUE(v.app.location->active);
    EXPECT_NE(v.Item("gpsIndicator"), nullptr);
    // 2.4 km further north the nearer customer is at the centre.
    v.app.location->Report(CentreLat + 2.4 / 6371 / (3.14159 / 180), CentreLon);
    v.host.Settle(2);
    // 2.4 km is 2.4 / 6371 = 0.0003767 radians or 0.021584 degrees; added to 50.1 that gives
    // 50,121584.
    EXPECT_EQ(v.Item("latitudeLabel")->property("text").toString(), "50,121584");
    EXPECT_EQ(FindVisibleItem(v.Item("row0"), "distance")->property("text").toString(), "0 km");
    EXPECT_EQ(FindVisibleItem(v.Item("row0"), "name")->property("text").toString(), "Mustermann Max");

    // Switching off returns to the configured centre and recalculates the rows without another
    // search, so the distance is 2 km again.
    Click(v.host.Window(), toggle);
    v.host.Settle(2);
    EXPECT_FALSE(v.app.location->active);
    EXPECT_EQ(v.Item("latitudeLabel")->property("text").toString(), "50,100000");
    EXPECT_EQ(FindVisibleItem(v.Item("row0"), "distance")->property("text").toString(), "2 km");

    // Without a location source the switch has to fall back to off by itself, and the note has to
    // fit the narrow window uncut.
    v.app.location->available = false;
    Click(v.host.Window(), toggle);
    v.host.Settle(2);
    EXPECT_FALSE(toggle->property("checked").toBool());
    QQuickItem* note = v.Item("gpsNote");
    ASSERT_NE(note, nullptr);
    EXPECT_EQ(note->property("text").toString(), RadiusScreen::NoLocationSourceText);
    EXPECT_FALSE(note->property("truncated").toBool());
    EXPECT_EQ(v.host.Warnings(), QStringList());
    (void)screen;
}
