/*
 * Shows one customer as a card beside a list of all customers and starts what can be done with
 * that customer: calls, mail, route, order, editing and history. A tap in the list passes the
 * row's tag to LoadCustomer, which reads the row into m_card, and ShowCard copies m_card into the
 * labels and memos. The edit, order and history actions work from m_card, while the dial, mail and
 * route actions use the label texts. After a save or a sync pass the list's marker is cleared
 * before ListCustomers, because a marked list is not read again.
 */
#include "customers/CustomerScreen.h"

#include "customers/CustomerListRoutines.h"
#include "customers/CustomerEditScreen.h"
#include "customers/HistoryScreen.h"
#include "shell/AppContext.h"
#include "shell/Settings.h"
#include "shell/SharedRoutines.h"

#include <exception>

namespace {

// Closed screens that are created fresh for every use free themselves.
void DeleteWhenClosed(Screen* screen)
{
    // deleteLater, not delete: shownChanged comes from the screen itself, whose code may still be
    // running, so it is freed only when control is back in the event loop. The screen is also the
    // connection's context, so the connection ends with it.
    QObject::connect(screen, &Screen::shownChanged, screen, [screen] {
        if (!screen->shown())
            screen->deleteLater();
    });
}

} // namespace

CustomerScreen::CustomerScreen(AppContext& context, QObject* parent)
    : Screen(*context.platform.navigation, QStringLiteral("customers/CustomerView.qml"), parent), context(context)
{
    setCaption(QStringLiteral("Kunden"));
    Header = new Label(QStringLiteral("Kunden"), this);
    sidePanel = new SidePanel(this);
    customerList = new ListView(true, 50, this);

    auto label = [this] { return new Label({}, this); };
    nameLabel = label();
    phoneLabel = label();
    phone2Label = label();
    mobileLabel = label();
    emailLabel = label();
    streetLabel = label();
    townLabel = label();
    selectionLabel = label();
    customerStatusLabel = label();
    salesThisYearLabel = label();
    salesLastYearLabel = label();
    salesTwoYearsAgoLabel = label();
    cashSalesLabel = label();
    discountLabel = label();
    tourCodeLabel = label();
    remarksMemo = new Memo(this);
    directionsMemo = new Memo(this);
    historyButton = new Label(QStringLiteral("Historie des Kunden"), this);
    for (const char* caption : { "Telefon", "Telefon2", "Mobil", "email", "Adresse", "Selektion", "Kundenstatus",
             "Umsatz aktuelles Jahr", "Umsatz Vorjahr", "Umsatz vor 2 Jahren", "Umsatz Kasse", "Rabatt", "Tourenkürzel",
             "Besonderheiten", "Wegbeschreibung" })
        m_captions.append(new Label(QString::fromUtf8(caption), this));

    // Starts enabled and works as a one-shot: onListTick switches it off after the first fill.
    listTimer = new Timer(200, true, this);
    connect(listTimer, &Timer::tick, this, &CustomerScreen::onListTick);
    connect(&context, &AppContext::landscapeChanged, this, &CustomerScreen::layOut);
    // A sync pass may have changed the customer on the card: its phone, its street and
    // the route button's address are read again, and so is the list.
    connect(&context, &AppContext::differencesMerged, this, [this] {
        // With the marker still set, FillCustomerList would return at once and keep the old rows.
        customerList->contentMarker.clear();
        ListCustomers();
        if (m_card.found)
            LoadCustomer(m_card.id);
    });
    // Has to come after the controls are created, since it fills and sizes them.
    setUp();
}

CustomerScreen::~CustomerScreen() = default;

void CustomerScreen::setUp()
{
    // The card starts with APPID_Kunden 1; if there is no such row it shows as the empty card.
    LoadCustomer(1);
    sidePanel->ShowMaster();
    const int points = ReadServerAndFontSettings(*context.platform.folders, *context.platform.secrets).points;
    // The font size from the settings goes to the card's values and the two memos; the captions,
    // the header and the history button are left out.
    for (Label* field : { nameLabel, phoneLabel, phone2Label, mobileLabel, emailLabel, townLabel, streetLabel,
             selectionLabel, customerStatusLabel, salesThisYearLabel, salesLastYearLabel, salesTwoYearsAgoLabel,
             cashSalesLabel, tourCodeLabel, discountLabel })
        field->setFontSize(points);
    remarksMemo->setFontSize(points);
    directionsMemo->setFontSize(points);
    if (SearchBox* search = FindSearchBox(*customerList)) {
        search->setHeight(customerList->itemHeight());
        connect(search, &SearchBox::entered, this, &CustomerScreen::showTouchKeyboard);
    }
    layOut();
}

void CustomerScreen::layOut()
{
    sidePanel->setDocked(context.landscape());
}

void CustomerScreen::onListTick()
{
    ListCustomers();
    listTimer->setEnabled(false);
}

void CustomerScreen::ListCustomers()
{
    FillCustomerList(context, *customerList, false);
    emit customerCountChanged();
}

int CustomerScreen::customerCount() const
{
    // An empty marker means not filled yet, which is different from a filled list without rows,
    // whose count is 0. ListCustomers asks for no cash-sale entry, so every item counted is a
    // customer.
    return customerList->contentMarker.isEmpty() ? -1 : int(customerList->items()->allItems().size());
}

void CustomerScreen::OpenDataTransfer()
{
    context.RequestDataTransfer();
}

