/*
 * Builds the article catalogue of the demo estate and writes it as six linked tables. Wines are
 * invented from random draws, while plain articles such as fixed-price goods come from a
 * vocabulary table and only get a random stock. MakeDemoCatalogue has to run first, because the
 * article, price and keypad tables are written from its one result and so agree on ids, prices and
 * stock. The tables refer to each other by numbers that are list positions plus one, so reordering
 * a vocabulary list changes what existing numbers mean.
 */
#include "office/DemoCatalogue.h"

#include "office/DemoFormat.h"
#include "office/DemoRandom.h"
#include "office/DemoVocabulary.h"

#include <QDir>

#include <algorithm>
#include <cmath>

namespace {

// Price list shares of the consumer price: 1 consumer, 2 retailers, 3 restaurants,
// 4 clubs and festivals, 5 staff.
constexpr int PriceListPercent[DemoPriceListCount] = {100, 75, 80, 85, 70};

// Rounds to the nearest multiple of ten cents, halves upwards for positive amounts: 667.5 becomes
// 670 and 623 becomes 620.
qint64 RoundToTenCents(double cents) { return std::llround(cents / 10.0) * 10; }

// Inclusive bounds in tenths, so that a whole-number draw gives exactly one decimal: 90 to 180
// means 9.0 to 18.0.
struct SugarRange {
    int lowTenths;
    int highTenths;
};

// Keeps the sugar value plausible for the taste printed on the article. Tastes without a case of
// their own get 1.0 to 8.9, which ends just below the 9.0 where "halbtrocken" begins.
SugarRange SugarOf(const QString& taste)
{
    if (taste == QStringLiteral("halbtrocken"))
        return {90, 180};
    if (taste == QStringLiteral("feinherb"))
        return {100, 250};
    if (taste == QStringLiteral("lieblich"))
        return {250, 450};
    if (taste == QStringLiteral("edelsüß"))
        return {600, 1400};
    if (taste == QStringLiteral("brut"))
        return {60, 120};
    return {10, 89};
}

// Returns whole euros; MakeWine adds the cents. Sparkling is tested first, so the quality text
// plays no part for it, and a quality without its own case costs 7 to 9 euros.
int BasePriceEuros(DemoRandom& random, const QString& quality, bool sparkling)
{
    if (sparkling)
        return random.Between(11, 16);
    if (quality == QStringLiteral("Gutswein"))
        return random.Between(5, 7);
    if (quality == QStringLiteral("Ortswein") || quality == QStringLiteral("Kabinett"))
        return random.Between(8, 11);
    if (quality == QStringLiteral("Spätlese"))
        return random.Between(10, 14);
    if (quality == QStringLiteral("Auslese"))
        return random.Between(16, 28);
    if (quality == QStringLiteral("Lagenwein"))
        return random.Between(17, 34);
    return random.Between(7, 9);
}

// Derives the keypad text from the stock: 0 is sold out, 1 to 59 is a remainder, and 60 or more is
// available.
QString Availability(int stock)
{
    if (stock == 0)
        return QStringLiteral("ausverkauft");
    if (stock < 60)
        return QStringLiteral("Restmenge");
    return QStringLiteral("lieferbar");
}

// Invents one wine from its index. The draws run in sequence on one generator, so a draw that is
// added, removed or moved changes the later fields of the wine for the same seed. Quality and
// taste are settled early because price, bottle size, sugar, category and texts depend on them.
DemoArticle MakeWine(const DemoOptions& options, int index)
{
    DemoRandom random(options.seed, DemoStream::Catalogue, static_cast<quint64>(index));
    DemoArticle wine;
    // Ids and codes come from the index alone. With at most 800 wines the article numbers run from
    // 1001 to 1800 and stay clear of the plain articles, which start at 9001.
    wine.flwId = index + 1;
    wine.articleNumber = QString::number(1001 + index);
    wine.shortCode = QString::number(101 + index);
    wine.wineNumber = QString::number(101 + index) + QStringLiteral(",00");

    // At most one flag is true, since each test requires the earlier ones to have failed. That
    // gives 35 % red, about 5 % rosé and 5 % sparkling, and the remaining 55 % are white.
    const bool red = random.Chance(0.35);
    const bool rose = !red && random.Chance(0.08);
    const bool sparkling = !red && !rose && random.Chance(0.08);
    wine.grape = Utf8(random.Pick(red || rose ? DemoRedGrapes() : DemoWhiteGrapes()));
    wine.vintage = QString::number(options.today.year() - random.Between(1, 5));
    wine.quality = sparkling ? QStringLiteral("Sekt b.A.") : Utf8(random.Pick(DemoQualities()));
    wine.taste = Utf8(random.Pick(DemoTastes()));
    // These overrides must follow the random taste and precede its use below, or sugar, bottle and
    // texts would describe another wine.
    if (wine.quality == QStringLiteral("Auslese"))
        wine.taste = QStringLiteral("edelsüß");
    if (sparkling)
        wine.taste = QStringLiteral("brut");
    // "Ortswein" keeps only the first word of the vineyard name, "Gutswein" and sparkling wines
    // name no vineyard, and other qualities carry the full name.
    const QString vineyard = Utf8(random.Pick(DemoVineyards()));
    if (wine.quality == QStringLiteral("Ortswein"))
        wine.vineyard = vineyard.section(u' ', 0, 0);
    else if (wine.quality != QStringLiteral("Gutswein") && !sparkling)
        wine.vineyard = vineyard;

    wine.wineKind = red ? QStringLiteral("Rotwein") : rose ? QStringLiteral("Rosé") : sparkling ? QStringLiteral("Sekt") : QStringLiteral("Weißwein");
    // Sweetness is tested before colour, so a red "Auslese" lands in category 5 and not in 2. The
    // numbers are the hk_id values written by WriteMainCategories.
    wine.mainCategory = wine.taste == QStringLiteral("edelsüß") ? 5 : red ? 2 : rose ? 3 : sparkling ? 4 : 1;
    const QString kindWord = rose ? QStringLiteral(" Rosé") : sparkling ? QStringLiteral(" Sekt") : QString();
    wine.shortName = wine.grape + kindWord + u' ' + wine.taste;
    // Order on the invoice is vintage, vineyard, grape, quality, taste. Parts that do not apply
    // are left out rather than added empty, which would leave double blanks; a sparkling wine
    // skips its quality because "Sekt" already follows the grape.
    QStringList words{wine.vintage};
    if (!wine.vineyard.isEmpty())
        words << wine.vineyard;
    words << wine.grape + kindWord;
    if (!sparkling)
        words << wine.quality;
    words << wine.taste;
    wine.invoiceText = words.join(u' ');

    // The half bottle for sweet wines wins over the other sizes. Only a "Gutswein" draws for the
    // litre bottle, and 30 % of them get it.
    wine.bottleSize = wine.taste == QStringLiteral("edelsüß") ? QStringLiteral("0,375")
                      : (wine.quality == QStringLiteral("Gutswein") && random.Chance(0.3)) ? QStringLiteral("1,00")
                                                                                            : QStringLiteral("0,75");
    const SugarRange sugarRange = SugarOf(wine.taste);
    const double sugar = random.Between(sugarRange.lowTenths, sugarRange.highTenths) / 10.0;
    // Sweet wines may go down to 62.0 grams per litre, others start at 80.0. With the factor
    // below, 100.0 grams give 12.67 % vol.
    const double alcohol = random.Between(wine.taste == QStringLiteral("edelsüß") ? 620 : 800, 1120) / 10.0;
    wine.sugar = CommaDecimalText(sugar, 1);
    wine.alcoholGrams = CommaDecimalText(alcohol, 1);
    // Present alcohol in % vol from grams per litre (1 / 7.89 g per ml).
    wine.alcoholPercent = CommaDecimalText(alcohol * 0.1267, 1);
    wine.acid = CommaDecimalText(random.Between(45, 85) / 10.0, 1);
    wine.sulphur = CommaDecimalText(random.Between(60, 160) / 1000.0, 3);

    // 6 % are sold out. The rest start at 12 bottles, so the range from 12 to 59 also supplies
    // wines marked as a remainder.
    wine.stock = random.Chance(0.06) ? 0 : random.Between(12, 1800);
    // Prices end in 00, 50 or 90 cents: 8 euros with the last ending give 890.
    wine.priceCents = qint64(BasePriceEuros(random, wine.quality, sparkling)) * 100 + std::array{0, 50, 90}[static_cast<std::size_t>(random.Between(0, 2))];
    // Cost is 28 to 40 % of the price; 30 % of 890 is 267, rounded to 270.
    wine.costCents = RoundToTenCents(wine.priceCents * random.Between(28, 40) / 100.0);
    wine.cellar = random.Between(1, static_cast<int>(DemoCellars().size()));
    // A price of 890 gives 890, 670, 710, 760 and 620 for lists 1 to 5. The -1 marks below must
    // come after this loop, which would otherwise overwrite them; WritePrices leaves out the rows
    // marked that way.
    for (int list = 0; list < DemoPriceListCount; ++list)
        wine.listPriceCents[static_cast<std::size_t>(list)] = RoundToTenCents(wine.priceCents * PriceListPercent[list] / 100.0);
    // Some wines are not offered to clubs or staff; the order screen then finds them at price 0.
    if (random.Chance(0.1))
        wine.listPriceCents[3] = -1;
    if (random.Chance(0.1))
        wine.listPriceCents[4] = -1;
    return wine;
}

// Turns one vocabulary entry into an article. Vintage, grape, taste and the analysis values stay
// empty, and the wine number "0,00" is what makes IsWine return false. The caller supplies flwId
// because it continues after the last wine.
DemoArticle MakePlainArticle(const DemoOptions& options, int index, int flwId)
{
    const DemoPlainArticle& plain = DemoPlainArticles()[static_cast<std::size_t>(index)];
    // The offset keeps these generator indexes apart from those of the wines, which share the
    // stream and end at 799.
    DemoRandom random(options.seed, DemoStream::Catalogue, 100000 + static_cast<quint64>(index));
    DemoArticle article;
    article.flwId = flwId;
    article.articleNumber = QString::number(9001 + index);
    article.shortCode = u'#' + QString::number(index + 1);
    article.wineNumber = QStringLiteral("0,00");
    article.shortName = Utf8(plain.name);
    article.invoiceText = Utf8(plain.name);
    article.bottleSize = Utf8(plain.bottleSize);
    article.stock = random.Between(0, 500);
    article.priceCents = plain.priceCents;
    article.vatPercent = plain.vatPercent;
    article.costCents = RoundToTenCents(plain.priceCents * 0.55);
    article.mainCategory = plain.mainCategory;
    article.cellar = 6;
    // Plain articles cost the same in lists 1 to 4. Staff pay 80 %, so 1250 becomes 1000, except
    // for articles with a VAT rate of 0, which keep the full price in list 5 too.
    article.listPriceCents.fill(plain.priceCents);
    if (plain.vatPercent != 0)
        article.listPriceCents[4] = RoundToTenCents(plain.priceCents * 0.8);
    return article;
}

// The row values must follow the column names one for one. Of the two alcohol columns, "Alk" takes
// the grams and "Alk2" the percentage. The keypad code is not part of this table;
// WriteKeypadArticles writes it.
WrittenFile WriteArticles(const QString& path, const std::vector<DemoArticle>& catalogue, const QByteArray& keyBytes)
{
    TransferFileWriter writer(path,
                              {QStringLiteral("flw_id"), QStringLiteral("artikelnr"), QStringLiteral("weinnr"), QStringLiteral("bez"),
                               QStringLiteral("rechbez"), QStringLiteral("weinart"), QStringLiteral("jahrgang"), QStringLiteral("rebsorte"),
                               QStringLiteral("lage"), QStringLiteral("qualität"), QStringLiteral("geschmack"), QStringLiteral("flaschengröße"),
                               QStringLiteral("Alk"), QStringLiteral("Alk2"), QStringLiteral("Zuc"), QStringLiteral("Sre"),
                               QStringLiteral("GesSO"), QStringLiteral("aktbestand"), QStringLiteral("preispf"), QStringLiteral("mwstp"),
                               QStringLiteral("gestehungspreis"), QStringLiteral("hk_id"), QStringLiteral("fll_id")},
                              keyBytes);
    for (const DemoArticle& article : catalogue) {
        writer.WriteRow({QString::number(article.flwId), article.articleNumber, article.wineNumber, article.shortName,
                         article.invoiceText, article.wineKind, article.vintage, article.grape,
                         article.vineyard, article.quality, article.taste, article.bottleSize,
                         article.alcoholGrams, article.alcoholPercent, article.sugar, article.acid,
                         article.sulphur, QString::number(article.stock), MoneyText(article.priceCents), QString::number(article.vatPercent),
                         MoneyText(article.costCents), QString::number(article.mainCategory), QString::number(article.cellar)});
    }
    return writer.Finish();
}

// Writes one row for each article and price list that has a price. The test lets 0 through as a
// real price and skips only negative marks. The id is raised only for written rows, so it has no
// gaps: an article missing from list 4 uses four ids, with list numbers 1, 2, 3 and 5.
WrittenFile WritePrices(const QString& path, const std::vector<DemoArticle>& catalogue, const QByteArray& keyBytes)
{
    TransferFileWriter writer(path, {QStringLiteral("pr_id"), QStringLiteral("flw_id"), QStringLiteral("prl_id"), QStringLiteral("preis")}, keyBytes);
    int priceId = 0;
    for (const DemoArticle& article : catalogue) {
        for (int list = 0; list < DemoPriceListCount; ++list) {
            const qint64 cents = article.listPriceCents[static_cast<std::size_t>(list)];
            if (cents >= 0)
                writer.WriteRow({QString::number(++priceId), QString::number(article.flwId), QString::number(list + 1), MoneyText(cents)});
        }
    }
    return writer.Finish();
}

// The position of a name gives its Prl_id, so the names must stand in the order of
// PriceListPercent. The lists are valid from 1 January of the demo year.
WrittenFile WritePriceLists(const QString& path, const DemoOptions& options, const QByteArray& keyBytes)
{
    TransferFileWriter writer(path, {QStringLiteral("Prl_id"), QStringLiteral("bez"), QStringLiteral("gültigab")}, keyBytes);
    const auto names = DemoPriceListNames();
    for (std::size_t list = 0; list < names.size(); ++list)
        writer.WriteRow({QString::number(list + 1), Utf8(names[list]), DateText(QDate(options.today.year(), 1, 1))});
    return writer.Finish();
}

// Pairs both keypad codes with the flw_id that leads back to the article table.
WrittenFile WriteKeypadArticles(const QString& path, const std::vector<DemoArticle>& catalogue, const QByteArray& keyBytes)
{
    TransferFileWriter writer(path,
                              {QStringLiteral("artikelnr"), QStringLiteral("sha"), QStringLiteral("rechnungsbe"), QStringLiteral("verfügbar"),
                               QStringLiteral("flw_id")},
                              keyBytes);
    for (const DemoArticle& article : catalogue) {
        writer.WriteRow({article.articleNumber, article.shortCode, article.invoiceText, Availability(article.stock),
                         QString::number(article.flwId)});
    }
    return writer.Finish();
}

// A cellar's position plus one is the fll_id that articles carry in their cellar field.
WrittenFile WriteCellars(const QString& path, const QByteArray& keyBytes)
{
    TransferFileWriter writer(path, {QStringLiteral("fll_id"), QStringLiteral("bez"), QStringLiteral("kapazität"), QStringLiteral("temperatur")}, keyBytes);
    const auto cellars = DemoCellars();
    constexpr int Capacities[] = {24000, 8000, 6500, 40000, 32000, 1500, 12000};
    for (std::size_t cellar = 0; cellar < cellars.size(); ++cellar) {
        const bool vaulted = cellar == 1 || cellar == 2;
        // The remainder keeps the index inside the capacity table when there are more cellars than
        // its seven entries; an eighth cellar would get the first capacity again.
        writer.WriteRow({QString::number(cellar + 1), Utf8(cellars[cellar]), QString::number(Capacities[cellar % std::size(Capacities)]),
                         vaulted ? QStringLiteral("11,50") : QStringLiteral("14,00")});
    }
    return writer.Finish();
}

// Sort keys run 10, 20, 30 and so on, which leaves room to place a category in between without
// renumbering.
WrittenFile WriteMainCategories(const QString& path, const QByteArray& keyBytes)
{
    TransferFileWriter writer(path, {QStringLiteral("hk_id"), QStringLiteral("bez"), QStringLiteral("sortierung")}, keyBytes);
    const auto categories = DemoMainCategories();
    for (std::size_t category = 0; category < categories.size(); ++category)
        writer.WriteRow({QString::number(category + 1), Utf8(categories[category]), QString::number((category + 1) * 10)});
    return writer.Finish();
}

} // namespace

