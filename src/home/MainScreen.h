#pragma once

#include "calendar/Reminders.h"
#include "platform/Controls.h"
#include "platform/Platform.h"
#include "platform/Screen.h"
#include "platform/Timer.h"
#include "shell/AppContext.h"
#include "shell/IniFile.h"
#include "shell/Tiles.h"

#include <QHash>
#include <QPointer>

#include <functional>

class TransferScreen;
class IncomingCallScreen;

// The context tile screen. It lives for the whole run and holds the application context
// that every routine and screen is handed (connection, FTP client, flags, busy guard),
// plus its own tiles, header, timers, hidden status memo and reminder callout.
class MainScreen : public Screen {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("created by the app")
    Q_PROPERTY(Label* HeaderLabel MEMBER HeaderLabel CONSTANT)
    Q_PROPERTY(Control* syncArea MEMBER syncArea CONSTANT)
    Q_PROPERTY(Label* syncCaption MEMBER syncCaption CONSTANT)
    Q_PROPERTY(ActivityIndicator* syncIndicator MEMBER syncIndicator CONSTANT)
    Q_PROPERTY(CheckBox* syncSwitch MEMBER syncSwitch CONSTANT)
    Q_PROPERTY(Label* closeButton MEMBER closeButton CONSTANT)
    Q_PROPERTY(Label* settingsButton MEMBER settingsButton CONSTANT)
    Q_PROPERTY(QList<Label*> tiles READ tiles CONSTANT)
    Q_PROPERTY(QStringList tileIcons READ tileIcons CONSTANT)
    Q_PROPERTY(AppContext* context READ contextObject CONSTANT)
    Q_PROPERTY(int pendingChanges READ pendingChanges NOTIFY pendingChangesChanged)
    Q_PROPERTY(QString returnWaiting READ returnWaiting NOTIFY returnWaitingChanged)
    Q_PROPERTY(double tileWidth READ tileWidth NOTIFY tileSizeChanged)
    Q_PROPERTY(double tileHeight READ tileHeight NOTIFY tileSizeChanged)
    Q_PROPERTY(bool isLandscape READ landscape NOTIFY landscapeChanged)
    Q_PROPERTY(Control* reminderCallout MEMBER reminderCallout CONSTANT)
    Q_PROPERTY(Label* reminderTitle MEMBER reminderTitle CONSTANT)
    Q_PROPERTY(Label* reminderCustomer MEMBER reminderCustomer CONSTANT)
    Q_PROPERTY(Label* reminderWhen MEMBER reminderWhen CONSTANT)
    Q_PROPERTY(Label* reminderDoneButton MEMBER reminderDoneButton CONSTANT)
    Q_PROPERTY(ChoiceBox* postponeChoice MEMBER postponeChoice CONSTANT)
    Q_PROPERTY(Label* postponeCaption MEMBER postponeCaption CONSTANT)
    Q_PROPERTY(Label* postponeButton MEMBER postponeButton CONSTANT)
public:
    using ScreenFactory = std::function<Screen*(AppContext&)>;

    explicit MainScreen(AppContext& context, QObject* parent = nullptr);
    ~MainScreen() override;

    AppContext& context;
    Platform& platform;

    // State fields.
    QString settingsPath;
    IniFile settingsFile{QString()};
    PhoneDialer* PhoneDialerService = nullptr;
    int idt = 0;
    QString Art;
    bool isLandscape = false;

    Memo* syncLog;
    Label* statusLabel;
    Timer* firstStartTimer;
    Timer* syncTimer;
    Timer* reminderTimer;
    // Arms the reminder callout a moment after it appeared: a tap meant for the tile
    // beneath must not land on "erledigt".
    Timer* calloutSettleTimer;
    static constexpr int CalloutSettleMs = 600;

    // Header.
    Label* HeaderLabel;
    Control* syncArea;
    Label* syncCaption;
    ActivityIndicator* syncIndicator;
    CheckBox* syncSwitch;
    Label* closeButton;
    Label* settingsButton;

    // Tiles in grid order and their caption labels.
    Label* customersTile;
    Label* toursTile;
    Label* articlesTile;
    Label* bottleBookTile;
    Label* calendarTile;
    Label* ordersTile;
    Label* radiusTile;
    Label* notesTile;
    Label* transferTile;
    Label* ordersTileCaption; // caption of the order tile
    Label* transferTileCaption; // caption of the transfer tile

    // Reminder callout.
    Control* reminderCallout;
    Label* reminderTitle;
    Label* reminderCustomer;
    Label* reminderWhen; // the date and time of the entry on show
    Label* reminderDoneButton;
    ChoiceBox* postponeChoice;
    Label* postponeCaption;
    Label* postponeButton;

