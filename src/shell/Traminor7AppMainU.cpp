/*
 * Runs the main screen: it opens the tile screens and drives the background sync, the appointment
 * reminders, the caller lookup and the way out of the app. The constructor builds the controls and
 * connects the signals; FormCreate() then reads the settings and sets up the sync timer. Tile
 * screens come from registered factories and are kept in m_cachedScreens until a full load, a sync
 * pass or the destructor removes them. The timers stop themselves while their work or a reminder
 * is pending, and whoever finishes it has to start them again.
 */
#include "shell/Traminor7AppMainU.h"

#include "customers/AnkommenderRufU.h"
#include "customers/CallLookup.h"
#include "customers/KundenlisteU.h"
#include "db/LocalDatabase.h"
#include "exchange/DatenUetraU.h"
#include "exchange/DifferenceSync.h"
#include "exchange/PendingChanges.h"
#include "exchange/ReturnFiles.h"
#include "platform/ReportSink.h"
#include "shell/ActivityLog.h"
#include "shell/Settings.h"
#include "shell/StammdatenU.h"

#include <QDir>
#include <QFileInfo>
#include <QScopeGuard>

#include <algorithm>
#include <cmath>
#include <exception>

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
    // With the default rounding mode 2.5 gives 2 and 3.5 gives 4.
    return std::nearbyint(value);
}

} // namespace

TTRAPPMain::TTRAPPMain(AppContext& context, QObject* parent)
    : Screen(*context.platform.navigation, QStringLiteral("shell/Traminor7AppMain.qml"), parent), context(context),
      platform(context.platform)
{
    setCaption(QStringLiteral("TRAMINOR7 APP"));
    Memo1 = new Memo(this);
    Memo1->setVisible(false);
    Label1 = new Label({}, this);
    Label1->setVisible(false);
    Timer1 = new Timer(1500, true, this);
    Timer2 = new Timer(60000, false, this);
    Timer3 = new Timer(10000, true, this);
    calloutSettleTimer = new Timer(CalloutSettleMs, false, this);

    HeaderLabel = new Label(QStringLiteral("TRAMINOR 7"), this);
    Panel1 = new Control(this);
    Label3 = new Label(QStringLiteral("sync"), this);
    anisync = new ActivityIndicator(this);
    swsync = new CheckBox({}, this);
    Button13 = new Label({}, this);
    Button13->setVisible(false);
    Button14 = new Label({}, this);

    // The caption is found by using the id as an index, so the order of TileId and of TileTable
    // must be the same: Umkreissuche is 6 and has to be entry 6 of the table.
    auto tile = [this](TileId id) { return new Label(QString::fromUtf8(TileTable[TileIndex(id)].caption), this); };
    Button3 = tile(TileId::Kunden);
    Button4 = tile(TileId::Ausliefertour);
    Button6 = tile(TileId::Artikelstamm);
    Button5 = tile(TileId::Flaschenbuch);
    Button10 = tile(TileId::Kalender);
    Button8 = tile(TileId::Auftraege);
    Button7 = tile(TileId::Umkreissuche);
    Button11 = tile(TileId::Notizen);
    Button12 = tile(TileId::DatenUebertragen);
    // The two tiles whose captions change keep their caption in a label of their own.
    Label10 = Button8;
    Label13 = Button12;

    PTermin = new Control(this);
    Label4 = new Label(QStringLiteral("Termin"), this);
    lName = new Label({}, this);
    reminderWhen = new Label({}, this);
    Button15 = new Label(QStringLiteral("erledigt"), this);
    cbspater = new ChoiceBox(PostponeCaptions(), this);
    lbspater = new Label(QStringLiteral("verschiebe um:"), this);
    Button16 = new Label(QStringLiteral("später"), this);

    // Screens built on the old data go when a full load replaces the tables.
    connect(&context, &AppContext::tablesReplaced, this, &TTRAPPMain::FreeCachedScreens);
    connect(&context, &AppContext::deviceChangesChanged, this, &TTRAPPMain::CountPendingChanges);
    connect(&context, &AppContext::busyChanged, this, &TTRAPPMain::ShowTilesOnceLoaded);
    connect(&context, &AppContext::differencesMerged, this, &TTRAPPMain::RenewSyncedScreens);
    connect(&context, &AppContext::dataTransferRequested, this, &TTRAPPMain::Button12Click);
    // Inside the lambda the member has to be reached as this->context, because the plain name
    // means the constructor's parameter, which is not captured.
    connect(&context, &AppContext::kassierhilfeChanged, this, [this] {
        Label10->setText(this->context.IstKassierhilfe ? QStringLiteral("Kassierhilfe") : QStringLiteral("Aufträge"));
    });

    // The context keeps a callback into this object, so the destructor has to take it back.
    context.unsavedInput = [this] { return UnsavedInputQuestion(); };

    connect(Timer1, &Timer::tick, this, &TTRAPPMain::Timer1Timer);
    connect(Timer2, &Timer::tick, this, &TTRAPPMain::Timer2Timer);
    connect(Timer3, &Timer::tick, this, &TTRAPPMain::Timer3Timer);
    // Works as a one-shot: it stops itself and lets the reminder's buttons take taps from then on.
    connect(calloutSettleTimer, &Timer::tick, this, [this] {
        calloutSettleTimer->setEnabled(false);
        PTermin->setEnabled(true);
    });
}

