#include "tours/TourenlisteU.h"

#include "shell/ActivityLog.h"
#include "shell/AppContext.h"
#include "shell/Settings.h"
#include "shell/SharedRoutines.h"
#include "tours/Deliveries.h"

#include <exception>

namespace {

const QString TourSection = QStringLiteral("Tour");
const QString TourKey = QStringLiteral("tour");
const QString SaveErrorPrefix = QStringLiteral("Fehler beim speicher! ");

} // namespace

QString RouteDestination(const QString& addressLabel)
{
    QString destination = addressLabel;
    destination.replace(QStringLiteral("\r\n"), QStringLiteral(", "));
    destination.replace(QLatin1Char('&'), QStringLiteral("%26"));
    destination.replace(QLatin1Char('#'), QStringLiteral("%23"));
    destination.replace(QLatin1Char('+'), QStringLiteral("%2B"));
    return destination;
}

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
    tour->setItemIndex(int(tour->items().indexOf(stored)));
}

void TTourenliste::WriteTourSetting()
{
    m_tourChoiceUnsaved = false;
    IniFile settings = main.Settings();
    if (settings.ReadString(TourSection, TourKey, AllToursChoice) == tour->text())
        return;
    if (!settings.WriteString(TourSection, TourKey, tour->text()))
        WriteLog(main, QStringLiteral("Tour nicht gespeichert: ") + settings.LastError());
}

void TTourenliste::ListDeliveries()
{
    lbauftr->setVisible(false);
    ListItemModel& items = *lbauftr->items();
    items.BeginUpdate();
    items.Clear();
    m_nextStop = 0;
    try {
        for (const DeliveryStop& stop : ReadDeliveries(main, tour->text())) {
            items.Add({stop.text, stop.detail, stop.delivered ? bmok : QString(), stop.id});
            if (!stop.delivered && m_nextStop == 0)
                m_nextStop = stop.id;
        }
    } catch (const std::exception&) {
        // An unreadable table shows an empty list.
        items.Clear();
        m_nextStop = 0;
    }
    items.EndUpdate();
    lbauftr->setVisible(true);
    emit listChanged();
}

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
    emit cardChanged();
    return true;
}

void TTourenliste::tourChange(int index)
{
    tour->setItemIndex(index);
    m_tourChoiceUnsaved = true;
    ListDeliveries();
}

void TTourenliste::lbauftrItemClick(int tag)
{
    ShowDelivery(tag);
    MultiView1->HideMaster();
}

void TTourenliste::MyOnClickEvent()
{
    ShowTouchKeyboard(main);
}

void TTourenliste::ShowWriteError(const QString& error)
{
    main.platform.dialogs->ShowMessage(SaveErrorPrefix + error);
}

void TTourenliste::Button1Click()
{
    if (!eRechInd->text().isEmpty()) {
        const QString error = MarkDelivered(main, cardId(), edit1->text(), pBez->itemIndex());
        if (!error.isEmpty()) {
            ShowWriteError(error);
            return;
        }
        m_cardDelivered = true;
        emit cardChanged();
        main.AnnounceDeviceChanges();
    }
    ListDeliveries();
    MultiView1->ShowMaster();
}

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

void TTourenliste::SpeedButton2Click()
{
    // Nothing to save before a delivery was chosen (the view greys the button out).
    if (eRechInd->text().isEmpty())
        return;
    const QString error = SaveNoteAndPayment(main, cardId(), edit1->text(), pBez->itemIndex());
    if (!error.isEmpty()) {
        ShowWriteError(error);
        return;
    }
    main.AnnounceDeviceChanges();
    main.platform.dialogs->ShowMessage(QStringLiteral("gespeichert"));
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

bool TTourenliste::FormClose()
{
    if (m_tourChoiceUnsaved)
        WriteTourSetting();
    return true;
}
