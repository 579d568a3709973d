#pragma once

#include "catalogue/CatalogueScreen.h"

// The bottle book: every wine with its stock in the side list, and the chosen wine's
// article number, bottle size, description, analysis values, price per bottle and
// prices per price list. The list is read anew each time the screen comes to the
// front, so the stock is as the tables hold it now.
class TFlaschenbuch : public CatalogueScreen {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("created by the main screen")
    Q_PROPERTY(SidePanel* MultiView1 MEMBER MultiView1 CONSTANT)
    Q_PROPERTY(ListView* sgflw MEMBER sgflw CONSTANT)
    Q_PROPERTY(Label* lartnr MEMBER lartnr CONSTANT)
    Q_PROPERTY(Label* lflgr MEMBER lflgr CONSTANT)
    Q_PROPERTY(Label* lbez MEMBER lbez CONSTANT)
    Q_PROPERTY(Label* lrechbez MEMBER lrechbez CONSTANT)
    Q_PROPERTY(Label* Label6 MEMBER Label6 CONSTANT)
    Q_PROPERTY(Label* Label4 MEMBER Label4 CONSTANT)
    Q_PROPERTY(Label* Label8 MEMBER Label8 CONSTANT)
    Q_PROPERTY(Label* lppfl MEMBER lppfl CONSTANT)
public:
    explicit TFlaschenbuch(AppContext& context, QObject* parent = nullptr);
    ~TFlaschenbuch() override;

    SidePanel* MultiView1;
    ListView* sgflw;
    Label* lartnr;   // Artikelnummer
    Label* lflgr;    // Flaschengröße
    Label* lbez;     // Bezeichnung
    Label* lrechbez; // Zucker [g/l]
    Label* Label6;   // Säure [g/l]
    Label* Label4;   // Vorh. Alk. [%]
    Label* Label8;   // Ges. SO2 [g/l]
    Label* lppfl;    // Preis pro Flasche

    void ListWines();
    Q_INVOKABLE void ShowWine(const QString& id);

    void FormCreate();
    void FormActivate();
    Q_INVOKABLE void sgflwItemClick(int tag) { ItemClick(tag); }

protected:
    void ShowRow(const QString& id) override { ShowWine(id); }
};