TTRAPPMain::~TTRAPPMain()
{
    // Cleared first, so that nobody can ask a half-destroyed main screen for unsaved input while
    // the kept screens are being deleted.
    context.unsavedInput = nullptr;
    // Kept screens may have no parent, so Qt would not delete them along with this one. A screen
    // that is already gone has turned its QPointer to null, and deleting null does nothing.
    for (const QPointer<Screen>& screen : std::as_const(m_cachedScreens))
        delete screen.data();
}

QList<Label*> TTRAPPMain::tiles() const
{
    // Follows the order of TileTable, so one position means the same tile here, in tileIcons() and
    // in TileClick(): 3 is Button5, the Flaschenbuch. A new tile has to go to the same place in
    // both lists.
    return {Button3, Button4, Button6, Button5, Button10, Button8, Button7, Button11, Button12};
}

QStringList TTRAPPMain::tileIcons() const
{
    QStringList icons;
    for (const TileEntry& entry : TileTable)
        icons.append(QString::fromLatin1(entry.icon));
    return icons;
}

void TTRAPPMain::FormCreate()
{
    Button13->setVisible(true);
    context.IstKassierhilfe = false;
    context.HatTastatur = false;
    // The application events and the phone dialer are optional; without them the app runs on
    // without event log lines or caller lookup.
    if (platform.appEvents)
        platform.appEvents->SetHandler([this](ApplicationEvent event) { return AppEvent(event); });
    if (platform.phoneDialer) {
        PhoneDialerService = platform.phoneDialer.get();
        connect(PhoneDialerService, &PhoneDialer::CallStateChanged, this, &TTRAPPMain::CallStateChanged);
        Label1->setText(QStringLiteral("Call state listener:"));
    }
    PTermin->setVisible(false);
    cbspater->setItemIndex(DefaultPostponeChoice);

    fn = context.SettingsPath();
    inif = IniFile(fn);
    context.ReadLogSetting();
    WriteLog(context, QStringLiteral("Start"));
    const int iv = inif.ReadInteger("sync", "iv", 0);
    anisync->setVisible(false);
    Timer2->setEnabled(false);
    // An interval of 0 stands for "no background sync set up"; FormKeyUp() reads it that way. It
    // is raised below only when an interval is stored and the device is not in till mode.
    Timer2->setInterval(0);
    swsync->setChecked(false);
    context.HatTastatur = inif.ReadBool("Art", "HatTastatur", false);
    // Till mode wins over a stored sync interval: the sync panel is hidden and Timer2 stays off
    // with interval 0.
    if (inif.ReadBool("Art", "IstKassierhilfe", false)) {
        Panel1->setVisible(false);
        context.SetKassierhilfe(true);
    } else if (iv > 0) {
        // Section names are matched without regard to case, so "Sync" here and "sync" above are
        // the same section.
        swsync->setChecked(inif.ReadBool("Sync", "ON", false));
        Timer2->setInterval(SyncIntervalMs(iv));
        // The timer runs even when the switch is off. Timer2Timer() looks at the switch on each
        // tick, so turning it on takes effect without a restart.
        Timer2->setEnabled(true);
    }
    Label1->setText(fn);
    // Comes after all settings are read, as Timer3Timer() looks for reminders only once the
    // context allows it.
    context.cansync = true;
    CountPendingChanges();
}

