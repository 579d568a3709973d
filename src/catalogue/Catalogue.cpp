/*
 * Reads the catalogue tables and turns their rows into list items, detail values and price rows.
 * Each reader opens its own query, catches exceptions and reports a failure through its return
 * value, so callers need no try block. Results are collected in local variables first, and the
 * list control is touched only after a complete read.
 */
#include "catalogue/Catalogue.h"

#include "platform/ListView.h"
#include "shell/AppContext.h"
#include "shell/MoneyText.h"

#include <cmath>
#include <exception>

namespace {

// The office program decides which columns a table has: one it left out reads as empty.
QString Column(const SqlDataSet& result, const QString& name)
{
    // Asking for the field first lets a table without that column still give the rest of its row.
    return result.HasField(name) ? result.AsString(name) : QString();
}

} // namespace

QString WineListText(const QString& stock, const QString& artikelnr)
{
    const std::optional<double> bottles = ParseNumberText(stock);
    // nearbyint rounds halves to the even neighbour; + 0.0 turns -0 into 0.
    const QString count = bottles ? QString::number(std::nearbyint(*bottles) + 0.0, 'f', 0) : QStringLiteral("-");
    // The width of 5 is a minimum: a count of 123456 is written in full and shifts the text after
    // it. The article number is inserted last, so a percent sign in it is not taken for a
    // placeholder.
    return QStringLiteral("%1 x %2").arg(count, 5).arg(artikelnr);
}

QString ComputedAlcohol(const QString& alk, const QString& zuc)
{
    const std::optional<double> grams = ParseNumberText(alk);
    const std::optional<double> sugar = ParseNumberText(zuc);
    if (!grams || !sugar)
        return {};
    // Sugar below 1 lowers the result: Alk 90 and Zuc 0 give (-0.47 + 90) * 0.1267 = 11.34, shown
    // as "11,3".
    const double percent = ((*sugar - 1.0) * 0.47 + *grams) * 0.1267;
    // QString::number writes a decimal point whatever the locale, hence the replacement.
    return QString::number(percent + 0.0, 'f', 1).replace(QLatin1Char('.'), QLatin1Char(','));
}

bool FillCatalogueList(AppContext& context, ListView& list, CatalogueKind kind)
{
    const bool wines = kind == CatalogueKind::Wines;
    SqlDataSet result(context.database);
    // A NULL Weinnr makes both comparisons unknown in SQL, so such a row is in neither list.
    result.SetCommand(wines ? QStringLiteral("select * from Flaschenweinkonto where Weinnr<>? order by artikelnr;")
                            : QStringLiteral("select * from Flaschenweinkonto where Weinnr=? order by artikelnr;"),
                      {PlainArticleNumber});
    // Rows are gathered here so that an exception halfway through leaves the visible list complete
    // instead of cleared or half filled.
    QList<ListItem> read;
    try {
        result.Open();
        for (; !result.Eof(); result.Next()) {
            const QString artikelnr = Column(result, QStringLiteral("artikelnr"));
            // The tag carries the row's id; a touch hands it back, and ReadCatalogueEntry looks
            // the row up by it.
            read.append({wines ? WineListText(Column(result, QStringLiteral("aktbestand")), artikelnr) : artikelnr,
                         Column(result, QStringLiteral("Rechbez")), QString(),
                         int(result.AsInteger(QStringLiteral("APPID_Flaschenweinkonto")))});
        }
    } catch (const std::exception&) {
        return false;
    }
    ListItemModel& items = *list.items();
    items.BeginUpdate();
    items.Clear();
    for (ListItem& item : read)
        items.Add(std::move(item));
    items.EndUpdate();
    return true;
}

std::optional<CatalogueEntry> ReadCatalogueEntry(AppContext& context, int id)
{
    SqlDataSet result(context.database);
    result.SetCommand(QStringLiteral("select * from flaschenweinkonto where APPID_Flaschenweinkonto=?;"), {id});
    try {
        result.Open();
        // A missing row and a failed query give the same empty result, so the caller cannot tell
        // them apart.
        if (result.Eof())
            return std::nullopt;
        CatalogueEntry entry;
        entry.artikelnr = Column(result, QStringLiteral("artikelnr"));
        entry.rechbez = Column(result, QStringLiteral("rechbez"));
        entry.flaschengroesse = Column(result, QStringLiteral("flaschengröße"));
        entry.zuc = Column(result, QStringLiteral("Zuc"));
        entry.sre = Column(result, QStringLiteral("Sre"));
        entry.gesSO = Column(result, QStringLiteral("GesSO"));
        // Older exports have no Alk2; the grams of alcohol and the sugar give the value.
        entry.alcohol = result.HasField(QStringLiteral("Alk2"))
            ? result.AsString(QStringLiteral("Alk2"))
            : ComputedAlcohol(Column(result, QStringLiteral("Alk")), entry.zuc);
        entry.preispf = Column(result, QStringLiteral("preispf"));
        entry.mwstp = Column(result, QStringLiteral("mwstp"));
        entry.gestehungspreis = Column(result, QStringLiteral("gestehungspreis"));
        entry.flwId = Column(result, QStringLiteral("flw_id"));
        return entry;
    } catch (const std::exception&) {
        return std::nullopt;
    }
}

std::optional<QVector<QStringList>> ReadPriceRows(AppContext& context, const QString& flwId)
{
    // Price list ids are texts: ordered as numbers, list 10 comes after list 9.
    SqlDataSet result(context.database);
    // The ids are stored with a decimal comma, which CAST would stop at, so it becomes a point
    // first. Ids of equal value, such as "1" and "1,00", are then ordered by their text.
    result.SetCommand(QStringLiteral("SELECT preislisten.bez AS bez, preise.preis AS preis FROM preislisten "
                                     "INNER JOIN preise ON preislisten.Prl_id = preise.prl_id WHERE preise.flw_id=? "
                                     "ORDER BY CAST(REPLACE(preislisten.Prl_id, ',', '.') AS REAL), preislisten.Prl_id;"),
                      {flwId});
    QVector<QStringList> rows{{QStringLiteral("Preisliste"), QStringLiteral("Preis")}};
    try {
        result.Open();
        // The heading counts in rows.size(), hence <=: with 100 prices read the size is 101 and
        // the loop ends.
        for (; !result.Eof() && rows.size() <= MaxPriceRows; result.Next()) {
            const QString bez = result.AsString(QStringLiteral("bez"));
            if (bez.isEmpty())
                break;
            rows.append({bez, result.AsString(QStringLiteral("preis"))});
        }
    } catch (const std::exception&) {
        return std::nullopt;
    }
    // An article without prices gives the heading row alone, which is distinct from the empty
    // optional of a failed read.
    return rows;
}