    // Screens created at start and kept for the whole run.
    TransferScreen* transferScreen = nullptr;
    IncomingCallScreen* incomingCallScreen = nullptr;

    QList<Label*> tiles() const;
    QStringList tileIcons() const;
    AppContext* contextObject() const { return &context; }
    // Rows the device still holds for the office program: the transfer tile's badge.
    int pendingChanges() const { return m_pendingChanges; }
    // The transfer tile's second sign: set while a return has waited for TRAMINOR7 to
    // collect it longer than the settings allow („Rückgabe wartet seit …“), else empty.
    QString returnWaiting() const { return m_returnWaiting; }
    void CountPendingChanges();
    Label* TileLabel(TileId tile) const { return tiles().at(TileIndex(tile)); }
    double tileWidth() const { return m_tileWidth; }
    double tileHeight() const { return m_tileHeight; }
    bool landscape() const { return isLandscape; }

    // Handlers.
    void setUp();
    Q_INVOKABLE void cameToFront(double gridWidth, double gridHeight);
    Q_INVOKABLE void layOut(double width, double height);
    // Returns true when the key was consumed.
    Q_INVOKABLE bool keyReleased(int key);
    bool AppEvent(ApplicationEvent event);
    void onFirstStartTick();
    void onSyncTick();
    void onReminderTick();
    Q_INVOKABLE void syncSwitchClicked();
    Q_INVOKABLE void openSettings();
    Q_INVOKABLE void closeApp();
    // Whether the app may end now. When a kept screen holds unsaved input it asks first,
    // ends the app itself on yes and returns false.
    Q_INVOKABLE bool ConfirmExit();
    // The question of the first kept screen (or a screen it opened) that holds unsaved
    // input: ending the app or a full load would drop it.
    QString UnsavedInputQuestion() const override;
    Q_INVOKABLE void TileClick(int tileIndex);
    Q_INVOKABLE void openCustomers() { OpenTileScreen(TileId::Kunden); }
    Q_INVOKABLE void openTours() { OpenTileScreen(TileId::Ausliefertour); }
    Q_INVOKABLE void openBottleBook() { OpenTileScreen(TileId::Flaschenbuch); }
    Q_INVOKABLE void openArticles() { OpenTileScreen(TileId::Artikelstamm); }
    Q_INVOKABLE void openRadiusSearch() { OpenTileScreen(TileId::Umkreissuche); }
    Q_INVOKABLE void openOrders() { OpenTileScreen(TileId::Auftraege); }
    Q_INVOKABLE void openCalendar() { OpenTileScreen(TileId::Kalender); }
    Q_INVOKABLE void openNotes() { OpenTileScreen(TileId::Notizen); }
    Q_INVOKABLE void openTransfer();
    Q_INVOKABLE void reminderDone();
    Q_INVOKABLE void postponeReminder();
    void CallStateChanged(const QString& callId, CallState state);

    // The screens behind the tiles: one kept instance each, created on first use.
    void RegisterTileScreen(TileId tile, ScreenFactory factory);
    Screen* CachedScreen(TileId tile) const { return m_cachedScreens.value(tile); }
    Screen* OpenTileScreen(TileId tile);
    // Builds a fresh screen for the tile and keeps it in place of the earlier one, which
    // stays as it is and goes at the end of the run.
    Screen* OpenFreshTileScreen(TileId tile);
    // "zu Kunde gehen": a fresh customer screen on that customer (APPID_Kunden).
    void OpenCustomerCard(int customerId);
    // Closes and frees the kept screens that show loaded data, so that the next tile
    // press builds them afresh.
    void FreeCachedScreens();
    // Lets the kept screens that show synced data go, so they are built on the new data.
    void RenewSyncedScreens();

    static constexpr int HardwareBackKey = 137;

signals:
    void tileSizeChanged();
    void pendingChangesChanged();
    void returnWaitingChanged();
    void landscapeChanged();

private:
    // The reminder on show in the callout, as the check found it.
    DueReminder m_reminder;
    UnreadableEntries m_unreadableEntries;
    int m_pendingChanges = 0;
    QString m_returnWaiting;
    bool m_syncRunning = false;
    double m_tileWidth = 0;
    double m_tileHeight = 0;
    void LookUpCaller(const QString& callId);
    // The tiles the first-start check hid come back once a load brought the customers.
    void ShowTilesOnceLoaded();
    QHash<TileId, ScreenFactory> m_factories;
    QHash<TileId, QPointer<Screen>> m_cachedScreens;
};