void TTRAPPMain::CountPendingChanges()
{
    // The leading :: picks the free function; without it the name would mean this method, which
    // takes no argument.
    const int pending = ::CountPendingChanges(context).Total();
    if (pending == m_pendingChanges)
        return;
    m_pendingChanges = pending;
    emit pendingChangesChanged();
}

void TTRAPPMain::FormActivate(double gridWidth, double gridHeight)
{
    // Five rows of two columns hold the nine tiles, less a gap. A grid of 405 by 1000 gives a
    // height of 200 - 10 = 190 and a width of 202 - 3 = 199, as 202.5 rounds to the even 202.
    m_tileHeight = RoundHalfEven(gridHeight / 5) - 10;
    m_tileWidth = RoundHalfEven(gridWidth / 2) - 3;
    emit tileSizeChanged();
}

void TTRAPPMain::FormResize(double width, double height)
{
    // A square window counts as upright, since height must be less than width. Nothing is
    // announced unless the orientation really changes.
    const bool landscape = height < width;
    if (Quer == landscape)
        return;
    Quer = landscape;
    context.SetQuer(landscape);
    emit querChanged();
}

bool TTRAPPMain::FormKeyUp(int key)
{
    // The question is asked only while a sync interval is set, because its text warns that
    // appointments will no longer be updated. In the other cases the key is reported as not
    // handled.
    if (key != HardwareBackKey || Timer2->interval() == 0)
        return false;
    platform.dialogs->AskYesNo(ExitQuestion, [this](bool yes) {
        // ConfirmExit() may put a second question about unsaved input. It then returns false and
        // ends the app itself on a yes, so nothing more is to be done here.
        if (yes && ConfirmExit() && platform.terminate)
            platform.terminate();
    });
    return true;
}

bool TTRAPPMain::AppEvent(ApplicationEvent event)
{
    switch (event) {
    case ApplicationEvent::BecameActive:
        WriteLog(context, QStringLiteral("APP Aktiv"));
        break;
    case ApplicationEvent::WillBecomeInactive:
        WriteLog(context, QStringLiteral("APP wird inaktiv"));
        break;
    case ApplicationEvent::EnteredBackground:
        WriteLog(context, QStringLiteral("Ab in den Hintergrund"));
        break;
    case ApplicationEvent::WillBecomeForeground:
        WriteLog(context, QStringLiteral("APP wieder im Vordergrund"));
        break;
    case ApplicationEvent::WillTerminate:
        WriteLog(context, QStringLiteral("APP wird Terminiert"));
        break;
    case ApplicationEvent::LowMemory:
        WriteLog(context, QStringLiteral("APP Low Memory"));
        break;
    case ApplicationEvent::FinishedLaunching:
    case ApplicationEvent::TimeChange:
    case ApplicationEvent::OpenURL:
        break;
    }
    // Every event is reported as handled, also the three that leave no log line.
    return true;
}

void TTRAPPMain::Timer1Timer()
{
    // The check for the database is made once, shortly after the start, so the timer stops itself.
    Timer1->setEnabled(false);
    const QString database = QDir(platform.folders->SharedDocuments()).filePath(QString::fromLatin1(DatabaseFileName));
    if (QFileInfo::exists(database))
        return;
    // Without a database no tile has anything to show. ShowTilesOnceLoaded() brings them back
    // after the first load.
    for (Label* tile : {Button7, Button11, Button10, Button8, Button6, Button5, Button4, Button3, Button12})
        tile->setVisible(false);
    platform.dialogs->ShowMessage(FirstStartMessage);
}

// A new user loads from the settings screen while the main screen is empty: when that
// load (or any later long work) ends with the customers in place, the tiles are there
// again without a restart.
void TTRAPPMain::ShowTilesOnceLoaded()
{
    const QList<Label*> all = tiles();
    // The signal comes for a change of the busy state in either direction, and during the work the
    // tables may be incomplete. With all tiles visible the query is spared.
    if (context.busy() || std::all_of(all.begin(), all.end(), [](Label* tile) { return tile->visible(); }))
        return;
    SqlDataSet tables(context.SQLConnection1);
    // Asks whether the table exists, not whether it has rows: an empty customer table is enough to
    // show the tiles.
    tables.SetCommand(QStringLiteral("select count(*) as n from sqlite_master where type='table' and name=? collate "
                                     "nocase;"),
        {QStringLiteral("Kunden")});
    try {
        tables.Open();
        if (tables.Eof() || tables.AsInteger(QStringLiteral("n")) == 0)
            return;
    } catch (const std::exception&) {
        // A failed query leaves the tiles hidden; the next change of the busy state tries again.
        return;
    }
    for (Label* tile : all)
        tile->setVisible(true);
}

