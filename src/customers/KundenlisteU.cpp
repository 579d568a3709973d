#include "KundenlisteU.h"

#include "CustomerListRoutines.h"
#include "EditU.h"
#include "HistorieU.h"
#include "Settings.h"
#include "SharedRoutines.h"
#include "Traminor7AppMainU.h"

#include <exception>

namespace {

// Closed screens that are created fresh for every use free themselves.
void DeleteWhenClosed(Screen* screen)
{
    QObject::connect(screen, &Screen::shownChanged, screen, [screen] {
        if (!screen->shown())
            screen->deleteLater();
    });
}

} // namespace

TKundenliste::TKundenliste(TTRAPPMain& main, QObject* parent)
    : Screen(*main.platform.navigation, QStringLiteral("customers/Kundenliste.qml"), parent), main(main)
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

    kind = label();
    lkundennr = label();
    lanrede = label();
    lvorname = label();
    lnachname = label();
    for (Label* hidden : {kind, lkundennr, lanrede, lvorname, lnachname})
        hidden->setVisible(false);

    Timer1 = new Timer(200, true, this);
    connect(Timer1, &Timer::tick, this, &TKundenliste::Timer1Timer);
    connect(&main, &TTRAPPMain::querChanged, this, &TKundenliste::FormResize);
    FormCreate();
}

TKundenliste::~TKundenliste() = default;

void TKundenliste::FormCreate()
{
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
    MultiView1->setDocked(main.Quer);
}

void TKundenliste::Timer1Timer()
{
    Listkunden();
    Timer1->setEnabled(false);
}

void TKundenliste::Listkunden()
{
    FillCustomerList(main, *lbKunden, false);
    emit customerCountChanged();
}

int TKundenliste::customerCount() const
{
    return lbKunden->contentMarker.isEmpty() ? -1 : int(lbKunden->items()->allItems().size());
}

void TKundenliste::OpenDataTransfer()
{
    main.Button12Click();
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
    SqlDataSet& result = main.SQLDataSet1;
    result.SetCommand(QStringLiteral("select * from Kunden where APPID_Kunden=?;"), {inde});
    try {
        result.Open();
    } catch (const std::exception&) {
        result.Close();
        return;
    }
    // A column that cannot be read stops filling where it is; the card keeps the rest.
    try {
        kind->setText(QString::number(inde));
        const QString nachname = result.AsString(QStringLiteral("nachname"));
        const QString vorname = result.AsString(QStringLiteral("vorname"));
        lnachname->setText(nachname);
        lvorname->setText(vorname);
        lanrede->setText(result.AsString(QStringLiteral("anrede")));
        Lname->setText(nachname + QLatin1Char(' ') + vorname);
        const std::pair<Label*, const char*> fields[] = {
            {ltel, "ntel"},       {ltel2, "ntel2"},         {lhandy, "nhandy"},      {lmail, "email"},
            {lor, "ort"},         {lstr, "straße"},         {lsel, "selektion"},     {lstat, "kundenstatus"},
            {laktj, "UmsatzAktJ"}, {lvorj, "UmsatzJV"},     {lvor2j, "Umsatz2JV"},   {lkass, "UmsatzKasse"}};
        for (const auto& [field, column] : fields)
            field->setText(result.AsString(QString::fromUtf8(column)));
        // The office program decides which columns the table has; these two may be missing.
        const std::pair<Label*, const char*> optional[] = {{LRabatt, "Rabatt"}, {LTourenkuerzel, "Tourenkürzel"}};
        for (const auto& [field, column] : optional) {
            const QString name = QString::fromUtf8(column);
            field->setText(result.HasField(name) ? result.AsString(name) : QStringLiteral("--"));
        }
        const std::pair<Memo*, const char*> memos[] = {{mBes, "besonderh"}, {mweg, "wegbeschr"}};
        for (const auto& [memo, column] : memos) {
            memo->Clear();
            const QString text = result.AsString(QString::fromUtf8(column));
            memo->setText(text);
            memo->setVisible(!text.isEmpty());
        }
        lkundennr->setText(result.AsString(QStringLiteral("kundennr")));
    } catch (const std::exception&) {
    }
    result.Close();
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
    emit NewOrderRequested(kind->text().toInt());
}

void TKundenliste::Button1Click()
{
    OpenEditScreen(0);
}

void TKundenliste::Button17Click()
{
    OpenEditScreen(kind->text().toInt());
}

void TKundenliste::OpenEditScreen(int customerId)
{
    auto* edit = new TEditF(main, *this);
    DeleteWhenClosed(edit);
    if (customerId != 0) {
        edit->id = customerId;
        edit->eanrede->setText(lanrede->text());
        edit->evorname->setText(lvorname->text());
        edit->enachname->setText(lnachname->text());
        edit->estrasse->setText(lstr->text());
        edit->eort->setText(lor->text());
        edit->etel->setText(ltel->text());
        edit->etel2->setText(ltel2->text());
        edit->ehandy->setText(lhandy->text());
        edit->eemail->setText(lmail->text());
        edit->ebesonder->setText(mBes->text());
    } else {
        edit->Label2->setText(QStringLiteral("Neuer Kunde"));
    }
    edit->Show();
}

void TKundenliste::Button5Click()
{
    bool isNumber = false;
    const int knr = lkundennr->text().toInt(&isNumber);
    if (!isNumber) {
        // What the toolkit's own conversion would have reported; the screen does not open.
        main.platform.dialogs->ShowMessage(QStringLiteral("'%1' ist kein gültiger Integerwert").arg(lkundennr->text()));
        return;
    }
    auto* history = new TKHistorie(main, knr);
    DeleteWhenClosed(history);
    history->ShowModal();
}

void TKundenliste::Button7Click()
{
    Close();
}
