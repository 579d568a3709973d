#pragma once

#include "platform/Controls.h"
#include "platform/FtpClient.h"
#include "platform/ReportSink.h"
#include "platform/Screen.h"

#include <functional>

class AppContext;
struct FtpAccount;

// The settings screen: FTP access, sync interval, switches, device modes and font
// size, plus the two manual transfer buttons. Created anew on every press of the context
// screen's settings button; while one exists the context screen's busy guard is off.
class SettingsScreen : public Screen {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("created by the main screen")
    Q_PROPERTY(Label* HeaderLabel MEMBER HeaderLabel CONSTANT)
    Q_PROPERTY(Label* loadButton MEMBER loadButton CONSTANT)
    Q_PROPERTY(Label* returnButton MEMBER returnButton CONSTANT)
    Q_PROPERTY(Label* updateButton MEMBER updateButton CONSTANT)
    Q_PROPERTY(ProgressBar* progressBar MEMBER progressBar CONSTANT)
    Q_PROPERTY(Control* statusArea MEMBER statusArea CONSTANT)
    Q_PROPERTY(Memo* statusList MEMBER statusList CONSTANT)
    Q_PROPERTY(Control* dataArea MEMBER dataArea CONSTANT)
    Q_PROPERTY(Label* fontSizeCaption MEMBER fontSizeCaption CONSTANT)
    Q_PROPERTY(ChoiceBox* fontSizeChoice MEMBER fontSizeChoice CONSTANT)
    Q_PROPERTY(ActivityIndicator* busyIndicator MEMBER busyIndicator CONSTANT)
    Q_PROPERTY(Label* hostCaption MEMBER hostCaption CONSTANT)
    Q_PROPERTY(Edit* hostEdit MEMBER hostEdit CONSTANT)
    Q_PROPERTY(Label* userCaption MEMBER userCaption CONSTANT)
    Q_PROPERTY(Edit* userEdit MEMBER userEdit CONSTANT)
    Q_PROPERTY(Label* passwordCaption MEMBER passwordCaption CONSTANT)
    Q_PROPERTY(Edit* passwordEdit MEMBER passwordEdit CONSTANT)
    Q_PROPERTY(Label* syncIntervalCaption MEMBER syncIntervalCaption CONSTANT)
    Q_PROPERTY(Edit* syncIntervalEdit MEMBER syncIntervalEdit CONSTANT)
    Q_PROPERTY(Label* syncIntervalHint MEMBER syncIntervalHint CONSTANT)
    Q_PROPERTY(CheckBox* deleteAfterLoadBox MEMBER deleteAfterLoadBox CONSTANT)
    Q_PROPERTY(CheckBox* writeLogBox MEMBER writeLogBox CONSTANT)
    Q_PROPERTY(CheckBox* cashRegisterAidBox MEMBER cashRegisterAidBox CONSTANT)
    Q_PROPERTY(CheckBox* hardwareKeyboardBox MEMBER hardwareKeyboardBox CONSTANT)
    Q_PROPERTY(Label* collectWarningCaption MEMBER collectWarningCaption CONSTANT)
    Q_PROPERTY(Edit* collectWarningEdit MEMBER collectWarningEdit CONSTANT)
    Q_PROPERTY(Label* certificateLabel MEMBER certificateLabel CONSTANT)
    Q_PROPERTY(Label* acceptCertificateButton MEMBER acceptCertificateButton CONSTANT)
    Q_PROPERTY(bool busy READ busy NOTIFY busyChanged)
public:
    explicit SettingsScreen(AppContext& context, QObject* parent = nullptr);
    ~SettingsScreen() override;

    Label* HeaderLabel;
    Label* loadButton;
    Label* returnButton;
    Label* updateButton;
    ProgressBar* progressBar;
    Control* statusArea;
    Memo* statusList;
    Memo* hiddenMemo;
    Control* dataArea;
    Label* fontSizeCaption;
    ChoiceBox* fontSizeChoice;
    ActivityIndicator* busyIndicator;
    Label* hostCaption;
    Edit* hostEdit;
    Label* userCaption;
    Edit* userEdit;
    Label* passwordCaption;
    Edit* passwordEdit;
    Label* syncIntervalCaption;
    Edit* syncIntervalEdit;
    Label* syncIntervalHint;
    // After how many hours a return TRAMINOR7 has not collected shows on the transfer tile.
    Label* collectWarningCaption;
    Edit* collectWarningEdit;
    Label* certificateLabel;
    Label* acceptCertificateButton;
    CheckBox* deleteAfterLoadBox;
    CheckBox* writeLogBox;
    CheckBox* cashRegisterAidBox;
    CheckBox* hardwareKeyboardBox;
    FtpClient ftp;

    void setUp();
    Q_INVOKABLE void readSettings();
    // „Zertifikat neu annehmen“: after a yes, the certificate remembered for the host in
    // the host field is dropped, and the next connection takes the one the server shows.
    Q_INVOKABLE void acceptCertificateAnew();
    // Returns false when the sync interval is not a whole number; the rest is then
    // left unsaved and the conversion error has been shown.
    Q_INVOKABLE bool writeSettings();
    Q_INVOKABLE void saveAndClose();
    Q_INVOKABLE void openProductPage();
    Q_INVOKABLE void showTouchKeyboard();
    Q_INVOKABLE void returnData();
    Q_INVOKABLE void loadData();

    // A transfer started on this screen is running.
    bool busy() const { return m_busy; }

signals:
    void busyChanged();

protected:
    bool mayClose() override;

private:
    void RunLoad();
    // Shows what is remembered of the certificate of the server in the host field.
    void ShowRememberedCertificate();
    // Runs a load or a return as long work: the status list shows its lines and
    // progress, the spinner runs and the buttons rest until it is over.
    void RunShowingStatus(const std::function<void(ReportSink&)>& transfer);
    void SetBusy(bool busy);
    FtpAccount FieldAccount() const;
    AppContext& context;
    bool m_busy = false;
    friend class TransferOnSettingsScreen;
};
