#pragma once

#include "db/Database.h"
#include "platform/FtpClient.h"
#include "platform/Platform.h"
#include "shell/AppConfig.h"
#include "shell/IniFile.h"
#include "shell/Settings.h"

#include <QObject>
#include <QQmlEngine>

#include <functional>
#include <optional>

class AppContext;

// Held while long work runs (a full load, a return, a sync pass, an appointment
// return). Ends the busy state when it goes out of scope, whichever way that happens.
class BusyScope {
public:
    explicit BusyScope(AppContext& context);
    ~BusyScope();
    BusyScope(BusyScope&& other) noexcept;
    BusyScope(const BusyScope&) = delete;
    BusyScope& operator=(const BusyScope&) = delete;
    BusyScope& operator=(BusyScope&&) = delete;

private:
    AppContext* m_context;
};

// What every routine and screen shares: the platform services, the configuration, the
// settings file, the one database connection, the FTP client, the activity-log switch,
// the device modes and the busy guard. The context screen owns one and hands it on; the
// command-line tool and the background sync run on one without any screen.
//
// Long work runs on the interface thread and lets pending events run so the screen
// repaints. While it runs (busy()):
//  - the busy overlay of the window swallows taps;
//  - timer ticks skip their work (CanSync() is false) and keep their timers;
//  - dialer and location events are deferred with WhenIdle until the work ends;
//  - BeginLongWork() refuses, so a second load or return starts nothing.
// A screen that lets events run while it walks a result of its own (the history) is
// kept safe the same way: while any result of the connection is open, CanSync() is
// false, so no sync pass closes the database under it.
class AppContext : public QObject {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("created by the app")
    Q_PROPERTY(bool busy READ busy NOTIFY busyChanged)
    Q_PROPERTY(bool landscape READ landscape NOTIFY landscapeChanged)
public:
    explicit AppContext(Platform& platform, QObject* parent = nullptr);
    ~AppContext() override;

    Platform& platform;
    AppConfig config;
    Database database{QStringLiteral("TRAMINOR7APPdbl")};
    FtpClient ftp;

    // The settings file in the documents folder; read anew at every access.
    QString SettingsPath() const { return SettingsFilePath(*platform.folders); }
    IniFile Settings() const { return IniFile(SettingsPath()); }
    // The FTP account as saved, with the defaults of the reader.
    FtpAccount SavedFtpAccount(const QString& defaultHost, bool defaultDelete) const;
    // Takes the activity log switch (FTP/log) from the settings file: the app at its
    // start and every command of the command line.
    void ReadLogSetting();
    // Shows, once, that the stored FTP password could not be read and must be typed anew.
    void ReportSecretProblem();

    // The busy guard of the Parts: false while a settings screen exists or an
    // appointment change is being returned. Timers also keep out while busy().
    bool syncAllowed = false;
    bool writeLog = false;
    bool cashRegisterAid = false;
    bool hardwareKeyboard = false;

    bool landscape() const { return m_landscape; }
    void SetLandscape(bool landscape);

    // Whether background work may start now: the guard is on, no long work runs and no
    // read is under way.
    bool CanSync() const { return syncAllowed && !busy() && database.OpenResults() == 0; }
    bool busy() const { return m_busyDepth > 0; }
    // Starts long work, or nothing (nullopt) while other long work runs.
    std::optional<BusyScope> BeginLongWork();
    // Runs `work` now when idle, else once the long work has ended.
    void WhenIdle(std::function<void()> work);

    // Sets the cash-register aid mode and tells the screens that show it.
    void SetCashRegisterAid(bool on);

    // What to ask before the screens are dropped (a full load, the end of the run) while
    // one holds input the user has not saved; empty when none does. The context screen,
    // which keeps the screens, answers through `unsavedInput`.
    QString UnsavedInputQuestion() const { return unsavedInput ? unsavedInput() : QString(); }
    std::function<QString()> unsavedInput;

    // A full load is about to replace the tables: screens built on the old data go.
    void AnnounceTablesReplaced() { emit tablesReplaced(); }
    // A screen asks for the data transfer screen (an empty customer list's way to the data).
    void RequestDataTransfer() { emit dataTransferRequested(); }
    // Rows flagged for the office program may have changed (an edit, a load, a return).
    void AnnounceDeviceChanges() { emit deviceChangesChanged(); }
    // The background sync replaced the appointments or merged customers or history
    // entries: screens that show them should be built afresh.
    void AnnounceDifferencesMerged() { emit differencesMerged(); }

signals:
    void busyChanged();
    void landscapeChanged();
    void cashRegisterAidChanged();
    void tablesReplaced();
    void deviceChangesChanged();
    void differencesMerged();
    void dataTransferRequested();

private:
    friend class BusyScope;
    void EnterBusy();
    void LeaveBusy();
    void BeforeConnect();
    int m_busyDepth = 0;
    bool m_savedSyncAllowed = false;
    bool m_landscape = false;
    QList<std::function<void()>> m_deferred;
};
