/*
 * Builds the SQL that fills the catalogue tables for tests, and turns what the two screens show
 * into string lists. The create statements must run before the row statements, since a row needs
 * its table. The screens are opened through the main screen's tiles, and their lists and grids are
 * flattened to text so that one expectation compares the whole content and prints it when it
 * differs.
 */
#pragma once

#include "TableRows.h"

#include "catalogue/ArticleScreen.h"
#include "catalogue/BottleBookScreen.h"

inline QStringList ArticleColumns(bool withAlk2 = true)
{
    QStringList columns{"flw_id", "artikelnr", "Weinnr", "Rechbez", "flaschengröße", "Alk", "Alk2", "Zuc", "Sre",
                        "GesSO", "aktbestand", "preispf", "mwstp", "gestehungspreis"};
    // Without this column the bottle book works out the alcohol from Alk and Zuc instead of
    // showing a stored text.
    if (!withAlk2)
        columns.removeAll("Alk2");
    return columns;
}

inline QString CreateArticles(bool withAlk2 = true)
{
    return CreateTable(QStringLiteral("Flaschenweinkonto"), ArticleColumns(withAlk2));
}
inline QString Article(const QList<std::pair<QString, QString>>& values)
{
    return InsertRow(QStringLiteral("Flaschenweinkonto"), values);
}
inline QString CreatePrices() { return CreateTable(QStringLiteral("preise"), {"flw_id", "prl_id", "preis"}); }
inline QString CreatePriceLists() { return CreateTable(QStringLiteral("preislisten"), {"Prl_id", "bez"}); }
inline QString Price(const QString& flwId, const QString& list, const QString& price)
{
    return InsertRow(QStringLiteral("preise"), {{"flw_id", flwId}, {"prl_id", list}, {"preis", price}});
}
inline QString PriceList(const QString& id, const QString& name)
{
    return InsertRow(QStringLiteral("preislisten"), {{"Prl_id", id}, {"bez", name}});
}

inline BottleBookScreen* OpenBottleBook(MainScreen& main)
{
    // The cast gives null when the tile opens a screen of another type.
    return qobject_cast<BottleBookScreen*>(main.OpenTileScreen(TileId::Flaschenbuch));
}
inline ArticleScreen* OpenArticleMaster(MainScreen& main)
{
    return qobject_cast<ArticleScreen*>(main.OpenTileScreen(TileId::Artikelstamm));
}

// The list as shown: "text | detail | tag" per item.
inline QStringList Listed(const ListView& list)
{
    QStringList shown;
    for (int row = 0; row < list.items()->visibleCount(); ++row) {
        const ListItem& item = list.items()->visibleItem(row);
        // The first call fills %1 and %2 together and the second fills the remaining %3, as in
        // "9001 | Geschenkkarton | 1".
        shown.append(QStringLiteral("%1 | %2 | %3").arg(item.text, item.detail).arg(item.tag));
    }
    return shown;
}

// The grid row by row, "cell 0 = cell 1".
inline QStringList Cells(const StringGrid& grid)
{
    QStringList rows;
    for (int row = 0; row < grid.rowCount(); ++row)
        rows.append(grid.cell(row, 0) + QStringLiteral(" = ") + grid.cell(row, 1));
    return rows;
}
