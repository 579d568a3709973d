/*
 * Runs order entry on a key pad. Button14Click sends each key to the active field, and Enter leads
 * from quantity to article to price, where AddLine puts the finished line into m_lines; the grid
 * and the total are redrawn from there. The text of App_indR is the id of the opened stored order,
 * and while it is empty a save creates a new order. One side list serves orders, customers and
 * articles in turn, and its contentMarker decides what a click on it means.
 */
#include "orders/AuftragU.h"

#include "customers/CustomerListRoutines.h"
#include "orders/MoneyText.h"
#include "shell/ActivityLog.h"
#include "shell/AppContext.h"
#include "shell/SharedRoutines.h"

#include <QPointer>

#include <exception>

namespace {

const QString OrdersCaption = QStringLiteral("Aufträge");
const QString CashRegisterAidCaption = QStringLiteral("Kassierhilfe");
const QString ChooseCustomerFirst = QStringLiteral("Erst einen Kunden für den Auftrag auswählen!");
const QString SaveFailed = QStringLiteral("Fehler beim speicher! ");
const QString LineBreak = QStringLiteral("\r\n");
const QString CloseQuestion = QStringLiteral("Der Auftrag ist nicht gespeichert. Trotzdem schließen?");
const QString OpenOtherQuestion = QStringLiteral("Der Auftrag ist nicht gespeichert. Trotzdem einen anderen öffnen?");
const QString HalfLineQuestion = QStringLiteral("Die angefangene Zeile ist noch nicht im Auftrag. Ohne sie speichern?");

// The order matches the headings given to sgDetail in the constructor and the cells ShowLines
// writes by position, so a column can only be moved in all of these places together.
enum GridColumn { QuantityColumn, DescriptionColumn, UnitPriceColumn, TotalColumn, FlwIdColumn, ArticleColumn };

bool IsDigit(QChar key)
{
    return key >= QLatin1Char('0') && key <= QLatin1Char('9');
}

void FreeWhenClosed(Screen* screen)
{
    // The signal comes from the screen itself, so it is deleted through the event loop and not
    // while its own signal is still being handled.
    QObject::connect(screen, &Screen::shownChanged, screen, [screen] {
        if (!screen->shown())
            screen->deleteLater();
    });
}

} // namespace

TAuftragF::TAuftragF(AppContext& context, QObject* parent)
    : Screen(*context.platform.navigation, QStringLiteral("orders/Auftrag.qml"), parent), main(context)
{
    Label2 = new Label(OrdersCaption, this);
    lKunde = new Label({}, this);
    sgDetail = new StringGrid({QStringLiteral("Menge"), QStringLiteral("Artikel"), QStringLiteral("Preis"),
                               QStringLiteral("Gesamt"), QStringLiteral("flw_id"), QStringLiteral("Artikelnr")},
                              this);
    sgDetail->HideColumn(FlwIdColumn);
    sgDetail->HideColumn(ArticleColumn);
    Label1 = new Label(QStringLiteral("Summe: "), this);
    EBetrag = new Edit(Edit::Number, false, this);
    Eanz = new Edit(Edit::Number, false, this);
    Eartnr = new Edit(Edit::Text, false, this);
    EPreis = new Edit(Edit::Number, false, this);
    EGpreis = new Edit(Edit::Number, false, this);
    Ranz = new Panel(this);
    Rartnr = new Panel(this);
    REPreis = new Panel(this);
    RGPreis = new Panel(this);
    App_indR = new Label({}, this);
    App_indR->setVisible(false);
    orderHeading = new Label({}, this);
    MultiView1 = new SidePanel(this);
    ListView1 = new ListView(true, 50, this);
    // Started by Button2Click; Timer1Timer switches it off again, so each start gives one tick.
    Timer1 = new Timer(200, false, this);
    connect(Timer1, &Timer::tick, this, &TAuftragF::Timer1Timer);
    connect(&main, &AppContext::querChanged, this, &TAuftragF::FormResize);
    // A return, a full load or a sync pass may have sent, dropped or renamed orders.
    connect(&main, &AppContext::deviceChangesChanged, this, &TAuftragF::RefreshOrderList);
    connect(&main, &AppContext::kassierhilfeChanged, this, &TAuftragF::TillModeChanged);
    // Typed into the field from a hardware keyboard: the text is no longer the app's.
    connect(EPreis, &Label::textChanged, this, [this] {
        if (m_priceSelected && EPreis->text() != m_selectedPrice)
            SetPriceSelected(false);
    });
    // Comes after the controls are created, because it fills and reads them.
    FormCreate();
}