// The background difference sync. Its timer is stopped while a pass runs, so passes
// never overlap, and started again after every pass, whatever its outcome. While the
// busy guard is off or other long work runs, the pass ends at once ("Abbruch Sync").
void TTRAPPMain::Timer2Timer()
{
    // With the switch off the tick does nothing and leaves the timer running, so the next tick
    // looks at the switch again.
    if (!swsync->checked() || m_syncRunning)
        return;
    m_syncRunning = true;
    anisync->setVisible(true);
    anisync->setRunning(true);
    Timer2->setEnabled(false);
    // Set up before anything that can throw, so that a failed pass cannot leave the timer stopped,
    // the indicator turning or m_syncRunning set, which would end the sync until the next start.
    const auto restart = qScopeGuard([this] {
        Timer2->setEnabled(true);
        anisync->setRunning(false);
        anisync->setVisible(false);
        m_syncRunning = false;
    });
    // The hidden memo keeps the lines of the last pass only; over days of passes it
    // would grow without end.
    Memo1->Clear();
    MemoReport status(*Memo1, nullptr);
    try {
        RunDifferenceSync(context, status, {Timer2, std::nullopt});
    } catch (const std::exception& error) {
        // The sync runs unattended: nothing is shown, the log keeps the reason.
        WriteLog(context, QStringLiteral("ERROR :") + QString::fromUtf8(error.what()));
    } catch (...) {
        // Catches what is not a std::exception, so that nothing leaves the timer's slot.
        WriteLog(context, QStringLiteral("ERROR :Sync abgebrochen"));
    }
}

// The customer screen and the calendar show what a sync pass may have changed: a kept
// one is built afresh on the next tile press, at once when it is not on display, else
// as soon as the user leaves it. Screens holding the user's own input (orders) stay.
void TTRAPPMain::RenewSyncedScreens()
{
    for (const TileId tile : {TileId::Kunden, TileId::Kalender}) {
        const QPointer<Screen> screen = m_cachedScreens.value(tile);
        if (!screen)
            continue;
        // The entry leaves the map before the screen is deleted, so the next tile press finds none
        // and calls the factory.
        if (!screen->shown()) {
            m_cachedScreens.remove(tile);
            delete screen.data();
            continue;
        }
        // Several passes while the screen is on display connect this several times. The first call
        // takes the entry out of the map; the others no longer find their screen there and stop.
        // The same check leaves a screen alone whose place OpenFreshTileScreen() has given to a
        // newer one.
        connect(screen, &Screen::shownChanged, this, [this, tile, screen] {
            if (!screen || screen->shown() || m_cachedScreens.value(tile) != screen)
                return;
            m_cachedScreens.remove(tile);
            // Deleted later, not at once, because this runs inside a signal of that very screen.
            screen->deleteLater();
        });
    }
}

void TTRAPPMain::Timer3Timer()
{
    // The interval is left as it is, so the check is simply repeated on the next tick.
    if (!context.CanSync())
        return;
    const DueReminder due = FindDueReminder(context, platform.clock->Now(), m_unreadableEntries);
    if (!due.Found()) {
        // After the first check without a result the timer looks again every 12 seconds.
        Timer3->setInterval(12000);
        return;
    }
    // No further check while the reminder is on show; a callout button starts the next
    // one a second later.
    Timer3->setEnabled(false);
    Timer3->setInterval(1000);
    // Button15Click() and Button16Click() act on this copy, so they settle the reminder that is
    // shown even if another one has come due meanwhile.
    m_reminder = due;
    idt = due.idt;
    Art = due.Art;
    lName->setText(due.text);
    reminderWhen->setText(due.when);
    // Shown at once, but its buttons take taps only once it has settled.
    PTermin->setEnabled(false);
    PTermin->setVisible(true);
    calloutSettleTimer->setEnabled(true);
    if (platform.notifications && platform.notifications->Supported())
        platform.notifications->Schedule(QStringLiteral("Termine aktualisiert"), due.text, platform.clock->Now());
}

