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
// LoadAkunde.
class TKundenliste : public Screen {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("created by the main screen")
    Q_PROPERTY(Label* Header MEMBER Header CONSTANT)
    Q_PROPERTY(SidePanel* MultiView1 MEMBER MultiView1 CONSTANT)
    Q_PROPERTY(ListView* lbKunden MEMBER lbKunden CONSTANT)
    Q_PROPERTY(Label* Lname MEMBER Lname CONSTANT)
    Q_PROPERTY(Label* ltel MEMBER ltel CONSTANT)
    Q_PROPERTY(Label* ltel2 MEMBER ltel2 CONSTANT)
    Q_PROPERTY(Label* lhandy MEMBER lhandy CONSTANT)
    Q_PROPERTY(Label* lmail MEMBER lmail CONSTANT)
    Q_PROPERTY(Label* lstr MEMBER lstr CONSTANT)
    Q_PROPERTY(Label* lor MEMBER lor CONSTANT)
    Q_PROPERTY(Label* lsel MEMBER lsel CONSTANT)
    Q_PROPERTY(Label* lstat MEMBER lstat CONSTANT)
    Q_PROPERTY(Label* laktj MEMBER laktj CONSTANT)
    Q_PROPERTY(Label* lvorj MEMBER lvorj CONSTANT)
    Q_PROPERTY(Label* lvor2j MEMBER lvor2j CONSTANT)
    Q_PROPERTY(Label* lkass MEMBER lkass CONSTANT)
    Q_PROPERTY(Label* LRabatt MEMBER LRabatt CONSTANT)
    Q_PROPERTY(Label* LTourenkuerzel MEMBER LTourenkuerzel CONSTANT)
    Q_PROPERTY(Memo* mBes MEMBER mBes CONSTANT)
    Q_PROPERTY(Memo* mweg MEMBER mweg CONSTANT)
    Q_PROPERTY(Label* Button5 MEMBER Button5 CONSTANT)
    Q_PROPERTY(QList<Label*> captions READ captions CONSTANT)
    Q_PROPERTY(int cardId READ cardId NOTIFY cardChanged)
    Q_PROPERTY(int customerCount READ customerCount NOTIFY customerCountChanged)
public:
    explicit TKundenliste(AppContext& context, QObject* parent = nullptr);
    ~TKundenliste() override;

    // Header and side list.
    Label* Header;
    SidePanel* MultiView1;
    ListView* lbKunden;

    // The card.
    Label* Lname;
    Label* ltel;
    Label* ltel2;
    Label* lhandy;
    Label* lmail;
    Label* lstr;
    Label* lor;
    Label* lsel;
    Label* lstat;
    Label* laktj;
    Label* lvorj;
    Label* lvor2j;
    Label* lkass;
    Label* LRabatt;
    Label* LTourenkuerzel;
    Memo* mBes;
    Memo* mweg;
    Label* Button5;

    // Small grey headings of the card, in card order: Telefon, Telefon2, Mobil, email,
    // Adresse, Selektion, Kundenstatus, the four sales figures, Rabatt, Tourenkürzel,
    // Besonderheiten, Wegbeschreibung.
    QList<Label*> captions() const { return m_captions; }

    // The customer on the card, as read; the edit and history screens start from it.
    const CustomerCard& card() const { return m_card; }
    // APPID_Kunden of the customer on the card, for the list's marked row.
    int cardId() const { return m_card.id; }

    Timer* Timer1;

    // Customers read into the list; -1 until it is read. The view shows its empty
    // state from this.
    int customerCount() const;

    // Operations.
    Q_INVOKABLE void LoadAkunde(int inde);
    void Listkunden();

    // Handlers.
    void FormCreate();
    void FormResize();
    Q_INVOKABLE void HeaderClick();
    Q_INVOKABLE void lbKundenItemClick(int tag);
    Q_INVOKABLE void MyOnClickEvent();
    Q_INVOKABLE void Button2Click();  // dial ltel
    Q_INVOKABLE void Button11Click(); // dial ltel2
    Q_INVOKABLE void Button10Click(); // dial lhandy
    Q_INVOKABLE void Button3Click();  // text message to lhandy
    Q_INVOKABLE void Button9Click();  // e-mail to lmail
    Q_INVOKABLE void Button8Click();  // route to lor, lstr
    Q_INVOKABLE void Button12Click(); // new order for the card's customer
    Q_INVOKABLE void Button1Click();  // new customer
    Q_INVOKABLE void Button17Click(); // edit the card's customer
    Q_INVOKABLE void Button5Click();  // history of the card's customer
    Q_INVOKABLE void Button7Click();  // close
    void Timer1Timer();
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

    AppContext& main;
    CustomerCard m_card;
    QList<Label*> m_captions;
};
