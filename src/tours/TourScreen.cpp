/*
 * Runs the delivery tour screen: the constructor builds the controls and ends in setUp, which
 * fills the tour choice, restores the stored tour and lists its stops. A tapped stop is loaded
 * into the card by ShowDelivery, which also remembers the note and payment as stored. unsaved()
 * compares the controls with that remembered state, so a write of note and payment has to renew it
 * through RememberStoredCard. Tapping another stop or closing the screen passes through
 * WhenCardSettled, which asks first when the two differ.
 */
#include "tours/TourScreen.h"

#include "shell/ActivityLog.h"
#include "shell/AppContext.h"
#include "shell/Settings.h"
#include "shell/SharedRoutines.h"
#include "tours/Deliveries.h"

#include <QPointer>

#include <exception>

namespace {

const QString TourSection = QStringLiteral("Tour");
const QString TourKey = QStringLiteral("tour");
const QString SaveErrorPrefix = QStringLiteral("Fehler beim speicher! ");
const QString UnsavedQuestion
    = QStringLiteral("Notiz und Zahlart dieser Lieferung sind nicht gespeichert. Jetzt speichern?");
// Yes drops the input here, while yes to UnsavedQuestion saves it, so the two texts cannot stand
// in for each other.
const QString DiscardQuestion
    = QStringLiteral("Notiz und Zahlart dieser Lieferung sind nicht gespeichert. Trotzdem verwerfen?");

} // namespace

// The lines of the address label are split by CR LF, which becomes ", " before the text is made a
// query value: "Town\r\nStreet 5" turns into "Town, Street 5".
QString RouteDestination(const QString& addressText)
{
    QString destination = addressText;
    destination.replace(QStringLiteral("\r\n"), QStringLiteral(", "));
    return RouteDestinationValue(destination);
}

TourScreen::TourScreen(AppContext& context, QObject* parent)
    : Screen(*context.platform.navigation, QStringLiteral("tours/TourView.qml"), parent), context(context)
{
    setCaption(QStringLiteral("Tourenliste"));
    Header = new Label(QStringLiteral("Auslieferung"), this);
    sidePanel = new SidePanel(this);
    tour = new ChoiceBox({}, this);
    orderList = new ListView(true, 50, this);
    auto label = [this] { return new Label({}, this); };
    addressLabel = label();
    deliveredButton = new Label(QStringLiteral("erledigt"), this);
    resetButton = new Label(QStringLiteral("zurücksetzen"), this);
    invoiceLabel = label();
    // The position in PaymentStates is the number stored in bezahlt, so itemIndex() goes to the
    // writes without translation.
    paymentChoice = new ChoiceBox(PaymentStates, this);
    orderLinesMemo = new Memo(this);
    directionsMemo = new Memo(this);
    phoneLabel = label();
    mobileLabel = label();
    phone2Label = label();
    emailLabel = label();
    noteMemo = new Memo(this);
    // Holds the id of the order on the card without being shown. An empty text means no order was
    // chosen, and the handlers that write test for that.
    cardIdField = new Edit(Edit::Number, false, this);
    cardIdField->setVisible(false);
    for (const char* caption : {"Liefertour", "Adr.", "Rechnung:", "Rechnungsdetails", "Wegbeschreibung", "Telefon",
                                "Mobil", "Telefon2", "email", "Notiz"})
        m_captions.append(new Label(QString::fromUtf8(caption), this));
    connect(&context, &AppContext::landscapeChanged, this, &TourScreen::layOut);
    connect(noteMemo, &Memo::linesChanged, this, &TourScreen::unsavedChanged);
    connect(paymentChoice, &ChoiceBox::itemIndexChanged, this, &TourScreen::unsavedChanged);
    setUp();
}

TourScreen::~TourScreen() = default;

void TourScreen::setUp()
{
    if (SearchBox* search = FindSearchBox(*orderList)) {
        search->setHeight(orderList->itemHeight());
        connect(search, &SearchBox::entered, this, &TourScreen::showTouchKeyboard);
    }
    // landscapeChanged reports later turns only, so the first layout is made by hand.
    layOut();
    // Without tours (no data loaded yet) the screen stays as built: no list, no choice.
    const std::optional<QStringList> codes = ReadTourCodes(context);
    if (!codes)
        return;
    // Set before ListDeliveries, whose listChanged is also the notify signal of toursRead.
    m_toursRead = true;
    tour->setItems(*codes);
    // The order matters: the stored tour is looked up among the items just set, and ListDeliveries
    // then takes the tour from the choice.
    ReadTourSetting();
    ListDeliveries();
    sidePanel->ShowMaster();
    m_fontSize = ReadServerAndFontSettings(*context.platform.folders, *context.platform.secrets).points;
    for (Label* field : {Header, phoneLabel, phone2Label, mobileLabel, emailLabel, addressLabel})
        field->setFontSize(m_fontSize);
    directionsMemo->setFontSize(m_fontSize);
    emit fontSizeChanged();
}

void TourScreen::layOut()
{
    sidePanel->setDocked(context.landscape());
}

