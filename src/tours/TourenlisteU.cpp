/*
 * Lists the orders of a delivery tour and shows one of them as a card. The constructor builds the
 * controls and calls FormCreate, which loads the tours and the list; lbauftrItemClick then brings
 * an order onto the card. Button1Click, Button5Click and SpeedButton2Click write that order
 * through the functions of Deliveries.h. m_storedNote and m_storedPayment hold the state last read
 * or written, and lbauftrItemClick and FormClose go through WhenCardSettled so that differing
 * input is not dropped unasked.
 */
#include "tours/TourenlisteU.h"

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

} // namespace

// Turns the address into a query value. CR LF becomes ", ", and three characters are escaped: &
// would end the value, # would start the fragment and + can be read as a blank. "Town\r\nStreet
// 5+7" becomes "Town, Street 5%2B7". The escapes contain none of the three characters, so the
// order of these steps is free.
QString RouteDestination(const QString& addressLabel)
{
    QString destination = addressLabel;
    destination.replace(QStringLiteral("\r\n"), QStringLiteral(", "));
    destination.replace(QLatin1Char('&'), QStringLiteral("%26"));
    destination.replace(QLatin1Char('#'), QStringLiteral("%23"));
    destination.replace(QLatin1Char('+'), QStringLiteral("%2B"));
    return destination;
}

// The controls get the screen as their parent, so Qt frees them with it. FormCreate comes last
// because it works on the controls made here.
TTourenliste::TTourenliste(AppContext& context, QObject* parent)
    : Screen(*context.platform.navigation, QStringLiteral("tours/Tourenliste.qml"), parent), main(context)
{
    setCaption(QStringLiteral("Tourenliste"));
    Header = new Label(QStringLiteral("Auslieferung"), this);
    MultiView1 = new SidePanel(this);
    tour = new ChoiceBox({}, this);
    lbauftr = new ListView(true, 50, this);
    auto label = [this] { return new Label({}, this); };
    ladr = label();
    Button1 = new Label(QStringLiteral("erledigt"), this);
    Button5 = new Label(QStringLiteral("zurücksetzen"), this);
    lsel = label();
    pBez = new ChoiceBox(PaymentStates, this);
    mrdet = new Memo(this);
    mweg = new Memo(this);
    ltel = label();
    lhandy = label();
    ltel2 = label();
    lmail = label();
    edit1 = new Memo(this);
    eRechInd = new Edit(Edit::Number, false, this);
    eRechInd->setVisible(false);
    for (const char* caption : {"Liefertour", "Adr.", "Rechnung:", "Rechnungsdetails", "Wegbeschreibung", "Telefon",
                                "Mobil", "Telefon2", "email", "Notiz"})
        m_captions.append(new Label(QString::fromUtf8(caption), this));
    connect(&main, &AppContext::querChanged, this, &TTourenliste::FormResize);
    connect(edit1, &Memo::linesChanged, this, &TTourenliste::unsavedChanged);
    connect(pBez, &ChoiceBox::itemIndexChanged, this, &TTourenliste::unsavedChanged);
    FormCreate();
}

TTourenliste::~TTourenliste() = default;

void TTourenliste::FormCreate()
{
    if (SearchBox* search = FindSearchBox(*lbauftr)) {
        search->setHeight(lbauftr->itemHeight());
        connect(search, &SearchBox::entered, this, &TTourenliste::MyOnClickEvent);
    }
    FormResize();
    // Without tours (no data loaded yet) the screen stays as built: no list, no choice.
    const std::optional<QStringList> codes = ReadTourCodes(main);
    if (!codes)
        return;
    m_toursRead = true;
    tour->setItems(*codes);
    ReadTourSetting();
    ListDeliveries();
    MultiView1->ShowMaster();
    m_fontSize = ReadServerAndFontSettings(*main.platform.folders, *main.platform.secrets).points;
    for (Label* field : {Header, ltel, ltel2, lhandy, lmail, ladr})
        field->setFontSize(m_fontSize);
    mweg->setFontSize(m_fontSize);
    emit fontSizeChanged();
}

void TTourenliste::FormResize()
{
    MultiView1->setDocked(main.quer());
}

void TTourenliste::ReadTourSetting()
{
    // A stored tour that ALT does not offer leaves the choice empty.
    const QString stored = main.Settings().ReadString(TourSection, TourKey, AllToursChoice);
    // indexOf gives -1 for a tour that is not offered, and -1 is the empty choice. With the items
    // "A", "B", "alle" a stored "B" selects 1 and a stored "X" selects -1.
    tour->setItemIndex(int(tour->items().indexOf(stored)));
}

