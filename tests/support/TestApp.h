#pragma once

#include "app/AppGraph.h"
#include "shell/AppContext.h"
#include "platform/DialogQueue.h"
#include "platform/Platform.h"
#include "platform/ScreenStack.h"
#include "home/MainScreen.h"

#include <QDir>
#include <QTemporaryDir>

// Recording stand-ins for the services that reach outside the app (shell, keyboard,
// notifications, location sensor, clock, termination); everything else is the real
// thing.
struct RecordingShell : Shell {
    QStringList opened;
    void Open(const QString& address, ShowMode) override { opened.append(address); }
};

struct RecordingKeyboard : TouchKeyboard {
    int shown = 0;
    void Show() override { ++shown; }
};

struct RecordingNotifications : Notifications {
    bool supported = true;
    QStringList scheduled; // "name|alert text"
    bool Supported() const override { return supported; }
    void Schedule(const QString& name, const QString& alertText, const QDateTime&) override
    {
        scheduled.append(name + QLatin1Char('|') + alertText);
    }
};

// A location sensor that records what it is asked and reports the positions a test
// sends; `available` false stands for a machine without one.
struct RecordingLocationSensor : LocationSensor {
    bool available = true;
    bool active = false;
    int activated = 0;
    int deactivated = 0;
    double accuracy = 0;
    double distanceFilter = 0;
    bool Activate(double desiredAccuracyMeters, double distanceFilterMeters) override
    {
        ++activated;
        accuracy = desiredAccuracyMeters;
        distanceFilter = distanceFilterMeters;
        active = available;
        return available;
    }
    void Deactivate() override
    {
        ++deactivated;
        active = false;
    }
    void Report(double latitude, double longitude) { emit LocationChanged(0, 0, latitude, longitude); }
    void Fail()
    {
        active = false;
        emit Failed();
    }
};

struct ManualClock : Clock {
    QDateTime now = QDateTime(QDate(2024, 3, 14), QTime(9, 5, 7));
    QDateTime Now() const override { return now; }
};

struct TempFolders : Folders {
    explicit TempFolders(const QString& root);
    QString root;
    QString Documents() const override { return root + QStringLiteral("/documents"); }
    QString SharedDocuments() const override { return root + QStringLiteral("/shared"); }
    QString UserConfig() const override { return root + QStringLiteral("/config"); }
};

struct TestAppOptions {
    bool withPhoneDialer = false;
    bool withAppEvents = true;
};

// A whole app on temporary folders: the platform services above, the real dialog
// queue and screen stack, and the object graph context() builds. Write settings or files
// first, then call Build().
class TestApp {
public:
    explicit TestApp(TestAppOptions options = {});
    ~TestApp();

    MainScreen& Build();
    MainScreen& main() { return *graph->main; }
    AppContext& context() { return *graph->context; }

    // Runs `event` once from inside the next call of the event pump, as a timer tick, a
    // call or a tap would arrive while long work lets pending events run.
    void InjectIntoPump(std::function<void()> event) { pumpEvents.append(std::move(event)); }
    QList<std::function<void()>> pumpEvents;

    QString SharedPath(const QString& name) const { return QDir(folders->SharedDocuments()).filePath(name); }
    QString DocumentsPath(const QString& name) const { return QDir(folders->Documents()).filePath(name); }
    void WriteSetting(const QString& section, const QString& key, const QString& value);
    // Creates the database file with the given statements (tables and rows).
    void ExecSql(const QStringList& statements);

    QTemporaryDir temp;
    Platform platform;
    TempFolders* folders;
    RecordingShell* shell;
    RecordingKeyboard* keyboard;
    RecordingNotifications* notifications;
    RecordingLocationSensor* location;
    ManualClock* clock;
    DialogQueue* dialogs;
    ScreenStack* screens;
    PhoneDialer* dialer = nullptr;
    int terminated = 0;
    std::unique_ptr<AppGraph> graph;
};
