/*
 * Runs the order entry screen: keypad keys go to the active field, Enter moves from quantity to
 * article to price, and Enter on the price turns the entry into an order line. The side list feeds
 * the same state, its marker deciding whether a tapped row is an order, a customer or an article.
 * The text of openedOrderIdLabel decides whether a save replaces a stored order or adds a new one.
 * After each change to the lines orderTotal has to be summed again, because it is both shown and
 * stored. Saving ends in ResetForNextOrder, which empties the screen.
 */
#include "orders/OrderScreen.h"

#include "customers/CustomerListRoutines.h"
#include "shell/ActivityLog.h"
#include "shell/AppContext.h"
#include "shell/MoneyText.h"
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

// The order has to match the headings given to the grid in the constructor and the cells ShowLines
// writes by index.
enum GridColumn { QuantityColumn, DescriptionColumn, UnitPriceColumn, TotalColumn, FlwIdColumn, ArticleColumn };

bool IsDigit(QChar key)
{
    return key >= QLatin1Char('0') && key <= QLatin1Char('9');
}

// The screen is deleted through the event loop because the signal comes from the screen itself,
// which may still be running its own code. The change to shown passes without effect.
void FreeWhenClosed(Screen* screen)
{
    QObject::connect(screen, &Screen::shownChanged, screen, [screen] {
        if (!screen->shown())
            screen->deleteLater();
    });
}

} // namespace

OrderScreen::OrderScreen(AppContext& context, QObject* parent)
    : Screen(*context.platform.navigation, QStringLiteral("orders/OrderView.qml"), parent), context(context)
{
    titleLabel = new Label(OrdersCaption, this);
    customerLabel = new Label({}, this);
    lineGrid = new StringGrid({QStringLiteral("Menge"), QStringLiteral("Artikel"), QStringLiteral("Preis"),
                               QStringLiteral("Gesamt"), QStringLiteral("flw_id"), QStringLiteral("Artikelnr")},
                              this);
    lineGrid->HideColumn(FlwIdColumn);
    lineGrid->HideColumn(ArticleColumn);
    totalCaption = new Label(QStringLiteral("Summe: "), this);
    totalEdit = new Edit(Edit::Number, false, this);
    quantityEdit = new Edit(Edit::Number, false, this);
    articleEdit = new Edit(Edit::Text, false, this);
    priceEdit = new Edit(Edit::Number, false, this);
    lineTotalEdit = new Edit(Edit::Number, false, this);
    quantityFrame = new Panel(this);
    articleFrame = new Panel(this);
    priceFrame = new Panel(this);
    lineTotalFrame = new Panel(this);
    openedOrderIdLabel = new Label({}, this);
    openedOrderIdLabel->setVisible(false);
    orderHeading = new Label({}, this);
    sidePanel = new SidePanel(this);
    sideList = new ListView(true, 50, this);
    customerListTimer = new Timer(200, false, this);
    connect(customerListTimer, &Timer::tick, this, &OrderScreen::onCustomerListTick);
    connect(&context, &AppContext::landscapeChanged, this, &OrderScreen::layOut);
    // A return, a full load or a sync pass may have sent, dropped or renamed orders.
    connect(&context, &AppContext::deviceChangesChanged, this, &OrderScreen::RefreshOrderList);
    connect(&context, &AppContext::cashRegisterAidChanged, this, &OrderScreen::TillModeChanged);
    // Typed into the field from a hardware keyboard: the text is no longer the app's.
    connect(priceEdit, &Label::textChanged, this, [this] {
        // ShowFilledInPrice sets the text before it marks it as selected, and m_selectedPrice
        // keeps that text, so only a text that differs from the filled-in one ends the selection.
        if (m_priceSelected && priceEdit->text() != m_selectedPrice)
            SetPriceSelected(false);
    });
    // Comes last because it writes to the controls created above.
    setUp();
}

OrderScreen::~OrderScreen() = default;

