/*
 * Shows the wines with their stock in a side list and the analysis values and price of the chosen
 * one in labels. Construction only prepares the controls; the list is filled when the screen's
 * activated signal runs cameToFront. A touched item reaches ShowWine through ShowRow, and
 * ReadShown supplies the row.
 */
#include "catalogue/BottleBookScreen.h"

BottleBookScreen::BottleBookScreen(AppContext& context, QObject* parent)
    : CatalogueScreen(context, QStringLiteral("catalogue/BottleBookView.qml"), CatalogueKind::Wines,
                      {QStringLiteral("Artikelnummer"), QStringLiteral("Flaschengröße"), QStringLiteral("Bezeichnung"),
                       QStringLiteral("Zucker [g/l]"), QStringLiteral("Säure [g/l]"), QStringLiteral("Vorh. Alk. [%]"),
                       QStringLiteral("Ges. SO2 [g/l]"), QStringLiteral("Preis pro Flasche")},
                      parent)
{
    setCaption(QStringLiteral("Flaschenbuch"));
    sidePanel = panel();
    wineList = list();
    auto label = [this] { return new Label({}, this); };
    articleNumberLabel = label();
    bottleSizeLabel = label();
    descriptionLabel = label();
    sugarLabel = label();
    acidLabel = label();
    alcoholLabel = label();
    so2Label = label();
    bottlePriceLabel = label();
    connect(this, &Screen::activated, this, &BottleBookScreen::cameToFront);
    // setUp sets the font size on each label, so it runs after all of them exist.
    setUp();
}

BottleBookScreen::~BottleBookScreen() = default;

void BottleBookScreen::setUp()
{
    SetUpControls({ articleNumberLabel, descriptionLabel, sugarLabel, bottlePriceLabel, bottleSizeLabel, alcoholLabel,
        acidLabel, so2Label });
}

void BottleBookScreen::cameToFront()
{
    // A failed read keeps the previous items, and the panel is opened in either case.
    ListWines();
    sidePanel->ShowMaster();
}

void BottleBookScreen::ListWines()
{
    FillList();
}

void BottleBookScreen::ShowWine(const QString& id)
{
    const std::optional<CatalogueEntry> wine = ReadShown(id);
    // ReadShown has left the price grid untouched in this case, so returning here keeps labels and
    // prices on the same wine.
    if (!wine)
        return;
    descriptionLabel->setText(wine->rechbez);
    alcoholLabel->setText(wine->alcohol);
    sugarLabel->setText(wine->zuc);
    acidLabel->setText(wine->sre);
    so2Label->setText(wine->gesSO);
    articleNumberLabel->setText(wine->artikelnr);
    bottleSizeLabel->setText(wine->flaschengroesse);
    bottlePriceLabel->setText(wine->preispf);
}
