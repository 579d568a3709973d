/*
 * Reads articles and their prices from the database for order entry. LookupArticlePrice works in
 * two queries: the first finds the article in Artikelauswahl and yields its flw_id, the second
 * uses that key with the price list number to find the price in preise. FillArticleList puts the
 * article table into a list whose tags are row ids, which a lookup with byRowId accepts. Errors
 * caught while querying go to the activity log.
 */
#include "orders/ArticlePrices.h"

#include "customers/CustomerListRoutines.h"
#include "platform/ListView.h"
#include "shell/ActivityLog.h"
#include "shell/AppContext.h"
#include "shell/MoneyText.h"

#include <QVarLengthArray>

#include <exception>

namespace {

void LogQueryError(AppContext& context, const std::exception& error)
{
    WriteLog(context, QStringLiteral("ERROR :") + QString::fromUtf8(error.what()));
}

} // namespace

bool LookupArticlePrice(AppContext& context, const QString& code, bool byRowId, int priceList, ArticlePrice& result)
{
    // The Enter key on an empty code field must not pick the first article whose codes
    // happen to be empty.
    if (!byRowId && code.isEmpty()) {
        result = {};
        return true;
    }
    SqlDataSet article(context.database);
    try {
        // The row id is bound as a number, while a typed code is bound as text against both code
        // columns; either may match, and the first row returned is used.
        if (byRowId)
            article.SetCommand(QStringLiteral("SELECT * FROM Artikelauswahl WHERE appid_artikelauswahl = ?;"),
                               {code.toLongLong()});
        else
            article.SetCommand(QStringLiteral("SELECT * FROM Artikelauswahl WHERE (sha = ?) OR (Artikelnr = ?);"),
                               {code, code});
        article.Open();
        if (article.Eof()) {
            result = {};
            return true;
        }
        // A flw_id that is no number becomes 0, which found() reports as no article.
        result.flwId = article.AsString(QStringLiteral("flw_id")).toInt();
        result.description = article.AsString(QStringLiteral("Rechnungsbe"));
        // Stays 0 when the price list has no row for this article or its price text is not a
        // number.
        result.price = 0;
    } catch (const std::exception& error) {
        LogQueryError(context, error);
        return false;
    }

    try {
        SqlDataSet price(context.database);
        price.SetCommand(QStringLiteral("SELECT * FROM preise WHERE (flw_id = ?) AND (prl_id = ?);"),
                         {result.flwId, priceList});
        price.Open();
        if (!price.Eof())
            result.price = ParseNumberText(price.AsString(QStringLiteral("preis"))).value_or(0);
    } catch (const std::exception& error) {
        LogQueryError(context, error);
        return false;
    }
    return true;
}

void FillArticleList(AppContext& context, ListView& list)
{
    if (!BeginListFill(list, ArticlesMarker))
        return;
    ListItemModel& items = *list.items();
    SqlDataSet result(context.database);
    result.SetCommand(QStringLiteral("SELECT * FROM Artikelauswahl;"));
    items.BeginUpdate();
    try {
        result.Open();
        // The columns are looked up once here so that the loop can read each row by index.
        const int description = result.FieldIndex(QStringLiteral("rechnungsbe"));
        const int number = result.FieldIndex(QStringLiteral("artikelnr"));
        const int availability = result.FieldIndex(QStringLiteral("verfügbar"));
        const int id = result.FieldIndex(QStringLiteral("APPID_Artikelauswahl"));
        QVarLengthArray<char, 256> detailBytes;
        for (; !result.Eof(); result.Next()) {
            // "number availability" joined as stored bytes, then decoded once.
            const QUtf8StringView numberText = result.TextView(number);
            const QUtf8StringView availabilityText = result.TextView(availability);
            // The buffer is shared by all rows, so the previous article's bytes must go first.
            detailBytes.clear();
            detailBytes.append(numberText.data(), numberText.size());
            detailBytes.append(' ');
            detailBytes.append(availabilityText.data(), availabilityText.size());
            items.Add({result.AsString(description), QString::fromUtf8(detailBytes.constData(), detailBytes.size()),
                       QString(), int(result.AsInteger(id))});
        }
    } catch (const std::exception& error) {
        // A list that cannot be read stays as far as it got.
        LogQueryError(context, error);
    }
    // Placed behind the catch so that a failed query also closes the BeginUpdate.
    items.EndUpdate();
    list.setVisible(true);
    list.contentMarker = ArticlesMarker;
    ClearListSearch(list);
}
