#pragma once

#include "customers/CustomerCard.h"
#include "platform/Controls.h"
#include "platform/ListView.h"
#include "platform/Screen.h"
#include "platform/Timer.h"

class AppContext;

// The customer screen: the side list of all customers (docked beside the card in
// landscape, a drawer in portrait) and the customer card with its link buttons. The
// list is read once per instance, 200 ms after creation; the card changes only through
// LoadCustomer.
class CustomerScreen : public Screen {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("created by the main screen")
    Q_PROPERTY(Label* Header MEMBER Header CONSTANT)
    Q_PROPERTY(SidePanel* sidePanel MEMBER sidePanel CONSTANT)
    Q_PROPERTY(ListView* customerList MEMBER customerList CONSTANT)
    Q_PROPERTY(Label* nameLabel MEMBER nameLabel CONSTANT)
    Q_PROPERTY(Label* phoneLabel MEMBER phoneLabel CONSTANT)
    Q_PROPERTY(Label* phone2Label MEMBER phone2Label CONSTANT)
    Q_PROPERTY(Label* mobileLabel MEMBER mobileLabel CONSTANT)
    Q_PROPERTY(Label* emailLabel MEMBER emailLabel CONSTANT)
    Q_PROPERTY(Label* streetLabel MEMBER streetLabel CONSTANT)
    Q_PROPERTY(Label* townLabel MEMBER townLabel CONSTANT)
    Q_PROPERTY(Label* selectionLabel MEMBER selectionLabel CONSTANT)
    Q_PROPERTY(Label* customerStatusLabel MEMBER customerStatusLabel CONSTANT)
    Q_PROPERTY(Label* salesThisYearLabel MEMBER salesThisYearLabel CONSTANT)
    Q_PROPERTY(Label* salesLastYearLabel MEMBER salesLastYearLabel CONSTANT)
    Q_PROPERTY(Label* salesTwoYearsAgoLabel MEMBER salesTwoYearsAgoLabel CONSTANT)
    Q_PROPERTY(Label* cashSalesLabel MEMBER cashSalesLabel CONSTANT)
    Q_PROPERTY(Label* discountLabel MEMBER discountLabel CONSTANT)
    Q_PROPERTY(Label* tourCodeLabel MEMBER tourCodeLabel CONSTANT)
    Q_PROPERTY(Memo* remarksMemo MEMBER remarksMemo CONSTANT)
    Q_PROPERTY(Memo* directionsMemo MEMBER directionsMemo CONSTANT)
    Q_PROPERTY(Label* historyButton MEMBER historyButton CONSTANT)
    Q_PROPERTY(QList<Label*> captions READ captions CONSTANT)
    Q_PROPERTY(int cardId READ cardId NOTIFY cardChanged)
    Q_PROPERTY(bool hasCustomer READ hasCustomer NOTIFY cardChanged)
    Q_PROPERTY(int customerCount READ customerCount NOTIFY customerCountChanged)
public:
    explicit CustomerScreen(AppContext& context, QObject* parent = nullptr);
    ~CustomerScreen() override;

    // Header and side list.
    Label* Header;
    SidePanel* sidePanel;
    ListView* customerList;

    // The card.
    Label* nameLabel;
    Label* phoneLabel;
    Label* phone2Label;
    Label* mobileLabel;
    Label* emailLabel;
    Label* streetLabel;
    Label* townLabel;
    Label* selectionLabel;
    Label* customerStatusLabel;
    Label* salesThisYearLabel;
    Label* salesLastYearLabel;
    Label* salesTwoYearsAgoLabel;
    Label* cashSalesLabel;
    Label* discountLabel;
    Label* tourCodeLabel;
    Memo* remarksMemo;
    Memo* directionsMemo;
    Label* historyButton;

    // Small grey headings of the card, in card order: Telefon, Telefon2, Mobil, email,
    // Adresse, Selektion, Kundenstatus, the four sales figures, Rabatt, Tourenkürzel,
    // Besonderheiten, Wegbeschreibung.
    QList<Label*> captions() const { return m_captions; }

    // The customer on the card, as read; the edit and history screens start from it.
    const CustomerCard& card() const { return m_card; }
    // APPID_Kunden of the customer on the card, for the list's marked row.
    int cardId() const { return m_card.id; }
    // A customer's row is on the card, named or not: its fields, buttons and history show.
    bool hasCustomer() const { return m_card.found; }

    Timer* listTimer;

    // Customers read into the list; -1 until it is read. The view shows its empty
    // state from this.
    int customerCount() const;

    // Operations.
    Q_INVOKABLE void LoadCustomer(int inde);
    void ListCustomers();

    // Handlers.
    void setUp();
    void layOut();
    Q_INVOKABLE void HeaderClick();
    Q_INVOKABLE void customerListItemClicked(int tag);
    Q_INVOKABLE void showTouchKeyboard();
    Q_INVOKABLE void dialPhone();  // dial phoneLabel
    Q_INVOKABLE void dialPhone2(); // dial phone2Label
    Q_INVOKABLE void dialMobile(); // dial mobileLabel
    Q_INVOKABLE void textMobile();  // text message to mobileLabel
    Q_INVOKABLE void sendMail();  // e-mail to emailLabel
    Q_INVOKABLE void showRoute();  // route to townLabel, streetLabel
    Q_INVOKABLE void newOrder(); // new order for the card's customer
    Q_INVOKABLE void newCustomer();
    Q_INVOKABLE void editCustomer(); // edit the card's customer
    Q_INVOKABLE void showHistory();  // history of the card's customer
    Q_INVOKABLE void closeScreen();  // close
    void onListTick();
    // The empty state's way to the data: the data transfer screen, as its tile opens it.
    Q_INVOKABLE void OpenDataTransfer();

signals:
    // The new-order button was pressed for this customer id; the app opens a fresh
    // order entry screen for it.
    void NewOrderRequested(int customerId);
    void customerCountChanged();
    void cardChanged();

private:
    void OpenEditScreen(const CustomerCard* customer);
    void ShowCard();

    AppContext& context;
    CustomerCard m_card;
    QList<Label*> m_captions;
};