void TTRAPPMain::swsyncClick()
{
    inif.WriteBool("Sync", "ON", swsync->checked());
}

void TTRAPPMain::Button14Click()
{
    // Has no parent and is not kept in the map: it deletes itself once it is no longer shown. The
    // deletion is deferred because it is triggered from the screen's own signal.
    auto* settings = new TStammdatenF(context);
    connect(settings, &Screen::shownChanged, settings, [settings] {
        if (!settings->shown())
            settings->deleteLater();
    });
    settings->Show();
}

void TTRAPPMain::Button13Click()
{
    if (ConfirmExit() && platform.terminate)
        platform.terminate();
}

// True means the caller may end the app now. False means a question is open, and a yes to it ends
// the app from the callback, after this method has returned.
bool TTRAPPMain::ConfirmExit()
{
    const QString question = UnsavedInputQuestion();
    if (question.isEmpty())
        return true;
    platform.dialogs->AskYesNo(question, [this](bool yes) {
        if (yes && platform.terminate)
            platform.terminate();
    });
    return false;
}

QString TTRAPPMain::UnsavedInputQuestion() const
{
    // Kept screens have no parent; the screens they open (a card's order screen) are
    // their children and go with them.
    QList<const QObject*> owners{this};
    // Screens with this one as parent are left out here, since findChildren() below reaches them
    // through the main screen; otherwise they would be asked twice.
    for (const QPointer<Screen>& screen : m_cachedScreens) {
        if (screen && screen->parent() != this)
            owners.append(screen.data());
    }
    // The first screen with something unsaved decides the question; the others are not asked any
    // more. The main screen serves only as a starting point for the search among its children.
    for (const QObject* owner : owners) {
        if (auto* screen = qobject_cast<const Screen*>(owner); screen && screen != this) {
            if (QString question = screen->UnsavedInputQuestion(); !question.isEmpty())
                return question;
        }
        for (const Screen* child : owner->findChildren<Screen*>()) {
            if (QString question = child->UnsavedInputQuestion(); !question.isEmpty())
                return question;
        }
    }
    return {};
}

void TTRAPPMain::TileClick(int tileIndex)
{
    // The index comes from the view, so it is checked before it is used on the table.
    if (tileIndex < 0 || tileIndex >= int(TileTable.size()))
        return;
    const TileId tile = TileTable[size_t(tileIndex)].id;
    // The transfer tile has no place among the kept screens; it shares its path with the
    // dataTransferRequested signal.
    if (tile == TileId::DatenUebertragen)
        Button12Click();
    else
        OpenTileScreen(tile);
}

void TTRAPPMain::Button15Click()
{
    // The callout goes before the return starts, so neither button acts twice.
    if (!PTermin->visible() || !PTermin->enabled())
        return;
    // The reminder is settled on the device first. If other long work is running or the return
    // fails, it stays done and only the return is left out here.
    MarkReminderDone(context, m_reminder);
    PTermin->setVisible(false);
    // The appointments go back whatever the kind: a done follow-up stays flagged on
    // the device, as no return carries khist.
    if (auto work = context.BeginLongWork()) {
        MemoReport progress(*Memo1, nullptr);
        try {
            ReturnTableChanges(context, QStringLiteral("termine"), context.IdFTP1, progress);
        } catch (const std::exception& error) {
            WriteLog(context, QStringLiteral("ERROR :") + QString::fromUtf8(error.what()));
        }
    }
    // Timer3Timer() has switched its timer off for the time of the callout. Without this restart
    // no further reminder would appear.
    Timer3->setInterval(1000);
    Timer3->setEnabled(true);
}

void TTRAPPMain::Button16Click()
{
    if (!PTermin->visible() || !PTermin->enabled())
        return;
    // Nothing is returned to the office here; the reminder is only put off by the chosen entry,
    // counted from the present time.
    PostponeReminder(context, m_reminder, cbspater->itemIndex(), platform.clock->Now());
    PTermin->setVisible(false);
    Timer3->setInterval(1000);
    Timer3->setEnabled(true);
}

void TTRAPPMain::RegisterTileScreen(TileId tile, ScreenFactory factory)
{
    // A second registration for the same tile replaces the first; a screen already built stays in
    // use until it leaves the map.
    m_factories.insert(tile, std::move(factory));
}

