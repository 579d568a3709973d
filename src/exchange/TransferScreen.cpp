/*
 * Loads data from the office program and sends the device's changes back. Load and return both run
 * through RunShowingStatus, which holds the context's long work, sets m_busy and feeds the status
 * list and the progress bar. The account goes from the settings into the edit fields, and
 * FieldAccount reads it back from there for a transfer. While m_busy is set, the screen neither
 * closes nor refills its fields.
 */
#include "exchange/TransferScreen.h"

#include "exchange/FtpTransfer.h"
#include "exchange/FullLoad.h"
#include "exchange/PendingChanges.h"
#include "exchange/ReturnFiles.h"
#include "exchange/ReturnReceipts.h"
#include "platform/ReportSink.h"
#include "shell/AppContext.h"

#include <QScopeGuard>

// The parameter context hides the member of the same name here, so ftp, which is declared and
// built before that member, takes its settings from the parameter.
TransferScreen::TransferScreen(AppContext& context, QObject* parent)
    : Screen(*context.platform.navigation, QStringLiteral("exchange/TransferView.qml"), parent),
      ftp(context.platform.eventPump.get(), context.config.ftpTls), context(context)
{
    setCaption(QStringLiteral("Form2"));
    HeaderLabel = new Label(QStringLiteral("Daten übertragen"), this);
    returnButton = new Label({}, this);
    returnCaption = new Label(QStringLiteral("Daten zurück an TRAMINOR"), this);
    loadButton = new Label({}, this);
    loadCaption = new Label(QStringLiteral("Daten von TRAMINOR laden"), this);
    deleteAfterLoadBox = new CheckBox(QStringLiteral("Dateien nach Laden löschen"), this);
    deleteAfterLoadBox->setEnabled(false);
    hostEdit = new Edit(Edit::Url, false, this);
    userEdit = new Edit(Edit::Url, false, this);
    passwordEdit = new Edit(Edit::Text, true, this);
    // The account fields stay hidden, but FieldAccount reads them, so they must be filled before a
    // transfer.
    for (Edit* edit : {hostEdit, userEdit, passwordEdit})
        edit->setVisible(false);
    progressBar = new ProgressBar(100, this);
    busyIndicator = new ActivityIndicator(this);
    statusList = new Memo(this);
    pendingLabel = new Label({}, this);
    receiptList = new Memo(this);
    connect(&context, &AppContext::deviceChangesChanged, this, &TransferScreen::ShowPendingChanges);
    // The return button names where the data go as soon as the till mode is switched.
    connect(&context, &AppContext::cashRegisterAidChanged, this, [this] {
        // Written with this-> because the lambda captures only this, while plain context would
        // name the constructor's parameter.
        if (this->context.cashRegisterAid)
            ShowTillReturn();
        else
            ShowOfficeReturn();
    });
    setUp();
}

TransferScreen::~TransferScreen() = default;

void TransferScreen::ShowTillReturn()
{
    setCaption(QStringLiteral("Daten zurück an Kasse"));
    returnCaption->setText(QStringLiteral("Daten zurück an Kasse"));
}

void TransferScreen::ShowOfficeReturn()
{
    setCaption(QStringLiteral("Form2"));
    returnCaption->setText(QStringLiteral("Daten zurück an TRAMINOR"));
}

void TransferScreen::setUp()
{
    FillFromSettings();
    ShowPendingChanges();
}

void TransferScreen::cameToFront()
{
    // Coming to the front during a transfer must not overwrite the fields or use ftp for a second
    // purpose.
    if (!m_busy) {
        FillFromSettings();
        ShowPendingChanges();
        LookForCollectedReturns();
    }
}

void TransferScreen::ShowPendingChanges()
{
    pendingLabel->setText(CountPendingChanges(context).Text());
    receiptList->Clear();
    for (const QString& line : ReceiptLines(context))
        receiptList->Append(line);
}

void TransferScreen::LookForCollectedReturns()
{
    const FtpAccount account = FieldAccount();
    // Only while a return waits: opening the screen in a cellar without network must
    // not wait for a server for nothing.
    if (NoServer(account.host) || !OldestWaitingReturn(context).isValid())
        return;
    auto work = context.BeginLongWork();
    if (!work)
        return;
    SetBusy(true);
    AssignServer(ftp, account);
    CheckReceiptsCollected(context, ftp);
    ftp.Disconnect();
    SetBusy(false);
    // Comes after the check, so the receipt list is built from what the server has just told.
    ShowPendingChanges();
}

void TransferScreen::FillFromSettings()
{
    const FtpAccount account = context.SavedFtpAccount(context.config.defaultHost, true);
    hostEdit->setText(account.host);
    userEdit->setText(account.user);
    passwordEdit->setText(account.password);
    deleteAfterLoadBox->setChecked(account.deleteAfterLoad);
    context.ReportSecretProblem();
}

FtpAccount TransferScreen::FieldAccount() const
{
    return {hostEdit->text(), userEdit->text(), passwordEdit->text(), deleteAfterLoadBox->checked()};
}

void TransferScreen::SetBusy(bool busy)
{
    if (m_busy == busy)
        return;
    m_busy = busy;
    emit busyChanged();
}

void TransferScreen::loadData()
{
    if (context.busy())
        return;
    // The load starts from the confirmation's callback. RunLoad asks for the long work itself and
    // gives up if something else holds it by then.
    ConfirmFullLoad(context, [this] { RunLoad(); });
}

void TransferScreen::RunLoad()
{
    RunShowingStatus(
        [this](ReportSink& report) { LoadAllTablesWithClosingMessage(context, report, FieldAccount(), ftp); });
}

void TransferScreen::returnData()
{
    RunShowingStatus([this](ReportSink& report) {
        ReturnAllChangesOnScreen(context, report, FieldAccount(), context.cashRegisterAid, ftp);
    });
}

void TransferScreen::RunShowingStatus(const std::function<void(ReportSink&)>& transfer)
{
    // Declared before restore and therefore released after it: the screen's busy state is already
    // reset when the long work ends.
    auto work = context.BeginLongWork();
    if (!work)
        return;
    SetBusy(true);
    statusList->Clear();
    busyIndicator->setRunning(true);
    // The screen's own busy state comes back whatever happens during the work.
    auto restore = qScopeGuard([this] {
        busyIndicator->setRunning(false);
        SetBusy(false);
    });
    MemoReport report(*statusList, progressBar);
    transfer(report);
}

void TransferScreen::closeScreen()
{
    if (m_busy)
        return;
    // The list and the bar are emptied so that the next opening does not start with the last
    // transfer's lines.
    Close();
    statusList->Clear();
    progressBar->setValue(0);
}

bool TransferScreen::mayClose()
{
    return !m_busy;
}
