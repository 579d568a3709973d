#pragma once

#include "AppConfig.h"
#include "Controls.h"
#include "Database.h"
#include "FtpClient.h"
#include "IniFile.h"
#include "Platform.h"
#include "Screen.h"
#include "Timer.h"

#include <QHash>
#include <QPointer>

#include <functional>

class TUetra;
class TAnkommenderRuf;

// The main tile screen. It lives for the whole run and owns everything several screens
// share: the database connection and its command objects, the FTP client, the hidden
// status memo, the timers and the flags below. Every screen gets a reference to it.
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
    Q_PROPERTY(double tileWidth READ tileWidth NOTIFY tileSizeChanged)
    Q_PROPERTY(double tileHeight READ tileHeight NOTIFY tileSizeChanged)
    Q_PROPERTY(bool Quer READ quer NOTIFY querChanged)
    Q_PROPERTY(Control* PTermin MEMBER PTermin CONSTANT)
    Q_PROPERTY(Label* Label4 MEMBER Label4 CONSTANT)
    Q_PROPERTY(Label* lName MEMBER lName CONSTANT)
    Q_PROPERTY(Label* Button15 MEMBER Button15 CONSTANT)
    Q_PROPERTY(ChoiceBox* cbspater MEMBER cbspater CONSTANT)
    Q_PROPERTY(Label* lbspater MEMBER lbspater CONSTANT)
    Q_PROPERTY(Label* Button16 MEMBER Button16 CONSTANT)
public:
    using ScreenFactory = std::function<Screen*(TTRAPPMain&)>;

    TTRAPPMain(Platform& platform, QObject* parent = nullptr);
    ~TTRAPPMain() override;

    Platform& platform;
    AppConfig config;

    // State fields.
    QString fn;
    IniFile inif{QString()};
    PhoneDialer* PhoneDialerService = nullptr;
    int idt = 0;
    QString Art;
    bool Quer = false;
    bool cansync = false;
    bool WrLog = false;
    bool IstKassierhilfe = false;
    bool HatTastatur = false;

    // Shared objects.
    Database SQLConnection1{QStringLiteral("TRAMINOR7APPdbl")};
    SqlQuery SQLQuery1{SQLConnection1};
    SqlDataSet SQLDataSet1{SQLConnection1};
    SqlDataSet SQLDataSet2{SQLConnection1};
    FtpClient IdFTP1{platform.eventPump.get()};
    Memo* Memo1;
    Label* Label1;
    Timer* Timer1;
    Timer* Timer2;
    Timer* Timer3;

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
    Label* Button15;
    ChoiceBox* cbspater;
    Label* lbspater;
    Label* Button16;

    // Screens created at start and kept for the whole run.
    TUetra* Uetra = nullptr;
    TAnkommenderRuf* AnkommenderRuf = nullptr;

    QList<Label*> tiles() const;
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
    Q_INVOKABLE void TileClick(int tileIndex);
    Q_INVOKABLE void Button3Click() { OpenTileScreen(QStringLiteral("Button3")); }
    Q_INVOKABLE void Button4Click() { OpenTileScreen(QStringLiteral("Button4")); }
    Q_INVOKABLE void Button5Click() { OpenTileScreen(QStringLiteral("Button5")); }
    Q_INVOKABLE void Button6Click() { OpenTileScreen(QStringLiteral("Button6")); }
    Q_INVOKABLE void Button7Click() { OpenTileScreen(QStringLiteral("Button7")); }
    Q_INVOKABLE void Button8Click() { OpenTileScreen(QStringLiteral("Button8")); }
    Q_INVOKABLE void Button10Click() { OpenTileScreen(QStringLiteral("Button10")); }
    Q_INVOKABLE void Button11Click() { OpenTileScreen(QStringLiteral("Button11")); }
    Q_INVOKABLE void Button12Click();
    Q_INVOKABLE void Button15Click();
    Q_INVOKABLE void Button16Click();
    void CallStateChanged(const QString& callId, CallState state);
    void SQLConnection1BeforeConnect();

    // The screens behind the tiles: one kept instance each, created on first use.
    void RegisterTileScreen(const QString& tile, ScreenFactory factory);
    Screen* CachedScreen(const QString& tile) const { return m_cachedScreens.value(tile); }
    // Replaces the kept instance of a tile (the incoming-call screen does so).
    void SetCachedScreen(const QString& tile, Screen* screen);
    Screen* OpenTileScreen(const QString& tile);
    // Closes and frees the kept screens that show loaded data, so that the next tile
    // press builds them afresh.
    void FreeCachedScreens();

    static constexpr int HardwareBackKey = 137;

signals:
    void tileSizeChanged();
    void querChanged();

private:
    double m_tileWidth = 0;
    double m_tileHeight = 0;
    QHash<QString, ScreenFactory> m_factories;
    QHash<QString, QPointer<Screen>> m_cachedScreens;
};
