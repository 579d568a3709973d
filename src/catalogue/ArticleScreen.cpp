/*
 * Builds the controls for the plain articles and copies a chosen row into them. The list is filled
 * during construction; afterwards a touched item goes through ItemClick and ShowRow to
 * ShowArticle, which fetches the row with ReadShown and sets the labels from it.
 */
#include "catalogue/ArticleScreen.h"

ArticleScreen::ArticleScreen(AppContext& context, QObject* parent)
    : CatalogueScreen(context, QStringLiteral("catalogue/ArticleView.qml"), CatalogueKind::Articles,
                      {QStringLiteral("Artikelnummer"), QStringLiteral("Bezeichnung"), QStringLiteral("Preis"),
                       QStringLiteral("MwSt."), QStringLiteral("Gestehungspreis")},
                      parent)
{
    setCaption(QStringLiteral("Artikelstamm"));
    headingLabel = new Label(QStringLiteral("Artikelstamm"), this);
    sidePanel = panel();
    articleList = list();
    auto label = [this] { return new Label({}, this); };
    articleNumberLabel = label();
    descriptionLabel = label();
    priceLabel = label();
    vatLabel = label();
    costPriceLabel = label();
    // Comes last because setUp sets the font size on the labels and opens the panel, so all of
    // these pointers must be assigned by then.
    setUp();
}

ArticleScreen::~ArticleScreen() = default;

void ArticleScreen::setUp()
{
    SetUpControls({articleNumberLabel, descriptionLabel, priceLabel, vatLabel, costPriceLabel});
    ListArticles();
    sidePanel->ShowMaster();
}

void ArticleScreen::ListArticles()
{
    FillList();
}

void ArticleScreen::ShowArticle(const QString& id)
{
    const std::optional<CatalogueEntry> article = ReadShown(id);
    // Without an entry the heading and labels keep the article shown before.
    if (!article)
        return;
    headingLabel->setText(article->artikelnr);
    descriptionLabel->setText(article->rechbez);
    vatLabel->setText(article->mwstp);
    articleNumberLabel->setText(article->artikelnr);
    costPriceLabel->setText(article->gestehungspreis);
    priceLabel->setText(article->preispf);
}