void TourScreen::ReadTourSetting()
{
    // A stored tour that ALT does not offer leaves the choice empty.
    const QString stored = context.Settings().ReadString(TourSection, TourKey, AllToursChoice);
    tour->setItemIndex(int(tour->items().indexOf(stored)));
}

void TourScreen::WriteTourSetting()
{
    // Cleared before the write, so a failed write is logged once and mayClose does not try it
    // again.
    m_tourChoiceUnsaved = false;
    IniFile settings = context.Settings();
    if (settings.ReadString(TourSection, TourKey, AllToursChoice) == tour->text())
        return;
    if (!settings.WriteString(TourSection, TourKey, tour->text()))
        WriteLog(context, QStringLiteral("Tour nicht gespeichert: ") + settings.LastError());
}

void TourScreen::ListDeliveries()
{
    orderList->setVisible(false);
    ListItemModel& items = *orderList->items();
    // ReadDeliveries can throw between BeginUpdate and EndUpdate; the catch below lets the update
    // end and the list become visible again in that case too.
    items.BeginUpdate();
    items.Clear();
    m_nextStop = 0;
    try {
        const QList<DeliveryStop> stops = ReadDeliveries(context, tour->text());
        // The order id travels as the item's tag and comes back in orderListItemClicked and
        // nextStopRow.
        for (const DeliveryStop& stop : stops)
            items.Add({stop.text, stop.detail, stop.delivered ? bmok : QString(), stop.id});
        m_nextStop = NextOpenStop(stops);
    } catch (const std::exception&) {
        // An unreadable table shows an empty list.
        items.Clear();
        m_nextStop = 0;
    }
    items.EndUpdate();
    orderList->setVisible(true);
    emit listChanged();
}

bool TourScreen::ShowDelivery(int id)
{
    // Read whole or not at all: a card half of one order and half of another, or an id
    // that is not the one on the card, would send "erledigt" to the wrong customer.
    const std::optional<DeliveryCard> card = ReadDeliveryCard(context, id);
    if (!card)
        return false;
    cardIdField->setText(QString::number(id));
    Header->setText(card->nachname + QLatin1Char(' ') + card->vorname);
    phoneLabel->setText(card->tel);
    phone2Label->setText(card->tel2);
    mobileLabel->setText(card->handy);
    emailLabel->setText(card->email);
    noteMemo->setText(card->note);
    paymentChoice->setItemIndex(card->payment);
    addressLabel->setText(card->address);
    invoiceLabel->setText(card->invoice);
    directionsMemo->Clear();
    if (!card->route.isEmpty())
        directionsMemo->Append(card->route);
    directionsMemo->setVisible(!card->route.isEmpty());
    orderLinesMemo->setText(card->lines.join(QLatin1Char('\n')));
    m_cardDelivered = card->delivered;
    // Must be set before RememberStoredCard, whose signal makes readers call unsaved(), and that
    // looks at m_columns.
    m_columns = card->columns;
    // As the memo holds it, line breaks included, so an untouched note is no change.
    RememberStoredCard(noteMemo->text(), card->payment);
    emit cardChanged();
    return true;
}

// With the visible tags 41, 57, 60 and m_nextStop 57 the result is 1; once the search hides 57 it
// is -1. An m_nextStop of 0 ends the loop before its first pass.
int TourScreen::nextStopRow() const
{
    const ListItemModel& items = *orderList->items();
    for (int row = 0; m_nextStop != 0 && row < items.visibleCount(); ++row) {
        if (items.visibleItem(row).tag == m_nextStop)
            return row;
    }
    return -1;
}

void TourScreen::tourChange(int index)
{
    tour->setItemIndex(index);
    m_tourChoiceUnsaved = true;
    ListDeliveries();
}

void TourScreen::orderListItemClicked(int tag)
{
    // The order on the card tapped again keeps what was typed on it.
    if (tag == cardId() && unsaved()) {
        sidePanel->HideMaster();
        return;
    }
    WhenCardSettled([this, tag] {
        ShowDelivery(tag);
        sidePanel->HideMaster();
    });
}

// With a stored payment of 1, choosing 2 counts as a change and -1 does not. A column the table
// lacks does not count, as its value could not be stored.
bool TourScreen::unsaved() const
{
    if (cardIdField->text().isEmpty())
        return false;
    // No payment chosen writes none, so it is no change either.
    return (m_columns.note && noteMemo->text() != m_storedNote)
        || (m_columns.payment && paymentChoice->itemIndex() >= 0 && paymentChoice->itemIndex() != m_storedPayment);
}

QString TourScreen::UnsavedInputQuestion() const
{
    return unsaved() ? DiscardQuestion : QString();
}

void TourScreen::RememberStoredCard(const QString& note, int payment)
{
    m_storedNote = note;
    m_storedPayment = payment;
    emit unsavedChanged();
}

