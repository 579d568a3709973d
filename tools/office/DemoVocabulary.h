#pragma once

#include <span>

// The raw material of the demo winery: a wine estate in Deidesheim whose customers
// live along the Pfalz wine route and across the Rhine. Texts are UTF-8 literals.

struct DemoTown {
    const char* name;
    const char* postalCode;
    const char* areaCode;
    double latitude;   // degrees north of the town centre
    double longitude;  // degrees east
    int tour;          // index into DemoTours()
};

struct DemoTour {
    const char* code;
    const char* name;
    const char* driver;
    const char* weekday;
};

struct DemoPlainArticle {
    const char* name;
    const char* bottleSize;  // empty for things that are no bottle
    int priceCents;
    int vatPercent;
    int mainCategory;        // hk_id
};

std::span<const DemoTown> DemoTowns();
std::span<const DemoTour> DemoTours();
std::span<const char* const> DemoMaleFirstNames();
std::span<const char* const> DemoFemaleFirstNames();
std::span<const char* const> DemoSurnames();
std::span<const char* const> DemoStreets();
std::span<const char* const> DemoBusinessNames();
std::span<const char* const> DemoClubNames();
std::span<const char* const> DemoMailDomains();
std::span<const char* const> DemoMobilePrefixes();
std::span<const char* const> DemoRemarks();
std::span<const char* const> DemoRouteDescriptions();
std::span<const char* const> DemoSelectionCodes();

std::span<const char* const> DemoWhiteGrapes();
std::span<const char* const> DemoRedGrapes();
std::span<const char* const> DemoVineyards();
std::span<const char* const> DemoQualities();
std::span<const char* const> DemoTastes();
std::span<const DemoPlainArticle> DemoPlainArticles();
std::span<const char* const> DemoMainCategories();
std::span<const char* const> DemoCellars();
std::span<const char* const> DemoPriceListNames();

std::span<const char* const> DemoHistoryKinds();
std::span<const char* const> DemoHistorySentences();
std::span<const char* const> DemoFollowUpSentences();
std::span<const char* const> DemoAppointmentSubjects();
std::span<const char* const> DemoDeliveryNotes();
