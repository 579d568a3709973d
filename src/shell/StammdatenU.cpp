/*
 * Shows the settings for editing and runs the two manual transfers. The constructor builds the
 * controls and ends in FormCreate(), which clears main.cansync and fills the fields through
 * iniread(). Saving goes through iniwrite(), called by Button3Click() and again by FormClose();
 * when it returns false the screen stays open. A successful FormClose() sets main.cansync again.
 * Button1Click() and RunLoad() hold the context's long-work guard and set m_busy while they run,
 * and m_busy keeps the screen from closing.
 */
#include "shell/StammdatenU.h"

#include "exchange/FullLoad.h"
#include "exchange/ReturnFiles.h"
#include "platform/ReportSink.h"
#include "shell/AppContext.h"
#include "shell/Settings.h"
#include "shell/SharedRoutines.h"

#include <QScopeGuard>

// IdFTP1 is declared before main in the class and is therefore built first. Its arguments come
// from the context parameter because the reference main is not bound yet at that point.
TStammdatenF::TStammdatenF(AppContext& context, QObject* parent)
    : Screen(*context.platform.navigation, QStringLiteral("shell/Stammdaten.qml"), parent),
      IdFTP1(context.platform.eventPump.get(), context.config.ftpTls), main(context)
{
    setCaption(QStringLiteral("TRAMINOR7APP"));
    HeaderLabel = new Label(QStringLiteral("Stammdaten"), this);
    Button2 = new Label(QStringLiteral("Daten laden"), this);
    Button1 = new Label(QStringLiteral("Daten zurückgeben"), this);
    Button4 = new Label(QStringLiteral("V2.0 --- Nach Updates suchen"), this);
    pb = new ProgressBar(100, this);
    labstatus = new Control(this);
    Mstatus = new Memo(this);
    Memo1 = new Memo(this);
    Memo1->setVisible(false);
    labData = new Control(this);
    Label5 = new Label(QStringLiteral("Schriftgröße"), this);
    cbFontSize = new ChoiceBox(FontSizeItems(), this);
    cbFontSize->setItemIndex(1);
    AniIndicator1 = new ActivityIndicator(this);
    Label1 = new Label(QStringLiteral("FTP-Host"), this);
    ehost = new Edit(Edit::Url, false, this);
    Label2 = new Label(QStringLiteral("user"), this);
    euser = new Edit(Edit::Url, false, this);
    Label3 = new Label(QStringLiteral("Password"), this);
    epassw = new Edit(Edit::Text, true, this);
    Label8 = new Label(QStringLiteral("Sync-Intervall"), this);
    edsync = new Edit(Edit::Number, false, this);
    edsync->setText(QStringLiteral("0"));
    Label9 = new Label(QStringLiteral(" Min. (0=Keine Sync.)"), this);
    cbdel = new CheckBox(QStringLiteral("Dateien nach Laden löschen"), this);
    cblog = new CheckBox(QStringLiteral("Logdatei schreiben"), this);
    cbIstKassierhilfe = new CheckBox(QStringLiteral("Tab ist Kassierhilfe"), this);
    cbHatTastatur = new CheckBox(QStringLiteral("es ist eine Tastatur angeschlossen"), this);
    // Has to stay last: it fills the controls through iniread(), so all of them must exist by
    // then.
    FormCreate();
}

TStammdatenF::~TStammdatenF() = default;

void TStammdatenF::FormCreate()
{
    // Stays false for as long as this screen is open; FormClose() sets it back to true once the
    // settings are stored.
    main.cansync = false;
    labData->setVisible(true);
    labstatus->setVisible(false);
    iniread();
}

void TStammdatenF::iniread()
{
    const IniFile ini = main.Settings();
    // With nothing stored yet, the host comes from the configuration and the delete switch starts
    // out on.
    const FtpAccount account = ReadFtpAccount(ini, *main.platform.secrets, main.config.defaultHost, true);
    ehost->setText(account.host);
    euser->setText(account.user);
    epassw->setText(account.password);
    edsync->setText(ini.ReadString("sync", "iv", QStringLiteral("0")));
    cbdel->setChecked(account.deleteAfterLoad);
    cblog->setChecked(ini.ReadBool("FTP", "log", true));
    cbIstKassierhilfe->setChecked(ini.ReadBool("Art", "IstKassierhilfe", false));
    cbHatTastatur->setChecked(ini.ReadBool("Art", "HatTastatur", false));
    cbFontSize->setItemIndex(ini.ReadInteger("Font", "size", 1));
    main.ReportSecretProblem();
}

