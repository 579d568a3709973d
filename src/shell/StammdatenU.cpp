#include "StammdatenU.h"

#include "FullLoad.h"
#include "ReturnFiles.h"
#include "SharedRoutines.h"
#include "Settings.h"
#include "Traminor7AppMainU.h"

#include <QScopeGuard>

TStammdatenF::TStammdatenF(TTRAPPMain& main, QObject* parent)
    : Screen(*main.platform.navigation, QStringLiteral("shell/Stammdaten.qml"), parent),
      IdFTP1(main.platform.eventPump.get()), main(main)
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
    connect(&IdFTP1, &FtpClient::Status, this, &TStammdatenF::IdFTP1Status);
    connect(&IdFTP1, &FtpClient::Work, this, &TStammdatenF::IdFTP1Work);
    FormCreate();
}

TStammdatenF::~TStammdatenF() = default;

void TStammdatenF::FormCreate()
{
    main.cansync = false;
    labData->setVisible(true);
    labstatus->setVisible(false);
    iniread();
}

void TStammdatenF::iniread()
{
    const IniFile ini(SettingsFilePath(*main.platform.folders));
    ehost->setText(ini.ReadString("FTP", "host", main.config.defaultHost));
    euser->setText(ini.ReadString("FTP", "user", QString()));
    epassw->setText(main.platform.secrets->Reveal(ini.ReadString("FTP", "pass", QString())));
    edsync->setText(ini.ReadString("sync", "iv", QStringLiteral("0")));
    cbdel->setChecked(ini.ReadBool("FTP", "del", true));
    cblog->setChecked(ini.ReadBool("FTP", "log", true));
    cbIstKassierhilfe->setChecked(ini.ReadBool("Art", "IstKassierhilfe", false));
    cbHatTastatur->setChecked(ini.ReadBool("Art", "HatTastatur", false));
    cbFontSize->setItemIndex(ini.ReadInteger("Font", "size", 1));
}

bool TStammdatenF::iniwrite()
{
    IniFile ini(SettingsFilePath(*main.platform.folders));
    ini.WriteString("FTP", "host", ehost->text());
    ini.WriteString("FTP", "user", euser->text());
    ini.WriteString("FTP", "pass", main.platform.secrets->Protect(epassw->text()));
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
    main.WrLog = cblog->checked();
    main.IstKassierhilfe = cbIstKassierhilfe->checked();
    main.Label10->setText(main.IstKassierhilfe ? QStringLiteral("Kassierhilfe") : QStringLiteral("Aufträge"));
    ini.UpdateFile();
    return true;
}

bool TStammdatenF::FormClose()
{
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
    if (m_busy == busy)
        return;
    m_busy = busy;
    emit busyChanged();
}

void TStammdatenF::IdFTP1Status(const QString&)
{
    main.platform.eventPump->ProcessMessages();
}

void TStammdatenF::IdFTP1Work(qint64 bytes)
{
    Mstatus->ReplaceFirst(QStringLiteral("Von FTP gelesen: ") + QString::number(bytes));
    main.platform.eventPump->ProcessMessages();
}

// Both transfers use the access data as the fields show them, saved or not.
void TStammdatenF::Button2Click()
{
    if (m_busy)
        return;
    ConfirmFullLoad(main, [this] { RunLoad(); });
}

void TStammdatenF::RunLoad()
{
    if (m_busy)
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
    LoadAllTablesWithClosingMessage(main, *Mstatus, *pb, ehost->text(), IdFTP1, cbdel->checked(), epassw->text(),
                                    euser->text());
}

// The settings screen always writes the office's own return files, also at the till.
void TStammdatenF::Button1Click()
{
    if (m_busy)
        return;
    SetBusy(true);
    labData->setVisible(false);
    labstatus->setVisible(true);
    Mstatus->Clear();
    AniIndicator1->setRunning(true);
    try {
        ReturnAllChanges(main, *Mstatus, *pb, ehost->text(), false, IdFTP1, epassw->text(), euser->text());
    } catch (const std::exception& error) {
        Mstatus->Append(QString::fromUtf8(error.what()));
    }
    AniIndicator1->setRunning(false);
    SetBusy(false);
}
