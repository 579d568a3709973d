#pragma once

#include "catalogue/Catalogue.h"
#include "platform/Controls.h"
#include "platform/FixedPitchFont.h"
#include "platform/ListView.h"
#include "platform/Screen.h"
#include "platform/StringGrid.h"

#include <optional>

class AppContext;

// What the bottle book and the article master share: a side list of catalogue rows
// (docked beside the details in landscape, a drawer in portrait), a detail area, the
// price grid of the row shown and the hidden label `kind` with its id. Both only read.
class CatalogueScreen : public Screen {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("created by the main screen")
    Q_PROPERTY(StringGrid* priceGrid MEMBER priceGrid CONSTANT)
    Q_PROPERTY(Label* kind MEMBER kind CONSTANT)
    Q_PROPERTY(QList<Label*> captions READ captions CONSTANT)
    Q_PROPERTY(int itemCount READ itemCount NOTIFY listChanged)
    Q_PROPERTY(int shownId READ shownId NOTIFY detailChanged)
    Q_PROPERTY(QFont figureFont READ figureFont CONSTANT)
public:
    ~CatalogueScreen() override;

    StringGrid* priceGrid;
    Label* kind;

    // Headings of the detail area, top to bottom.
    QList<Label*> captions() const { return m_captions; }
    // Rows in the list; -1 while the table could not be read (no data loaded yet).
    int itemCount() const { return m_itemCount; }
    // APPID_Flaschenweinkonto of the row shown; 0 before the first choice.
    int shownId() const { return kind->text().toInt(); }

    // Stock figures line up only in a font whose digits and blanks are one width.
    QFont figureFont() const { return FixedPitchFont(); }

    // The side panel and its list; each screen names them as its own controls.
    SidePanel* panel() const { return m_panel; }
    ListView* list() const { return m_list; }

    // A touch on a list item: the row with the item's tag, then the list gives way.
    Q_INVOKABLE void ItemClick(int tag);

    void layOut();
    Q_INVOKABLE void showTouchKeyboard();
    Q_INVOKABLE void closeScreen(); // close
    // The empty state's way to the data.
    Q_INVOKABLE void OpenDataTransfer();

signals:
    void listChanged();
    void detailChanged();

protected:
    CatalogueScreen(AppContext& context, const QString& viewPath, CatalogueKind catalogueKind,
                    const QStringList& captions, QObject* parent);

    // The font size of the settings for the values, the search box's height and its
    // touch keyboard, and the panel's mode.
    void SetUpControls(const QList<Label*>& values);
    // Reads the list anew; a failed read leaves it as it was.
    void FillList();
    // The row with that id for the details, with `kind` set to it and its prices in the
    // grid. Nothing, and the details and prices kept, when either cannot be read: the
    // prices on view always belong to the row on view.
    std::optional<CatalogueEntry> ReadShown(const QString& id);
    // Fills the details for the row with that APPID_Flaschenweinkonto.
    virtual void ShowRow(const QString& id) = 0;

    AppContext& context;

private:
    CatalogueKind m_kind;
    SidePanel* m_panel;
    ListView* m_list;
    QList<Label*> m_captions;
    int m_itemCount = -1;
};