std::vector<DemoArticle> MakeDemoCatalogue(const DemoOptions& options)
{
    // One wine per 100 customers, within limits: 1000 customers still give 48 wines, 10000 give
    // 100, and from 80000 on it stays at 800.
    const int wineCount = std::clamp(options.customers / 100, 48, 800);
    const int plainCount = static_cast<int>(DemoPlainArticles().size());
    std::vector<DemoArticle> catalogue;
    catalogue.reserve(static_cast<std::size_t>(wineCount + plainCount));
    for (int index = 0; index < wineCount; ++index)
        catalogue.push_back(MakeWine(options, index));
    // Numbering continues after the wines, so flwId is unique across the catalogue: with 48 wines
    // the first plain article gets 49.
    for (int index = 0; index < plainCount; ++index)
        catalogue.push_back(MakePlainArticle(options, index, wineCount + index + 1));
    return catalogue;
}

// The braced list is evaluated from left to right, so the files are written in this order and the
// results are returned in it too.
std::vector<WrittenFile> WriteCatalogueTables(const QString& directory, const DemoOptions& options,
                                              const std::vector<DemoArticle>& catalogue, const QByteArray& keyBytes)
{
    const QDir folder(directory);
    return {
        WriteCellars(folder.filePath(QStringLiteral("FlLagerAPP.txt")), keyBytes),
        WriteMainCategories(folder.filePath(QStringLiteral("HauptKatsAPP.txt")), keyBytes),
        WriteArticles(folder.filePath(QStringLiteral("FlaschenweinkontoAPP.txt")), catalogue, keyBytes),
        WritePrices(folder.filePath(QStringLiteral("preiseAPP.txt")), catalogue, keyBytes),
        WritePriceLists(folder.filePath(QStringLiteral("preislistenAPP.txt")), options, keyBytes),
        WriteKeypadArticles(folder.filePath(QStringLiteral("ArtikelAuswahlAPP.txt")), catalogue, keyBytes),
    };
}
