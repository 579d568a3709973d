/*
 * Fills a settings form from the ini file, writes it back, and runs the two FTP transfers from the
 * same form. Opening it switches syncing off in the shared context, and only a close that stored
 * the settings switches it on again. Closing therefore passes through the save step, and a value
 * that cannot be saved keeps the form open. The transfers take their access data from the fields,
 * show progress in a status area that replaces the form, and hold a busy flag that blocks closing
 * while they run.
 */
#include "home/SettingsScreen.h"

#include "exchange/FullLoad.h"
#include "exchange/ReturnFiles.h"
#include "platform/AppVersion.h"
#include "platform/FtpClient.h"
#include "platform/KnownServers.h"
#include "platform/ReportSink.h"
#include "shell/AppContext.h"
#include "shell/Settings.h"
#include "shell/SharedRoutines.h"

#include <QPointer>

#include <QScopeGuard>

// The screen has its own FTP client, built from the shared event pump and TLS settings, and passes
// it to both transfers.
SettingsScreen::SettingsScreen(AppContext& context, QObject* parent)
    : Screen(*context.platform.navigation, QStringLiteral("home/SettingsView.qml"), parent),
      ftp(context.platform.eventPump.get(), context.config.ftpTls), context(context)
{
    setCaption(QStringLiteral("TRAMINOR7APP"));
    HeaderLabel = new Label(QStringLiteral("Stammdaten"), this);
    loadButton = new Label(QStringLiteral("Daten laden"), this);
    returnButton = new Label(QStringLiteral("Daten zurückgeben"), this);
    updateButton = new Label(QStringLiteral("V%1 --- Nach Updates suchen").arg(AppVersion()), this);
    progressBar = new ProgressBar(100, this);
    statusArea = new Control(this);
    statusList = new Memo(this);
    hiddenMemo = new Memo(this);
    hiddenMemo->setVisible(false);
    dataArea = new Control(this);
    fontSizeCaption = new Label(QStringLiteral("Schriftgröße"), this);
    fontSizeChoice = new ChoiceBox(FontSizeItems(), this);
    // Index 1 and the interval "0" below are the same fallbacks readSettings uses when the ini
    // file has no entry.
    fontSizeChoice->setItemIndex(1);
    busyIndicator = new ActivityIndicator(this);
    hostCaption = new Label(QStringLiteral("FTP-Host"), this);
    hostEdit = new Edit(Edit::Url, false, this);
    userCaption = new Label(QStringLiteral("user"), this);
    userEdit = new Edit(Edit::Url, false, this);
    passwordCaption = new Label(QStringLiteral("Password"), this);
    passwordEdit = new Edit(Edit::Text, true, this);
    syncIntervalCaption = new Label(QStringLiteral("Sync-Intervall"), this);
    syncIntervalEdit = new Edit(Edit::Number, false, this);
    syncIntervalEdit->setText(QStringLiteral("0"));
    syncIntervalHint = new Label(QStringLiteral(" Min. (0=Keine Sync.)"), this);
    deleteAfterLoadBox = new CheckBox(QStringLiteral("Dateien nach Laden löschen"), this);
    writeLogBox = new CheckBox(QStringLiteral("Logdatei schreiben"), this);
    cashRegisterAidBox = new CheckBox(QStringLiteral("Tab ist Kassierhilfe"), this);
    hardwareKeyboardBox = new CheckBox(QStringLiteral("es ist eine Tastatur angeschlossen"), this);
    collectWarningCaption = new Label(QStringLiteral("Rückgabe nicht abgeholt: Hinweis nach Stunden (0 = nie)"), this);
    collectWarningEdit = new Edit(Edit::Number, false, this);
    certificateLabel = new Label(QString(), this);
    acceptCertificateButton = new Label(QStringLiteral("Zertifikat neu annehmen"), this);
    // Certificates are remembered per host, so the certificate line has to follow the host field
    // as it is edited.
    connect(hostEdit, &Edit::textChanged, this, &SettingsScreen::ShowRememberedCertificate);
    // Must stay last: setUp fills and shows or hides the controls created above.
    setUp();
}

SettingsScreen::~SettingsScreen() = default;

void SettingsScreen::setUp()
{
    context.syncAllowed = false;
    dataArea->setVisible(true);
    statusArea->setVisible(false);
    readSettings();
}