OrderScreen* OrderScreen::OpenForCustomer(AppContext& context, int customerId, QObject* parent)
{
    auto* screen = new OrderScreen(context, parent);
    // This flag makes mayClose ask about unsaved lines, since closing this screen also destroys
    // it.
    screen->m_freeWhenClosed = true;
    FreeWhenClosed(screen);
    screen->Show();
    screen->NewOrderForCustomer(customerId);
    return screen;
}

QStringList OrderScreen::keys() const
{
    // keypadKeyPressed looks only at the first character of a caption: "löschen" arrives as 'l'
    // and "Enter" as 'E'. A new caption needs a first character of its own.
    return {QStringLiteral("7"), QStringLiteral("8"), QStringLiteral("9"), QStringLiteral("0"), QStringLiteral("#"),
            QStringLiteral("4"), QStringLiteral("5"), QStringLiteral("6"), QStringLiteral(","), QStringLiteral("löschen"),
            QStringLiteral("1"), QStringLiteral("2"), QStringLiteral("3"), QStringLiteral("/"), QStringLiteral("Enter")};
}

bool OrderScreen::hardwareKeyboard() const
{
    return context.hardwareKeyboard;
}

void OrderScreen::setUp()
{
    // The mode is taken over directly; later changes go through TillModeChanged, which may have to
    // wait for unsaved lines.
    m_cashRegisterAid = context.cashRegisterAid;
    if (m_cashRegisterAid)
        titleLabel->setText(CashRegisterAidCaption);
    setCaption(titleLabel->text());

    sideList->contentMarker = NothingLoadedMarker;
    lineQuantity = 1;
    activeField = EntryField::Quantity;
    artnr.clear();
    Preis = 0;
    customerNumber = CashSaleCustomer;
    priceList = 1;
    netPayer = 0;
    for (Edit* field : {quantityEdit, articleEdit, priceEdit, lineTotalEdit})
        field->setText(QString());
    if (SearchBox* search = FindSearchBox(*sideList)) {
        search->setHeight(sideList->itemHeight());
        connect(search, &SearchBox::entered, this, &OrderScreen::SearchEntered);
    }
    // An empty id stands for a new order. Saving, deleting and HoldsUnsavedLines all read this
    // hidden label.
    openedOrderIdLabel->setText(QString());
    m_lines.clear();
    ShowLines();
    customerLabel->setText(QString());
    ShowTotal();
    UpdateFieldHighlight();
    layOut();
}

void OrderScreen::layOut()
{
    sidePanel->setDocked(context.landscape());
}

bool OrderScreen::mayClose()
{
    // The screen behind the tile is kept with its lines; one opened from the card goes
    // when closed, so unsaved lines would be lost without a word.
    if (!m_freeWhenClosed || !HoldsUnsavedLines() || m_closeConfirmed)
        return true;
    // The answer comes later, so this close is refused for now. A yes sets m_closeConfirmed, which
    // lets the next pass through without a second question. The guarded pointer covers a screen
    // that is gone before the answer.
    context.platform.dialogs->AskYesNo(CloseQuestion, [self = QPointer<OrderScreen>(this)](bool yes) {
        if (!yes || !self)
            return;
        self->m_closeConfirmed = true;
        self->Close();
    });
    return false;
}

bool OrderScreen::HoldsUnsavedLines() const
{
    // Lines removed from a new order leave nothing to lose; from an opened one they do.
    return m_unsaved && (!m_lines.isEmpty() || !openedOrderIdLabel->text().isEmpty());
}

QString OrderScreen::UnsavedInputQuestion() const
{
    return HoldsUnsavedLines() ? CloseQuestion : QString();
}

void OrderScreen::SearchEntered()
{
    ShowTouchKeyboard(context);
}

