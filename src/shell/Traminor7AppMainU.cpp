#include "Traminor7AppMainU.h"

#include "ActivityLog.h"
#include "LocalDatabase.h"
#include "Settings.h"
#include "StammdatenU.h"
#include "DatenUetraU.h"

#include <QDir>
#include <QFileInfo>

#include <cmath>

namespace {

const QString FirstStartMessage = QStringLiteral(
    "Diese APP macht nur Sinn für Anwender der TRAMINOR7 Software. Bitte laden Sie zuerst die Daten von TRAMINOR7!");
const QString ExitQuestion = QStringLiteral(
    "Möchten Sie die APP wirklich beenden? Sie kann dann keine Termine mehr aktualisieren! Drücken Sie auf HOME, um "
    "die TRAMINOR-APP in den Hintergrund zu schicken.");
const QString AreaFollowsMessage = QStringLiteral("Dieser Bereich folgt mit einer der nächsten Versionen der APP.");

// Rounds to the nearest whole number, a half to the even neighbour.
double RoundHalfEven(double value)
{
    return std::nearbyint(value);
}

} // namespace

TTRAPPMain::TTRAPPMain(Platform& platform, QObject* parent)
    : Screen(*platform.navigation, QStringLiteral("shell/Traminor7AppMain.qml"), parent), platform(platform)
{
    setCaption(QStringLiteral("TRAMINOR7 APP"));
    Memo1 = new Memo(this);
    Memo1->setVisible(false);
    Label1 = new Label({}, this);
    Label1->setVisible(false);
    Timer1 = new Timer(1500, true, this);
    Timer2 = new Timer(60000, false, this);
    Timer3 = new Timer(10000, true, this);

    HeaderLabel = new Label(QStringLiteral("TRAMINOR 7"), this);
    Panel1 = new Control(this);
    Label3 = new Label(QStringLiteral("sync"), this);
    anisync = new ActivityIndicator(this);
    swsync = new CheckBox({}, this);
    Button13 = new Label({}, this);
    Button13->setVisible(false);
    Button14 = new Label({}, this);

    Button3 = new Label(QStringLiteral("Kunden"), this);
    Button4 = new Label(QStringLiteral("Ausliefertour"), this);
    Button6 = new Label(QStringLiteral("Artikelstamm"), this);
    Button5 = new Label(QStringLiteral("Flaschenbuch"), this);
    Button10 = new Label(QStringLiteral("Kalender"), this);
    Button8 = new Label(QStringLiteral("Aufträge"), this);
    Button7 = new Label(QStringLiteral("Umkreissuche"), this);
    Button11 = new Label(QStringLiteral("Notizen"), this);
    Button12 = new Label(QStringLiteral("Daten übertragen"), this);
    // The two tiles whose captions change keep their caption in a label of their own.
    Label10 = Button8;
    Label13 = Button12;

    PTermin = new Control(this);
    Label4 = new Label(QStringLiteral("Termin"), this);
    lName = new Label({}, this);
    Button15 = new Label(QStringLiteral("erledigt"), this);
    cbspater = new ChoiceBox({"10", "15", "30", "45", "1 Std", "2 Std", "3 Std", "morgen", "übermorgen", "1 Woche"}, this);
    lbspater = new Label(QStringLiteral("verschiebe um:"), this);
    Button16 = new Label(QStringLiteral("später"), this);

    SQLDataSet1.CommandText = QStringLiteral("select * from kunden limit 0,10");
    SQLConnection1.DatabasePath = QStringLiteral("C:\\Users\\Public\\Documents\\DeziziVID.db");
    SQLConnection1.BeforeConnect = [this] { SQLConnection1BeforeConnect(); };

    connect(Timer1, &Timer::tick, this, &TTRAPPMain::Timer1Timer);
    connect(Timer2, &Timer::tick, this, &TTRAPPMain::Timer2Timer);
    connect(Timer3, &Timer::tick, this, &TTRAPPMain::Timer3Timer);
}

TTRAPPMain::~TTRAPPMain()
{
    for (const QPointer<Screen>& screen : std::as_const(m_cachedScreens))
        delete screen.data();
}

QList<Label*> TTRAPPMain::tiles() const
{
    return {Button3, Button4, Button6, Button5, Button10, Button8, Button7, Button11, Button12};
}

void TTRAPPMain::FormCreate()
{
    Button13->setVisible(true);
    IstKassierhilfe = false;
    HatTastatur = false;
    if (platform.appEvents)
        platform.appEvents->SetHandler([this](ApplicationEvent event) { return AppEvent(event); });
    if (platform.phoneDialer) {
        PhoneDialerService = platform.phoneDialer.get();
        connect(PhoneDialerService, &PhoneDialer::CallStateChanged, this, &TTRAPPMain::CallStateChanged);
        Label1->setText(QStringLiteral("Call state listener:"));
    }
    PTermin->setVisible(false);
    cbspater->setItemIndex(1);

    config = AppConfig::Load(platform.folders->Documents());
    fn = SettingsFilePath(*platform.folders);
    inif = IniFile(fn);
    WrLog = inif.ReadBool("FTP", "log", false);
    WriteLog(*this, QStringLiteral("Start"));
    const int iv = inif.ReadInteger("sync", "iv", 0);
    anisync->setVisible(false);
    Timer2->setEnabled(false);
    Timer2->setInterval(0);
    swsync->setChecked(false);
    HatTastatur = inif.ReadBool("Art", "HatTastatur", false);
    if (inif.ReadBool("Art", "IstKassierhilfe", false)) {
        Panel1->setVisible(false);
        Label10->setText(QStringLiteral("Kassierhilfe"));
        IstKassierhilfe = true;
    } else if (iv != 0) {
        swsync->setChecked(inif.ReadBool("Sync", "ON", false));
        Timer2->setInterval(iv * 60000);
        Timer2->setEnabled(true);
    }
    Label1->setText(fn);
    cansync = true;
}