void CustomerScreen::HeaderClick()
{
    // Once the list is filled this only empties the search and its filter, because the marker
    // stops a second read; before the first timer tick it does the reading itself.
    ListCustomers();
}

void CustomerScreen::showTouchKeyboard()
{
    ShowTouchKeyboard(context);
}

void CustomerScreen::customerListItemClicked(int tag)
{
    // The tag is the APPID_Kunden that FillCustomerList stored with the row.
    LoadCustomer(tag);
    sidePanel->HideMaster();
}

// Passing the id by value matters: callers hand in m_card.id, and m_card is overwritten by the
// read. A missing row is not a failure; it arrives with found false and is shown as the empty
// card.
void CustomerScreen::LoadCustomer(int inde)
{
    // A failing query leaves the card as it was.
    if (!ReadCustomerCard(context, inde, m_card))
        return;
    ShowCard();
}

void CustomerScreen::ShowCard()
{
    // m_card is already the new one here, so cardId and hasCustomer give the new customer to
    // whoever reacts to the signal, though the labels are set only below.
    emit cardChanged();
    // No row: the empty card of old, " ". A row always has a name to show.
    nameLabel->setText(m_card.found ? m_card.DisplayName() : QStringLiteral(" "));
    const std::pair<Label*, const QString*> fields[]
        = { { phoneLabel, &m_card.ntel }, { phone2Label, &m_card.ntel2 }, { mobileLabel, &m_card.nhandy },
              { emailLabel, &m_card.email }, { townLabel, &m_card.ort }, { streetLabel, &m_card.strasse },
              { selectionLabel, &m_card.selektion }, { customerStatusLabel, &m_card.kundenstatus },
              { salesThisYearLabel, &m_card.umsatzAktJ }, { salesLastYearLabel, &m_card.umsatzJV },
              { salesTwoYearsAgoLabel, &m_card.umsatz2JV }, { cashSalesLabel, &m_card.umsatzKasse },
              { discountLabel, &m_card.rabatt }, { tourCodeLabel, &m_card.tourenkuerzel } };
    for (const auto& [field, value] : fields)
        field->setText(*value);
    const std::pair<Memo*, const QString*> memos[]
        = { { remarksMemo, &m_card.besonderh }, { directionsMemo, &m_card.wegbeschr } };
    for (const auto& [memo, text] : memos) {
        memo->setText(*text);
        // A memo without text is hidden and comes back with the next customer that has some.
        memo->setVisible(!text->isEmpty());
    }
}

void CustomerScreen::dialPhone()
{
    // The number is taken from the label, so what is dialled is what the user sees.
    OpenExternalUrl(context, QStringLiteral("tel://") + phoneLabel->text());
}

void CustomerScreen::dialPhone2()
{
    OpenExternalUrl(context, QStringLiteral("tel://") + phone2Label->text());
}

void CustomerScreen::dialMobile()
{
    OpenExternalUrl(context, QStringLiteral("tel://") + mobileLabel->text());
}

void CustomerScreen::textMobile()
{
    OpenExternalUrl(context, QStringLiteral("sms://") + mobileLabel->text());
}

void CustomerScreen::sendMail()
{
    OpenExternalUrl(context, QStringLiteral("mailto:") + emailLabel->text());
}

void CustomerScreen::showRoute()
{
    // Destination town first, then street.
    OpenExternalUrl(context,
        context.config.mapUrl + QStringLiteral("?daddr=")
            + RouteDestinationValue(townLabel->text() + QStringLiteral(", ") + streetLabel->text()));
}

void CustomerScreen::newOrder()
{
    // The order entry screen is built on this signal: a fresh one each time, shown, then
    // NewOrderForCustomer with this id.
    emit NewOrderRequested(m_card.id);
}

void CustomerScreen::newCustomer()
{
    OpenEditScreen(nullptr);
}

void CustomerScreen::editCustomer()
{
    // Nothing to change while no customer is on the card.
    if (!m_card.found)
        return;
    OpenEditScreen(&m_card);
}

void CustomerScreen::OpenEditScreen(const CustomerCard* customer)
{
    // Created without a parent, so DeleteWhenClosed is what frees it. A non-null customer points
    // to m_card, which the Saved handler below overwrites through LoadCustomer.
    auto* edit = new CustomerEditScreen(context, customer);
    DeleteWhenClosed(edit);
    connect(edit, &CustomerEditScreen::Saved, this, [this](int id) {
        // The list shows a new or renamed customer at once, not only after a full load.
        customerList->contentMarker.clear();
        ListCustomers();
        // The id comes from the signal, not from m_card: for a new customer the card still shows
        // the one before.
        LoadCustomer(id);
        BringToFront();
    });
    connect(edit, &CustomerEditScreen::Cancelled, this, [this] { BringToFront(); });
    edit->Show();
}

void CustomerScreen::showHistory()
{
    bool isNumber = false;
    // Negative numbers pass, as given to customers created on the device: "-57" opens the history
    // for -57. An empty number fails the conversion and ends in the message.
    const int knr = m_card.kundennr.toInt(&isNumber);
    if (!isNumber) {
        // What the toolkit's own conversion would have reported; the screen does not open.
        context.platform.dialogs->ShowMessage(
            QStringLiteral("'%1' ist kein gültiger Integerwert").arg(m_card.kundennr));
        return;
    }
    auto* history = new HistoryScreen(context, knr);
    DeleteWhenClosed(history);
    history->ShowModal();
}

void CustomerScreen::closeScreen()
{
    Close();
}
