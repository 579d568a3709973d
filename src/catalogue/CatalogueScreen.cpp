/*
 * Carries the behaviour shared by the catalogue screens: filling the list, reading a chosen row
 * with its prices and fitting the panel to the orientation. A touch runs ItemClick, which calls
 * the subclass's ShowRow; that calls back into ReadShown for the data and fills its own labels.
 */
#include "catalogue/CatalogueScreen.h"

#include "shell/AppContext.h"
#include "shell/Settings.h"
#include "shell/SharedRoutines.h"

CatalogueScreen::CatalogueScreen(AppContext& context, const QString& viewPath, CatalogueKind catalogueKind,
                                 const QStringList& captions, QObject* parent)
    : Screen(*context.platform.navigation, viewPath, parent), context(context), m_kind(catalogueKind),
      m_panel(new SidePanel(this)), m_list(new ListView(true, 50, this))
{
    priceGrid = new StringGrid({QStringLiteral("colPL"), QStringLiteral("copPr")}, this);
    kind = new Label({}, this);
    kind->setVisible(false);
    for (const QString& caption : captions)
        m_captions.append(new Label(caption, this));
    connect(&context, &AppContext::landscapeChanged, this, &CatalogueScreen::layOut);
}

CatalogueScreen::~CatalogueScreen() = default;

void CatalogueScreen::SetUpControls(const QList<Label*>& values)
{
    const int points = ReadServerAndFontSettings(*context.platform.folders, *context.platform.secrets).points;
    for (Label* value : values)
        value->setFontSize(points);
    if (SearchBox* search = FindSearchBox(*m_list)) {
        search->setHeight(m_list->itemHeight());
        connect(search, &SearchBox::entered, this, &CatalogueScreen::showTouchKeyboard);
    }
    // The signal connected in the constructor reports only later changes, so the starting
    // orientation is applied here.
    layOut();
}

void CatalogueScreen::ItemClick(int tag)
{
    ShowRow(QString::number(tag));
    // The panel gives way even when the row could not be read and the old details stay.
    m_panel->HideMaster();
}

void CatalogueScreen::layOut()
{
    m_panel->setDocked(context.landscape());
}

void CatalogueScreen::showTouchKeyboard()
{
    ShowTouchKeyboard(context);
}

void CatalogueScreen::closeScreen()
{
    Close();
}

void CatalogueScreen::OpenDataTransfer()
{
    context.RequestDataTransfer();
}

void CatalogueScreen::FillList()
{
    if (!FillCatalogueList(context, *m_list, m_kind))
        return;
    // Set before the signal, since itemCount is read in answer to it. A failed read returns
    // earlier and keeps the former count.
    m_itemCount = int(m_list->items()->allItems().size());
    emit listChanged();
}

std::optional<CatalogueEntry> CatalogueScreen::ReadShown(const QString& id)
{
    bool isNumber = false;
    const int row = id.toInt(&isNumber);
    if (!isNumber)
        return std::nullopt;
    std::optional<CatalogueEntry> entry = ReadCatalogueEntry(context, row);
    if (!entry)
        return std::nullopt;
    // Both reads finish before a control changes, so a failure here cannot leave new prices beside
    // old details.
    const std::optional<QVector<QStringList>> prices = ReadPriceRows(context, entry->flwId);
    if (!prices)
        return std::nullopt;
    // shownId is derived from this text, so it must be set before detailChanged. The subclass
    // fills its labels only after this method returns, so a directly connected slot still sees the
    // old ones.
    kind->setText(id);
    priceGrid->SetRows(*prices);
    emit detailChanged();
    return entry;
}
