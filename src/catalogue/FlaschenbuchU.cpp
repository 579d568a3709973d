/*
 * Lists the wines with their stock and shows the values of the chosen one. The constructor creates
 * the labels and connects activated to FormActivate, which reads the list anew and opens the panel
 * on each activation. A chosen row's values come from ReadShown, which also updates the price
 * grid.
 */
#include "catalogue/FlaschenbuchU.h"

TFlaschenbuch::TFlaschenbuch(AppContext& context, QObject* parent)
    : CatalogueScreen(context, QStringLiteral("catalogue/Flaschenbuch.qml"), CatalogueKind::Wines,
                      {QStringLiteral("Artikelnummer"), QStringLiteral("Flaschengröße"), QStringLiteral("Bezeichnung"),
                       QStringLiteral("Zucker [g/l]"), QStringLiteral("Säure [g/l]"), QStringLiteral("Vorh. Alk. [%]"),
                       QStringLiteral("Ges. SO2 [g/l]"), QStringLiteral("Preis pro Flasche")},
                      parent)
{
    setCaption(QStringLiteral("Flaschenbuch"));
    MultiView1 = panel();
    sgflw = list();
    auto label = [this] { return new Label({}, this); };
    lartnr = label();
    lflgr = label();
    lbez = label();
    lrechbez = label();
    Label6 = label();
    Label4 = label();
    Label8 = label();
    lppfl = label();
    connect(this, &Screen::activated, this, &TFlaschenbuch::FormActivate);
    // Needs every label assigned above, because FormCreate sets the font size on each.
    FormCreate();
}

TFlaschenbuch::~TFlaschenbuch() = default;

void TFlaschenbuch::FormCreate()
{
    SetUpControls({lartnr, lbez, lrechbez, lppfl, lflgr, Label4, Label6, Label8});
}

void TFlaschenbuch::FormActivate()
{
    ListWines();
    // Runs whether or not the read succeeded; after a failure the panel shows the items from
    // before.
    MultiView1->ShowMaster();
}

void TFlaschenbuch::ListWines()
{
    FillList();
}

void TFlaschenbuch::ShowWine(const QString& id)
{
    const std::optional<CatalogueEntry> wine = ReadShown(id);
    if (!wine)
        return;
    lbez->setText(wine->rechbez);
    Label4->setText(wine->alcohol);
    // The label names do not tell their content: lrechbez takes the sugar while lbez takes
    // rechbez, and Label4, Label6 and Label8 take alcohol, acid and total SO2.
    lrechbez->setText(wine->zuc);
    Label6->setText(wine->sre);
    Label8->setText(wine->gesSO);
    lartnr->setText(wine->artikelnr);
    lflgr->setText(wine->flaschengroesse);
    lppfl->setText(wine->preispf);
}
