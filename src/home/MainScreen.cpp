/*
 * Ties together the tile menu, the background sync, the appointment reminders and the caller
 * lookup. setUp reads the settings and decides whether the sync timer runs; from then on timers
 * and context signals drive the work. Tile screens are built on first use by registered factories
 * and kept in m_cachedScreens, from which a sync pass or a full load removes those that show old
 * data. Leaving by the back key or the close button passes through ConfirmExit, which searches the
 * kept and child screens for unsaved input. Sync passes and reminder returns write their lines to
 * the hidden syncLog.
 */
#include "home/MainScreen.h"

#include "customers/IncomingCallScreen.h"
#include "customers/CallLookup.h"
#include "customers/CustomerScreen.h"
#include "db/LocalDatabase.h"
#include "exchange/TransferScreen.h"
#include "exchange/DifferenceSync.h"
#include "exchange/PendingChanges.h"
#include "exchange/ReturnFiles.h"
#include "exchange/ReturnReceipts.h"
#include "platform/ReportSink.h"
#include "shell/ActivityLog.h"
#include "shell/Settings.h"
#include "home/SettingsScreen.h"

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
    // nearbyint follows the current rounding mode, by default to nearest with ties to even: 2.5
    // gives 2, 3.5 gives 4.
    return std::nearbyint(value);
}

} // namespace

MainScreen::MainScreen(AppContext& context, QObject* parent)
    : Screen(*context.platform.navigation, QStringLiteral("home/MainView.qml"), parent), context(context),
      platform(context.platform)
{
    setCaption(QStringLiteral("TRAMINOR7 APP"));
    syncLog = new Memo(this);
    syncLog->setVisible(false);
    statusLabel = new Label({}, this);
    statusLabel->setVisible(false);
    firstStartTimer = new Timer(1500, true, this);
    syncTimer = new Timer(60000, false, this);
    reminderTimer = new Timer(10000, true, this);
    calloutSettleTimer = new Timer(CalloutSettleMs, false, this);

    HeaderLabel = new Label(QStringLiteral("TRAMINOR 7"), this);
    syncArea = new Control(this);
    syncCaption = new Label(QStringLiteral("sync"), this);
    syncIndicator = new ActivityIndicator(this);
    syncSwitch = new CheckBox({}, this);
    closeButton = new Label({}, this);
    closeButton->setVisible(false);
    settingsButton = new Label({}, this);

    auto tile = [this](TileId id) { return new Label(QString::fromUtf8(TileTable[TileIndex(id)].caption), this); };
    customersTile = tile(TileId::Kunden);
    toursTile = tile(TileId::Ausliefertour);
    articlesTile = tile(TileId::Artikelstamm);
    bottleBookTile = tile(TileId::Flaschenbuch);
    calendarTile = tile(TileId::Kalender);
    ordersTile = tile(TileId::Auftraege);
    radiusTile = tile(TileId::Umkreissuche);
    notesTile = tile(TileId::Notizen);
    transferTile = tile(TileId::DatenUebertragen);
    // The two tiles whose captions change keep their caption in a label of their own.
    ordersTileCaption = ordersTile;
    transferTileCaption = transferTile;

    reminderCallout = new Control(this);
    reminderTitle = new Label(QStringLiteral("Termin"), this);
    reminderCustomer = new Label({}, this);
    reminderWhen = new Label({}, this);
    reminderDoneButton = new Label(QStringLiteral("erledigt"), this);
    postponeChoice = new ChoiceBox(PostponeCaptions(), this);
    postponeCaption = new Label(QStringLiteral("verschiebe um:"), this);
    postponeButton = new Label(QStringLiteral("später"), this);

    // Screens built on the old data go when a full load replaces the tables.
    connect(&context, &AppContext::tablesReplaced, this, &MainScreen::FreeCachedScreens);
    connect(&context, &AppContext::deviceChangesChanged, this, &MainScreen::CountPendingChanges);
    connect(&context, &AppContext::busyChanged, this, &MainScreen::ShowTilesOnceLoaded);
    connect(&context, &AppContext::differencesMerged, this, &MainScreen::RenewSyncedScreens);
    connect(&context, &AppContext::dataTransferRequested, this, &MainScreen::openTransfer);
    connect(&context, &AppContext::cashRegisterAidChanged, this, [this] {
        ordersTileCaption->setText(
            this->context.cashRegisterAid ? QStringLiteral("Kassierhilfe") : QStringLiteral("Aufträge"));
    });

    // Lets other code reach the unsaved-input question through the context. The lambda holds this,
    // so the destructor has to take it back.
    context.unsavedInput = [this] { return UnsavedInputQuestion(); };

    connect(firstStartTimer, &Timer::tick, this, &MainScreen::onFirstStartTick);
    connect(syncTimer, &Timer::tick, this, &MainScreen::onSyncTick);
    connect(reminderTimer, &Timer::tick, this, &MainScreen::onReminderTick);
    connect(calloutSettleTimer, &Timer::tick, this, [this] {
        calloutSettleTimer->setEnabled(false);
        reminderCallout->setEnabled(true);
    });
}

