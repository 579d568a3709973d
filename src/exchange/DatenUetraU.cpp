/*
 * Drives the two transfers a user can start here: the full load and the return of the device's
 * changes. Both take the same path: get the context's long-work guard, mark the screen busy, clear
 * the memo, then hand a MemoReport, the account read from the fields and the screen's own FTP
 * client to the exchange functions. The fields are filled from the settings at creation and again
 * on activation, so they are where a transfer gets its account from. While m_busy is set, the
 * fields are not refilled and the screen does not close.
 */
#include "exchange/DatenUetraU.h"

#include "exchange/FullLoad.h"
#include "exchange/PendingChanges.h"
#include "exchange/ReturnFiles.h"
#include "platform/ReportSink.h"
#include "shell/AppContext.h"

#include <QScopeGuard>

#include <exception>

TUetra::TUetra(AppContext& context, QObject* parent)
    : Screen(*context.platform.navigation, QStringLiteral("exchange/DatenUetra.qml"), parent),
      IdFTP1(context.platform.eventPump.get(), context.config.ftpTls), main(context)
{
    setCaption(QStringLiteral("Form2"));
    HeaderLabel = new Label(QStringLiteral("Daten übertragen"), this);
    Button1 = new Label({}, this);
    Label13 = new Label(QStringLiteral("Daten zurück an TRAMINOR"), this);
    Button2 = new Label({}, this);
    Label1 = new Label(QStringLiteral("Daten von TRAMINOR laden"), this);
    cbdel = new CheckBox(QStringLiteral("Dateien nach Laden löschen"), this);
    cbdel->setEnabled(false);
    ehost = new Edit(Edit::Url, false, this);
    euser = new Edit(Edit::Url, false, this);
    epassw = new Edit(Edit::Text, true, this);
    // Hidden, but still in use: FillFromSettings puts the saved access in and FieldAccount reads
    // it back for each transfer.
    for (Edit* edit : {ehost, euser, epassw})
        edit->setVisible(false);
    pb = new ProgressBar(100, this);
    AniIndicator1 = new ActivityIndicator(this);
    Mstatus = new Memo(this);
    lPending = new Label({}, this);
    connect(&context, &AppContext::deviceChangesChanged, this, &TUetra::ShowPendingChanges);
    // The return button names where the data go as soon as the till mode is switched.
    connect(&context, &AppContext::kassierhilfeChanged, this, [this] {
        if (main.IstKassierhilfe)
            ShowTillReturn();
        else
            ShowOfficeReturn();
    });
    // Comes last, because it fills the fields and the label created above.
    FormCreate();
}

TUetra::~TUetra() = default;

void TUetra::ShowTillReturn()
{
    setCaption(QStringLiteral("Daten zurück an Kasse"));
    Label13->setText(QStringLiteral("Daten zurück an Kasse"));
}

void TUetra::ShowOfficeReturn()
{
    setCaption(QStringLiteral("Form2"));
    Label13->setText(QStringLiteral("Daten zurück an TRAMINOR"));
}

void TUetra::FormCreate()
{
    FillFromSettings();
    ShowPendingChanges();
}

void TUetra::FormActivate()
{
    // During a transfer the fields and the pending count stay as they are.
    if (!m_busy) {
        FillFromSettings();
        ShowPendingChanges();
    }
}

void TUetra::ShowPendingChanges()
{
    lPending->setText(CountPendingChanges(main).Text());
}

void TUetra::FillFromSettings()
{
    const FtpAccount account = main.SavedFtpAccount(main.config.defaultHost, true);
    ehost->setText(account.host);
    euser->setText(account.user);
    epassw->setText(account.password);
    cbdel->setChecked(account.deleteAfterLoad);
    main.ReportSecretProblem();
}

FtpAccount TUetra::FieldAccount() const
{
    return {ehost->text(), euser->text(), epassw->text(), cbdel->checked()};
}

void TUetra::SetBusy(bool busy)
{
    // Signals real changes only, so a repeated call causes no update of the bindings.
    if (m_busy == busy)
        return;
    m_busy = busy;
    emit busyChanged();
}

void TUetra::Button2Click()
{
    // Spares the user a question that could lead nowhere. RunLoad still asks for the guard itself,
    // since BeginLongWork may refuse by then.
    if (main.busy())
        return;
    ConfirmFullLoad(main, [this] { RunLoad(); });
}

void TUetra::RunLoad()
{
    // Declared before the scope guard and so destroyed after it: the screen is idle again before
    // the long work ends.
    auto work = main.BeginLongWork();
    if (!work)
        return;
    SetBusy(true);
    Mstatus->Clear();
    AniIndicator1->setRunning(true);
    // The screen's own busy state comes back whatever happens during the load.
    auto restore = qScopeGuard([this] {
        AniIndicator1->setRunning(false);
        SetBusy(false);
    });
    MemoReport report(*Mstatus, pb);
    LoadAllTablesWithClosingMessage(main, report, FieldAccount(), IdFTP1);
}

void TUetra::Button1Click()
{
    auto work = main.BeginLongWork();
    if (!work)
        return;
    SetBusy(true);
    Mstatus->Clear();
    AniIndicator1->setRunning(true);
    auto restore = qScopeGuard([this] {
        AniIndicator1->setRunning(false);
        SetBusy(false);
    });
    MemoReport report(*Mstatus, pb);
    try {
        // A failure that arrives as an exception becomes a line in the memo, and the scope guard
        // then resets the screen as after a success.
        ReturnAllChanges(main, report, FieldAccount(), main.IstKassierhilfe, IdFTP1);
    } catch (const std::exception& error) {
        Mstatus->Append(QString::fromUtf8(error.what()));
    }
}

void TUetra::Button3Click()
{
    if (m_busy)
        return;
    // The screen object outlives its closing, so the old messages and progress are cleared for the
    // next opening.
    Close();
    Mstatus->Clear();
    pb->setValue(0);
}

bool TUetra::FormClose()
{
    return !m_busy;
}
