/*
 * Shows the plain articles in a side list and the values of the chosen one in labels. Construction
 * creates the labels, fills the list once and opens the panel; a later touch on an item arrives at
 * ShowArticle through ShowRow.
 */
#include "catalogue/ArtikelstammU.h"

TArtikelstamm::TArtikelstamm(AppContext& context, QObject* parent)
    : CatalogueScreen(context, QStringLiteral("catalogue/Artikelstamm.qml"), CatalogueKind::Articles,
                      {QStringLiteral("Artikelnummer"), QStringLiteral("Bezeichnung"), QStringLiteral("Preis"),
                       QStringLiteral("MwSt."), QStringLiteral("Gestehungspreis")},
                      parent)
{
    setCaption(QStringLiteral("Artikelstamm"));
    Label1 = new Label(QStringLiteral("Artikelstamm"), this);
    Multiview1 = panel();
    sgas = list();
    auto label = [this] { return new Label({}, this); };
    lartnr = label();
    lbez = label();
    lppfl = label();
    lmw = label();
    lflgr = label();
    // FormCreate uses the labels and Multiview1, so it has to follow their assignment.
    FormCreate();
}

TArtikelstamm::~TArtikelstamm() = default;

void TArtikelstamm::FormCreate()
{
    SetUpControls({lartnr, lbez, lppfl, lmw, lflgr});
    ListArticles();
    Multiview1->ShowMaster();
}

void TArtikelstamm::ListArticles()
{
    FillList();
}

void TArtikelstamm::ShowArticle(const QString& id)
{
    const std::optional<CatalogueEntry> article = ReadShown(id);
    if (!article)
        return;
    Label1->setText(article->artikelnr);
    lbez->setText(article->rechbez);
    lmw->setText(article->mwstp);
    lartnr->setText(article->artikelnr);
    // In this class lflgr holds the cost price; the article number goes to both Label1 and lartnr.
    lflgr->setText(article->gestehungspreis);
    lppfl->setText(article->preispf);
}