// AskYesNo takes a callback, so next may run after this method has returned; callers must not
// count on it being done.
void TourScreen::WhenCardSettled(std::function<void()> next)
{
    if (!unsaved()) {
        next();
        return;
    }
    // The screen may be gone by the answer (a full load frees it).
    context.platform.dialogs->AskYesNo(UnsavedQuestion, [self = QPointer<TourScreen>(this), next](bool yes) {
        if (!self)
            return;
        if (yes) {
            if (!self->SaveCard())
                return;
        } else {
            // Putting the stored values back makes unsaved() false before next runs; otherwise the
            // Close that mayClose passes as next would lead to the same question again.
            self->noteMemo->setText(self->m_storedNote);
            self->paymentChoice->setItemIndex(self->m_storedPayment);
        }
        next();
    });
}

void TourScreen::showTouchKeyboard()
{
    ShowTouchKeyboard(context);
}

void TourScreen::ShowWriteError(const QString& error)
{
    context.platform.dialogs->ShowMessage(SaveErrorPrefix + error);
}

void TourScreen::markDelivered()
{
    if (!cardIdField->text().isEmpty()) {
        const QString error = MarkDelivered(context, cardId(), noteMemo->text(), paymentChoice->itemIndex());
        if (!error.isEmpty()) {
            ShowWriteError(error);
            return;
        }
        m_cardDelivered = true;
        // A payment of -1 was not written, so the stored one still holds: stored 1 with choice -1
        // stays 1, with choice 2 it becomes 2.
        RememberStoredCard(
            noteMemo->text(), paymentChoice->itemIndex() >= 0 ? paymentChoice->itemIndex() : m_storedPayment);
        emit cardChanged();
        context.AnnounceDeviceChanges();
    }
    ListDeliveries();
    sidePanel->ShowMaster();
}

// MarkOpen writes neither note nor payment nor the change flag, so the remembered state stays and
// no device changes are announced. Input typed before the reset still counts as unsaved.
void TourScreen::resetDelivery()
{
    if (!cardIdField->text().isEmpty()) {
        const QString error = MarkOpen(context, cardId());
        if (!error.isEmpty()) {
            ShowWriteError(error);
            return;
        }
        m_cardDelivered = false;
        emit cardChanged();
    }
    ListDeliveries();
    sidePanel->ShowMaster();
}

// Needs an order on the card: saveNoteAndPayment tests for it, and WhenCardSettled gets here only
// after unsaved() was true, which needs one as well.
bool TourScreen::SaveCard()
{
    const QString error = SaveNoteAndPayment(context, cardId(), noteMemo->text(), paymentChoice->itemIndex());
    if (!error.isEmpty()) {
        ShowWriteError(error);
        return false;
    }
    RememberStoredCard(
        noteMemo->text(), paymentChoice->itemIndex() >= 0 ? paymentChoice->itemIndex() : m_storedPayment);
    context.AnnounceDeviceChanges();
    context.platform.dialogs->ShowMessage(QStringLiteral("gespeichert"));
    return true;
}

void TourScreen::saveNoteAndPayment()
{
    // Nothing to save before a delivery was chosen, nor when the table keeps neither a
    // note nor a payment (the view greys the button out).
    if (cardIdField->text().isEmpty() || (!noteWritable() && !paymentWritable()))
        return;
    SaveCard();
}

// A stored payment can be replaced but not taken back, because -1 leaves the column as it is; so
// the choice is emptied only while none is stored.
void TourScreen::ClearPayment()
{
    if (paymentClearable())
        paymentChoice->setItemIndex(-1);
}

void TourScreen::dialPhone()
{
    OpenExternalUrl(context, QStringLiteral("tel://") + phoneLabel->text());
}

void TourScreen::dialMobile()
{
    OpenExternalUrl(context, QStringLiteral("tel://") + mobileLabel->text());
}

void TourScreen::dialPhone2()
{
    OpenExternalUrl(context, QStringLiteral("tel://") + phone2Label->text());
}

void TourScreen::textMobile()
{
    OpenExternalUrl(context, QStringLiteral("sms://") + mobileLabel->text());
}

void TourScreen::sendMail()
{
    OpenExternalUrl(context, QStringLiteral("mailto:") + emailLabel->text());
}

// The configured map address must have no query of its own, since "?daddr=" is added to it.
void TourScreen::showRoute()
{
    OpenExternalUrl(
        context, context.config.mapUrl + QStringLiteral("?daddr=") + RouteDestination(addressLabel->text()));
}

void TourScreen::showList()
{
    sidePanel->ShowMaster();
}

void TourScreen::closeScreen()
{
    Close();
}

void TourScreen::OpenDataTransfer()
{
    context.RequestDataTransfer();
}

// The tour choice is stored first, whatever becomes of the card. The result false holds the screen
// open while the question is up; once the input is saved or dropped, Close is called again and
// finds nothing unsaved. After a failed save the screen stays open.
bool TourScreen::mayClose()
{
    if (m_tourChoiceUnsaved)
        WriteTourSetting();
    // The card is kept while the screen is closed, but a note nobody saved is lost with
    // the next full load or the end of the app, and "gespeichert" was never seen.
    if (!unsaved())
        return true;
    WhenCardSettled([self = QPointer<TourScreen>(this)] {
        if (self)
            self->Close();
    });
    return false;
}