TAuftragF::~TAuftragF() = default;

TAuftragF* TAuftragF::OpenForCustomer(AppContext& context, int customerId, QObject* parent)
{
    auto* screen = new TAuftragF(context, parent);
    // Makes FormClose ask about unsaved lines, since closing this screen also destroys it. A
    // caller must not use the returned pointer after the screen has closed.
    screen->m_freeWhenClosed = true;
    FreeWhenClosed(screen);
    screen->Show();
    screen->NeuAuftragMitKunde(customerId);
    return screen;
}

QStringList TAuftragF::keys() const
{
    // Button14Click looks only at the first character of a caption: "löschen" arrives as "l" and
    // "Enter" as "E". A new key needs a first character not yet in use.
    return {QStringLiteral("7"), QStringLiteral("8"), QStringLiteral("9"), QStringLiteral("0"), QStringLiteral("#"),
            QStringLiteral("4"), QStringLiteral("5"), QStringLiteral("6"), QStringLiteral(","), QStringLiteral("löschen"),
            QStringLiteral("1"), QStringLiteral("2"), QStringLiteral("3"), QStringLiteral("/"), QStringLiteral("Enter")};
}

bool TAuftragF::hatTastatur() const
{
    return main.HatTastatur;
}

void TAuftragF::FormCreate()
{
    // A copy of the app's setting, so that a change made during an order can wait; ApplyTillMode
    // brings the two together again.
    m_cashRegisterAid = main.IstKassierhilfe;
    if (m_cashRegisterAid)
        Label2->setText(CashRegisterAidCaption);
    setCaption(Label2->text());

    ListView1->contentMarker = NothingLoadedMarker;
    gl_anz = 1;
    activeField = EntryField::Quantity;
    artnr.clear();
    Preis = 0;
    gl_knr = CashSaleCustomer;
    gl_prl = 1;
    gl_nettozahler = 0;
    for (Edit* field : {Eanz, Eartnr, EPreis, EGpreis})
        field->setText(QString());
    if (SearchBox* search = FindSearchBox(*ListView1)) {
        search->setHeight(ListView1->itemHeight());
        connect(search, &SearchBox::entered, this, &TAuftragF::SearchEntered);
    }
    App_indR->setText(QString());
    m_lines.clear();
    ShowLines();
    lKunde->setText(QString());
    ShowTotal();
    UpdateFieldHighlight();
    FormResize();
}

void TAuftragF::FormResize()
{
    MultiView1->setDocked(main.quer());
}

bool TAuftragF::FormClose()
{
    // The screen behind the tile is kept with its lines; one opened from the card goes
    // when closed, so unsaved lines would be lost without a word.
    if (!m_freeWhenClosed || !HoldsUnsavedLines() || m_closeConfirmed)
        return true;
    // The answer comes later, so this attempt to close is refused. After a yes, m_closeConfirmed
    // lets the second Close() pass without asking again. The guarded pointer covers a screen
    // destroyed while the question was open.
    main.platform.dialogs->AskYesNo(CloseQuestion, [self = QPointer<TAuftragF>(this)](bool yes) {
        if (!yes || !self)
            return;
        self->m_closeConfirmed = true;
        self->Close();
    });
    return false;
}

bool TAuftragF::HoldsUnsavedLines() const
{
    // Lines removed from a new order leave nothing to lose; from an opened one they do.
    return m_unsaved && (!m_lines.isEmpty() || !App_indR->text().isEmpty());
}

