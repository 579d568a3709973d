#pragma once

#include "platform/Controls.h"
#include "platform/FtpClient.h"
#include "platform/Screen.h"

class AppContext;
struct FtpAccount;

// The settings screen: FTP access, sync interval, switches, device modes and font
// size, plus the two manual transfer buttons. Created anew on every press of the main
// screen's settings button; while one exists the main screen's busy guard is off.
class TStammdatenF : public Screen {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("created by the main screen")
    Q_PROPERTY(Label* HeaderLabel MEMBER HeaderLabel CONSTANT)
    Q_PROPERTY(Label* Button2 MEMBER Button2 CONSTANT)
    Q_PROPERTY(Label* Button1 MEMBER Button1 CONSTANT)
    Q_PROPERTY(Label* Button4 MEMBER Button4 CONSTANT)
    Q_PROPERTY(ProgressBar* pb MEMBER pb CONSTANT)
    Q_PROPERTY(Control* labstatus MEMBER labstatus CONSTANT)
    Q_PROPERTY(Memo* Mstatus MEMBER Mstatus CONSTANT)
    Q_PROPERTY(Control* labData MEMBER labData CONSTANT)
    Q_PROPERTY(Label* Label5 MEMBER Label5 CONSTANT)
    Q_PROPERTY(ChoiceBox* cbFontSize MEMBER cbFontSize CONSTANT)
    Q_PROPERTY(ActivityIndicator* AniIndicator1 MEMBER AniIndicator1 CONSTANT)
    Q_PROPERTY(Label* Label1 MEMBER Label1 CONSTANT)
    Q_PROPERTY(Edit* ehost MEMBER ehost CONSTANT)
    Q_PROPERTY(Label* Label2 MEMBER Label2 CONSTANT)
    Q_PROPERTY(Edit* euser MEMBER euser CONSTANT)
    Q_PROPERTY(Label* Label3 MEMBER Label3 CONSTANT)
    Q_PROPERTY(Edit* epassw MEMBER epassw CONSTANT)
    Q_PROPERTY(Label* Label8 MEMBER Label8 CONSTANT)
    Q_PROPERTY(Edit* edsync MEMBER edsync CONSTANT)
    Q_PROPERTY(Label* Label9 MEMBER Label9 CONSTANT)
    Q_PROPERTY(CheckBox* cbdel MEMBER cbdel CONSTANT)
    Q_PROPERTY(CheckBox* cblog MEMBER cblog CONSTANT)
    Q_PROPERTY(CheckBox* cbIstKassierhilfe MEMBER cbIstKassierhilfe CONSTANT)
    Q_PROPERTY(CheckBox* cbHatTastatur MEMBER cbHatTastatur CONSTANT)
    Q_PROPERTY(bool busy READ busy NOTIFY busyChanged)
public:
    explicit TStammdatenF(AppContext& context, QObject* parent = nullptr);
    ~TStammdatenF() override;

    Label* HeaderLabel;
    Label* Button2;
    Label* Button1;
    Label* Button4;
    ProgressBar* pb;
    Control* labstatus;
    Memo* Mstatus;
    Memo* Memo1;
    Control* labData;
    Label* Label5;
    ChoiceBox* cbFontSize;
    ActivityIndicator* AniIndicator1;
    Label* Label1;
    Edit* ehost;
    Label* Label2;
    Edit* euser;
    Label* Label3;
    Edit* epassw;
    Label* Label8;
    Edit* edsync;
    Label* Label9;
    CheckBox* cbdel;
    CheckBox* cblog;
    CheckBox* cbIstKassierhilfe;
    CheckBox* cbHatTastatur;
    FtpClient IdFTP1;

    void FormCreate();
    Q_INVOKABLE void iniread();
    // Returns false when the sync interval is not a whole number; the rest is then
    // left unsaved and the conversion error has been shown.
    Q_INVOKABLE bool iniwrite();
    Q_INVOKABLE void Button3Click();
    Q_INVOKABLE void Button4Click();
    Q_INVOKABLE void ehostClick();
    Q_INVOKABLE void Button1Click();
    Q_INVOKABLE void Button2Click();

    // A transfer started on this screen is running.
    bool busy() const { return m_busy; }

signals:
    void busyChanged();

protected:
    bool FormClose() override;

private:
    void RunLoad();
    void SetBusy(bool busy);
    FtpAccount FieldAccount() const;
    AppContext& main;
    bool m_busy = false;
    friend class TransferOnSettingsScreen;
};
