#pragma once

#include "platform/Controls.h"
#include "shell/Settings.h"
#include "platform/FtpClient.h"
#include "platform/ReportSink.h"
#include "platform/Screen.h"

#include <functional>

class AppContext;

// The data transfer screen: loads all data from the office program and returns the
// device's changes, with the FTP access saved in the settings. Created at start and
// kept for the whole run.
class TransferScreen : public Screen {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("created by the app")
    Q_PROPERTY(Label* HeaderLabel MEMBER HeaderLabel CONSTANT)
    Q_PROPERTY(Label* returnCaption MEMBER returnCaption CONSTANT)
    Q_PROPERTY(Label* loadCaption MEMBER loadCaption CONSTANT)
    Q_PROPERTY(CheckBox* deleteAfterLoadBox MEMBER deleteAfterLoadBox CONSTANT)
    Q_PROPERTY(ProgressBar* progressBar MEMBER progressBar CONSTANT)
    Q_PROPERTY(ActivityIndicator* busyIndicator MEMBER busyIndicator CONSTANT)
    Q_PROPERTY(Memo* statusList MEMBER statusList CONSTANT)
    Q_PROPERTY(bool busy READ busy NOTIFY busyChanged)
    Q_PROPERTY(Label* pendingLabel MEMBER pendingLabel CONSTANT)
    Q_PROPERTY(Memo* receiptList MEMBER receiptList CONSTANT)
public:
    explicit TransferScreen(AppContext& context, QObject* parent = nullptr);
    ~TransferScreen() override;

    Label* HeaderLabel;
    Label* returnButton;
    Label* returnCaption;
    Label* loadButton;
    Label* loadCaption;
    CheckBox* deleteAfterLoadBox;
    Edit* hostEdit;
    Edit* userEdit;
    Edit* passwordEdit;
    ProgressBar* progressBar;
    ActivityIndicator* busyIndicator;
    Memo* statusList;
    // What the device still holds for the office program, before any button is pressed.
    Label* pendingLabel;
    // The last returns, newest first, and whether TRAMINOR7 has collected each.
    Memo* receiptList;
    FtpClient ftp;

    void setUp();
    // At the till the return goes to the cash register: caption and button say so.
    void ShowTillReturn();
    void ShowOfficeReturn();
    Q_INVOKABLE void cameToFront();
    Q_INVOKABLE void returnData();
    Q_INVOKABLE void loadData();
    Q_INVOKABLE void closeScreen();

    bool busy() const { return m_busy; }

signals:
    void busyChanged();

protected:
    bool mayClose() override;

private:
    void FillFromSettings();
    void ShowPendingChanges();
    // Asks the server whether TRAMINOR7 collected the returns still waiting, then shows them.
    void LookForCollectedReturns();
    FtpAccount FieldAccount() const;
    void RunLoad();
    // Runs a load or a return as long work: the status list shows its lines and
    // progress, the spinner runs and the buttons rest until it is over.
    void RunShowingStatus(const std::function<void(ReportSink&)>& transfer);
    void SetBusy(bool busy);
    AppContext& context;
    bool m_busy = false;
};