MainScreen::~MainScreen()
{
    context.unsavedInput = nullptr;
    // Kept screens may have no parent that would delete them. A QPointer whose screen is already
    // gone yields null, and deleting null does nothing.
    for (const QPointer<Screen>& screen : std::as_const(m_cachedScreens))
        delete screen.data();
}

QList<Label*> MainScreen::tiles() const
{
    // This order is written by hand, while tileIcons and TileClick follow TileTable. Check both
    // orders when a tile is added or moved.
    return { customersTile, toursTile, articlesTile, bottleBookTile, calendarTile, ordersTile, radiusTile, notesTile,
        transferTile };
}

QStringList MainScreen::tileIcons() const
{
    QStringList icons;
    for (const TileEntry& entry : TileTable)
        icons.append(QString::fromLatin1(entry.icon));
    return icons;
}

void MainScreen::setUp()
{
    closeButton->setVisible(true);
    context.cashRegisterAid = false;
    context.hardwareKeyboard = false;
    if (platform.appEvents)
        platform.appEvents->SetHandler([this](ApplicationEvent event) { return AppEvent(event); });
    if (platform.phoneDialer) {
        PhoneDialerService = platform.phoneDialer.get();
        connect(PhoneDialerService, &PhoneDialer::CallStateChanged, this, &MainScreen::CallStateChanged);
        statusLabel->setText(QStringLiteral("Call state listener:"));
    }
    reminderCallout->setVisible(false);
    postponeChoice->setItemIndex(DefaultPostponeChoice);

    settingsPath = context.SettingsPath();
    settingsFile = IniFile(settingsPath);
    context.ReadLogSetting();
    WriteLog(context, QStringLiteral("Start"));
    const int iv = settingsFile.ReadInteger("sync", "iv", 0);
    syncIndicator->setVisible(false);
    syncTimer->setEnabled(false);
    // Interval 0 remains when no sync is set up, and keyReleased reads it as the sign not to ask
    // before leaving.
    syncTimer->setInterval(0);
    syncSwitch->setChecked(false);
    context.hardwareKeyboard = settingsFile.ReadBool("Art", "HatTastatur", false);
    // At the till the sync stays off: its area is hidden, and the timer keeps interval 0 and is
    // not started, whatever iv says.
    if (settingsFile.ReadBool("Art", "IstKassierhilfe", false)) {
        syncArea->setVisible(false);
        context.SetCashRegisterAid(true);
    } else if (iv > 0) {
        syncSwitch->setChecked(settingsFile.ReadBool("Sync", "ON", false));
        syncTimer->setInterval(SyncIntervalMs(iv));
        // The timer runs even with the switch off; onSyncTick then returns at once. Turning the
        // switch on later therefore needs no restart of the timer.
        syncTimer->setEnabled(true);
    }
    statusLabel->setText(settingsPath);
    context.syncAllowed = true;
    CountPendingChanges();
}

