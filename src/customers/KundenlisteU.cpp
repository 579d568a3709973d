/*
 * Runs the customer screen: a side list picks a customer, and a card shows the data with actions
 * such as dialling, editing and history. LoadAkunde reads a record into m_card, and ShowCard
 * copies it into the labels and memos. The link buttons then take their targets from the label
 * texts, while order, edit and history start from m_card. Listkunden fills the list separately,
 * first from a 200 ms timer and again after a sync pass or a save.
 */
#include "customers/KundenlisteU.h"

#include "customers/CustomerListRoutines.h"
#include "customers/EditU.h"
#include "customers/HistorieU.h"
#include "shell/AppContext.h"
#include "shell/Settings.h"
#include "shell/SharedRoutines.h"

#include <exception>

namespace {

// Closed screens that are created fresh for every use free themselves.
void DeleteWhenClosed(Screen* screen)
{
    // The signal comes from the screen itself, so it is freed with deleteLater once control is
    // back in the event loop, not in the middle of its own call.
    QObject::connect(screen, &Screen::shownChanged, screen, [screen] {
        if (!screen->shown())
            screen->deleteLater();
    });
}

} // namespace

TKundenliste::TKundenliste(AppContext& context, QObject* parent)
    : Screen(*context.platform.navigation, QStringLiteral("customers/Kundenliste.qml"), parent), main(context)
{
    setCaption(QStringLiteral("Kunden"));
    Header = new Label(QStringLiteral("Kunden"), this);
    MultiView1 = new SidePanel(this);
    lbKunden = new ListView(true, 50, this);

    auto label = [this] { return new Label({}, this); };
    Lname = label();
    ltel = label();
    ltel2 = label();
    lhandy = label();
    lmail = label();
    lstr = label();
    lor = label();
    lsel = label();
    lstat = label();
    laktj = label();
    lvorj = label();
    lvor2j = label();
    lkass = label();
    LRabatt = label();
    LTourenkuerzel = label();
    mBes = new Memo(this);
    mweg = new Memo(this);
    Button5 = new Label(QStringLiteral("Historie des Kunden"), this);
    for (const char* caption : {"Telefon", "Telefon2", "Mobil", "email", "Adresse", "Selektion", "Kundenstatus",
                                "Umsatz aktuelles Jahr", "Umsatz Vorahr", "Umsatz vor 2 Jahren", "Umsatz Kasse",
                                "Rabatt", "Tourenkürzel", "Besonderheiten", "Wegbeschreibung"})
        m_captions.append(new Label(QString::fromUtf8(caption), this));

    Timer1 = new Timer(200, true, this);
    connect(Timer1, &Timer::tick, this, &TKundenliste::Timer1Timer);
    connect(&main, &AppContext::querChanged, this, &TKundenliste::FormResize);
    // A sync pass may have changed the customer on the card: its phone, its street and
    // the route button's address are read again, and so is the list.
    connect(&main, &AppContext::differencesMerged, this, [this] {
        // An empty contentMarker stands for a list that is not read yet; customerCount tests the
        // same thing. It has to be cleared before the refill.
        lbKunden->contentMarker.clear();
        Listkunden();
        if (m_card.found)
            LoadAkunde(m_card.id);
    });
    // Must stay last: it fills and sizes the labels, memos, panel and list created above, whose
    // pointers have no value before that.
    FormCreate();
}

TKundenliste::~TKundenliste() = default;

void TKundenliste::FormCreate()
{
    // The card starts with customer 1. If that read fails, ShowCard does not run and the labels
    // keep their empty texts.
    LoadAkunde(1);
    MultiView1->ShowMaster();
    const int points = ReadServerAndFontSettings(*main.platform.folders, *main.platform.secrets).points;
    for (Label* field : {Lname, ltel, ltel2, lhandy, lmail, lor, lstr, lsel, lstat, laktj, lvorj, lvor2j, lkass,
                         LTourenkuerzel, LRabatt})
        field->setFontSize(points);
    mBes->setFontSize(points);
    mweg->setFontSize(points);
    if (SearchBox* search = FindSearchBox(*lbKunden)) {
        search->setHeight(lbKunden->itemHeight());
        connect(search, &SearchBox::entered, this, &TKundenliste::MyOnClickEvent);
    }
    FormResize();
}

void TKundenliste::FormResize()
{
    MultiView1->setDocked(main.quer());
}

void TKundenliste::Timer1Timer()
{
    Listkunden();
    // Switching the timer off after its first tick makes the delayed fill happen once; later fills
    // come from other callers.
    Timer1->setEnabled(false);
}

void TKundenliste::Listkunden()
{
    FillCustomerList(main, *lbKunden, false);
    emit customerCountChanged();
}

int TKundenliste::customerCount() const
{
    // A list not read yet gives -1, while one that was read and holds no customers gives 0, so the
    // two states stay apart.
    return lbKunden->contentMarker.isEmpty() ? -1 : int(lbKunden->items()->allItems().size());
}

