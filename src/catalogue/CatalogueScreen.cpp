#include "catalogue/CatalogueScreen.h"

#include "shell/AppContext.h"
#include "shell/Settings.h"
#include "shell/SharedRoutines.h"

CatalogueScreen::CatalogueScreen(AppContext& context, const QString& viewPath, CatalogueKind catalogueKind,
                                 const QStringList& captions, QObject* parent)
    : Screen(*context.platform.navigation, viewPath, parent), main(context), m_kind(catalogueKind),
      m_panel(new SidePanel(this)), m_list(new ListView(true, 50, this))
{
    sgPreise = new StringGrid({QStringLiteral("colPL"), QStringLiteral("copPr")}, this);
    kind = new Label({}, this);
    kind->setVisible(false);
    for (const QString& caption : captions)
        m_captions.append(new Label(caption, this));
    connect(&main, &AppContext::querChanged, this, &CatalogueScreen::FormResize);
}

CatalogueScreen::~CatalogueScreen() = default;

void CatalogueScreen::SetUpControls(const QList<Label*>& values)
{
    const int points = ReadServerAndFontSettings(*main.platform.folders, *main.platform.secrets).points;
    for (Label* value : values)
        value->setFontSize(points);
    if (SearchBox* search = FindSearchBox(*m_list)) {
        search->setHeight(m_list->itemHeight());
        connect(search, &SearchBox::entered, this, &CatalogueScreen::MyOnClickEvent);
    }
    FormResize();
}

void CatalogueScreen::ItemClick(int tag)
{
    ShowRow(QString::number(tag));
    m_panel->HideMaster();
}

void CatalogueScreen::FormResize()
{
    m_panel->setDocked(main.quer());
}

void CatalogueScreen::MyOnClickEvent()
{
    ShowTouchKeyboard(main);
}

void CatalogueScreen::Button1Click()
{
    Close();
}

void CatalogueScreen::OpenDataTransfer()
{
    main.RequestDataTransfer();
}

void CatalogueScreen::FillList()
{
    if (!FillCatalogueList(main, *m_list, m_kind))
        return;
    m_itemCount = int(m_list->items()->allItems().size());
    emit listChanged();
}

std::optional<CatalogueEntry> CatalogueScreen::ReadShown(const QString& id)
{
    bool isNumber = false;
    const int row = id.toInt(&isNumber);
    if (!isNumber)
        return std::nullopt;
    std::optional<CatalogueEntry> entry = ReadCatalogueEntry(main, row);
    if (!entry)
        return std::nullopt;
    const std::optional<QVector<QStringList>> prices = ReadPriceRows(main, entry->flwId);
    if (!prices)
        return std::nullopt;
    kind->setText(id);
    sgPreise->SetRows(*prices);
    emit detailChanged();
    return entry;
}