QString TAuftragF::UnsavedInputQuestion() const
{
    return HoldsUnsavedLines() ? CloseQuestion : QString();
}

void TAuftragF::SearchEntered()
{
    ShowTouchKeyboard(main);
}

void TAuftragF::UpdateFieldHighlight()
{
    // Moving the highlight also drops the grid selection. Code that still needs gl_selectedRow,
    // such as the delete key, has to use it before calling this.
    gl_selectedRow = -1;
    sgDetail->setSelectedRow(-1);
    Ranz->setFilled(activeField == EntryField::Quantity);
    Rartnr->setFilled(activeField == EntryField::Article);
    REPreis->setFilled(activeField == EntryField::Price);
    RGPreis->setFilled(false);
    // With a hardware keyboard the input focus has to follow the highlighted field; the signal
    // carries the field's enum value.
    if (main.HatTastatur)
        emit focusRequested(int(activeField));
}

void TAuftragF::ShowInvalidNumber()
{
    main.platform.dialogs->ShowMessage(InvalidNumberMessage());
}

void TAuftragF::Button14Click(const QString& caption)
{
    if (caption.isEmpty())
        return;
    // CashSaleCustomer also stands for "no customer chosen yet", the state ResetForNextOrder
    // leaves behind. It is therefore a valid customer only in till mode; otherwise every key is
    // refused until a customer is picked.
    if (gl_knr == CashSaleCustomer && !m_cashRegisterAid) {
        main.platform.dialogs->ShowMessage(ChooseCustomerFirst);
        return;
    }
    const QChar key = caption.front();
    // The delete key works the same in every field: it empties the line being typed and, when a
    // grid row is selected, removes that row from the order as well. Entry then starts again at
    // the quantity.
    if (key == QLatin1Char('l')) {
        ClearLineEntry();
        activeField = EntryField::Quantity;
        if (gl_selectedRow != -1) {
            DeleteOrderLine(m_lines, gl_selectedRow);
            m_unsaved = true;
            ShowLines();
            gl_Betrag = SumOrderLines(m_lines);
            ShowTotal();
        }
        UpdateFieldHighlight();
        return;
    }
    switch (activeField) {
    case EntryField::Quantity:
        QuantityKey(key);
        break;
    case EntryField::Article:
        ArticleKey(key);
        break;
    case EntryField::Price:
        PriceKey(key);
        break;
    }
}

void TAuftragF::EntryKeyUp(int key)
{
    // Only Enter is passed on; other keys of a hardware keyboard change the field's text directly
    // and do not go through Button14Click.
    if (key == Qt::Key_Return || key == Qt::Key_Enter || key == 13)
        Button14Click(QStringLiteral("Enter"));
}

bool TAuftragF::AppendNumberKey(Edit& field, QChar key, EntryKind kind)
{
    // A price filled in by the app counts as selected, so the first key replaces it: with "3,50"
    // selected, the key 4 gives "4" and not "3,504".
    const bool replace = &field == EPreis && m_priceSelected;
    const QString typed = (replace ? QString() : field.text()) + key;
    // The text is checked as it would look with the new key and set only if it passes, so a
    // refused key leaves the field as it was.
    if (const QString problem = TypingProblem(kind, typed); !problem.isEmpty()) {
        main.platform.dialogs->ShowMessage(problem);
        return false;
    }
    field.setText(typed);
    // The textChanged handler has usually ended the selection by now; this covers the case where
    // the typed text equals the one remembered.
    if (replace)
        SetPriceSelected(false);
    return true;
}

std::optional<double> TAuftragF::ReadEntry(const Edit& field, EntryKind kind)
{
    if (const QString problem = EntryProblem(kind, field.text()); !problem.isEmpty()) {
        main.platform.dialogs->ShowMessage(problem);
        return std::nullopt;
    }
    return EntryValue(kind, field.text());
}

