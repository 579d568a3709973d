/*
 * Checks the bottle book and the article master against a small catalogue: which rows land in
 * which list, how a chosen row fills the labels and the price grid, and when the lists are read
 * again. Rows go in through SQL, the screens are opened from their tiles, and the labels, lists
 * and grids are then compared as text. The tags and the ids passed to the screens are the
 * positions in which the articles were inserted, so the order of the insert statements is part of
 * the expectations.
 */
#include "CatalogueData.h"

#include "customers/IncomingCallScreen.h"

#include <gtest/gtest.h>

namespace {

// Two wines (one with an empty wine number), a plain article and a row without a wine
// number; wine 1002 has three prices, the others none.
QStringList SmallCatalogue(bool withAlk2 = true)
{
    // The order is mixed on purpose for the checks: article 9001 becomes row 1, 1002 row 2, 1001
    // row 3 and 1003 row 4, and the prices go in for lists 10, 2 and 1. A screen that merely kept
    // the insertion order would fail.
    QStringList sql{CreateArticles(withAlk2), CreatePrices(), CreatePriceLists(),
                    PriceList("1", "Endverbraucher"), PriceList("2", "Gastronomie"), PriceList("10", "Mitarbeiter"),
                    Article({{"flw_id", "21"}, {"artikelnr", "9001"}, {"Weinnr", "0,00"}, {"Rechbez", "Geschenkkarton"},
                             {"preispf", "2,50"}, {"mwstp", "19"}, {"gestehungspreis", "1,40"}}),
                    Article({{"flw_id", "12"}, {"artikelnr", "1002"}, {"Weinnr", "12,00"}, {"Rechbez", "Riesling trocken"},
                             {"aktbestand", "12"}, {"flaschengröße", "0,75"}, {"Alk", "90"}, {"Zuc", "9"}, {"Sre", "6,2"},
                             {"GesSO", "0,069"}, {"preispf", "8,50"}}),
                    Article({{"flw_id", "11"}, {"artikelnr", "1001"}, {"Weinnr", ""}, {"Rechbez", "Sekt brut"},
                             {"aktbestand", "2,5"}}),
                    Article({{"flw_id", "13"}, {"artikelnr", "1003"}, {"Weinnr", "NULL"}, {"Rechbez", "ohne Nummer"}}),
                    Price("12", "10", "7,00"), Price("12", "2", "9,90"), Price("12", "1", "8,50")};
    // Gives wine 1002 an empty stored alcohol, so that a column that exists but holds nothing can
    // be told from a table without the column, where this statement would fail.
    if (withAlk2)
        sql.append("UPDATE Flaschenweinkonto SET Alk2='' WHERE artikelnr='1002'");
    return sql;
}

} // namespace

TEST(Catalogue, WinesAndArticlesAreSplitByTheWineNumber)
{
    TestApp app;
    app.ExecSql(SmallCatalogue());
    MainScreen& main = app.Build();
    BottleBookScreen* wines = OpenBottleBook(main);
    ArticleScreen* articles = OpenArticleMaster(main);
    // 1001 comes before 1002 although it was inserted later, and its empty wine number still makes
    // it a wine. Article 9001 with "0,00" is in the other list, and 1003 is in neither.
    EXPECT_EQ(Listed(*wines->wineList),
        QStringList({ "    2 x 1001 | Sekt brut | 3", "   12 x 1002 | Riesling trocken | 2" }));
    EXPECT_EQ(Listed(*articles->articleList), QStringList{"9001 | Geschenkkarton | 1"});
    EXPECT_TRUE(wines->sidePanel->opened());
    EXPECT_TRUE(articles->sidePanel->opened());
    // A result left open would keep its statement alive on the database after the lists are
    // filled.
    EXPECT_EQ(app.context().database.OpenResults(), 0);
}

TEST(Catalogue, WineListTexts)
{
    // The stock is rounded to a whole number with halves going to the even neighbour, so 2,5 gives
    // 2 and 3,5 gives 4. It is right-aligned to five characters, but a longer one such as 123456
    // is not cut. A value that rounds to zero from below loses its sign, and text that is no
    // number becomes a dash.
    const std::pair<QString, QString> cases[] = {
        {"12", "   12 x 4711"},    {"2,5", "    2 x 4711"}, {"3,5", "    4 x 4711"}, {"12,4", "   12 x 4711"},
        {"123456", "123456 x 4711"}, {"-0,3", "    0 x 4711"}, {"", "    - x 4711"}, {"viel", "    - x 4711"},
    };
    for (const auto& [stock, text] : cases)
        EXPECT_EQ(WineListText(stock, "4711"), text) << stock.toStdString();
}

