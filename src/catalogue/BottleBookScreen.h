#pragma once

#include "catalogue/CatalogueScreen.h"

// The bottle book: every wine with its stock in the side list, and the chosen wine's
// article number, bottle size, description, analysis values, price per bottle and
// prices per price list. The list is read anew each time the screen comes to the
// front, so the stock is as the tables hold it now.
class BottleBookScreen : public CatalogueScreen {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("created by the main screen")
    Q_PROPERTY(SidePanel* sidePanel MEMBER sidePanel CONSTANT)
    Q_PROPERTY(ListView* wineList MEMBER wineList CONSTANT)
    Q_PROPERTY(Label* articleNumberLabel MEMBER articleNumberLabel CONSTANT)
    Q_PROPERTY(Label* bottleSizeLabel MEMBER bottleSizeLabel CONSTANT)
    Q_PROPERTY(Label* descriptionLabel MEMBER descriptionLabel CONSTANT)
    Q_PROPERTY(Label* sugarLabel MEMBER sugarLabel CONSTANT)
    Q_PROPERTY(Label* acidLabel MEMBER acidLabel CONSTANT)
    Q_PROPERTY(Label* alcoholLabel MEMBER alcoholLabel CONSTANT)
    Q_PROPERTY(Label* so2Label MEMBER so2Label CONSTANT)
    Q_PROPERTY(Label* bottlePriceLabel MEMBER bottlePriceLabel CONSTANT)
public:
    explicit BottleBookScreen(AppContext& context, QObject* parent = nullptr);
    ~BottleBookScreen() override;

    SidePanel* sidePanel;
    ListView* wineList;
    Label* articleNumberLabel;   // Artikelnummer
    Label* bottleSizeLabel;    // Flaschengröße
    Label* descriptionLabel;     // Bezeichnung
    Label* sugarLabel; // Zucker [g/l]
    Label* acidLabel;   // Säure [g/l]
    Label* alcoholLabel;   // Vorh. Alk. [%]
    Label* so2Label;   // Ges. SO2 [g/l]
    Label* bottlePriceLabel;    // Preis pro Flasche

    void ListWines();
    Q_INVOKABLE void ShowWine(const QString& id);

    void setUp();
    void cameToFront();
    Q_INVOKABLE void wineListItemClicked(int tag) { ItemClick(tag); }

protected:
    void ShowRow(const QString& id) override { ShowWine(id); }
};