void TAuftragF::SetPriceSelected(bool selected)
{
    // Updated before the early return, because a second lookup can fill in another price while the
    // first is still selected.
    m_selectedPrice = selected ? EPreis->text() : QString();
    if (m_priceSelected == selected)
        return;
    m_priceSelected = selected;
    emit priceSelectedChanged();
}

// The looked-up price, rounded to the cents shown, is the line's unit price: the total is
// computed from it, so the line saves and reopens with the same amounts.
void TAuftragF::ShowFilledInPrice(const QString& suffix)
{
    // With a price of 0.333 and a quantity of 10 the unit price becomes 0.33 and the total 3.30,
    // where multiplying first would give 3.33.
    gl_ep = RoundMoney(Preis);
    gl_gp = RoundMoney(gl_ep * gl_anz);
    EPreis->setText(MoneyText(gl_ep) + suffix);
    EGpreis->setText(MoneyText(gl_gp) + suffix);
    // Must follow the setText calls: a changed price text ends an earlier selection through the
    // textChanged handler, and this call marks the new text as selected.
    SetPriceSelected(true);
}

bool TAuftragF::LineBeingTyped() const
{
    return !Eanz->text().isEmpty() || !Eartnr->text().isEmpty() || !EPreis->text().isEmpty();
}

bool TAuftragF::LookUpArticle(const QString& code, bool byRowId)
{
    ArticlePrice article{gl_bez, Preis, gl_flw_id};
    // A lookup that failed keeps the previous article; it must not be taken for this one.
    const bool looked = LookupArticlePrice(main, code, byRowId, gl_prl, article);
    // When no article matches, the lookup hands back empty values, so description, price and key
    // of the previous article are cleared here too.
    gl_bez = article.description;
    Preis = article.price;
    gl_flw_id = article.flwId;
    return looked && article.found();
}

void TAuftragF::QuantityKey(QChar key)
{
    if (IsDigit(key) || key == QLatin1Char(',')) {
        // "1," is on its way to a number; the quantity follows once it reads as one.
        if (AppendNumberKey(*Eanz, key, EntryKind::Quantity))
            gl_anz = EntryValue(EntryKind::Quantity, Eanz->text()).value_or(gl_anz);
        return;
    }
    // Enter without a quantity does nothing, so the entry cannot move on to the article this way.
    if (key == QLatin1Char('E') && Eanz->text().isEmpty())
        return;
    // The field is read again and gl_anz is not relied on, because text from a hardware keyboard
    // never passed through AppendNumberKey.
    const std::optional<double> quantity = ReadEntry(*Eanz, EntryKind::Quantity);
    if (!quantity)
        return;
    gl_anz = *quantity;
    if (key == QLatin1Char('E')) {
        activeField = EntryField::Article;
        UpdateFieldHighlight();
    }
}

void TAuftragF::ArticleKey(QChar key)
{
    if (IsDigit(key) || key == QLatin1Char(',') || key == QLatin1Char('/') || key == QLatin1Char('#'))
        Eartnr->setText(Eartnr->text() + key);
    else if (key == QLatin1Char('E'))
        EnterArticle();
    artnr = Eartnr->text();
}

void TAuftragF::EnterArticle()
{
    activeField = EntryField::Price;
    const QString code = Eartnr->text();
    // An empty code counts as not found, so Enter on an empty article field is a way to open the
    // article list.
    if (LookUpArticle(code, false) && !code.isEmpty()) {
        // The typed code is kept here because the field shows the description from now on.
        gl_anr = code;
        Eartnr->setText(gl_bez);
        ShowFilledInPrice(QString());
        UpdateFieldHighlight();
        return;
    }
    // Not found: the article list opens. The price field takes the keys now (a line
    // may go without an article), while the frame stays on the article until one is
    // picked.
    FillArticleList(main, *ListView1);
    ShowListMarker();
    MultiView1->ShowMaster();
}

