#pragma once

#include "office/DemoOptions.h"
#include "office/TransferFileWriter.h"

#include <QString>

#include <array>
#include <vector>

constexpr int DemoPriceListCount = 5;

struct DemoArticle {
    int flwId = 0;
    QString articleNumber;   // artikelnr, typed on the order keypad
    QString shortCode;       // sha, the alternative keypad code
    QString wineNumber;      // weinnr; "0,00" for everything that is no wine
    QString shortName, invoiceText, wineKind, vintage, grape, vineyard, quality, taste, bottleSize;
    QString alcoholGrams, alcoholPercent, sugar, acid, sulphur;
    int stock = 0;
    qint64 priceCents = 0;
    int vatPercent = 19;
    qint64 costCents = 0;
    int mainCategory = 1;    // hk_id
    int cellar = 1;          // fll_id
    std::array<qint64, DemoPriceListCount> listPriceCents{};  // -1: not in that price list

    bool IsWine() const { return wineNumber != QStringLiteral("0,00"); }
};

// Wines first, then the plain articles. The wine list grows slowly with the
// customer base, so benchmark data also stress the catalogue screens.
std::vector<DemoArticle> MakeDemoCatalogue(const DemoOptions& options);

// Writes Flaschenweinkonto, preise, preislisten, ArtikelAuswahl, FlLager and HauptKats.
std::vector<WrittenFile> WriteCatalogueTables(const QString& directory, const DemoOptions& options,
                                              const std::vector<DemoArticle>& catalogue, const QByteArray& keyBytes);
