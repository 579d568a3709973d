#pragma once

#include "catalogue/CatalogueScreen.h"

// The article master: the articles that are no wine in the side list, and the chosen
// article's number, description, price, VAT rate, cost price and prices per price
// list. The list is read once, when the screen is built.
class TArtikelstamm : public CatalogueScreen {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("created by the main screen")
    Q_PROPERTY(Label* Label1 MEMBER Label1 CONSTANT)
    Q_PROPERTY(SidePanel* Multiview1 MEMBER Multiview1 CONSTANT)
    Q_PROPERTY(ListView* sgas MEMBER sgas CONSTANT)
    Q_PROPERTY(Label* lartnr MEMBER lartnr CONSTANT)
    Q_PROPERTY(Label* lbez MEMBER lbez CONSTANT)
    Q_PROPERTY(Label* lppfl MEMBER lppfl CONSTANT)
    Q_PROPERTY(Label* lmw MEMBER lmw CONSTANT)
    Q_PROPERTY(Label* lflgr MEMBER lflgr CONSTANT)
public:
    explicit TArtikelstamm(AppContext& context, QObject* parent = nullptr);
    ~TArtikelstamm() override;

    Label* Label1; // heading: "Artikelstamm", then the article number shown
    SidePanel* Multiview1;
    ListView* sgas;
    Label* lartnr; // Artikelnummer
    Label* lbez;   // Bezeichnung
    Label* lppfl;  // Preis
    Label* lmw;    // MwSt.
    Label* lflgr;  // Gestehungspreis

    void ListArticles();
    Q_INVOKABLE void ShowArticle(const QString& id);

    void FormCreate();
    Q_INVOKABLE void sgasItemClick(int tag) { ItemClick(tag); }

protected:
    void ShowRow(const QString& id) override { ShowArticle(id); }
};