Screen* TTRAPPMain::OpenTileScreen(TileId tile)
{
    // A kept screen is shown again in the state the user left it. If it was deleted elsewhere the
    // QPointer is null, and a new one is built.
    Screen* screen = m_cachedScreens.value(tile);
    if (!screen) {
        const auto factory = m_factories.constFind(tile);
        if (factory == m_factories.constEnd()) {
            platform.dialogs->ShowMessage(AreaFollowsMessage);
            return nullptr;
        }
        screen = (*factory)(context);
        m_cachedScreens.insert(tile, screen);
    }
    screen->Show();
    return screen;
}

Screen* TTRAPPMain::OpenFreshTileScreen(TileId tile)
{
    const auto factory = m_factories.constFind(tile);
    if (factory == m_factories.constEnd())
        return nullptr;
    // The map entry is overwritten below, so the destructor's loop would no longer reach the
    // earlier screen. As a child of this one it lives on, perhaps still on display, and goes with
    // the main screen.
    if (Screen* earlier = m_cachedScreens.value(tile); earlier && !earlier->parent())
        earlier->setParent(this);
    Screen* screen = (*factory)(context);
    screen->setParent(this);
    m_cachedScreens.insert(tile, screen);
    screen->Show();
    return screen;
}

void TTRAPPMain::OpenCustomerCard(int customerId)
{
    // Without a factory the result is null, the cast passes null on and nothing happens.
    if (auto* customers = qobject_cast<TKundenliste*>(OpenFreshTileScreen(TileId::Kunden)))
        customers->LoadAkunde(customerId);
}

void TTRAPPMain::FreeCachedScreens()
{
    // Works on a copy of the keys, because take() changes the map during the loop.
    const QList<TileId> tiles = m_cachedScreens.keys();
    for (TileId tile : tiles) {
        QPointer<Screen> screen = m_cachedScreens.take(tile);
        if (!screen)
            continue;
        // The screen leaves the navigation before it is deleted, so that the navigation keeps no
        // pointer to it. Should closing already delete it, the QPointer is null and the delete
        // does nothing.
        navigation.Close(screen);
        delete screen.data();
    }
}

void TTRAPPMain::CallStateChanged(const QString& callId, CallState state)
{
    // Other states, such as the end of a call, start no lookup. The callback holds its own copy of
    // callId, as it may run long after this signal.
    if (state != CallState::Incoming)
        return;
    // During a load or return the tables may be half replaced: the lookup waits.
    context.WhenIdle([this, callId] { LookUpCaller(callId); });
}

void TTRAPPMain::LookUpCaller(const QString& callId)
{
    Label1->setText(QStringLiteral("Incoming call ") + callId);
    WriteLog(context, QStringLiteral("Ankommender Anruf ") + callId);
    const CallerMatch match = LookupCaller(context, callId);
    // Three results end the lookup early: an error is logged, an unreadable row only marks the
    // hidden label, and an unknown number leaves just the log line above.
    if (!match.error.isEmpty()) {
        Label1->setText(QStringLiteral("2 ") + match.error);
        WriteLog(context, QStringLiteral("Ankommender Anruf ERROR 2:") + match.error);
        return;
    }
    if (match.rowUnreadable) {
        Label1->setText(QStringLiteral(":o("));
        return;
    }
    if (!match.found)
        return;
    Label1->setText(match.name);
    WriteLog(context, QStringLiteral("Ankommender Anruf ----:") + match.name);
    // The caller screen and the notifications do not depend on each other; either may be absent
    // and the other still reports the call.
    if (AnkommenderRuf)
        AnkommenderRuf->ShowCaller(match.name, match.customerId);
    if (platform.notifications && platform.notifications->Supported()) {
        setCaption(QStringLiteral("Anruf von ") + match.name);
        const QString text = QStringLiteral("TRAPP Anruf von ") + match.name;
        platform.notifications->Schedule(text, text, platform.clock->Now());
    }
}

void TTRAPPMain::Button12Click()
{
    if (!Uetra)
        return;
    // In till mode ShowTillReturn() runs before Show(); otherwise Show() alone opens the transfer
    // screen.
    if (context.IstKassierhilfe)
        Uetra->ShowTillReturn();
    Uetra->Show();
}
