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

class TUetra;
class TAnkommenderRuf;

// The main tile screen. It lives for the whole run and holds the application context
// that every routine and screen is handed (connection, FTP client, flags, busy guard),
// plus its own tiles, header, timers, hidden status memo and reminder callout.
class TTRAPPMain : public Screen {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("created by the app")
    Q_PROPERTY(Label* HeaderLabel MEMBER HeaderLabel CONSTANT)
    Q_PROPERTY(Control* Panel1 MEMBER Panel1 CONSTANT)
    Q_PROPERTY(Label* Label3 MEMBER Label3 CONSTANT)
    Q_PROPERTY(ActivityIndicator* anisync MEMBER anisync CONSTANT)
    Q_PROPERTY(CheckBox* swsync MEMBER swsync CONSTANT)
    Q_PROPERTY(Label* Button13 MEMBER Button13 CONSTANT)
    Q_PROPERTY(Label* Button14 MEMBER Button14 CONSTANT)
    Q_PROPERTY(QList<Label*> tiles READ tiles CONSTANT)
    Q_PROPERTY(QStringList tileIcons READ tileIcons CONSTANT)
    Q_PROPERTY(AppContext* context READ contextObject CONSTANT)
    Q_PROPERTY(int pendingChanges READ pendingChanges NOTIFY pendingChangesChanged)
    Q_PROPERTY(double tileWidth READ tileWidth NOTIFY tileSizeChanged)
    Q_PROPERTY(double tileHeight READ tileHeight NOTIFY tileSizeChanged)
    Q_PROPERTY(bool Quer READ quer NOTIFY querChanged)
    Q_PROPERTY(Control* PTermin MEMBER PTermin CONSTANT)
    Q_PROPERTY(Label* Label4 MEMBER Label4 CONSTANT)
    Q_PROPERTY(Label* lName MEMBER lName CONSTANT)
    Q_PROPERTY(Label* reminderWhen MEMBER reminderWhen CONSTANT)
    Q_PROPERTY(Label* Button15 MEMBER Button15 CONSTANT)
    Q_PROPERTY(ChoiceBox* cbspater MEMBER cbspater CONSTANT)
    Q_PROPERTY(Label* lbspater MEMBER lbspater CONSTANT)
    Q_PROPERTY(Label* Button16 MEMBER Button16 CONSTANT)
public:
    using ScreenFactory = std::function<Screen*(AppContext&)>;

    explicit TTRAPPMain(AppContext& context, QObject* parent = nullptr);
    ~TTRAPPMain() override;

    AppContext& context;
    Platform& platform;

    // State fields.
    QString fn;
    IniFile inif{QString()};
    PhoneDialer* PhoneDialerService = nullptr;
    int idt = 0;
    QString Art;
    bool Quer = false;

    Memo* Memo1;
    Label* Label1;
    Timer* Timer1;
    Timer* Timer2;
    Timer* Timer3;
    // Arms the reminder callout a moment after it appeared: a tap meant for the tile
    // beneath must not land on "erledigt".
    Timer* calloutSettleTimer;
    static constexpr int CalloutSettleMs = 600;

    // Header.
    Label* HeaderLabel;
    Control* Panel1;
    Label* Label3;
    ActivityIndicator* anisync;
    CheckBox* swsync;
    Label* Button13;
    Label* Button14;

    // Tiles in grid order and their caption labels.
    Label* Button3;
    Label* Button4;
    Label* Button6;
    Label* Button5;
    Label* Button10;
    Label* Button8;
    Label* Button7;
    Label* Button11;
    Label* Button12;
    Label* Label10; // caption of the order tile
    Label* Label13; // caption of the transfer tile

    // Reminder callout.
    Control* PTermin;
    Label* Label4;
    Label* lName;
    Label* reminderWhen; // the date and time of the entry on show
    Label* Button15;
    ChoiceBox* cbspater;
    Label* lbspater;
    Label* Button16;

    // Screens created at start and kept for the whole run.
    TUetra* Uetra = nullptr;
    TAnkommenderRuf* AnkommenderRuf = nullptr;

    QList<Label*> tiles() const;
    QStringList tileIcons() const;
    AppContext* contextObject() const { return &context; }
    // Rows the device still holds for the office program: the transfer tile's badge.
    int pendingChanges() const { return m_pendingChanges; }
    void CountPendingChanges();
    Label* TileLabel(TileId tile) const { return tiles().at(TileIndex(tile)); }
    double tileWidth() const { return m_tileWidth; }
    double tileHeight() const { return m_tileHeight; }
    bool quer() const { return Quer; }

    // Handlers.
    void FormCreate();
    Q_INVOKABLE void FormActivate(double gridWidth, double gridHeight);
    Q_INVOKABLE void FormResize(double width, double height);
    // Returns true when the key was consumed.
    Q_INVOKABLE bool FormKeyUp(int key);
    bool AppEvent(ApplicationEvent event);
    void Timer1Timer();
    void Timer2Timer();
    void Timer3Timer();
    Q_INVOKABLE void swsyncClick();
    Q_INVOKABLE void Button14Click();
    Q_INVOKABLE void Button13Click();
    // Whether the app may end now. When a kept screen holds unsaved input it asks first,
    // ends the app itself on yes and returns false.
    Q_INVOKABLE bool ConfirmExit();
    // The question of the first kept screen (or a screen it opened) that holds unsaved
    // input: ending the app or a full load would drop it.
    QString UnsavedInputQuestion() const override;
    Q_INVOKABLE void TileClick(int tileIndex);
    Q_INVOKABLE void Button3Click() { OpenTileScreen(TileId::Kunden); }
    Q_INVOKABLE void Button4Click() { OpenTileScreen(TileId::Ausliefertour); }
    Q_INVOKABLE void Button5Click() { OpenTileScreen(TileId::Flaschenbuch); }
    Q_INVOKABLE void Button6Click() { OpenTileScreen(TileId::Artikelstamm); }
    Q_INVOKABLE void Button7Click() { OpenTileScreen(TileId::Umkreissuche); }
    Q_INVOKABLE void Button8Click() { OpenTileScreen(TileId::Auftraege); }
    Q_INVOKABLE void Button10Click() { OpenTileScreen(TileId::Kalender); }
    Q_INVOKABLE void Button11Click() { OpenTileScreen(TileId::Notizen); }
    Q_INVOKABLE void Button12Click();
    Q_INVOKABLE void Button15Click();
    Q_INVOKABLE void Button16Click();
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
    void querChanged();

private:
    // The reminder on show in the callout, as the check found it.
    DueReminder m_reminder;
    UnreadableEntries m_unreadableEntries;
    int m_pendingChanges = 0;
    bool m_syncRunning = false;
    double m_tileWidth = 0;
    double m_tileHeight = 0;
    void LookUpCaller(const QString& callId);
    // The tiles the first-start check hid come back once a load brought the customers.
    void ShowTilesOnceLoaded();
    QHash<TileId, ScreenFactory> m_factories;
    QHash<TileId, QPointer<Screen>> m_cachedScreens;
};
