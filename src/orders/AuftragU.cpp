#include "orders/AuftragU.h"

#include "customers/CustomerListRoutines.h"
#include "orders/MoneyText.h"
#include "shell/ActivityLog.h"
#include "shell/AppContext.h"
#include "shell/SharedRoutines.h"

#include <QRegularExpression>

#include <exception>

namespace {

const QString OrdersCaption = QStringLiteral("Aufträge");
const QString CashRegisterAidCaption = QStringLiteral("Kassierhilfe");
const QString ChooseCustomerFirst = QStringLiteral("Erst einen Kunden für den Auftrag auswählen!");
const QString InvalidNumber = QStringLiteral("Bitte eine gültige Zahl eingeben.");
const QString SaveFailed = QStringLiteral("Fehler beim speicher! ");
const QString LineBreak = QStringLiteral("\r\n");

enum GridColumn { QuantityColumn, DescriptionColumn, UnitPriceColumn, TotalColumn, FlwIdColumn, ArticleColumn };

// A quantity or price on its way to a number: digits with at most one decimal comma.
// The keypad refuses a key that would leave anything else in the field.
bool IsNumberBeingTyped(const QString& text)
{
    static const QRegularExpression partial(QStringLiteral("^[0-9]*(,[0-9]*)?$"));
    return partial.match(text).hasMatch();
}

// A price field may show a looked-up price with its euro sign; what is typed after the
// sign does not count (the price reads up to the sign).
bool IsPriceBeingTyped(const QString& text)
{
    return text.contains(QChar(0x20AC)) || IsNumberBeingTyped(text);
}

bool IsDigit(QChar key)
{
    return key >= QLatin1Char('0') && key <= QLatin1Char('9');
}

void FreeWhenClosed(Screen* screen)
{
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
    MultiView1 = new SidePanel(this);
    ListView1 = new ListView(true, 50, this);
    Timer1 = new Timer(200, false, this);
    connect(Timer1, &Timer::tick, this, &TAuftragF::Timer1Timer);
    connect(&main, &AppContext::querChanged, this, &TAuftragF::FormResize);
    FormCreate();
}

TAuftragF::~TAuftragF() = default;

TAuftragF* TAuftragF::OpenForCustomer(AppContext& context, int customerId, QObject* parent)
{
    auto* screen = new TAuftragF(context, parent);
    screen->m_freeWhenClosed = true;
    FreeWhenClosed(screen);
    screen->Show();
    screen->NeuAuftragMitKunde(customerId);
    return screen;
}

QStringList TAuftragF::keys() const
{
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
    if (!m_freeWhenClosed || !m_unsaved || m_closeConfirmed)
        return true;
    main.platform.dialogs->AskYesNo(QStringLiteral("Der Auftrag ist nicht gespeichert. Trotzdem schließen?"),
                                    [this](bool yes) {
                                        if (!yes)
                                            return;
                                        m_closeConfirmed = true;
                                        Close();
                                    });
    return false;
}

void TAuftragF::SearchEntered()
{
    ShowTouchKeyboard(main);
}

void TAuftragF::UpdateFieldHighlight()
{
    gl_selectedRow = -1;
    sgDetail->setSelectedRow(-1);
    Ranz->setFilled(activeField == EntryField::Quantity);
    Rartnr->setFilled(activeField == EntryField::Article);
    REPreis->setFilled(activeField == EntryField::Price);
    RGPreis->setFilled(false);
    if (main.HatTastatur)
        emit focusRequested(int(activeField));
}

void TAuftragF::ShowInvalidNumber()
{
    main.platform.dialogs->ShowMessage(InvalidNumber);
}

void TAuftragF::Button14Click(const QString& caption)
{
    if (caption.isEmpty())
        return;
    if (gl_knr == CashSaleCustomer && !m_cashRegisterAid) {
        main.platform.dialogs->ShowMessage(ChooseCustomerFirst);
        return;
    }
    const QChar key = caption.front();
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
    if (key == Qt::Key_Return || key == Qt::Key_Enter || key == 13)
        Button14Click(QStringLiteral("Enter"));
}

bool TAuftragF::AppendNumberKey(Edit& field, QChar key, bool (*stillANumber)(const QString&))
{
    const QString typed = field.text() + key;
    if (!stillANumber(typed)) {
        ShowInvalidNumber();
        return false;
    }
    field.setText(typed);
    return true;
}

bool TAuftragF::LookUpArticle(const QString& code, bool byRowId)
{
    ArticlePrice article{gl_bez, Preis, gl_flw_id};
    // A lookup that failed keeps the previous article; it must not be taken for this one.
    const bool looked = LookupArticlePrice(main, code, byRowId, gl_prl, article);
    gl_bez = article.description;
    Preis = article.price;
    gl_flw_id = article.flwId;
    return looked && article.found();
}

void TAuftragF::QuantityKey(QChar key)
{
    if (IsDigit(key) || key == QLatin1Char(',')) {
        // "1," is on its way to a number; the quantity follows once it reads as one.
        if (AppendNumberKey(*Eanz, key, IsNumberBeingTyped)) {
            if (const std::optional<double> quantity = ParseNumberText(Eanz->text()))
                gl_anz = *quantity;
        }
        return;
    }
    if (key == QLatin1Char('E') && Eanz->text().isEmpty())
        return;
    const std::optional<double> quantity = ParseNumberText(Eanz->text());
    if (!quantity) {
        ShowInvalidNumber();
        return;
    }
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
    if (LookUpArticle(code, false) && !code.isEmpty()) {
        gl_ep = Preis;
        gl_gp = Preis * gl_anz;
        gl_anr = code;
        Eartnr->setText(gl_bez);
        EPreis->setText(MoneyText(gl_ep));
        EGpreis->setText(MoneyText(gl_gp));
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
        if (!AppendNumberKey(*EPreis, key, IsPriceBeingTyped))
            return;
    } else if (key == QLatin1Char('E')) {
        AddLine();
    }
    artnr = Eartnr->text();
}

void TAuftragF::AddLine()
{
    const std::optional<double> unitPrice = ParseMoneyText(EPreis->text());
    if (!unitPrice) {
        ShowInvalidNumber();
        return;
    }
    gl_ep = *unitPrice;
    gl_gp = gl_anz * gl_ep;
    EPreis->setText(MoneyText(gl_ep));
    EGpreis->setText(MoneyText(gl_gp));
    activeField = EntryField::Quantity;
    AddOrderLine(m_lines, gl_bez, gl_flw_id, gl_anr, gl_anz, gl_ep, gl_gp);
    m_unsaved = true;
    ShowLines();
    gl_Betrag = SumOrderLines(m_lines);
    ShowTotal();
    ClearLineEntry();
    UpdateFieldHighlight();
}

void TAuftragF::ClearLineEntry()
{
    gl_anz = 0;
    gl_bez.clear();
    gl_ep = 0;
    gl_gp = 0;
    for (Edit* field : {Eanz, Eartnr, EPreis, EGpreis})
        field->setText(QString());
}

void TAuftragF::sgDetailSelectCell(int row)
{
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
        // The office program delivers whole numbers; anything else counts as list 1.
        gl_prl = int(ParseNumberText(result.AsString(QStringLiteral("preisliste"))).value_or(1));
        gl_nettozahler = int(ParseNumberText(result.AsString(QStringLiteral("nettozahler"))).value_or(0));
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
    const QString marker = ListView1->contentMarker;
    if (marker == DeviceOrdersMarker) {
        OrderLines loaded;
        std::optional<LoadedOrder> order;
        try {
            order = LoadOrder(main, tag, loaded);
        } catch (const std::exception& error) {
            WriteLog(main, QStringLiteral("ERROR :") + QString::fromUtf8(error.what()));
            main.platform.dialogs->ShowMessage(QStringLiteral("Der Auftrag kann nicht gelesen werden: ")
                                               + QString::fromUtf8(error.what()));
            return;
        }
        if (!order) {
            main.platform.dialogs->ShowMessage(QStringLiteral("Der Auftrag ist nicht mehr gespeichert."));
            return;
        }
        // Only an order read whole counts as opened: saving replaces the opened order.
        App_indR->setText(QString::number(tag));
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
        m_unsaved = m_unsaved || !m_lines.isEmpty();
        MultiView1->HideMaster();
        activeField = EntryField::Quantity;
        UpdateFieldHighlight();
    } else if (marker == ArticlesMarker) {
        if (activeField == EntryField::Quantity && Eanz->text().isEmpty()) {
            Eanz->setText(QStringLiteral("1"));
            gl_anz = 1;
        }
        const bool found = LookUpArticle(QString::number(tag), true);
        MultiView1->HideMaster();
        if (found) {
            const QString euro = QStringLiteral(" €");
            gl_ep = Preis;
            gl_gp = Preis * gl_anz;
            Eartnr->setText(gl_bez);
            EPreis->setText(MoneyText(gl_ep) + euro);
            EGpreis->setText(MoneyText(gl_gp) + euro);
            activeField = EntryField::Price;
            UpdateFieldHighlight();
        }
    }
}

bool TAuftragF::SaveCurrentOrder()
{
    const bool opened = !App_indR->text().isEmpty();
    const int openedId = App_indR->text().toInt();
    if (m_lines.isEmpty()) {
        // An opened order whose lines were all removed is gone once saved.
        if (opened) {
            try {
                DeleteOrder(main, openedId, false);
            } catch (const std::exception& error) {
                WriteLog(main, QStringLiteral("ERROR :") + QString::fromUtf8(error.what()));
                main.platform.dialogs->ShowMessage(SaveFailed + QString::fromUtf8(error.what()));
                return false;
            }
            main.AnnounceDeviceChanges();
        }
    } else {
        const OrderSaveResult saved = opened ? ReplaceOrder(main, openedId, gl_knr, gl_Betrag, m_lines)
                                             : SaveOrder(main, gl_knr, gl_Betrag, m_lines);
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

void TAuftragF::ImageControl1Click()
{
    SaveCurrentOrder();
}

void TAuftragF::ResetForNextOrder()
{
    App_indR->setText(QString());
    m_lines.clear();
    m_unsaved = false;
    ShowLines();
    activeField = EntryField::Quantity;
    artnr.clear();
    Preis = 0;
    gl_knr = CashSaleCustomer;
    gl_prl = 1;
    gl_nettozahler = 0;
    lKunde->setText(QString());
    gl_Betrag = 0;
    ShowTotal();
    // The next order list is read afresh.
    ListView1->contentMarker.clear();
    ShowListMarker();
    UpdateFieldHighlight();
}

void TAuftragF::Button2Click()
{
    if (!SaveCurrentOrder())
        return;
    MultiView1->ShowMaster();
    Timer1->setEnabled(true);
}

void TAuftragF::Timer1Timer()
{
    FillCustomerList(main, *ListView1, m_cashRegisterAid);
    ShowListMarker();
    Timer1->setEnabled(false);
}

void TAuftragF::ShowCustomerList()
{
    Timer1Timer();
    MultiView1->ShowMaster();
}

void TAuftragF::Button3Click()
{
    if (App_indR->text().isEmpty())
        return;
    try {
        DeleteOrder(main, App_indR->text().toInt(), true);
    } catch (const std::exception& error) {
        WriteLog(main, QStringLiteral("ERROR :") + QString::fromUtf8(error.what()));
        main.platform.dialogs->ShowMessage(QStringLiteral("Fehler beim Löschen! ") + QString::fromUtf8(error.what()));
        return;
    }
    main.AnnounceDeviceChanges();
    ListView1->contentMarker.clear();
    ResetForNextOrder();
}

void TAuftragF::Button20Click()
{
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