void TTRAPPMain::SQLConnection1BeforeConnect()
{
    SQLConnection1.DatabasePath = QDir(platform.folders->SharedDocuments()).filePath(QString::fromLatin1(DatabaseFileName));
    SQLConnection1.LockingMode = QStringLiteral("Normal");
}

void TTRAPPMain::FormActivate(double gridWidth, double gridHeight)
{
    m_tileHeight = RoundHalfEven(gridHeight / 5) - 10;
    m_tileWidth = RoundHalfEven(gridWidth / 2) - 3;
    emit tileSizeChanged();
}

void TTRAPPMain::FormResize(double width, double height)
{
    const bool landscape = height < width;
    if (Quer == landscape)
        return;
    Quer = landscape;
    emit querChanged();
}

bool TTRAPPMain::FormKeyUp(int key)
{
    if (key != HardwareBackKey || Timer2->interval() == 0)
        return false;
    platform.dialogs->AskYesNo(ExitQuestion, [this](bool yes) {
        if (yes && platform.terminate)
            platform.terminate();
    });
    return true;
}

bool TTRAPPMain::AppEvent(ApplicationEvent event)
{
    switch (event) {
    case ApplicationEvent::BecameActive:
        WriteLog(*this, QStringLiteral("APP Aktiv"));
        break;
    case ApplicationEvent::WillBecomeInactive:
        WriteLog(*this, QStringLiteral("APP wird inaktiv"));
        break;
    case ApplicationEvent::EnteredBackground:
        WriteLog(*this, QStringLiteral("Ab in den Hintergrund"));
        break;
    case ApplicationEvent::WillBecomeForeground:
        WriteLog(*this, QStringLiteral("APP wieder im Vordergrund"));
        break;
    case ApplicationEvent::WillTerminate:
        WriteLog(*this, QStringLiteral("APP wird Terminiert"));
        break;
    case ApplicationEvent::LowMemory:
        WriteLog(*this, QStringLiteral("APP Low Memory"));
        break;
    case ApplicationEvent::FinishedLaunching:
    case ApplicationEvent::TimeChange:
    case ApplicationEvent::OpenURL:
        break;
    }
    return true;
}

void TTRAPPMain::Timer1Timer()
{
    Timer1->setEnabled(false);
    const QString database = QDir(platform.folders->SharedDocuments()).filePath(QString::fromLatin1(DatabaseFileName));
    if (QFileInfo::exists(database))
        return;
    for (Label* tile : {Button7, Button11, Button10, Button8, Button6, Button5, Button4, Button3, Button12})
        tile->setVisible(false);
    platform.dialogs->ShowMessage(FirstStartMessage);
}

// The background difference sync and the reminder check hang on these ticks; both
// keep out while the busy guard is off.
void TTRAPPMain::Timer2Timer() {}

void TTRAPPMain::Timer3Timer() {}

void TTRAPPMain::swsyncClick()
{
    inif.WriteBool("Sync", "ON", swsync->checked());
}

void TTRAPPMain::Button14Click()
{
    auto* settings = new TStammdatenF(*this);
    connect(settings, &Screen::shownChanged, settings, [settings] {
        if (!settings->shown())
            settings->deleteLater();
    });
    settings->Show();
}

void TTRAPPMain::Button13Click()
{
    if (platform.terminate)
        platform.terminate();
}

void TTRAPPMain::TileClick(int tileIndex)
{
    static const QString names[] = {"Button3", "Button4", "Button6", "Button5", "Button10",
                                    "Button8", "Button7", "Button11", "Button12"};
    if (tileIndex < 0 || tileIndex >= int(std::size(names)))
        return;
    if (names[tileIndex] == QLatin1String("Button12"))
        Button12Click();
    else
        OpenTileScreen(names[tileIndex]);
}

void TTRAPPMain::Button15Click() {}

void TTRAPPMain::Button16Click() {}

void TTRAPPMain::RegisterTileScreen(const QString& tile, ScreenFactory factory)
{
    m_factories.insert(tile, std::move(factory));
}

void TTRAPPMain::SetCachedScreen(const QString& tile, Screen* screen)
{
    m_cachedScreens.insert(tile, screen);
}

Screen* TTRAPPMain::OpenTileScreen(const QString& tile)
{
    Screen* screen = m_cachedScreens.value(tile);
    if (!screen) {
        const auto factory = m_factories.constFind(tile);
        if (factory == m_factories.constEnd()) {
            platform.dialogs->ShowMessage(AreaFollowsMessage);
            return nullptr;
        }
        screen = (*factory)(*this);
        m_cachedScreens.insert(tile, screen);
    }
    screen->Show();
    return screen;
}

void TTRAPPMain::FreeCachedScreens()
{
    // customer list, delivery tours, bottle book, article master, radius search, orders,
    // calendar, notes
    for (const char* tile : {"Button3", "Button4", "Button5", "Button6", "Button7", "Button8", "Button10", "Button11"}) {
        QPointer<Screen> screen = m_cachedScreens.take(QString::fromLatin1(tile));
        if (!screen)
            continue;
        navigation.Close(screen);
        delete screen.data();
    }
}

void TTRAPPMain::Button12Click()
{
    if (!Uetra)
        return;
    if (IstKassierhilfe) {
        Uetra->setCaption(QStringLiteral("Daten zurück an Kasse"));
        Uetra->Label13->setText(QStringLiteral("Daten zurück an Kasse"));
    }
    Uetra->Show();
}