TEST(Catalogue, ComputedAlcohol)
{
    struct Case { QString alk, zuc, shown; };
    // Both inputs have to be numbers: an empty sugar value or an unreadable alcohol value gives an
    // empty text, not a result worked out with zero. A trailing ",0" makes no difference.
    const Case cases[] = {{"90", "9", "11,9"}, {"90,0", "9,0", "11,9"}, {"80", "1", "10,1"},
                          {"90", "", ""},      {"x", "9", ""}};
    for (const Case& c : cases)
        EXPECT_EQ(ComputedAlcohol(c.alk, c.zuc), c.shown) << c.alk.toStdString() << "/" << c.zuc.toStdString();
}

TEST(BottleBook, ShowsAWineWithItsAlcoholAsStoredOrComputed)
{
    for (const bool withAlk2 : {true, false}) {
        TestApp app;
        app.ExecSql(SmallCatalogue(withAlk2));
        BottleBookScreen* screen = OpenBottleBook(app.Build());
        // Tag 2 is wine 1002, the second article inserted. Choosing it closes the side panel and
        // puts the tag into the kind label.
        screen->wineListItemClicked(2);
        EXPECT_FALSE(screen->sidePanel->opened());
        EXPECT_EQ(screen->kind->text(), "2");
        EXPECT_EQ(QStringList({ screen->articleNumberLabel->text(), screen->bottleSizeLabel->text(),
                      screen->descriptionLabel->text(), screen->sugarLabel->text(), screen->acidLabel->text(),
                      screen->so2Label->text(), screen->bottlePriceLabel->text() }),
            QStringList({ "1002", "0,75", "Riesling trocken", "9", "6,2", "0,069", "8,50" }));
        // A table with Alk2 shows it even when it is empty.
        EXPECT_EQ(screen->alcoholLabel->text(), withAlk2 ? "" : "11,9");
        // The lists are ordered by their ids as numbers: 1, 2, 10. Sorted as text, 10 would come
        // before 2 and Mitarbeiter would move up.
        EXPECT_EQ(Cells(*screen->priceGrid),
                  QStringList({"Preisliste = Preis", "Endverbraucher = 8,50", "Gastronomie = 9,90", "Mitarbeiter = 7,00"}));
    }
}

TEST(ArticleMaster, ShowsAnArticleAndNamesItInTheHeading)
{
    TestApp app;
    app.ExecSql(SmallCatalogue());
    ArticleScreen* screen = OpenArticleMaster(app.Build());
    // Until an article is chosen the heading holds the screen's title; afterwards it holds the
    // article number.
    EXPECT_EQ(screen->headingLabel->text(), "Artikelstamm");
    screen->articleListItemClicked(1);
    EXPECT_FALSE(screen->sidePanel->opened());
    EXPECT_EQ(QStringList({ screen->headingLabel->text(), screen->articleNumberLabel->text(),
                  screen->descriptionLabel->text(), screen->priceLabel->text(), screen->vatLabel->text(),
                  screen->costPriceLabel->text(), screen->kind->text() }),
        QStringList({ "9001", "9001", "Geschenkkarton", "2,50", "19", "1,40", "1" }));
    EXPECT_EQ(Cells(*screen->priceGrid), QStringList{"Preisliste = Preis"});
}

