#pragma once

#include "platform/Controls.h"
#include "shell/Settings.h"
#include "platform/FtpClient.h"
#include "platform/Screen.h"

class AppContext;

// The data transfer screen: loads all data from the office program and returns the
// device's changes, with the FTP access saved in the settings. Created at start and
// kept for the whole run.
class TUetra : public Screen {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("created by the app")
    Q_PROPERTY(Label* HeaderLabel MEMBER HeaderLabel CONSTANT)
    Q_PROPERTY(Label* Label13 MEMBER Label13 CONSTANT)
    Q_PROPERTY(Label* Label1 MEMBER Label1 CONSTANT)
    Q_PROPERTY(CheckBox* cbdel MEMBER cbdel CONSTANT)
    Q_PROPERTY(ProgressBar* pb MEMBER pb CONSTANT)
    Q_PROPERTY(ActivityIndicator* AniIndicator1 MEMBER AniIndicator1 CONSTANT)
    Q_PROPERTY(Memo* Mstatus MEMBER Mstatus CONSTANT)
    Q_PROPERTY(bool busy READ busy NOTIFY busyChanged)
    Q_PROPERTY(Label* lPending MEMBER lPending CONSTANT)
public:
    explicit TUetra(AppContext& context, QObject* parent = nullptr);
    ~TUetra() override;

    Label* HeaderLabel;
    Label* Button1;
    Label* Label13;
    Label* Button2;
    Label* Label1;
    CheckBox* cbdel;
    Edit* ehost;
    Edit* euser;
    Edit* epassw;
    ProgressBar* pb;
    ActivityIndicator* AniIndicator1;
    Memo* Mstatus;
    // What the device still holds for the office program, before any button is pressed.
    Label* lPending;
    FtpClient IdFTP1;

    void FormCreate();
    // At the till the return goes to the cash register: caption and button say so.
    void ShowTillReturn();
    void ShowOfficeReturn();
    Q_INVOKABLE void FormActivate();
    Q_INVOKABLE void Button1Click();
    Q_INVOKABLE void Button2Click();
    Q_INVOKABLE void Button3Click();

    bool busy() const { return m_busy; }

signals:
    void busyChanged();

protected:
    bool FormClose() override;

private:
    void FillFromSettings();
    void ShowPendingChanges();
    FtpAccount FieldAccount() const;
    void RunLoad();
    void SetBusy(bool busy);
    AppContext& main;
    bool m_busy = false;
};