void TTourenliste::WriteTourSetting()
{
    m_tourChoiceUnsaved = false;
    IniFile settings = main.Settings();
    // With no entry stored, the default "alle" is compared, so choosing "alle" then writes
    // nothing.
    if (settings.ReadString(TourSection, TourKey, AllToursChoice) == tour->text())
        return;
    if (!settings.WriteString(TourSection, TourKey, tour->text()))
        WriteLog(main, QStringLiteral("Tour nicht gespeichert: ") + settings.LastError());
}

// Leaves the card alone, so after a change of tour the card can show an order that is not in the
// list.
void TTourenliste::ListDeliveries()
{
    lbauftr->setVisible(false);
    ListItemModel& items = *lbauftr->items();
    items.BeginUpdate();
    items.Clear();
    m_nextStop = 0;
    try {
        const QList<DeliveryStop> stops = ReadDeliveries(main, tour->text());
        for (const DeliveryStop& stop : stops)
            items.Add({stop.text, stop.detail, stop.delivered ? bmok : QString(), stop.id});
        m_nextStop = NextOpenStop(stops);
    } catch (const std::exception&) {
        // An unreadable table shows an empty list.
        items.Clear();
        m_nextStop = 0;
    }
    items.EndUpdate();
    lbauftr->setVisible(true);
    emit listChanged();
}

// The order is read before the first control is touched, so a result of false leaves the old card
// and its input in place.
bool TTourenliste::ShowDelivery(int id)
{
    // Read whole or not at all: a card half of one order and half of another, or an id
    // that is not the one on the card, would send "erledigt" to the wrong customer.
    const std::optional<DeliveryCard> card = ReadDeliveryCard(main, id);
    if (!card)
        return false;
    eRechInd->setText(QString::number(id));
    Header->setText(card->nachname + QLatin1Char(' ') + card->vorname);
    ltel->setText(card->tel);
    ltel2->setText(card->tel2);
    lhandy->setText(card->handy);
    lmail->setText(card->email);
    edit1->setText(card->note);
    pBez->setItemIndex(card->payment);
    ladr->setText(card->address);
    lsel->setText(card->invoice);
    mweg->Clear();
    if (!card->route.isEmpty())
        mweg->Append(card->route);
    mweg->setVisible(!card->route.isEmpty());
    mrdet->setText(card->lines.join(QLatin1Char('\n')));
    m_cardDelivered = card->delivered;
    m_columns = card->columns;
    // As the memo holds it, line breaks included, so an untouched note is no change.
    RememberStoredCard(edit1->text(), card->payment);
    emit cardChanged();
    return true;
}

// Counts only the rows the search lets through: with the visible tags 12 and 30 and m_nextStop 30
// the result is 1, and with 12 hidden it is 0.
int TTourenliste::nextStopRow() const
{
    const ListItemModel& items = *lbauftr->items();
    for (int row = 0; m_nextStop != 0 && row < items.visibleCount(); ++row) {
        if (items.visibleItem(row).tag == m_nextStop)
            return row;
    }
    return -1;
}

void TTourenliste::tourChange(int index)
{
    tour->setItemIndex(index);
    // Only marked here; the setting is written by WriteTourSetting, at the latest when FormClose
    // runs.
    m_tourChoiceUnsaved = true;
    ListDeliveries();
}

void TTourenliste::lbauftrItemClick(int tag)
{
    // The order on the card tapped again keeps what was typed on it.
    if (tag == cardId() && unsaved()) {
        MultiView1->HideMaster();
        return;
    }
    // The step may run after this method has returned. Capturing this is possible because
    // WhenCardSettled does not run it once the screen is gone.
    WhenCardSettled([this, tag] {
        ShowDelivery(tag);
        MultiView1->HideMaster();
    });
}

bool TTourenliste::unsaved() const
{
    if (eRechInd->text().isEmpty())
        return false;
    // No payment chosen writes none, so it is no change either.
    return (m_columns.note && edit1->text() != m_storedNote)
        || (m_columns.payment && pBez->itemIndex() >= 0 && pBez->itemIndex() != m_storedPayment);
}

// Sets the state unsaved() compares with. Call it only after a load or a write that worked;
// otherwise typed input would pass as stored and be lost without a question.
void TTourenliste::RememberStoredCard(const QString& note, int payment)
{
    m_storedNote = note;
    m_storedPayment = payment;
    emit unsavedChanged();
}

void TTourenliste::WhenCardSettled(std::function<void()> next)
{
    if (!unsaved()) {
        next();
        return;
    }
    // The screen may be gone by the answer (a full load frees it).
    main.platform.dialogs->AskYesNo(UnsavedQuestion, [self = QPointer<TTourenliste>(this), next](bool yes) {
        if (!self)
            return;
        if (yes) {
            // After a failed save next does not run, and the input stays on the card for another
            // try.
            if (!self->SaveCard())
                return;
        } else {
            // The stored values go back into the controls even when next closes the screen, as
            // unsaved() must be false by then.
            self->edit1->setText(self->m_storedNote);
            self->pBez->setItemIndex(self->m_storedPayment);
        }
        next();
    });
}