void OrderScreen::UpdateFieldHighlight()
{
    // Moving the highlight also drops the grid selection. A row index left over after lines were
    // removed would point at another line, or at none.
    selectedLine = -1;
    lineGrid->setSelectedRow(-1);
    quantityFrame->setFilled(activeField == EntryField::Quantity);
    articleFrame->setFilled(activeField == EntryField::Article);
    priceFrame->setFilled(activeField == EntryField::Price);
    lineTotalFrame->setFilled(false);
    if (context.hardwareKeyboard)
        emit focusRequested(int(activeField));
}

void OrderScreen::ShowInvalidNumber()
{
    context.platform.dialogs->ShowMessage(InvalidNumberMessage());
}

void OrderScreen::keypadKeyPressed(const QString& caption)
{
    if (caption.isEmpty())
        return;
    // CashSaleCustomer is also the number of a screen without a customer yet, so outside the till
    // mode it blocks every key, Enter and delete included.
    if (customerNumber == CashSaleCustomer && !m_cashRegisterAid) {
        context.platform.dialogs->ShowMessage(ChooseCustomerFirst);
        return;
    }
    const QChar key = caption.front();
    // Delete empties the entry fields and, when a grid row is selected, removes that line as well.
    // selectedLine has to be read before UpdateFieldHighlight resets it to -1.
    if (key == QLatin1Char('l')) {
        ClearLineEntry();
        activeField = EntryField::Quantity;
        if (selectedLine != -1) {
            DeleteOrderLine(m_lines, selectedLine);
            m_unsaved = true;
            ShowLines();
            orderTotal = SumOrderLines(m_lines);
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

void OrderScreen::EntryKeyUp(int key)
{
    // Only Enter is passed on. The other hardware keys have already changed the field's text,
    // which is read when Enter arrives.
    if (key == Qt::Key_Return || key == Qt::Key_Enter || key == 13)
        keypadKeyPressed(QStringLiteral("Enter"));
}

bool OrderScreen::AppendNumberKey(Edit& field, QChar key, EntryKind kind)
{
    // With a filled-in "5,00" the key 7 gives "7", not "5,007". The new text is tested before it
    // is set, so a refused key leaves both the field and the selection as they were.
    const bool replace = &field == priceEdit && m_priceSelected;
    const QString typed = (replace ? QString() : field.text()) + key;
    if (const QString problem = TypingProblem(kind, typed); !problem.isEmpty()) {
        context.platform.dialogs->ShowMessage(problem);
        return false;
    }
    field.setText(typed);
    // Needed even with the textChanged handler, which keeps the selection when the new text equals
    // the filled-in one.
    if (replace)
        SetPriceSelected(false);
    return true;
}

std::optional<double> OrderScreen::ReadEntry(const Edit& field, EntryKind kind)
{
    if (const QString problem = EntryProblem(kind, field.text()); !problem.isEmpty()) {
        context.platform.dialogs->ShowMessage(problem);
        return std::nullopt;
    }
    return EntryValue(kind, field.text());
}

void OrderScreen::SetPriceSelected(bool selected)
{
    // The text is remembered before the early return, because a second article can fill in another
    // price while the flag is already set.
    m_selectedPrice = selected ? priceEdit->text() : QString();
    if (m_priceSelected == selected)
        return;
    m_priceSelected = selected;
    emit priceSelectedChanged();
}

// The looked-up price, rounded to the cents shown, is the line's unit price: the total is
// computed from it, so the line saves and reopens with the same amounts.
void OrderScreen::ShowFilledInPrice(const QString& suffix)
{
    // With a list price of 2,344 and a quantity of 3, the unit price becomes 2,34 and the total
    // 7,02; multiplying the unrounded price would have given 7,03.
    linePrice = RoundMoney(Preis);
    lineTotal = RoundMoney(linePrice * lineQuantity);
    priceEdit->setText(MoneyText(linePrice) + suffix);
    lineTotalEdit->setText(MoneyText(lineTotal) + suffix);
    // Has to follow setText, as it remembers the text now in the price field.
    SetPriceSelected(true);
}

bool OrderScreen::LineBeingTyped() const
{
    // The line total is left out because it is only derived from the other fields.
    return !quantityEdit->text().isEmpty() || !articleEdit->text().isEmpty() || !priceEdit->text().isEmpty();
}

bool OrderScreen::LookUpArticle(const QString& code, bool byRowId)
{
    // `code` is an article code typed by the user or, with byRowId, the row id behind an entry of
    // the side list. The price depends on priceList, so the customer has to be set before the
    // lookup.
    ArticlePrice article{description, Preis, wineAccountId};
    // A lookup that failed keeps the previous article; it must not be taken for this one.
    const bool looked = LookupArticlePrice(context, code, byRowId, priceList, article);
    description = article.description;
    Preis = article.price;
    wineAccountId = article.flwId;
    return looked && article.found();
}

void OrderScreen::QuantityKey(QChar key)
{
    if (IsDigit(key) || key == QLatin1Char(',')) {
        // "1," is on its way to a number; the quantity follows once it reads as one.
        if (AppendNumberKey(*quantityEdit, key, EntryKind::Quantity))
            lineQuantity = EntryValue(EntryKind::Quantity, quantityEdit->text()).value_or(lineQuantity);
        return;
    }
    // Enter on an empty quantity does nothing, so the keypad cannot step past this field without a
    // number.
    if (key == QLatin1Char('E') && quantityEdit->text().isEmpty())
        return;
    // Enter, '#' and '/' end up here. The field is read again as a whole because a hardware
    // keyboard may have changed it without passing through AppendNumberKey. Only Enter moves on to
    // the article.
    const std::optional<double> quantity = ReadEntry(*quantityEdit, EntryKind::Quantity);
    if (!quantity)
        return;
    lineQuantity = *quantity;
    if (key == QLatin1Char('E')) {
        activeField = EntryField::Article;
        UpdateFieldHighlight();
    }
}

void OrderScreen::ArticleKey(QChar key)
{
    // Article codes are text, so no limit applies and the separators are kept as typed.
    if (IsDigit(key) || key == QLatin1Char(',') || key == QLatin1Char('/') || key == QLatin1Char('#'))
        articleEdit->setText(articleEdit->text() + key);
    else if (key == QLatin1Char('E'))
        EnterArticle();
    artnr = articleEdit->text();
}

void OrderScreen::EnterArticle()
{
    activeField = EntryField::Price;
    const QString code = articleEdit->text();
    // The code is kept before the field is overwritten with the description: articleNumber goes
    // into the order line, while the field only shows what was found.
    if (LookUpArticle(code, false) && !code.isEmpty()) {
        articleNumber = code;
        articleEdit->setText(description);
        ShowFilledInPrice(QString());
        UpdateFieldHighlight();
        return;
    }
    // Not found: the article list opens. The price field takes the keys now (a line
    // may go without an article), while the frame stays on the article until one is
    // picked.
    FillArticleList(context, *sideList);
    ShowListMarker();
    sidePanel->ShowMaster();
}

void OrderScreen::PriceKey(QChar key)
{
    if (IsDigit(key) || key == QLatin1Char(',')) {
        if (!AppendNumberKey(*priceEdit, key, EntryKind::Price))
            return;
        // The total follows the price as it is typed.
        const std::optional<double> price = EntryValue(EntryKind::Price, priceEdit->text());
        lineTotalEdit->setText(price ? MoneyText(lineQuantity * RoundMoney(*price)) : QString());
    } else if (key == QLatin1Char('E')) {
        AddLine();
    }
    artnr = articleEdit->text();
}

void OrderScreen::AddLine()
{
    // The price is read back from the field, so one typed over the list price is the one that
    // counts. An invalid entry leaves everything as it was, with the price still active.
    const std::optional<double> unitPrice = ReadEntry(*priceEdit, EntryKind::Price);
    if (!unitPrice)
        return;
    linePrice = RoundMoney(*unitPrice);
    // A quantity of 3 at 1,25 gives 3,75. Both amounts are rounded before they go into the line,
    // so the sum is built from the amounts shown.
    lineTotal = RoundMoney(lineQuantity * linePrice);
    priceEdit->setText(MoneyText(linePrice));
    lineTotalEdit->setText(MoneyText(lineTotal));
    activeField = EntryField::Quantity;
    AddOrderLine(m_lines, description, wineAccountId, articleNumber, lineQuantity, linePrice, lineTotal);
    m_unsaved = true;
    ShowLines();
    orderTotal = SumOrderLines(m_lines);
    ShowTotal();
    // Only after AddOrderLine, since this clears the description, quantity and amounts the line is
    // made from.
    ClearLineEntry();
    UpdateFieldHighlight();
}

void OrderScreen::ClearLineEntry()
{
    // Neither the active field nor the grid selection is touched. Callers set the field
    // themselves, and the delete key still needs the selection afterwards.
    lineQuantity = 0;
    description.clear();
    linePrice = 0;
    lineTotal = 0;
    for (Edit* field : {quantityEdit, articleEdit, priceEdit, lineTotalEdit})
        field->setText(QString());
    SetPriceSelected(false);
}

void OrderScreen::lineGridRowSelected(int row)
{
    // ShowLines puts line n into row n, so a valid row can later serve as the index into m_lines.
    // Any other row leaves the current selection alone.
    if (row < 0 || row >= lineGrid->rowCount())
        return;
    selectedLine = row;
    lineGrid->setSelectedRow(row);
}

bool OrderScreen::LoadOrderCustomer(int knr)
{
    // Price list and net payer are loaded together with the customer number because later lookups
    // and saves use them. A failed query is only logged, and the caller gets false.
    SqlDataSet result(context.database);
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
        customerNumber = int(result.AsInteger(QStringLiteral("APPID_kunden")));
        priceList = CustomerPriceList(result.AsString(QStringLiteral("preisliste")));
        netPayer = CustomerNetPayer(result.AsString(QStringLiteral("nettozahler")));
    } catch (const std::exception& error) {
        WriteLog(context, QStringLiteral("ERROR :") + QString::fromUtf8(error.what()));
        return false;
    }
    return true;
}

void OrderScreen::ShowCustomerText()
{
    customerLabel->setText(nv + LineBreak + str + LineBreak + ort);
}

void OrderScreen::NewOrderForCustomer(int knr)
{
    // Only the customer changes here; lines and an opened order id stay as they are.
    LoadOrderCustomer(knr);
    ShowCustomerText();
    sidePanel->HideMaster();
}

void OrderScreen::sideListItemClicked(int tag)
{
    // The marker gives `tag` its meaning: an order id, a customer's APPID_Kunden or the row id of
    // an article.
    const QString marker = sideList->contentMarker;
    if (marker == DeviceOrdersMarker) {
        if (!HoldsUnsavedLines()) {
            OpenStoredOrder(tag);
            return;
        }
        context.platform.dialogs->AskYesNo(OpenOtherQuestion, [self = QPointer<OrderScreen>(this), tag](bool yes) {
            // The list may hold something else by the time of the answer.
            if (yes && self && self->listMarker() == DeviceOrdersMarker)
                self->OpenStoredOrder(tag);
        });
    } else if (marker == CustomersMarker) {
        if (tag == CashSaleTag) {
            customerLabel->setText(QStringLiteral("Barverkauf") + LineBreak + QStringLiteral("an KASSE"));
            // A cash sale has no customer record to read, so the defaults that setUp uses are put
            // back by hand.
            priceList = 1;
            netPayer = 0;
            customerNumber = CashSaleCustomer;
        } else {
            LoadOrderCustomer(tag);
            ShowCustomerText();
        }
        // The customer is stored with the order, so changing it under existing lines is an unsaved
        // change. Those lines keep the prices they were entered with.
        m_unsaved = m_unsaved || !m_lines.isEmpty();
        sidePanel->HideMaster();
        activeField = EntryField::Quantity;
        UpdateFieldHighlight();
    } else if (marker == ArticlesMarker) {
        // Picking an article before typing a quantity means one piece. lineQuantity has to be set
        // along with the text, as ClearLineEntry left it at 0.
        if (activeField == EntryField::Quantity && quantityEdit->text().isEmpty()) {
            quantityEdit->setText(QStringLiteral("1"));
            lineQuantity = 1;
        }
        const bool found = LookUpArticle(QString::number(tag), true);
        sidePanel->HideMaster();
        if (found) {
            articleEdit->setText(description);
            // The " €" is accepted when the whole price is read but not while typing, so the first
            // key has to replace the text instead of adding to it.
            ShowFilledInPrice(QStringLiteral(" €"));
            activeField = EntryField::Price;
            UpdateFieldHighlight();
        }
    }
}

void OrderScreen::OpenStoredOrder(int orderId)
{
    // The lines are read into a local list first, so an order that cannot be opened leaves the
    // current one on screen untouched.
    OrderLines loaded;
    std::optional<LoadedOrder> order;
    try {
        order = LoadOrder(context, orderId, loaded);
    } catch (const std::exception& error) {
        WriteLog(context, QStringLiteral("ERROR :") + QString::fromUtf8(error.what()));
        context.platform.dialogs->ShowMessage(
            QStringLiteral("Der Auftrag kann nicht gelesen werden: ") + QString::fromUtf8(error.what()));
        return;
    }
    // No result means the order is no longer stored; `returned` means the office already has it.
    // Neither is opened.
    if (!order || order->returned) {
        // The list was older than the order: it is read afresh.
        context.platform.dialogs->ShowMessage(
            order ? AlreadyReturnedMessage : QStringLiteral("Der Auftrag ist nicht mehr gespeichert."));
        RefreshOrderList();
        return;
    }
    // Only an order read whole counts as opened: saving replaces the opened order.
    openedOrderIdLabel->setText(QString::number(orderId));
    orderHeading->setText(QStringLiteral("Nr. %1 vom %2").arg(orderId).arg(order->date));
    m_lines = loaded;
    m_unsaved = false;
    ShowLines();
    customerNumber = order->customerId;
    priceList = order->priceList;
    netPayer = order->netPayer;
    customerLabel->setText(order->customerText);
    orderTotal = SumOrderLines(m_lines);
    ShowTotal();
    sidePanel->HideMaster();
    // The lines that held back the mode change have been replaced by stored ones, so it can be
    // applied now.
    if (m_tillModePending)
        ApplyTillMode();
}

void OrderScreen::ForgetOpenedOrder()
{
    // What is on screen is no stored order any more; a save stores it as a new one.
    openedOrderIdLabel->setText(QString());
    orderHeading->setText(QString());
    // Lines just loaded from storage were not unsaved, but without their order id they exist only
    // on this screen and count as such from here on.
    m_unsaved = m_unsaved || !m_lines.isEmpty();
}

bool OrderScreen::SaveCurrentOrder()
{
    // Four cases follow: an opened order is replaced, or deleted when it has no lines left; a new
    // one is stored, or just reset when it is empty. The result is false only when the content
    // stays on screen, so the caller must not go on.
    const bool opened = !openedOrderIdLabel->text().isEmpty();
    const int openedId = openedOrderIdLabel->text().toInt();
    if (m_lines.isEmpty()) {
        // An opened order whose lines were all removed is gone once saved.
        if (opened) {
            bool deleted = false;
            try {
                deleted = DeleteOrder(context, openedId, false);
            } catch (const std::exception& error) {
                WriteLog(context, QStringLiteral("ERROR :") + QString::fromUtf8(error.what()));
                context.platform.dialogs->ShowMessage(SaveFailed + QString::fromUtf8(error.what()));
                return false;
            }
            // An order the office already has cannot be deleted, but with no lines left there is
            // nothing to keep, so the screen is reset all the same.
            if (!deleted)
                context.platform.dialogs->ShowMessage(AlreadyReturnedMessage);
            context.AnnounceDeviceChanges();
        }
    } else {
        const OrderSaveResult saved = opened ? ReplaceOrder(context, openedId, customerNumber, orderTotal, m_lines)
                                             : SaveOrder(context, customerNumber, orderTotal, m_lines);
        if (saved.alreadyReturned) {
            // The office has that order already; the lines stay for a save as a new one.
            context.platform.dialogs->ShowMessage(AlreadyReturnedMessage);
            ForgetOpenedOrder();
            RefreshOrderList();
            return false;
        }
        if (!saved.ok()) {
            // The lines stay on screen and an opened order stays stored as it was.
            WriteLog(context, QStringLiteral("ERROR :") + saved.error);
            context.platform.dialogs->ShowMessage(SaveFailed + saved.error);
            return false;
        }
        context.platform.dialogs->ShowMessage(QStringLiteral("Auftrag gespeichert"));
        context.AnnounceDeviceChanges();
    }
    ResetForNextOrder();
    return true;
}

void OrderScreen::SaveThen(std::function<void()> next)
{
    if (!LineBeingTyped()) {
        // `next` runs only after a save that went through, so a failed one never leads on to the
        // next order. It may be empty, as saveOrder passes it.
        if (SaveCurrentOrder() && next)
            next();
        return;
    }
    // A line not yet added with Enter would be lost without a word.
    context.platform.dialogs->AskYesNo(HalfLineQuestion, [self = QPointer<OrderScreen>(this), next](bool yes) {
        // `self` is checked before `next` runs, because newOrder's `next` uses the bare screen
        // pointer.
        if (!yes || !self)
            return;
        if (self->SaveCurrentOrder() && next)
            next();
    });
}

void OrderScreen::saveOrder()
{
    SaveThen({});
}

void OrderScreen::ResetForNextOrder()
{
    openedOrderIdLabel->setText(QString());
    orderHeading->setText(QString());
    m_lines.clear();
    // Cleared together with the lines and the order id before the waiting till mode is applied, so
    // nothing counts as unsaved by then.
    m_unsaved = false;
    ShowLines();
    // The line being typed goes too: a leftover quantity would run into the next one.
    ClearLineEntry();
    activeField = EntryField::Quantity;
    artnr.clear();
    Preis = 0;
    customerNumber = CashSaleCustomer;
    priceList = 1;
    netPayer = 0;
    customerLabel->setText(QString());
    orderTotal = 0;
    ShowTotal();
    // The next order list is read afresh; one on show is read again at once.
    if (sideList->contentMarker == DeviceOrdersMarker) {
        RefreshOrderList();
    } else {
        // An empty marker makes a tap on a leftover row do nothing, since sideListItemClicked
        // knows no such content.
        sideList->contentMarker.clear();
        ShowListMarker();
    }
    if (m_tillModePending)
        ApplyTillMode();
    // Last, because it highlights the active field set above and drops a selection that pointed
    // into the cleared lines.
    UpdateFieldHighlight();
}

void OrderScreen::newOrder()
{
    // The current order is saved first. The panel is then told to open, and the customer list is
    // filled on the timer's tick instead of within this call.
    SaveThen([this] {
        sidePanel->ShowMaster();
    customerListTimer->setEnabled(true);
    });
}

void OrderScreen::onCustomerListTick()
{
    FillCustomerList(context, *sideList, m_cashRegisterAid);
    ShowListMarker();
    // Switched off after one run, so the list is not filled again on every tick. When
    // ShowCustomerList calls this directly, it also cancels a tick still waiting.
    customerListTimer->setEnabled(false);
}

void OrderScreen::ShowCustomerList()
{
    onCustomerListTick();
    sidePanel->ShowMaster();
}

void OrderScreen::deleteOrder()
{
    // Only a stored order can be deleted here; the lines of a new one stay on screen.
    if (openedOrderIdLabel->text().isEmpty())
        return;
    bool deleted = false;
    try {
        deleted = DeleteOrder(context, openedOrderIdLabel->text().toInt(), true);
    } catch (const std::exception& error) {
        WriteLog(context, QStringLiteral("ERROR :") + QString::fromUtf8(error.what()));
        context.platform.dialogs->ShowMessage(
            QStringLiteral("Fehler beim Löschen! ") + QString::fromUtf8(error.what()));
        return;
    }
    if (!deleted) {
        // The office has it: nothing is deleted, the lines stay on screen.
        context.platform.dialogs->ShowMessage(AlreadyReturnedMessage);
        ForgetOpenedOrder();
        RefreshOrderList();
        return;
    }
    context.AnnounceDeviceChanges();
    // With the marker empty, ResetForNextOrder does not read the order list once more but only
    // tells the view that it is gone.
    sideList->contentMarker.clear();
    ResetForNextOrder();
}

void OrderScreen::showDeviceOrders()
{
    // Read afresh every time: another order screen or a return may have changed them.
    sideList->contentMarker.clear();
    ListDeviceOrders(context, *sideList);
    ShowListMarker();
    sidePanel->ShowMaster();
}

void OrderScreen::closeScreen()
{
    Close();
}

void OrderScreen::ShowLines()
{
    // The row count is set before the cells are written, so rows of removed lines disappear and
    // each row written exists.
    lineGrid->setRowCount(int(m_lines.size()));
    for (int row = 0; row < m_lines.size(); ++row) {
        const QStringList cells = m_lines[row].Cells();
        for (int column = 0; column < cells.size(); ++column)
            lineGrid->setCell(row, column, cells[column]);
    }
}

void OrderScreen::ShowTotal()
{
    // Shows orderTotal as it stands; callers sum the lines first.
    totalEdit->setText(MoneyText(orderTotal));
}

void OrderScreen::ShowListMarker()
{
    // contentMarker is a plain member of the list and reports no change itself, so code that
    // changes it has to call this for the view to follow.
    emit listMarkerChanged();
}

void OrderScreen::RefreshOrderList()
{
    // A change of the stored orders must not replace a customer or article list the user is
    // choosing from.
    if (sideList->contentMarker != DeviceOrdersMarker)
        return;
    sideList->contentMarker.clear();
    ListDeviceOrders(context, *sideList);
    ShowListMarker();
}

void OrderScreen::TillModeChanged()
{
    // Unsaved lines keep the mode they were typed in until they are saved or dropped.
    if (HoldsUnsavedLines()) {
        // ResetForNextOrder and OpenStoredOrder apply the waiting mode once the lines are saved or
        // dropped.
        m_tillModePending = true;
        return;
    }
    ApplyTillMode();
}

void OrderScreen::ApplyTillMode()
{
    m_tillModePending = false;
    // The setting may have been switched back while the change was waiting; then only the pending
    // flag is cleared.
    if (m_cashRegisterAid == context.cashRegisterAid)
        return;
    m_cashRegisterAid = context.cashRegisterAid;
    titleLabel->setText(m_cashRegisterAid ? CashRegisterAidCaption : OrdersCaption);
    setCaption(titleLabel->text());
    // Only the till's customer list offers the cash sale.
    if (sideList->contentMarker == CustomersMarker) {
        sideList->contentMarker.clear();
        FillCustomerList(context, *sideList, m_cashRegisterAid);
        ShowListMarker();
    }
    // Sent after the caption and list are updated, so listeners find the new mode complete.
    emit cashRegisterAidChanged();
}