void TAuftragF::PriceKey(QChar key)
{
    if (IsDigit(key) || key == QLatin1Char(',')) {
        if (!AppendNumberKey(*EPreis, key, EntryKind::Price))
            return;
        // The total follows the price as it is typed.
        const std::optional<double> price = EntryValue(EntryKind::Price, EPreis->text());
        // With a quantity of 3, typing "1,5" shows a total of 4.50. While the text does not read
        // as a number the total stays empty. gl_ep and gl_gp are left alone here; AddLine sets
        // them from the field.
        EGpreis->setText(price ? MoneyText(gl_anz * RoundMoney(*price)) : QString());
    } else if (key == QLatin1Char('E')) {
        AddLine();
    }
    artnr = Eartnr->text();
}

void TAuftragF::AddLine()
{
    // A price that cannot be read ends the step before anything has changed, so the line being
    // typed stays as it is.
    const std::optional<double> unitPrice = ReadEntry(*EPreis, EntryKind::Price);
    if (!unitPrice)
        return;
    // The unit price is rounded before it is multiplied, as in ShowFilledInPrice, so typed and
    // looked-up prices give totals by the same rule: 3 at 1.25 make 3.75.
    gl_ep = RoundMoney(*unitPrice);
    gl_gp = RoundMoney(gl_anz * gl_ep);
    EPreis->setText(MoneyText(gl_ep));
    EGpreis->setText(MoneyText(gl_gp));
    activeField = EntryField::Quantity;
    AddOrderLine(m_lines, gl_bez, gl_flw_id, gl_anr, gl_anz, gl_ep, gl_gp);
    m_unsaved = true;
    ShowLines();
    gl_Betrag = SumOrderLines(m_lines);
    ShowTotal();
    // Only after AddOrderLine has taken the values, since this sets them back to zero and empty.
    ClearLineEntry();
    UpdateFieldHighlight();
}

void TAuftragF::ClearLineEntry()
{
    // Zero means no quantity yet; QuantityKey sets it from the typed text and a pick from the
    // article list sets it to 1. The active field is not touched here, so callers choose it
    // themselves.
    gl_anz = 0;
    gl_bez.clear();
    gl_ep = 0;
    gl_gp = 0;
    for (Edit* field : {Eanz, Eartnr, EPreis, EGpreis})
        field->setText(QString());
    SetPriceSelected(false);
}

void TAuftragF::sgDetailSelectCell(int row)
{
    // The view may report a row that does not exist, for instance -1. The selection made here
    // marks the row the delete key removes and lasts until the next UpdateFieldHighlight.
    if (row < 0 || row >= sgDetail->rowCount())
        return;
    gl_selectedRow = row;
    sgDetail->setSelectedRow(row);
}

bool TAuftragF::LoadOrderCustomer(int knr)
{
    SqlDataSet result(main.SQLConnection1);
    try {
        result.SetCommand(QStringLiteral("SELECT * FROM Kunden WHERE APPID_Kunden = ?;"), {knr});
        result.Open();
        // A customer that is gone leaves the order's customer as it was.
        if (result.Eof())
            return false;
        nv = result.AsString(QStringLiteral("nachname")) + QLatin1Char(' ') + result.AsString(QStringLiteral("vorname"));
        tel = result.AsString(QStringLiteral("ntel"));
        ort = result.AsString(QStringLiteral("ort"));
        str = result.AsString(QStringLiteral("straße"));
        gl_knr = int(result.AsInteger(QStringLiteral("APPID_kunden")));
        // The price list applies to lookups from now on; lines already in the order keep the
        // prices they were entered with.
        gl_prl = CustomerPriceList(result.AsString(QStringLiteral("preisliste")));
        gl_nettozahler = CustomerNetPayer(result.AsString(QStringLiteral("nettozahler")));
    } catch (const std::exception& error) {
        WriteLog(main, QStringLiteral("ERROR :") + QString::fromUtf8(error.what()));
        return false;
    }
    return true;
}

void TAuftragF::ShowCustomerText()
{
    lKunde->setText(nv + LineBreak + str + LineBreak + ort);
}

void TAuftragF::NeuAuftragMitKunde(int knr)
{
    LoadOrderCustomer(knr);
    ShowCustomerText();
    MultiView1->HideMaster();
}