void TTourenliste::MyOnClickEvent()
{
    ShowTouchKeyboard(main);
}

void TTourenliste::ShowWriteError(const QString& error)
{
    main.platform.dialogs->ShowMessage(SaveErrorPrefix + error);
}

// Marks the order on the card as delivered, together with its note and payment. With no order on
// the card it only reads the list again and shows it; after a failed write the card and the list
// stay as they were.
void TTourenliste::Button1Click()
{
    if (!eRechInd->text().isEmpty()) {
        const QString error = MarkDelivered(main, cardId(), edit1->text(), pBez->itemIndex());
        if (!error.isEmpty()) {
            ShowWriteError(error);
            return;
        }
        m_cardDelivered = true;
        // An index of -1 leaves the stored payment untouched, so that one is remembered: stored 2
        // with index -1 stays 2, with index 0 it becomes 0.
        RememberStoredCard(edit1->text(), pBez->itemIndex() >= 0 ? pBez->itemIndex() : m_storedPayment);
        emit cardChanged();
        main.AnnounceDeviceChanges();
    }
    // Read again so that the stop gets its picture and m_nextStop moves to the next open one.
    ListDeliveries();
    MultiView1->ShowMaster();
}

// Opens the order again. Only erledigt is written, so note and payment typed on the card stay
// unsaved, and there is no change to announce.
void TTourenliste::Button5Click()
{
    if (!eRechInd->text().isEmpty()) {
        const QString error = MarkOpen(main, cardId());
        if (!error.isEmpty()) {
            ShowWriteError(error);
            return;
        }
        m_cardDelivered = false;
        emit cardChanged();
    }
    ListDeliveries();
    MultiView1->ShowMaster();
}

// Callers make sure an order is on the card. The error is shown here, so they need the result only
// to decide whether to go on.
bool TTourenliste::SaveCard()
{
    const QString error = SaveNoteAndPayment(main, cardId(), edit1->text(), pBez->itemIndex());
    if (!error.isEmpty()) {
        ShowWriteError(error);
        return false;
    }
    RememberStoredCard(edit1->text(), pBez->itemIndex() >= 0 ? pBez->itemIndex() : m_storedPayment);
    main.AnnounceDeviceChanges();
    main.platform.dialogs->ShowMessage(QStringLiteral("gespeichert"));
    return true;
}

void TTourenliste::SpeedButton2Click()
{
    // Nothing to save before a delivery was chosen, nor when the table keeps neither a
    // note nor a payment (the view greys the button out).
    if (eRechInd->text().isEmpty() || (!noteWritable() && !paymentWritable()))
        return;
    SaveCard();
}

// Works only for a choice not yet stored, since saving an index of -1 would leave a stored payment
// as it is.
void TTourenliste::ClearPayment()
{
    if (paymentClearable())
        pBez->setItemIndex(-1);
}

void TTourenliste::Button2Click()
{
    OpenExternalUrl(main, QStringLiteral("tel://") + ltel->text());
}

void TTourenliste::Button10Click()
{
    OpenExternalUrl(main, QStringLiteral("tel://") + lhandy->text());
}

void TTourenliste::Button11Click()
{
    OpenExternalUrl(main, QStringLiteral("tel://") + ltel2->text());
}

void TTourenliste::Button3Click()
{
    OpenExternalUrl(main, QStringLiteral("sms://") + lhandy->text());
}

void TTourenliste::Button9Click()
{
    OpenExternalUrl(main, QStringLiteral("mailto:") + lmail->text());
}

void TTourenliste::Button8Click()
{
    OpenExternalUrl(main, main.config.mapUrl + QStringLiteral("?daddr=") + RouteDestination(ladr->text()));
}

void TTourenliste::Button4Click()
{
    MultiView1->ShowMaster();
}

void TTourenliste::Button7Click()
{
    Close();
}

void TTourenliste::OpenDataTransfer()
{
    main.RequestDataTransfer();
}

// Stores a changed tour at once, even if the card then keeps the screen open. With unsaved input
// it returns false and leaves the closing to the answer: after a save that worked, or after the
// input was dropped, Close runs a second time and gets true here.
bool TTourenliste::FormClose()
{
    if (m_tourChoiceUnsaved)
        WriteTourSetting();
    // The card is kept while the screen is closed, but a note nobody saved is lost with
    // the next full load or the end of the app, and "gespeichert" was never seen.
    if (!unsaved())
        return true;
    WhenCardSettled([self = QPointer<TTourenliste>(this)] {
        if (self)
            self->Close();
    });
    return false;
}