void SettingsScreen::readSettings()
{
    const IniFile ini = context.Settings();
    const FtpAccount account = ReadFtpAccount(ini, *context.platform.secrets, context.config.defaultHost, true);
    hostEdit->setText(account.host);
    userEdit->setText(account.user);
    passwordEdit->setText(account.password);
    // Read as text, so an entry that is not a number still appears as it stands in the file;
    // writeSettings is where it gets checked.
    syncIntervalEdit->setText(ini.ReadString("sync", "iv", QStringLiteral("0")));
    deleteAfterLoadBox->setChecked(account.deleteAfterLoad);
    writeLogBox->setChecked(ini.ReadBool("FTP", "log", true));
    cashRegisterAidBox->setChecked(ini.ReadBool("Art", "IstKassierhilfe", false));
    hardwareKeyboardBox->setChecked(ini.ReadBool("Art", "HatTastatur", false));
    fontSizeChoice->setItemIndex(ini.ReadInteger("Font", "size", 1));
    collectWarningEdit->setText(QString::number(ini.ReadInteger("sync", "abholwarnung", 24)));
    // Called directly so that the certificate line is right even if filling the host field raised
    // no change signal.
    ShowRememberedCertificate();
    context.ReportSecretProblem();
}

void SettingsScreen::ShowRememberedCertificate()
{
    // Only ftp_tls=try remembers certificates; require and off keep their own rules.
    const bool remembers = context.config.ftpTls.mode == FtpTls::Mode::Try;
    // In the other modes the known servers file is not consulted; the empty fingerprint only feeds
    // controls that are hidden anyway.
    const QByteArray fingerprint
        = remembers ? KnownServers(context.config.ftpTls.knownServersFile).Fingerprint(hostEdit->text()) : QByteArray();
    certificateLabel->setVisible(remembers);
    acceptCertificateButton->setVisible(remembers);
    // Without a stored fingerprint there is nothing to discard, so the button stays visible but
    // disabled.
    acceptCertificateButton->setEnabled(!fingerprint.isEmpty());
    certificateLabel->setText(fingerprint.isEmpty()
            ? QStringLiteral("Zertifikat des FTP-Servers: noch keines gespeichert")
            : QStringLiteral("Zertifikat des FTP-Servers: ") + FingerprintText(fingerprint));
}

void SettingsScreen::acceptCertificateAnew()
{
    // The host is copied before asking, so the answer applies to the host named in the question
    // even if the field changes meanwhile.
    const QString host = hostEdit->text();
    // The answer comes through a callback that may outlive the screen; the QPointer turns null
    // then and the callback does nothing.
    QPointer<SettingsScreen> screen(this);
    context.platform.dialogs->AskYesNo(
        QStringLiteral("Das gespeicherte Zertifikat des FTP-Servers %1 verwerfen? Die nächste Verbindung nimmt das "
                       "Zertifikat an, das der Server dann zeigt.")
            .arg(host),
        [screen, host](bool yes) {
            if (!yes || !screen)
                return;
            QString problem;
            if (!KnownServers(screen->context.config.ftpTls.knownServersFile).Forget(host, &problem))
                screen->context.platform.dialogs->ShowMessage(QStringLiteral("Fehler beim speicher! ") + problem);
            // Refreshed after a failure too, so the line shows what is really stored.
            screen->ShowRememberedCertificate();
        });
}