void TAuftragF::ListView1ItemClick(int tag)
{
    // The marker tells what the tag means: an order id, a customer id or the cash sale tag, or an
    // article's row id. It is read at the click because the same list shows all three.
    const QString marker = ListView1->contentMarker;
    if (marker == DeviceOrdersMarker) {
        if (!HoldsUnsavedLines()) {
            OpenStoredOrder(tag);
            return;
        }
        main.platform.dialogs->AskYesNo(OpenOtherQuestion, [self = QPointer<TAuftragF>(this), tag](bool yes) {
            // The list may hold something else by the time of the answer.
            if (yes && self && self->listMarker() == DeviceOrdersMarker)
                self->OpenStoredOrder(tag);
        });
    } else if (marker == CustomersMarker) {
        if (tag == CashSaleTag) {
            lKunde->setText(QStringLiteral("Barverkauf") + LineBreak + QStringLiteral("an KASSE"));
            gl_prl = 1;
            gl_nettozahler = 0;
            gl_knr = CashSaleCustomer;
        } else {
            LoadOrderCustomer(tag);
            ShowCustomerText();
        }
        // Changing the customer is a change to save only when the order already has lines.
        m_unsaved = m_unsaved || !m_lines.isEmpty();
        MultiView1->HideMaster();
        activeField = EntryField::Quantity;
        UpdateFieldHighlight();
    } else if (marker == ArticlesMarker) {
        // Picking an article before typing a quantity means one piece; without this the total
        // would be computed with a gl_anz of 0 left by ClearLineEntry.
        if (activeField == EntryField::Quantity && Eanz->text().isEmpty()) {
            Eanz->setText(QStringLiteral("1"));
            gl_anz = 1;
        }
        const bool found = LookUpArticle(QString::number(tag), true);
        MultiView1->HideMaster();
        // When nothing was found the panel closes all the same, but the fields and the active
        // field stay as they were.
        if (found) {
            Eartnr->setText(gl_bez);
            ShowFilledInPrice(QStringLiteral(" €"));
            activeField = EntryField::Price;
            UpdateFieldHighlight();
        }
    }
}

void TAuftragF::OpenStoredOrder(int orderId)
{
    // Read into a local first, so that a failed read or an order already returned leaves the lines
    // on screen untouched.
    OrderLines loaded;
    std::optional<LoadedOrder> order;
    try {
        order = LoadOrder(main, orderId, loaded);
    } catch (const std::exception& error) {
        WriteLog(main, QStringLiteral("ERROR :") + QString::fromUtf8(error.what()));
        main.platform.dialogs->ShowMessage(
            QStringLiteral("Der Auftrag kann nicht gelesen werden: ") + QString::fromUtf8(error.what()));
        return;
    }
    if (!order || order->returned) {
        // The list was older than the order: it is read afresh.
        main.platform.dialogs->ShowMessage(
            order ? AlreadyReturnedMessage : QStringLiteral("Der Auftrag ist nicht mehr gespeichert."));
        RefreshOrderList();
        return;
    }
    // Only an order read whole counts as opened: saving replaces the opened order.
    App_indR->setText(QString::number(orderId));
    orderHeading->setText(QStringLiteral("Nr. %1 vom %2").arg(orderId).arg(order->date));
    m_lines = loaded;
    m_unsaved = false;
    ShowLines();
    gl_knr = order->customerId;
    gl_prl = order->priceList;
    gl_nettozahler = order->netPayer;
    lKunde->setText(order->customerText);
    gl_Betrag = SumOrderLines(m_lines);
    ShowTotal();
    MultiView1->HideMaster();
    // The unsaved lines that made TillModeChanged wait have been replaced, so the new mode can
    // take effect.
    if (m_tillModePending)
        ApplyTillMode();
}

void TAuftragF::ForgetOpenedOrder()
{
    // What is on screen is no stored order any more; a save stores it as a new one.
    App_indR->setText(QString());
    orderHeading->setText(QString());
    m_unsaved = m_unsaved || !m_lines.isEmpty();
}

