#pragma once

#include "catalogue/CatalogueScreen.h"

// The article master: the articles that are no wine in the side list, and the chosen
// article's number, description, price, VAT rate, cost price and prices per price
// list. The list is read once, when the screen is built.
class ArticleScreen : public CatalogueScreen {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("created by the main screen")
    Q_PROPERTY(Label* headingLabel MEMBER headingLabel CONSTANT)
    Q_PROPERTY(SidePanel* sidePanel MEMBER sidePanel CONSTANT)
    Q_PROPERTY(ListView* articleList MEMBER articleList CONSTANT)
    Q_PROPERTY(Label* articleNumberLabel MEMBER articleNumberLabel CONSTANT)
    Q_PROPERTY(Label* descriptionLabel MEMBER descriptionLabel CONSTANT)
    Q_PROPERTY(Label* priceLabel MEMBER priceLabel CONSTANT)
    Q_PROPERTY(Label* vatLabel MEMBER vatLabel CONSTANT)
    Q_PROPERTY(Label* costPriceLabel MEMBER costPriceLabel CONSTANT)
public:
    explicit ArticleScreen(AppContext& context, QObject* parent = nullptr);
    ~ArticleScreen() override;

    Label* headingLabel; // heading: "Artikelstamm", then the article number shown
    SidePanel* sidePanel;
    ListView* articleList;
    Label* articleNumberLabel; // Artikelnummer
    Label* descriptionLabel;   // Bezeichnung
    Label* priceLabel;  // Preis
    Label* vatLabel;    // MwSt.
    Label* costPriceLabel;  // Gestehungspreis

    void ListArticles();
    Q_INVOKABLE void ShowArticle(const QString& id);

    void setUp();
    Q_INVOKABLE void articleListItemClicked(int tag) { ItemClick(tag); }

protected:
    void ShowRow(const QString& id) override { ShowArticle(id); }
};
