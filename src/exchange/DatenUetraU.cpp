#include "DatenUetraU.h"

#include "FullLoad.h"
#include "IniFile.h"
#include "ReturnFiles.h"
#include "Settings.h"
#include "Traminor7AppMainU.h"

#include <QScopeGuard>

#include <exception>

TUetra::TUetra(TTRAPPMain& main, QObject* parent)
    : Screen(*main.platform.navigation, QStringLiteral("exchange/DatenUetra.qml"), parent),
      IdFTP1(main.platform.eventPump.get()), main(main)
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
    for (Edit* edit : {ehost, euser, epassw})
        edit->setVisible(false);
    pb = new ProgressBar(100, this);
    AniIndicator1 = new ActivityIndicator(this);
    Mstatus = new Memo(this);
    FormCreate();
}

TUetra::~TUetra() = default;

void TUetra::FormCreate()
{
    FillFromSettings();
}

void TUetra::FormActivate()
{
    if (!m_busy)
        FillFromSettings();
}

void TUetra::FillFromSettings()
{
    const IniFile ini(SettingsFilePath(*main.platform.folders));
    ehost->setText(ini.ReadString("FTP", "host", main.config.defaultHost));
    euser->setText(ini.ReadString("FTP", "user", QString()));
    epassw->setText(main.platform.secrets->Reveal(ini.ReadString("FTP", "pass", QString())));
    cbdel->setChecked(ini.ReadBool("FTP", "del", true));
}

void TUetra::SetBusy(bool busy)
{
    if (m_busy == busy)
        return;
    m_busy = busy;
    emit busyChanged();
}

void TUetra::Button2Click()
{
    if (m_busy)
        return;
    ConfirmFullLoad(main, [this] { RunLoad(); });
}

void TUetra::RunLoad()
{
    if (m_busy)
        return;
    SetBusy(true);
    Mstatus->Clear();
    const bool guard = main.cansync;
    main.cansync = false;
    AniIndicator1->setRunning(true);
    // The busy guard comes back whatever happens during the load.
    auto restore = qScopeGuard([this, guard] {
        AniIndicator1->setRunning(false);
        main.cansync = guard;
        SetBusy(false);
    });
    LoadAllTablesWithClosingMessage(main, *Mstatus, *pb, ehost->text(), IdFTP1, cbdel->checked(), epassw->text(),
                                    euser->text());
}

void TUetra::Button1Click()
{
    if (m_busy)
        return;
    SetBusy(true);
    Mstatus->Clear();
    const bool guard = main.cansync;
    main.cansync = false;
    AniIndicator1->setRunning(true);
    try {
        ReturnAllChanges(main, *Mstatus, *pb, ehost->text(), main.IstKassierhilfe, IdFTP1, epassw->text(),
                         euser->text());
    } catch (const std::exception& error) {
        Mstatus->Append(QString::fromUtf8(error.what()));
    }
    AniIndicator1->setRunning(false);
    main.cansync = guard;
    SetBusy(false);
}

void TUetra::Button3Click()
{
    if (m_busy)
        return;
    Close();
    Mstatus->Clear();
    pb->setValue(0);
}

bool TUetra::FormClose()
{
    return !m_busy;
}