bool TAuftragF::SaveCurrentOrder()
{
    // The result tells SaveThen whether the next step may run. Every false leaves the lines on
    // screen. With no lines and no opened order nothing is stored, the screen is just reset and
    // the result is true.
    const bool opened = !App_indR->text().isEmpty();
    const int openedId = App_indR->text().toInt();
    if (m_lines.isEmpty()) {
        // An opened order whose lines were all removed is gone once saved.
        if (opened) {
            bool deleted = false;
            try {
                deleted = DeleteOrder(main, openedId, false);
            } catch (const std::exception& error) {
                WriteLog(main, QStringLiteral("ERROR :") + QString::fromUtf8(error.what()));
                main.platform.dialogs->ShowMessage(SaveFailed + QString::fromUtf8(error.what()));
                return false;
            }
            if (!deleted)
                main.platform.dialogs->ShowMessage(AlreadyReturnedMessage);
            main.AnnounceDeviceChanges();
        }
    } else {
        // An opened order is replaced under its own id, while any other becomes a new one. An
        // empty App_indR also reads as id 0, which is why opened is tested and not the number.
        const OrderSaveResult saved = opened ? ReplaceOrder(main, openedId, gl_knr, gl_Betrag, m_lines)
                                             : SaveOrder(main, gl_knr, gl_Betrag, m_lines);
        if (saved.alreadyReturned) {
            // The office has that order already; the lines stay for a save as a new one.
            main.platform.dialogs->ShowMessage(AlreadyReturnedMessage);
            ForgetOpenedOrder();
            RefreshOrderList();
            return false;
        }
        if (!saved.ok()) {
            // The lines stay on screen and an opened order stays stored as it was.
            WriteLog(main, QStringLiteral("ERROR :") + saved.error);
            main.platform.dialogs->ShowMessage(SaveFailed + saved.error);
            return false;
        }
        main.platform.dialogs->ShowMessage(QStringLiteral("Auftrag gespeichert"));
        main.AnnounceDeviceChanges();
    }
    ResetForNextOrder();
    return true;
}

void TAuftragF::SaveThen(std::function<void()> next)
{
    // With a half-typed line the answer arrives after this method has returned, so callers must
    // put whatever depends on the save into next. It runs only when the save succeeded, and not at
    // all after a no.
    if (!LineBeingTyped()) {
        if (SaveCurrentOrder() && next)
            next();
        return;
    }
    // A line not yet added with Enter would be lost without a word.
    main.platform.dialogs->AskYesNo(HalfLineQuestion, [self = QPointer<TAuftragF>(this), next](bool yes) {
        if (!yes || !self)
            return;
        if (self->SaveCurrentOrder() && next)
            next();
    });
}

void TAuftragF::ImageControl1Click()
{
    SaveThen({});
}

void TAuftragF::ResetForNextOrder()
{
    App_indR->setText(QString());
    orderHeading->setText(QString());
    m_lines.clear();
    m_unsaved = false;
    ShowLines();
    // The line being typed goes too: a leftover quantity would run into the next one.
    ClearLineEntry();
    activeField = EntryField::Quantity;
    artnr.clear();
    Preis = 0;
    // Back to the state without a customer: outside till mode the keys are refused until one is
    // chosen.
    gl_knr = CashSaleCustomer;
    gl_prl = 1;
    gl_nettozahler = 0;
    lKunde->setText(QString());
    gl_Betrag = 0;
    ShowTotal();
    // The next order list is read afresh; one on show is read again at once.
    if (ListView1->contentMarker == DeviceOrdersMarker) {
        RefreshOrderList();
    } else {
        ListView1->contentMarker.clear();
        ShowListMarker();
    }
    // A mode change held back for the unsaved lines can be applied now that they are gone.
    if (m_tillModePending)
        ApplyTillMode();
    UpdateFieldHighlight();
}