// Returns true only once the file is written. Each failure shows a message and returns before
// UpdateFile and before the shared context changes, so a rejected field leaves the running
// settings as they were.
bool SettingsScreen::writeSettings()
{
    IniFile ini = context.Settings();
    ini.WriteString("FTP", "host", hostEdit->text());
    ini.WriteString("FTP", "user", userEdit->text());
    try {
        // A stored password that cannot be read (a damaged key) stays as it is until a
        // new one is typed.
        ini.WriteString("FTP", "pass",
            context.platform.secrets->ProtectChanged(ini.ReadString("FTP", "pass", QString()), passwordEdit->text()));
    } catch (const std::exception& error) {
        context.platform.dialogs->ShowMessage(
            QStringLiteral("Fehler beim speicher! ") + QString::fromUtf8(error.what()));
        return false;
    }
    ini.WriteInteger("Font", "size", fontSizeChoice->itemIndex());
    int interval = 0;
    if (!ParseWholeNumber(syncIntervalEdit->text(), interval)) {
        context.platform.dialogs->ShowMessage(
            QStringLiteral("'%1' ist kein gültiger Integerwert").arg(syncIntervalEdit->text()));
        return false;
    }
    ini.WriteInteger("sync", "iv", interval);
    int warningHours = 0;
    // Zero is valid and means no warning. A negative number parses but is refused: "-5" gives the
    // message "'-5' ist kein gültiger Integerwert".
    if (!ParseWholeNumber(collectWarningEdit->text(), warningHours) || warningHours < 0) {
        context.platform.dialogs->ShowMessage(
            QStringLiteral("'%1' ist kein gültiger Integerwert").arg(collectWarningEdit->text()));
        return false;
    }
    ini.WriteInteger("sync", "abholwarnung", warningHours);
    ini.WriteBool("FTP", "del", deleteAfterLoadBox->checked());
    ini.WriteBool("FTP", "log", writeLogBox->checked());
    ini.WriteBool("Art", "IstKassierhilfe", cashRegisterAidBox->checked());
    ini.WriteBool("Art", "HatTastatur", hardwareKeyboardBox->checked());
    // Settings that did not reach the disk are not saved: the screen stays open.
    if (!ini.UpdateFile()) {
        context.platform.dialogs->ShowMessage(QStringLiteral("Fehler beim speicher! ") + ini.LastError());
        return false;
    }
    // The running app takes over these two values only after the file has been stored, so both
    // agree.
    context.writeLog = writeLogBox->checked();
    context.SetCashRegisterAid(cashRegisterAidBox->checked());
    return true;
}

bool SettingsScreen::mayClose()
{
    // A running transfer still uses this screen's FTP client, status list and progress bar, so the
    // screen must not go away under it.
    if (m_busy)
        return false;
    if (!writeSettings())
        return false;
    context.syncAllowed = true;
    return true;
}

void SettingsScreen::saveAndClose()
{
    // Saving here and again while closing is how the screen always behaved; both
    // writes store the same values.
    if (!writeSettings())
        return;
    Close();
}

void SettingsScreen::openProductPage()
{
    OpenExternalUrl(context, context.config.productUrl);
}

void SettingsScreen::showTouchKeyboard()
{
    ShowTouchKeyboard(context);
}

void SettingsScreen::SetBusy(bool busy)
{
    // The signal goes out on real changes only.
    if (m_busy == busy)
        return;
    m_busy = busy;
    emit busyChanged();
}

// The values are positional and must keep the order of the members in FtpAccount.
FtpAccount SettingsScreen::FieldAccount() const
{
    return {hostEdit->text(), userEdit->text(), passwordEdit->text(), deleteAfterLoadBox->checked()};
}

// Both transfers use the access data as the fields show them, saved or not.
void SettingsScreen::loadData()
{
    // Spares the user the question while other work runs. RunShowingStatus checks again, because
    // work may have started before the answer came.
    if (context.busy())
        return;
    ConfirmFullLoad(context, [this] { RunLoad(); });
}

void SettingsScreen::RunLoad()
{
    // The fields are read when the transfer starts, after the confirmation, not when the button is
    // pressed.
    RunShowingStatus(
        [this](ReportSink& report) { LoadAllTablesWithClosingMessage(context, report, FieldAccount(), ftp); });
}

// The settings screen always writes the office's own return files, also at the till.
void SettingsScreen::returnData()
{
    RunShowingStatus(
        [this](ReportSink& report) { ReturnAllChangesOnScreen(context, report, FieldAccount(), false, ftp); });
}

void SettingsScreen::RunShowingStatus(const std::function<void(ReportSink&)>& transfer)
{
    // Held until the function returns, which keeps other long work out. Without it nothing has
    // been touched yet, so the form stays as it is.
    auto work = context.BeginLongWork();
    if (!work)
        return;
    SetBusy(true);
    // The areas are not swapped back at the end, so the messages remain readable; setUp is what
    // shows the form again.
    dataArea->setVisible(false);
    statusArea->setVisible(true);
    statusList->Clear();
    busyIndicator->setRunning(true);
    // Runs on every way out, including an exception from the transfer; a busy flag left set would
    // make mayClose refuse for good. Being declared after the work guard, it runs before that
    // guard is released.
    auto restore = qScopeGuard([this] {
        busyIndicator->setRunning(false);
        SetBusy(false);
    });
    MemoReportWithBytes report(*statusList, progressBar);
    transfer(report);
}