void TKundenliste::OpenDataTransfer()
{
    main.RequestDataTransfer();
}

void TKundenliste::HeaderClick()
{
    Listkunden();
}

void TKundenliste::MyOnClickEvent()
{
    ShowTouchKeyboard(main);
}

void TKundenliste::lbKundenItemClick(int tag)
{
    LoadAkunde(tag);
    MultiView1->HideMaster();
}

void TKundenliste::LoadAkunde(int inde)
{
    // A failing query leaves the card as it was.
    if (!ReadCustomerCard(main, inde, m_card))
        return;
    ShowCard();
}

void TKundenliste::ShowCard()
{
    // Sent before the labels change: a directly connected slot already reads the new cardId but
    // still finds the old texts.
    emit cardChanged();
    Lname->setText(m_card.nachname + QLatin1Char(' ') + m_card.vorname);
    // A new text field on the card needs a pair here, and its label belongs in the font size list
    // in FormCreate as well.
    const std::pair<Label*, const QString*> fields[] = {
        {ltel, &m_card.ntel},          {ltel2, &m_card.ntel2},         {lhandy, &m_card.nhandy},
        {lmail, &m_card.email},        {lor, &m_card.ort},             {lstr, &m_card.strasse},
        {lsel, &m_card.selektion},     {lstat, &m_card.kundenstatus},  {laktj, &m_card.umsatzAktJ},
        {lvorj, &m_card.umsatzJV},     {lvor2j, &m_card.umsatz2JV},    {lkass, &m_card.umsatzKasse},
        {LRabatt, &m_card.rabatt},     {LTourenkuerzel, &m_card.tourenkuerzel}};
    for (const auto& [field, value] : fields)
        field->setText(*value);
    const std::pair<Memo*, const QString*> memos[] = {{mBes, &m_card.besonderh}, {mweg, &m_card.wegbeschr}};
    for (const auto& [memo, text] : memos) {
        memo->setText(*text);
        memo->setVisible(!text->isEmpty());
    }
}

void TKundenliste::Button2Click()
{
    OpenExternalUrl(main, QStringLiteral("tel://") + ltel->text());
}

void TKundenliste::Button11Click()
{
    OpenExternalUrl(main, QStringLiteral("tel://") + ltel2->text());
}

void TKundenliste::Button10Click()
{
    OpenExternalUrl(main, QStringLiteral("tel://") + lhandy->text());
}

void TKundenliste::Button3Click()
{
    OpenExternalUrl(main, QStringLiteral("sms://") + lhandy->text());
}

void TKundenliste::Button9Click()
{
    OpenExternalUrl(main, QStringLiteral("mailto:") + lmail->text());
}

void TKundenliste::Button8Click()
{
    // Destination town first, then street; passed unescaped, as the map service takes it.
    OpenExternalUrl(main, main.config.mapUrl + QStringLiteral("?daddr=") + lor->text() + QStringLiteral(", ") +
                              lstr->text());
}

void TKundenliste::Button12Click()
{
    // The order entry screen is built on this signal: a fresh one each time, shown, then
    // NeuAuftragMitKunde with this id.
    emit NewOrderRequested(m_card.id);
}

void TKundenliste::Button1Click()
{
    OpenEditScreen(nullptr);
}

void TKundenliste::Button17Click()
{
    // Nothing to change while no customer is on the card.
    if (!m_card.found)
        return;
    OpenEditScreen(&m_card);
}

// A null customer means a new record; otherwise the pointer refers to m_card. The edit screen gets
// no parent, so DeleteWhenClosed is what frees it.
void TKundenliste::OpenEditScreen(const CustomerCard* customer)
{
    auto* edit = new TEditF(main, customer);
    DeleteWhenClosed(edit);
    connect(edit, &TEditF::Saved, this, [this](int id) {
        // The list shows a new or renamed customer at once, not only after a full load.
        lbKunden->contentMarker.clear();
        Listkunden();
        // The saved id can differ from the one on the card, as after adding a customer, so the
        // card moves to the saved record.
        LoadAkunde(id);
        BringToFront();
    });
    connect(edit, &TEditF::Cancelled, this, [this] { BringToFront(); });
    edit->Show();
}

void TKundenliste::Button5Click()
{
    bool isNumber = false;
    // toInt clears isNumber for an empty text or one like "12a", so the history is opened only
    // with a whole number that fits an int.
    const int knr = m_card.kundennr.toInt(&isNumber);
    if (!isNumber) {
        // What the toolkit's own conversion would have reported; the screen does not open.
        main.platform.dialogs->ShowMessage(QStringLiteral("'%1' ist kein gültiger Integerwert").arg(m_card.kundennr));
        return;
    }
    auto* history = new TKHistorie(main, knr);
    // Connected before the screen is shown, so that its closing cannot be missed.
    DeleteWhenClosed(history);
    history->ShowModal();
}

void TKundenliste::Button7Click()
{
    Close();
}