void MainScreen::CountPendingChanges()
{
    // The leading :: picks the free function. Without it the name would find this method, which
    // hides it and takes no argument.
    const int pending = ::CountPendingChanges(context).Total();
    if (pending != m_pendingChanges) {
        m_pendingChanges = pending;
        emit pendingChangesChanged();
    }
    // A return the office has not collected for longer than the settings allow (hours,
    // 0 = never) gets a sign of its own on the tile.
    const int hours = context.Settings().ReadInteger("sync", "abholwarnung", 24);
    const QDateTime since = OldestWaitingReturn(context);
    const QDateTime now = context.platform.clock->Now();
    // The wait must exceed the limit, not just reach it: with 24 hours that is 86400 seconds, so a
    // return from 08:00 gives no warning at 08:00 the next day, but does one second later.
    const QString waiting = hours > 0 && since.isValid() && since.secsTo(now) > qint64(hours) * 3600
        ? QStringLiteral("Rückgabe vom %1 wartet auf TRAMINOR").arg(since.toString(QStringLiteral("dd.MM.yyyy HH:mm")))
        : QString();
    if (waiting != m_returnWaiting) {
        m_returnWaiting = waiting;
        emit returnWaitingChanged();
    }
}

void MainScreen::cameToFront(double gridWidth, double gridHeight)
{
    // A grid 405 wide and 602 high gives tiles of 202 - 3 = 199 by 120 - 10 = 110; the width's
    // half, 202.5, goes to the even 202.
    m_tileHeight = RoundHalfEven(gridHeight / 5) - 10;
    m_tileWidth = RoundHalfEven(gridWidth / 2) - 3;
    emit tileSizeChanged();
    // Time has passed since the last look: a return may now have waited too long.
    CountPendingChanges();
}

void MainScreen::layOut(double width, double height)
{
    // A square window counts as portrait. The context and the view hear of the orientation only
    // when it flips, not on every resize.
    const bool landscape = height < width;
    if (isLandscape == landscape)
        return;
    isLandscape = landscape;
    context.SetLandscape(landscape);
    emit landscapeChanged();
}

bool MainScreen::keyReleased(int key)
{
    // False tells the caller that the key was not handled here; that goes for other keys and for a
    // device without a sync interval.
    if (key != HardwareBackKey || syncTimer->interval() == 0)
        return false;
    // A yes still goes through ConfirmExit, so unsaved input brings up a second question before
    // the app ends.
    platform.dialogs->AskYesNo(ExitQuestion, [this](bool yes) {
        if (yes && ConfirmExit() && platform.terminate)
            platform.terminate();
    });
    return true;
}

bool MainScreen::AppEvent(ApplicationEvent event)
{
    // Events only reach the log, and the last three leave no line there. The result is true for
    // each of them.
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
    return true;
}

void MainScreen::onFirstStartTick()
{
    // This check is needed once per start, so the timer stops itself on its first tick.
    firstStartTimer->setEnabled(false);
    const QString database = QDir(platform.folders->SharedDocuments()).filePath(QString::fromLatin1(DatabaseFileName));
    if (QFileInfo::exists(database))
        return;
    // Without a database the tiles have nothing to show. They stay hidden until
    // ShowTilesOnceLoaded finds the customer table.
    for (Label* tile : { radiusTile, notesTile, calendarTile, ordersTile, articlesTile, bottleBookTile, toursTile,
             customersTile, transferTile })
        tile->setVisible(false);
    platform.dialogs->ShowMessage(FirstStartMessage);
}