// Each write reaches the disk by itself, so an early return keeps what was written before it. With
// "abc" as interval, the host, user, password and font size are already stored, while the interval
// and the switches keep their old values.
bool TStammdatenF::iniwrite()
{
    IniFile ini = main.Settings();
    ini.WriteString("FTP", "host", ehost->text());
    ini.WriteString("FTP", "user", euser->text());
    try {
        // A stored password that cannot be read (a damaged key) stays as it is until a
        // new one is typed.
        ini.WriteString("FTP", "pass",
                        main.platform.secrets->ProtectChanged(ini.ReadString("FTP", "pass", QString()), epassw->text()));
    } catch (const std::exception& error) {
        main.platform.dialogs->ShowMessage(QStringLiteral("Fehler beim speicher! ") + QString::fromUtf8(error.what()));
        return false;
    }
    ini.WriteInteger("Font", "size", cbFontSize->itemIndex());
    int interval = 0;
    if (!ParseWholeNumber(edsync->text(), interval)) {
        main.platform.dialogs->ShowMessage(QStringLiteral("'%1' ist kein gültiger Integerwert").arg(edsync->text()));
        return false;
    }
    ini.WriteInteger("sync", "iv", interval);
    ini.WriteBool("FTP", "del", cbdel->checked());
    ini.WriteBool("FTP", "log", cblog->checked());
    ini.WriteBool("Art", "IstKassierhilfe", cbIstKassierhilfe->checked());
    ini.WriteBool("Art", "HatTastatur", cbHatTastatur->checked());
    // Settings that did not reach the disk are not saved: the screen stays open.
    if (!ini.UpdateFile()) {
        main.platform.dialogs->ShowMessage(QStringLiteral("Fehler beim speicher! ") + ini.LastError());
        return false;
    }
    // The running app takes over the log switch and the till mode only after the file holds them,
    // so both agree.
    main.WrLog = cblog->checked();
    main.SetKassierhilfe(cbIstKassierhilfe->checked());
    return true;
}

bool TStammdatenF::FormClose()
{
    // A running transfer still uses this screen's memo, progress bar and FTP client, so the screen
    // must outlive it.
    if (m_busy)
        return false;
    if (!iniwrite())
        return false;
    main.cansync = true;
    return true;
}

void TStammdatenF::Button3Click()
{
    // Saving here and again while closing is how the screen always behaved; both
    // writes store the same values.
    if (!iniwrite())
        return;
    // Close comes after a good save only; a failed one has already shown its message and leaves
    // the fields for correction.
    Close();
}

void TStammdatenF::Button4Click()
{
    OpenExternalUrl(main, main.config.productUrl);
}

void TStammdatenF::ehostClick()
{
    ShowTouchKeyboard(main);
}

void TStammdatenF::SetBusy(bool busy)
{
    // The signal goes out on a real change only, so setting the same state twice does not notify
    // the view again.
    if (m_busy == busy)
        return;
    m_busy = busy;
    emit busyChanged();
}

FtpAccount TStammdatenF::FieldAccount() const
{
    return {ehost->text(), euser->text(), epassw->text(), cbdel->checked()};
}

// Both transfers use the access data as the fields show them, saved or not.
void TStammdatenF::Button2Click()
{
    if (main.busy())
        return;
    // The load runs from the callback, so this method may return before it starts. RunLoad()
    // therefore asks for the long-work guard itself and does not rely on the busy check above.
    ConfirmFullLoad(main, [this] { RunLoad(); });
}

void TStammdatenF::RunLoad()
{
    // An empty guard means the work may not start now. Otherwise it is held to the end of the
    // method. Locals go in reverse order, so the restore block below stops the indicator and
    // clears m_busy before the guard is released.
    auto work = main.BeginLongWork();
    if (!work)
        return;
    SetBusy(true);
    labData->setVisible(false);
    labstatus->setVisible(true);
    Mstatus->Clear();
    AniIndicator1->setRunning(true);
    // Runs on every way out, an exception included; without it m_busy would stay set and the
    // screen could not be closed any more.
    auto restore = qScopeGuard([this] {
        AniIndicator1->setRunning(false);
        SetBusy(false);
    });
    MemoReportWithBytes report(*Mstatus, pb);
    LoadAllTablesWithClosingMessage(main, report, FieldAccount(), IdFTP1);
}

// The settings screen always writes the office's own return files, also at the till.
void TStammdatenF::Button1Click()
{
    // Same order as in RunLoad(): the guard first, then the display, so a refused start leaves the
    // screen as it was.
    auto work = main.BeginLongWork();
    if (!work)
        return;
    SetBusy(true);
    labData->setVisible(false);
    labstatus->setVisible(true);
    Mstatus->Clear();
    AniIndicator1->setRunning(true);
    auto restore = qScopeGuard([this] {
        AniIndicator1->setRunning(false);
        SetBusy(false);
    });
    MemoReportWithBytes report(*Mstatus, pb);
    try {
        ReturnAllChanges(main, report, FieldAccount(), false, IdFTP1);
    } catch (const std::exception& error) {
        // The reason goes below the progress lines in the memo, which stays visible after the
        // transfer ends.
        Mstatus->Append(QString::fromUtf8(error.what()));
    }
}