void TAuftragF::Button2Click()
{
    // The panel opens at once and the customers follow on the timer's tick, 200 ms later. The
    // plain this is enough, because SaveThen runs the step only while the screen exists.
    SaveThen([this] {
        MultiView1->ShowMaster();
    Timer1->setEnabled(true);
    });
}

void TAuftragF::Timer1Timer()
{
    FillCustomerList(main, *ListView1, m_cashRegisterAid);
    ShowListMarker();
    // Without this the timer would go on and fill the list again on each tick. ShowCustomerList
    // calls this method directly and so skips the wait.
    Timer1->setEnabled(false);
}

void TAuftragF::ShowCustomerList()
{
    Timer1Timer();
    MultiView1->ShowMaster();
}

void TAuftragF::Button3Click()
{
    // An order that was never stored has no id, so there is nothing to delete and its lines stay.
    if (App_indR->text().isEmpty())
        return;
    bool deleted = false;
    try {
        deleted = DeleteOrder(main, App_indR->text().toInt(), true);
    } catch (const std::exception& error) {
        WriteLog(main, QStringLiteral("ERROR :") + QString::fromUtf8(error.what()));
        main.platform.dialogs->ShowMessage(QStringLiteral("Fehler beim Löschen! ") + QString::fromUtf8(error.what()));
        return;
    }
    if (!deleted) {
        // The office has it: nothing is deleted, the lines stay on screen.
        main.platform.dialogs->ShowMessage(AlreadyReturnedMessage);
        ForgetOpenedOrder();
        RefreshOrderList();
        return;
    }
    main.AnnounceDeviceChanges();
    ListView1->contentMarker.clear();
    ResetForNextOrder();
}

void TAuftragF::Button20Click()
{
    // Read afresh every time: another order screen or a return may have changed them.
    ListView1->contentMarker.clear();
    ListDeviceOrders(main, *ListView1);
    ShowListMarker();
    MultiView1->ShowMaster();
}

void TAuftragF::Button1Click()
{
    Close();
}

void TAuftragF::ShowLines()
{
    // The row count is set first so that rows of removed lines disappear; after that the whole
    // grid is written anew from m_lines, which remains the only source of the lines.
    sgDetail->setRowCount(int(m_lines.size()));
    for (int row = 0; row < m_lines.size(); ++row) {
        const QStringList cells = m_lines[row].Cells();
        for (int column = 0; column < cells.size(); ++column)
            sgDetail->setCell(row, column, cells[column]);
    }
}

void TAuftragF::ShowTotal()
{
    EBetrag->setText(MoneyText(gl_Betrag));
}

void TAuftragF::ShowListMarker()
{
    emit listMarkerChanged();
}

void TAuftragF::RefreshOrderList()
{
    // A list showing customers or articles is left alone, as the user may be choosing from it.
    if (ListView1->contentMarker != DeviceOrdersMarker)
        return;
    // The marker is emptied so that the orders are read again even though the list already holds
    // them.
    ListView1->contentMarker.clear();
    ListDeviceOrders(main, *ListView1);
    ShowListMarker();
}

void TAuftragF::TillModeChanged()
{
    // Unsaved lines keep the mode they were typed in until they are saved or dropped.
    if (HoldsUnsavedLines()) {
        m_tillModePending = true;
        return;
    }
    ApplyTillMode();
}

void TAuftragF::ApplyTillMode()
{
    m_tillModePending = false;
    // The setting may have been switched and switched back while the change was waiting; then
    // nothing is left to do.
    if (m_cashRegisterAid == main.IstKassierhilfe)
        return;
    m_cashRegisterAid = main.IstKassierhilfe;
    Label2->setText(m_cashRegisterAid ? CashRegisterAidCaption : OrdersCaption);
    setCaption(Label2->text());
    // Only the till's customer list offers the cash sale.
    if (ListView1->contentMarker == CustomersMarker) {
        // Emptied first so that the customers are filled in anew for the other mode.
        ListView1->contentMarker.clear();
        FillCustomerList(main, *ListView1, m_cashRegisterAid);
        ShowListMarker();
    }
    emit cashRegisterAidChanged();
}