// A new user loads from the settings screen while the context screen is empty: when that
// load (or any later long work) ends with the customers in place, the tiles are there
// again without a restart.
void MainScreen::ShowTilesOnceLoaded()
{
    const QList<Label*> all = tiles();
    // busyChanged also comes when work begins, so this waits for the idle state. If all tiles are
    // visible already, the query is spared.
    if (context.busy() || std::all_of(all.begin(), all.end(), [](Label* tile) { return tile->visible(); }))
        return;
    SqlDataSet tables(context.database);
    tables.SetCommand(QStringLiteral("select count(*) as n from sqlite_master where type='table' and name=? collate "
                                     "nocase;"),
        {QStringLiteral("Kunden")});
    try {
        tables.Open();
        if (tables.Eof() || tables.AsInteger(QStringLiteral("n")) == 0)
            return;
    } catch (const std::exception&) {
        // A failed query leaves the tiles hidden; the next end of long work tries again.
        return;
    }
    for (Label* tile : all)
        tile->setVisible(true);
}

// The background difference sync. Its timer is stopped while a pass runs, so passes
// never overlap, and started again after every pass, whatever its outcome. While the
// busy guard is off or other long work runs, the pass ends at once ("Abbruch Sync").
void MainScreen::onSyncTick()
{
    // m_syncRunning also blocks a tick that arrives by another way than the stopped timer while a
    // pass is still on the stack.
    if (!syncSwitch->checked() || m_syncRunning)
        return;
    m_syncRunning = true;
    syncIndicator->setVisible(true);
    syncIndicator->setRunning(true);
    syncTimer->setEnabled(false);
    // Also runs when the pass fails. Otherwise one error would leave the timer stopped and
    // m_syncRunning set, and no later tick would start a pass.
    const auto restart = qScopeGuard([this] {
        syncTimer->setEnabled(true);
        syncIndicator->setRunning(false);
        syncIndicator->setVisible(false);
        m_syncRunning = false;
    });
    // The hidden memo keeps the lines of the last pass only; over days of passes it
    // would grow without end.
    syncLog->Clear();
    MemoReport status(*syncLog, nullptr);
    try {
        RunDifferenceSync(context, status, {syncTimer, std::nullopt});
    } catch (const std::exception& error) {
        // The sync runs unattended: nothing is shown, the log keeps the reason.
        WriteLog(context, QStringLiteral("ERROR :") + QString::fromUtf8(error.what()));
    } catch (...) {
        WriteLog(context, QStringLiteral("ERROR :Sync abgebrochen"));
    }
}

// The customer screen and the calendar show what a sync pass may have changed: a kept
// one is built afresh on the next tile press, at once when it is not on display, else
// as soon as the user leaves it. Screens holding the user's own input (orders) stay.
void MainScreen::RenewSyncedScreens()
{
    for (const TileId tile : {TileId::Kunden, TileId::Kalender}) {
        // Held as a QPointer, also inside the lambda below, because the screen may be deleted
        // elsewhere before the user leaves it.
        const QPointer<Screen> screen = m_cachedScreens.value(tile);
        if (!screen)
            continue;
        if (!screen->shown()) {
            m_cachedScreens.remove(tile);
            delete screen.data();
            continue;
        }
        // Several passes during one stay connect this several times. The first call after the
        // screen closes removes the map entry, so the others stop at the comparison; it also
        // spares a newer screen that has taken the entry.
        connect(screen, &Screen::shownChanged, this, [this, tile, screen] {
            if (!screen || screen->shown() || m_cachedScreens.value(tile) != screen)
                return;
            m_cachedScreens.remove(tile);
            // The screen is still sending its own signal here, so it must not be deleted before
            // control is back in the event loop.
            screen->deleteLater();
        });
    }
}

void MainScreen::onReminderTick()
{
    // The timer is left as it is, so the check simply repeats at the next tick.
    if (!context.CanSync())
        return;
    const DueReminder due = FindDueReminder(context, platform.clock->Now(), m_unreadableEntries);
    if (!due.Found()) {
        // With nothing due the check slows to every 12 seconds, also after a callout button had
        // set it to one.
        reminderTimer->setInterval(12000);
        return;
    }
    // No further check while the reminder is on show; a callout button starts the next
    // one a second later.
    reminderTimer->setEnabled(false);
    reminderTimer->setInterval(1000);
    m_reminder = due;
    idt = due.idt;
    Art = due.Art;
    reminderCustomer->setText(due.text);
    reminderWhen->setText(due.when);
    // Shown at once, but its buttons take taps only once it has settled.
    reminderCallout->setEnabled(false);
    reminderCallout->setVisible(true);
    // Until this timer fires, the callout stays disabled, and reminderDone and postponeReminder
    // ignore calls. A tap meant for what lay beneath it thus does not settle a reminder.
    calloutSettleTimer->setEnabled(true);
    if (platform.notifications && platform.notifications->Supported())
        platform.notifications->Schedule(QStringLiteral("Termine aktualisiert"), due.text, platform.clock->Now());
}

