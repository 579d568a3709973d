#include "TestApp.h"

#include "platform/DesktopServices.h"
#include "shell/IniFile.h"
#include "shell/Settings.h"

#include <SQLiteCpp/Database.h>

#include <QCoreApplication>

namespace {

// Lets a test act in the middle of code that pumps events: each pump runs at most one injected
// function. It is taken off the list before it runs, so one that pumps again reaches the next
// function, not itself.
struct ImmediateEventPump : EventPump {
    explicit ImmediateEventPump(QList<std::function<void()>>& injected) : injected(injected) {}
    void ProcessMessages() override
    {
        QCoreApplication::processEvents();
        if (!injected.isEmpty())
            injected.takeFirst()();
    }
    QList<std::function<void()>>& injected;
};

} // namespace

TempFolders::TempFolders(const QString& root) : root(root)
{
    QDir().mkpath(Documents());
    QDir().mkpath(SharedDocuments());
    QDir().mkpath(UserConfig());
}

TestApp::TestApp(TestAppOptions options)
{
    // The plain pointer is taken before the move, which leaves the unique_ptr empty; the pieces
    // below follow the same pattern.
    auto tempFolders = std::make_unique<TempFolders>(temp.path());
    folders = tempFolders.get();
    platform.secrets = std::make_unique<SodiumSecretStore>(folders->UserConfig());
    platform.folders = std::move(tempFolders);
    auto dialogQueue = std::make_unique<DialogQueue>();
    dialogs = dialogQueue.get();
    platform.dialogs = std::move(dialogQueue);
    auto stack = std::make_unique<ScreenStack>();
    screens = stack.get();
    platform.navigation = std::move(stack);
    auto recordingShell = std::make_unique<RecordingShell>();
    shell = recordingShell.get();
    platform.shell = std::move(recordingShell);
    auto recordingKeyboard = std::make_unique<RecordingKeyboard>();
    keyboard = recordingKeyboard.get();
    platform.touchKeyboard = std::move(recordingKeyboard);
    auto recordingNotifications = std::make_unique<RecordingNotifications>();
    notifications = recordingNotifications.get();
    platform.notifications = std::move(recordingNotifications);
    auto recordingSensor = std::make_unique<RecordingLocationSensor>();
    location = recordingSensor.get();
    platform.locationSensor = std::move(recordingSensor);
    auto manualClock = std::make_unique<ManualClock>();
    clock = manualClock.get();
    platform.clock = std::move(manualClock);
    // The pump keeps a reference to pumpEvents, so functions added later are seen too.
    platform.eventPump = std::make_unique<ImmediateEventPump>(pumpEvents);
    if (options.withPhoneDialer) {
        platform.phoneDialer = std::make_unique<PhoneDialer>();
        dialer = platform.phoneDialer.get();
    }
    if (options.withAppEvents)
        platform.appEvents = std::make_unique<AppEvents>();
    // Counts the request, so the test process lives on.
    platform.terminate = [this] { ++terminated; };
    // Configuration values of the tests, never the shipped ones.
    IniFile(DocumentsPath(QStringLiteral("traminor.conf"))).WriteString("traminor", "default_host", "ftp.example.test");
}

TestApp::~TestApp()
{
    // The graph was built on platform and must go while that still exists.
    graph.reset();
}

MainScreen& TestApp::Build()
{
    // On a second call the new graph is made before the old one is destroyed, and references from
    // the first Build become invalid.
    graph = std::make_unique<AppGraph>(platform);
    return *graph->main;
}

void TestApp::WriteSetting(const QString& section, const QString& key, const QString& value)
{
    IniFile(SettingsFilePath(*folders)).WriteString(section, key, value);
}

void TestApp::ExecSql(const QStringList& statements)
{
    // Creates the database if it is missing. A failing statement throws, and those before it stay
    // in effect.
    SQLite::Database db(SharedPath(QStringLiteral("DeziziVID.db")).toStdString(),
                        SQLite::OPEN_READWRITE | SQLite::OPEN_CREATE);
    for (const QString& statement : statements)
        db.exec(statement.toStdString());
}
