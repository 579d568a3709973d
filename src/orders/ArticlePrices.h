#pragma once

#include <QString>

class AppContext;
class ListView;

// What an article lookup found: the invoice description, the price in the asked price
// list (0 when the list has none) and the key of the article's price rows; flwId 0
// means no article matched.
struct ArticlePrice {
    QString description;
    double price = 0;
    int flwId = 0;

    bool found() const { return flwId != 0; }
};

// Looks an article up, by its row id (APPID_Artikelauswahl) or by a code that is its
// alternative code (sha) or its article number, and reads its price in `priceList`.
// An empty code matches nothing. A query that fails is written to the activity log and
// leaves `result` as it was; returns false then.
bool LookupArticlePrice(AppContext& context, const QString& code, bool byRowId, int priceList, ArticlePrice& result);

// Fills the list with every orderable article once per list view (content marker "A"):
// text the invoice description, detail "article number availability", tag the row id.
void FillArticleList(AppContext& context, ListView& list);