void MainScreen::syncSwitchClicked()
{
    // Only the setting is stored here. The running timer needs no change, as onSyncTick looks at
    // the switch itself on each tick.
    settingsFile.WriteBool("Sync", "ON", syncSwitch->checked());
}

void MainScreen::openSettings()
{
    // Built afresh for each opening and not kept in the map, so it deletes itself once hidden.
    // deleteLater is needed because the screen is still sending the signal at that moment.
    auto* settings = new SettingsScreen(context);
    connect(settings, &Screen::shownChanged, settings, [settings] {
        if (!settings->shown())
            settings->deleteLater();
    });
    settings->Show();
}

void MainScreen::closeApp()
{
    if (ConfirmExit() && platform.terminate)
        platform.terminate();
}

bool MainScreen::ConfirmExit()
{
    // True means the caller may end the app now. On false the user has been asked, and the
    // callback ends the app itself after a yes, so the caller must do nothing more.
    const QString question = UnsavedInputQuestion();
    if (question.isEmpty())
        return true;
    platform.dialogs->AskYesNo(question, [this](bool yes) {
        if (yes && platform.terminate)
            platform.terminate();
    });
    return false;
}

QString MainScreen::UnsavedInputQuestion() const
{
    // Kept screens have no parent; the screens they open (a card's order screen) are
    // their children and go with them.
    QList<const QObject*> owners{this};
    for (const QPointer<Screen>& screen : m_cachedScreens) {
        // Screens whose parent is this one are already found as its children below; adding them
        // too would ask them twice.
        if (screen && screen->parent() != this)
            owners.append(screen.data());
    }
    for (const QObject* owner : owners) {
        // The main screen is in the list for its children only. A kept screen is asked itself
        // first, then its children at any depth, and the first question that is not empty wins.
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

void MainScreen::TileClick(int tileIndex)
{
    // Checked before the cast to size_t, where -1 would become a huge index.
    if (tileIndex < 0 || tileIndex >= int(TileTable.size()))
        return;
    const TileId tile = TileTable[size_t(tileIndex)].id;
    // The transfer screen is not built by a factory or kept in the map, so it takes a path of its
    // own.
    if (tile == TileId::DatenUebertragen)
        openTransfer();
    else
        OpenTileScreen(tile);
}

void MainScreen::reminderDone()
{
    // The callout goes before the return starts, so neither button acts twice.
    if (!reminderCallout->visible() || !reminderCallout->enabled())
        return;
    MarkReminderDone(context, m_reminder);
    reminderCallout->setVisible(false);
    // The appointments go back whatever the kind: a done follow-up stays flagged on
    // the device, as no return carries khist.
    if (auto work = context.BeginLongWork()) {
        MemoReport progress(*syncLog, nullptr);
        try {
            ReturnTableChanges(context, QStringLiteral("termine"), context.ftp, progress);
        } catch (const std::exception& error) {
            WriteLog(context, QStringLiteral("ERROR :") + QString::fromUtf8(error.what()));
        }
    }
    reminderTimer->setInterval(1000);
    reminderTimer->setEnabled(true);
}

void MainScreen::postponeReminder()
{
    if (!reminderCallout->visible() || !reminderCallout->enabled())
        return;
    // The choice is passed on as its index in the box, so the order of PostponeCaptions has to
    // match what PostponeReminder makes of that index.
    PostponeReminder(context, m_reminder, postponeChoice->itemIndex(), platform.clock->Now());
    reminderCallout->setVisible(false);
    reminderTimer->setInterval(1000);
    reminderTimer->setEnabled(true);
}

void MainScreen::RegisterTileScreen(TileId tile, ScreenFactory factory)
{
    m_factories.insert(tile, std::move(factory));
}

Screen* MainScreen::OpenTileScreen(TileId tile)
{
    Screen* screen = m_cachedScreens.value(tile);
    // Null both for a tile not opened yet and for a kept screen that has been deleted since, so
    // either case builds a new one.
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

Screen* MainScreen::OpenFreshTileScreen(TileId tile)
{
    const auto factory = m_factories.constFind(tile);
    if (factory == m_factories.constEnd())
        return nullptr;
    // The insert below overwrites the earlier screen's map entry. With this as its parent it still
    // gets deleted in the end, and UnsavedInputQuestion still finds its input among the children.
    if (Screen* earlier = m_cachedScreens.value(tile); earlier && !earlier->parent())
        earlier->setParent(this);
    Screen* screen = (*factory)(context);
    screen->setParent(this);
    m_cachedScreens.insert(tile, screen);
    screen->Show();
    return screen;
}

void MainScreen::OpenCustomerCard(int customerId)
{
    // The cast gives null when no factory is registered or the factory builds another kind of
    // screen; then no card is loaded.
    if (auto* customers = qobject_cast<CustomerScreen*>(OpenFreshTileScreen(TileId::Kunden)))
        customers->LoadCustomer(customerId);
}

void MainScreen::FreeCachedScreens()
{
    // The keys are copied first because take removes entries during the loop.
    const QList<TileId> tiles = m_cachedScreens.keys();
    for (TileId tile : tiles) {
        QPointer<Screen> screen = m_cachedScreens.take(tile);
        if (!screen)
            continue;
        // Closed before it is deleted, so that the navigation is not left showing a screen that no
        // longer exists.
        navigation.Close(screen);
        delete screen.data();
    }
}

void MainScreen::CallStateChanged(const QString& callId, CallState state)
{
    if (state != CallState::Incoming)
        return;
    // During a load or return the tables may be half replaced: the lookup waits.
    context.WhenIdle([this, callId] { LookUpCaller(callId); });
}

void MainScreen::LookUpCaller(const QString& callId)
{
    statusLabel->setText(QStringLiteral("Incoming call ") + callId);
    WriteLog(context, QStringLiteral("Ankommender Anruf ") + callId);
    const CallerMatch match = LookupCaller(context, callId);
    if (!match.error.isEmpty()) {
        statusLabel->setText(QStringLiteral("2 ") + match.error);
        WriteLog(context, QStringLiteral("Ankommender Anruf ERROR 2:") + match.error);
        return;
    }
    if (match.rowUnreadable) {
        statusLabel->setText(QStringLiteral(":o("));
        return;
    }
    // An unknown number is no error: the label keeps the incoming call line set above, and neither
    // call screen nor notification follows.
    if (!match.found)
        return;
    statusLabel->setText(match.name);
    WriteLog(context, QStringLiteral("Ankommender Anruf ----:") + match.name);
    // The call screen and the notification are independent of each other; a device without
    // notifications still shows the caller here.
    if (incomingCallScreen)
        incomingCallScreen->ShowCaller(match.name, match.customerId);
    if (platform.notifications && platform.notifications->Supported()) {
        setCaption(QStringLiteral("Anruf von ") + match.name);
        const QString text = QStringLiteral("TRAPP Anruf von ") + match.name;
        platform.notifications->Schedule(text, text, platform.clock->Now());
    }
}

void MainScreen::openTransfer()
{
    if (!transferScreen)
        return;
    // No else is needed: the transfer screen listens to cashRegisterAidChanged and puts the office
    // captions back itself.
    if (context.cashRegisterAid)
        transferScreen->ShowTillReturn();
    transferScreen->Show();
}
