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
class TourScreen : public Screen {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("created by the main screen")
    Q_PROPERTY(Label* Header MEMBER Header CONSTANT)
    Q_PROPERTY(SidePanel* sidePanel MEMBER sidePanel CONSTANT)
    Q_PROPERTY(ChoiceBox* tour MEMBER tour CONSTANT)
    Q_PROPERTY(ListView* orderList MEMBER orderList CONSTANT)
    Q_PROPERTY(Label* addressLabel MEMBER addressLabel CONSTANT)
    Q_PROPERTY(Label* deliveredButton MEMBER deliveredButton CONSTANT)
    Q_PROPERTY(Label* resetButton MEMBER resetButton CONSTANT)
    Q_PROPERTY(Label* invoiceLabel MEMBER invoiceLabel CONSTANT)
    Q_PROPERTY(ChoiceBox* paymentChoice MEMBER paymentChoice CONSTANT)
    Q_PROPERTY(Memo* orderLinesMemo MEMBER orderLinesMemo CONSTANT)
    Q_PROPERTY(Memo* directionsMemo MEMBER directionsMemo CONSTANT)
    Q_PROPERTY(Label* phoneLabel MEMBER phoneLabel CONSTANT)
    Q_PROPERTY(Label* mobileLabel MEMBER mobileLabel CONSTANT)
    Q_PROPERTY(Label* phone2Label MEMBER phone2Label CONSTANT)
    Q_PROPERTY(Label* emailLabel MEMBER emailLabel CONSTANT)
    Q_PROPERTY(Memo* noteMemo MEMBER noteMemo CONSTANT)
    Q_PROPERTY(Edit* cardIdField MEMBER cardIdField CONSTANT)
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
    explicit TourScreen(AppContext& context, QObject* parent = nullptr);
    ~TourScreen() override;

    // Header and side list.
    Label* Header;
    SidePanel* sidePanel;
    ChoiceBox* tour;
    ListView* orderList;

    // The card, top to bottom.
    Label* addressLabel;
    Label* deliveredButton;
    Label* resetButton;
    Label* invoiceLabel;
    ChoiceBox* paymentChoice;
    Memo* orderLinesMemo;
    Memo* directionsMemo;
    Label* phoneLabel;
    Label* mobileLabel;
    Label* phone2Label;
    Label* emailLabel;
    Memo* noteMemo;
    // APPID_Rechnungen of the order on the card; empty until one was chosen.
    Edit* cardIdField;

    // The picture of a delivered stop in the list.
    static inline const QString bmok = QStringLiteral("check");

    // Headings of the card, in card order: Liefertour, Adr., Rechnung:, Rechnungsdetails,
    // Wegbeschreibung, Telefon, Mobil, Telefon2, email, Notiz.
    QList<Label*> captions() const { return m_captions; }
    // Point size of the values and the two choices, from the settings.
    int fontSize() const { return m_fontSize; }
    // The order on the card (0: none yet) and whether it is delivered.
    int cardId() const { return cardIdField->text().toInt(); }
    bool cardDelivered() const { return m_cardDelivered; }
    // Whether the order table has a column for the note and for the payment; the card
    // offers only what can be stored.
    bool noteWritable() const { return m_columns.note; }
    bool paymentWritable() const { return m_columns.payment; }
    // The note or the payment on the card differ from what is stored.
    bool unsaved() const;
    // Asked before a full load or the app's end would drop such a card.
    QString UnsavedInputQuestion() const override;
    // A payment was chosen for an order that has none stored: it can be set back.
    bool paymentClearable() const { return paymentChoice->itemIndex() >= 0 && m_storedPayment < 0; }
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
    void setUp();
    void layOut();
    Q_INVOKABLE void tourChange(int index);
    Q_INVOKABLE void orderListItemClicked(int tag);
    Q_INVOKABLE void showTouchKeyboard();
    Q_INVOKABLE void markDelivered();       // erledigt
    Q_INVOKABLE void resetDelivery();       // zurücksetzen
    Q_INVOKABLE void saveNoteAndPayment();
    Q_INVOKABLE void ClearPayment();       // back to no payment chosen
    Q_INVOKABLE void dialPhone();       // dial phoneLabel
    Q_INVOKABLE void dialMobile();      // dial mobileLabel
    Q_INVOKABLE void dialPhone2();      // dial phone2Label
    Q_INVOKABLE void textMobile();       // text message to mobileLabel
    Q_INVOKABLE void sendMail();       // e-mail to emailLabel
    Q_INVOKABLE void showRoute();       // route to addressLabel
    Q_INVOKABLE void showList();       // the list
    Q_INVOKABLE void closeScreen();       // close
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
    bool mayClose() override;

private:
    void ShowWriteError(const QString& error);
    // Writes note and payment; false (and the error shown) when that failed.
    bool SaveCard();
    // Asks whether the unsaved note and payment are to be saved first, then runs `next`
    // unless the save failed; without unsaved changes `next` runs at once.
    void WhenCardSettled(std::function<void()> next);
    void RememberStoredCard(const QString& note, int payment);

    AppContext& context;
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
// (town first, then street), as the value of the planner's query (RouteDestinationValue).
QString RouteDestination(const QString& addressText);
