/*
 * Loads the real views of the two catalogue screens and checks what they draw, while the screens'
 * own logic is driven through the same objects. Items are looked up by name in the loaded window,
 * and the host is left to settle after a change, because the view follows the screen with a delay.
 * Warnings gathered by the host count as failures, so a broken binding is found even when the
 * picture looks right.
 */
#include "CatalogueData.h"
#include "GuiInput.h"
#include "ViewItems.h"

#include <QFontMetricsF>
#include <gtest/gtest.h>

namespace {

QStringList Wines()
{
    return {CreateArticles(), CreatePrices(), CreatePriceLists(), PriceList("1", "Endverbraucher"),
            PriceList("2", "Gastronomie"),
            Article({{"flw_id", "11"}, {"artikelnr", "1001"}, {"Weinnr", "1,00"}, {"Rechbez", "Riesling trocken"},
                     {"aktbestand", "1234"}, {"preispf", "8,50"}, {"Alk2", "12,5"}}),
            Article({{"flw_id", "12"}, {"artikelnr", "1002"}, {"Weinnr", "2,00"}, {"Rechbez", "Sekt brut"},
                     {"aktbestand", "6"}}),
            Article({{"flw_id", "21"}, {"artikelnr", "9001"}, {"Weinnr", "0,00"}, {"Rechbez", "Geschenkkarton"},
                     {"preispf", "2,50"}}),
            Price("11", "1", "8,50"), Price("11", "2", "9,90")};
}

struct CatalogueView : LoadedView {
    // A fatal assertion cannot be used in a constructor, since it returns from the function, so a
    // failed load is recorded here and the test goes on.
    explicit CatalogueView(const QStringList& data) : LoadedView(data) { EXPECT_TRUE(loaded); }
};

} // namespace

TEST(CatalogueViews, BothViewsLoadWithoutWarnings)
{
    // The first round has no tables at all and must end in the empty state; the second has wines
    // and articles to choose from.
    for (const QStringList& data : {QStringList{}, Wines()}) {
        CatalogueView v(data);
        for (const auto& [width, height] : {std::pair{400, 800}, std::pair{1280, 800}}) {
            v.Resize(width, height);
            for (const TileId tile : {TileId::Flaschenbuch, TileId::Artikelstamm}) {
                auto* screen = qobject_cast<CatalogueScreen*>(v.main->OpenTileScreen(tile));
                ASSERT_NE(screen, nullptr);
                v.host.Settle();
                if (data.isEmpty()) {
                    EXPECT_NE(v.Item("emptyState"), nullptr);
                } else {
                    // Uses the tag of the first visible item, so the same step works for the wine
                    // and for the article list.
                    screen->ItemClick(screen->list()->items()->visibleItem(0).tag);
                    EXPECT_NE(v.Item("priceRow0"), nullptr);
                }
                // Closes the screen before the next tile is opened, so that lookups by name do not
                // meet the items of two screens.
                v.app.screens->CloseTop();
                v.host.Settle(2);
            }
        }
        v.main->OpenTileScreen(TileId::Flaschenbuch);
        // Frees the screens while one of them is open; views still bound to them would then give
        // warnings, which are read after the host has settled.
        v.main->FreeCachedScreens();
        v.host.Settle();
        EXPECT_EQ(v.host.Warnings(), QStringList());
    }
}

TEST(CatalogueViews, TappingAWineShowsItsDetailsAndPrices)
{
    CatalogueView v(Wines());
    v.Resize(400, 800);
    auto* wines = OpenBottleBook(*v.main);
    QQuickItem* first = v.Item("item0");
    ASSERT_NE(first, nullptr);
    // The stock figures line up: digits, blank and point of the item texts are drawn
    // with one width, whatever the machine's fonts mark as fixed pitch.
    QQuickItem* text = FindVisibleItem(first, "itemText");
    ASSERT_NE(text, nullptr);
    // The stock 1234 is padded to five characters, hence the leading blank.
    EXPECT_EQ(text->property("text").toString(), " 1234 x 1001");
    const QFontMetricsF drawn(text->property("font").value<QFont>());
    for (const QChar c : {QLatin1Char('9'), QLatin1Char(' '), QLatin1Char('.')})
        EXPECT_DOUBLE_EQ(drawn.horizontalAdvance(c), drawn.horizontalAdvance(QLatin1Char('0'))) << QString(c).toStdString();

    Click(v.host.Window(), first);
    v.host.Settle(4);
    EXPECT_FALSE(wines->sidePanel->opened());
    EXPECT_EQ(FindVisibleItem(v.Item("descriptionLabel"), "value")->property("text").toString(), "Riesling trocken");
    EXPECT_EQ(FindVisibleItem(v.Item("alcoholLabel"), "value")->property("text").toString(), "12,5");
    EXPECT_EQ(FindVisibleItem(v.Item("bottlePriceLabel"), "value")->property("text").toString(), "8,50 €");
    // Row 0 is the heading and rows 1 and 2 are the two prices, so a row 3 would be one too many.
    EXPECT_NE(v.Item("priceRow2"), nullptr);
    EXPECT_EQ(v.Item("priceRow3"), nullptr);
    EXPECT_EQ(v.host.Warnings(), QStringList());
}
