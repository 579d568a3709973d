#pragma once

#include <QList>
#include <QStringList>
#include <QVector>
#include <QString>

#include <optional>

class AppContext;
class ListView;

// The wine number of a row that is no wine. Any other wine number, the empty text
// included, makes a wine; a row without one (NULL) is neither.
inline const QString PlainArticleNumber = QStringLiteral("0,00");

// The most prices the price grid shows, below its heading row.
inline constexpr int MaxPriceRows = 100;

enum class CatalogueKind { Wines, Articles };

// The bottle book's item text: the stock rounded to whole bottles (halves to even),
// right-aligned in five characters, " x ", the article number: "   12 x 4711". The
// list draws it in a fixed-pitch font so the stock figures line up; a stock that is no
// number shows "-".
QString WineListText(const QString& stock, const QString& artikelnr);

// Alcohol in % by volume from the grams per litre `Alk` and the sugar `Zuc`:
// ((Zuc - 1) * 0.47 + Alk) * 0.1267 with one decimal and a decimal comma; empty when
// either is no number. Alk 90 and Zuc 9 give "11,9".
QString ComputedAlcohol(const QString& alk, const QString& zuc);

// Fills the list with the wines or the plain articles by article number: item text
// (WineListText or the article number), detail `Rechbez`, tag APPID_Flaschenweinkonto.
// False, and the list as it was, when the table cannot be read.
bool FillCatalogueList(AppContext& context, ListView& list, CatalogueKind kind);

// One row of Flaschenweinkonto as the detail areas show it, every value as stored.
struct CatalogueEntry {
    QString artikelnr;
    QString rechbez;
    QString flaschengroesse;
    QString zuc;
    QString sre;
    QString gesSO;
    QString alcohol; // Alk2 as stored, or ComputedAlcohol where the table has no Alk2
    QString preispf;
    QString mwstp;
    QString gestehungspreis;
    QString flwId;
};

// Reads row `id`; nothing when it cannot be read or does not exist.
std::optional<CatalogueEntry> ReadCatalogueEntry(AppContext& context, int id);

// The price grid's rows for the article with that flw_id: row 0 the heading
// "Preisliste" / "Preis", then each price list's name and price by price list id, up
// to the first empty name and at most MaxPriceRows. Nothing when the prices cannot be
// read.
std::optional<QVector<QStringList>> ReadPriceRows(AppContext& context, const QString& flwId);