TEST(PriceGrid, HeadingRowThenPricesByPriceListUpToAHundred)
{
    QStringList sql = SmallCatalogue();
    // Wine 1001 in 150 price lists, and a list without a name that ends the grid for 9001.
    for (int list = 150; list >= 11; --list)
        sql += {PriceList(QString::number(list), QStringLiteral("Liste %1").arg(list)), Price("11", QString::number(list), "5,00")};
    sql += {Price("11", "1", "6,00"), Price("11", "2", "5,50"), Price("11", "10", "4,00"), PriceList("3", ""),
            Price("21", "1", "2,50"), Price("21", "3", "2,40"), Price("21", "10", "2,00")};
    TestApp app;
    app.ExecSql(sql);
    MainScreen& main = app.Build();
    BottleBookScreen* wines = OpenBottleBook(main);

    wines->ShowWine("3");
    const QStringList many = Cells(*wines->priceGrid);
    // Wine 1001 has 143 prices, 140 from the loop and three more, but the grid stops at 100 of
    // them plus the heading row.
    ASSERT_EQ(many.size(), 101);
    EXPECT_EQ(many.mid(0, 5), QStringList({"Preisliste = Preis", "Endverbraucher = 6,00", "Gastronomie = 5,50",
                                           "Mitarbeiter = 4,00", "Liste 11 = 5,00"}));
    EXPECT_EQ(many.last(), "Liste 107 = 5,00"); // ids 1, 2, 10, then 11 to 107

    // A wine without prices right after one with many shows the heading row alone.
    wines->ShowWine("2");
    // Fills the grid with many rows again, so that rows left over from this wine would show up
    // once its prices are deleted.
    wines->ShowWine("3");
    app.ExecSql({"DELETE FROM preise WHERE flw_id='11'"});
    wines->ShowWine("3");
    EXPECT_EQ(Cells(*wines->priceGrid), QStringList{"Preisliste = Preis"});

    ArticleScreen* articles = OpenArticleMaster(main);
    articles->ShowArticle("1");
    // Article 9001 has prices in lists 1, 3 and 10. List 3 has an empty name, so the grid ends
    // before it and list 10 is not reached either.
    EXPECT_EQ(Cells(*articles->priceGrid), QStringList({"Preisliste = Preis", "Endverbraucher = 2,50"}));
}

// Details and prices always belong to one row: a read that fails keeps both.
TEST(BottleBook, AFailedReadKeepsDetailsAndPrices)
{
    TestApp app;
    app.ExecSql(SmallCatalogue());
    BottleBookScreen* screen = OpenBottleBook(app.Build());
    screen->ShowWine("2");
    const QStringList prices = Cells(*screen->priceGrid);
    // With this table gone the article row of wine 3 can still be read but its prices cannot.
    // Showing the new details beside the old prices would mix two wines, so the screen has to stay
    // on wine 2.
    app.ExecSql({"ALTER TABLE preise RENAME TO weg"});
    screen->ShowWine("3");
    // An id without a row and an id that is no number leave the screen unchanged too.
    screen->ShowWine("99");
    screen->ShowWine("x");
    EXPECT_EQ(screen->kind->text(), "2");
    EXPECT_EQ(screen->descriptionLabel->text(), "Riesling trocken");
    EXPECT_EQ(Cells(*screen->priceGrid), prices);

    // An unreadable table on the next activation leaves the list as it was.
    screen->Close();
    // This time the read of the list itself fails when the screen is opened, and its two wines
    // have to survive that.
    app.ExecSql({"ALTER TABLE Flaschenweinkonto RENAME TO auchweg"});
    app.main().OpenTileScreen(TileId::Flaschenbuch);
    EXPECT_EQ(screen->wineList->items()->visibleCount(), 2);
    EXPECT_EQ(app.context().database.OpenResults(), 0);
}

TEST(BottleBook, ReadsTheWinesEachTimeItComesToTheFrontTheArticleMasterOnce)
{
    TestApp app;
    app.ExecSql(SmallCatalogue());
    MainScreen& main = app.Build();
    BottleBookScreen* wines = OpenBottleBook(main);
    ArticleScreen* articles = OpenArticleMaster(main);
    // Leaves the bottle book as the screen in front, so that the call screen below covers and
    // uncovers it.
    articles->Close();
    ASSERT_EQ(wines->wineList->items()->visibleCount(), 2);
    wines->wineListItemClicked(2);

    // Back to the front when the screen above it closes.
    app.ExecSql({Article({{"artikelnr", "1004"}, {"Weinnr", "4,00"}, {"aktbestand", "30"}}),
                 Article({{"artikelnr", "9002"}, {"Weinnr", "0,00"}})});
    main.incomingCallScreen->Show();
    main.incomingCallScreen->Close();
    EXPECT_EQ(wines->wineList->items()->visibleCount(), 3);
    EXPECT_TRUE(wines->sidePanel->opened());

    // Opened again from its tile.
    wines->Close();
    app.ExecSql({Article({{"artikelnr", "1005"}, {"Weinnr", "5,00"}})});
    // The same object comes back, which is why the wine chosen earlier can still be on view while
    // the list is new.
    EXPECT_EQ(OpenBottleBook(main), wines);
    EXPECT_EQ(wines->wineList->items()->visibleCount(), 4);
    EXPECT_EQ(wines->kind->text(), "2"); // the wine chosen stays on view

    EXPECT_EQ(OpenArticleMaster(main), articles);
    // Article 9002 has been in the table since before this second opening, yet the list still
    // holds what the first opening read.
    EXPECT_EQ(Listed(*articles->articleList), QStringList{"9001 | Geschenkkarton | 1"});
}
