#pragma once

#include "platform/Controls.h"
#include "platform/ListView.h"
#include "platform/Screen.h"
#include "tours/Deliveries.h"

#include <functional>

class AppContext;

// The delivery tour list: the orders of the chosen tour in stop order in the side list
// (docked beside the card in landscape, a drawer in portrait), and the delivery card
// with the address, the invoice, its lines, the route description, the contact buttons,
// the driver's note and the payment. "erledigt", "zurücksetzen" and the save button
// write the order on the card; every other part of the screen only reads.
class TTourenliste : public Screen {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("created by the main screen")
    Q_PROPERTY(Label* Header MEMBER Header CONSTANT)
    Q_PROPERTY(SidePanel* MultiView1 MEMBER MultiView1 CONSTANT)
    Q_PROPERTY(ChoiceBox* tour MEMBER tour CONSTANT)
    Q_PROPERTY(ListView* lbauftr MEMBER lbauftr CONSTANT)
    Q_PROPERTY(Label* ladr MEMBER ladr CONSTANT)
    Q_PROPERTY(Label* Button1 MEMBER Button1 CONSTANT)
    Q_PROPERTY(Label* Button5 MEMBER Button5 CONSTANT)
    Q_PROPERTY(Label* lsel MEMBER lsel CONSTANT)
    Q_PROPERTY(ChoiceBox* pBez MEMBER pBez CONSTANT)
    Q_PROPERTY(Memo* mrdet MEMBER mrdet CONSTANT)
    Q_PROPERTY(Memo* mweg MEMBER mweg CONSTANT)
    Q_PROPERTY(Label* ltel MEMBER ltel CONSTANT)
    Q_PROPERTY(Label* lhandy MEMBER lhandy CONSTANT)
    Q_PROPERTY(Label* ltel2 MEMBER ltel2 CONSTANT)
    Q_PROPERTY(Label* lmail MEMBER lmail CONSTANT)
    Q_PROPERTY(Memo* edit1 MEMBER edit1 CONSTANT)
    Q_PROPERTY(Edit* eRechInd MEMBER eRechInd CONSTANT)
    Q_PROPERTY(QList<Label*> captions READ captions CONSTANT)
    Q_PROPERTY(int fontSize READ fontSize NOTIFY fontSizeChanged)
    Q_PROPERTY(int cardId READ cardId NOTIFY cardChanged)
    Q_PROPERTY(bool cardDelivered READ cardDelivered NOTIFY cardChanged)
    Q_PROPERTY(bool noteWritable READ noteWritable NOTIFY cardChanged)
    Q_PROPERTY(bool paymentWritable READ paymentWritable NOTIFY cardChanged)
    Q_PROPERTY(bool unsaved READ unsaved NOTIFY unsavedChanged)
    Q_PROPERTY(bool paymentClearable READ paymentClearable NOTIFY unsavedChanged)
    Q_PROPERTY(int nextStop READ nextStop NOTIFY listChanged)
    Q_PROPERTY(bool toursRead READ toursRead NOTIFY listChanged)
public:
    explicit TTourenliste(AppContext& context, QObject* parent = nullptr);
    ~TTourenliste() override;

    // Header and side list.
    Label* Header;
    SidePanel* MultiView1;
    ChoiceBox* tour;
    ListView* lbauftr;

    // The card, top to bottom.
    Label* ladr;
    Label* Button1;
    Label* Button5;
    Label* lsel;
    ChoiceBox* pBez;
    Memo* mrdet;
    Memo* mweg;
    Label* ltel;
    Label* lhandy;
    Label* ltel2;
    Label* lmail;
    Memo* edit1;
    // APPID_Rechnungen of the order on the card; empty until one was chosen.
    Edit* eRechInd;

    // The picture of a delivered stop in the list.
    static inline const QString bmok = QStringLiteral("check");

    // Headings of the card, in card order: Liefertour, Adr., Rechnung:, Rechnungsdetails,
    // Wegbeschreibung, Telefon, Mobil, Telefon2, email, Notiz.
    QList<Label*> captions() const { return m_captions; }
    // Point size of the values and the two choices, from the settings.
    int fontSize() const { return m_fontSize; }
    // The order on the card (0: none yet) and whether it is delivered.
    int cardId() const { return eRechInd->text().toInt(); }
    bool cardDelivered() const { return m_cardDelivered; }
    // Whether the order table has a column for the note and for the payment; the card
    // offers only what can be stored.
    bool noteWritable() const { return m_columns.note; }
    bool paymentWritable() const { return m_columns.payment; }
    // The note or the payment on the card differ from what is stored.
    bool unsaved() const;
    // A payment was chosen for an order that has none stored: it can be set back.
    bool paymentClearable() const { return pBez->itemIndex() >= 0 && m_storedPayment < 0; }
    // The open stop first in stop order (0: none), and its row among the rows the
    // search lets through (-1: not among them). The list shows it whenever it is filled.
    int nextStop() const { return m_nextStop; }
    Q_INVOKABLE int nextStopRow() const;
    // False when the tours could not be read (no data loaded yet).
    bool toursRead() const { return m_toursRead; }

    // Operations.
    void ReadTourSetting();
    Q_INVOKABLE void WriteTourSetting();
    void ListDeliveries();
    // Fills the card for order `id`; false (card as it was) when it cannot be read.
    bool ShowDelivery(int id);

    // Handlers.
    void FormCreate();
    void FormResize();
    Q_INVOKABLE void tourChange(int index);
    Q_INVOKABLE void lbauftrItemClick(int tag);
    Q_INVOKABLE void MyOnClickEvent();
    Q_INVOKABLE void Button1Click();       // erledigt
    Q_INVOKABLE void Button5Click();       // zurücksetzen
    Q_INVOKABLE void SpeedButton2Click();  // save note and payment
    Q_INVOKABLE void ClearPayment();       // back to no payment chosen
    Q_INVOKABLE void Button2Click();       // dial ltel
    Q_INVOKABLE void Button10Click();      // dial lhandy
    Q_INVOKABLE void Button11Click();      // dial ltel2
    Q_INVOKABLE void Button3Click();       // text message to lhandy
    Q_INVOKABLE void Button9Click();       // e-mail to lmail
    Q_INVOKABLE void Button8Click();       // route to ladr
    Q_INVOKABLE void Button4Click();       // the list
    Q_INVOKABLE void Button7Click();       // close
    // The empty state's way to the data.
    Q_INVOKABLE void OpenDataTransfer();

signals:
    void fontSizeChanged();
    void cardChanged();
    void listChanged();
    void unsavedChanged();

protected:
    // Closing takes the focus from a tour choice the user changed, which stores it, and
    // asks first about a note or payment not saved.
    bool FormClose() override;

private:
    void ShowWriteError(const QString& error);
    // Writes note and payment; false (and the error shown) when that failed.
    bool SaveCard();
    // Asks whether the unsaved note and payment are to be saved first, then runs `next`
    // unless the save failed; without unsaved changes `next` runs at once.
    void WhenCardSettled(std::function<void()> next);
    void RememberStoredCard(const QString& note, int payment);

    AppContext& main;
    QList<Label*> m_captions;
    int m_fontSize = 12;
    bool m_cardDelivered = false;
    CardColumns m_columns;
    QString m_storedNote;
    int m_storedPayment = -1;
    int m_nextStop = 0;
    bool m_toursRead = false;
    bool m_tourChoiceUnsaved = false;
};

// The route planner's destination for an address label: its lines joined with ", "
// (town first, then street). The characters that would end the destination inside the
// planner's address (& # +) are escaped; everything else goes as written.
QString RouteDestination(const QString& addressLabel);
