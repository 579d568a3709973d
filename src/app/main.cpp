#include "app/AppGraph.h"
#include "platform/AppVersion.h"
#include "platform/DesktopServices.h"
#include "home/MainScreen.h"
#include "app/WindowHost.h"

#include <QCommandLineParser>
#include <QDir>
#include <QElapsedTimer>
#include <QGuiApplication>
#include <QQuickWindow>
#include <QTemporaryDir>
#include <QTimer>
#include <QtQml/qqmlextensionplugin.h>

Q_IMPORT_QML_PLUGIN(TraminorPlugin)

#include <cstdio>

namespace {

// A clock that stands at a chosen moment when the app starts and runs on from there,
// so screenshots of the calendar and its reminders show the demo's day.
class StartedClock : public Clock {
public:
    explicit StartedClock(const QDateTime& start) : m_start(start) { m_elapsed.start(); }
    QDateTime Now() const override { return m_start.addMSecs(m_elapsed.elapsed()); }

private:
    QDateTime m_start;
    QElapsedTimer m_elapsed;
};

// Renders every screen that exists offscreen; saves PNGs into outDir when given.
// Fails when a view cannot load or QML reports a warning.
int RenderViews(MainScreen& main, const QString& outDir, const QString& only)
{
    WindowHost host;
    if (!host.Load(main)) {
        std::fprintf(stderr, "Hauptfenster konnte nicht geladen werden\n");
        return 1;
    }
    QQuickWindow* window = host.Window();
    // The tours bring up the reminder themselves; the timer would show it anywhere.
    main.reminderTimer->setEnabled(false);
    int failures = 0;
    for (const ViewTour& tour : ViewTours(outDir.isEmpty() ? TourPace::ForChecking : TourPace::ForPictures)) {
        if (!tour.name.startsWith(only) || (tour.applies && !tour.applies(main)))
            continue;
        window->resize(tour.width, tour.height);
        tour.open(main);
        host.Settle();
        if (!outDir.isEmpty()) {
            const QString file = QDir(outDir).filePath(tour.name + QStringLiteral(".png"));
            if (!window->grabWindow().save(file)) {
                std::fprintf(stderr, "Kann %s nicht schreiben\n", qPrintable(file));
                ++failures;
            } else {
                std::printf("%s\n", qPrintable(file));
            }
        }
        tour.close(main);
        host.Settle(2);
        for (const QString& warning : host.Warnings())
            std::fprintf(stderr, "%s: %s\n", qPrintable(tour.name), qPrintable(warning));
        failures += int(host.Warnings().size());
        host.ClearWarnings();
    }
    return failures == 0 ? 0 : 1;
}

} // namespace

int main(int argc, char* argv[])
{
    bool selfTestRun = false;
    bool screenshotRun = false;
    bool answerOnly = false;
    for (int i = 1; i < argc; ++i) {
        const QByteArray arg(argv[i]);
        selfTestRun = selfTestRun || arg == "--self-test";
        screenshotRun = screenshotRun || arg == "--screenshot";
        answerOnly = answerOnly || arg == "--help" || arg == "-h" || arg == "--version" || arg == "-v";
    }
    // Screenshots show what users see: the default OpenGL renderer on a display, a
    // virtual one (xvfb-run) on a machine without a screen. Only without any display do
    // they fall back to the software renderer offscreen, as the self-test always runs.
    const bool display = !qEnvironmentVariableIsEmpty("DISPLAY") || !qEnvironmentVariableIsEmpty("WAYLAND_DISPLAY");
    // --help and --version print and end; they need no display either.
    if (selfTestRun || ((screenshotRun || answerOnly) && !display)) {
        qputenv("QT_QPA_PLATFORM", "offscreen");
        qputenv("QT_QUICK_BACKEND", "software");
    }

    QGuiApplication app(argc, argv);
    QGuiApplication::setApplicationName(QStringLiteral("TRAMINOR7 APP"));
    QGuiApplication::setOrganizationName(QStringLiteral("TRAMINOR7"));
    QGuiApplication::setApplicationVersion(AppVersion());

    QCommandLineParser parser;
    parser.setApplicationDescription(QStringLiteral("TRAMINOR7 APP"));
    parser.addHelpOption();
    parser.addVersionOption();
    QCommandLineOption documents(QStringLiteral("documents"), QStringLiteral("Dokumentenordner (Einstellungen)"), QStringLiteral("DIR"));
    QCommandLineOption shared(QStringLiteral("shared"), QStringLiteral("gemeinsamer Ordner (Datenbank, Log, Dateien)"), QStringLiteral("DIR"));
    QCommandLineOption screenshot(QStringLiteral("screenshot"), QStringLiteral("Bilder aller Masken in DIR speichern und beenden"), QStringLiteral("DIR"));
    QCommandLineOption selfTest(QStringLiteral("self-test"), QStringLiteral("alle Masken laden, bei QML-Warnungen fehlschlagen"));
    QCommandLineOption only(QStringLiteral("only"), QStringLiteral("nur Bilder, deren Name so beginnt"), QStringLiteral("NAME"));
    QCommandLineOption clock(QStringLiteral("clock"),
                             QStringLiteral("Uhr beim Start auf diese Zeit stellen (TT.MM.JJJJ HH:MM)"),
                             QStringLiteral("ZEIT"));
    QCommandLineOption incomingCall(QStringLiteral("incoming-call"),
        QStringLiteral("einen Anruf von NUMMER melden, als käme er gerade herein "
                       "(zum Vorführen und Ausprobieren der Anruferkennung)"),
        QStringLiteral("NUMMER"));
    parser.addOptions({ documents, shared, screenshot, selfTest, only, clock, incomingCall });
    parser.process(app);

    // The self-test must not touch the user's files.
    QTemporaryDir scratch;
    QString documentsDir = parser.value(documents);
    QString sharedDir = parser.value(shared);
    if (parser.isSet(selfTest)) {
        documentsDir = scratch.filePath(QStringLiteral("documents"));
        sharedDir = scratch.filePath(QStringLiteral("shared"));
    }

    Platform platform = CreateDesktopPlatform(documentsDir, sharedDir);
    if (parser.isSet(clock)) {
        const QDateTime start = QDateTime::fromString(parser.value(clock), QStringLiteral("dd.MM.yyyy HH:mm"));
        if (!start.isValid()) {
            std::fprintf(stderr, "--clock: '%s' ist keine Zeit der Form TT.MM.JJJJ HH:MM\n",
                         qPrintable(parser.value(clock)));
            return 2;
        }
        platform.clock = std::make_unique<StartedClock>(start);
    }
    // The announced call goes the way the phone's own would; a machine without a
    // dialer gets one that carries this call alone.
    if (parser.isSet(incomingCall) && !platform.phoneDialer)
        platform.phoneDialer = std::make_unique<PhoneDialer>();
    AppGraph graph(platform);

    if (parser.isSet(selfTest))
        return RenderViews(*graph.main, QString(), QString());
    if (parser.isSet(screenshot)) {
        QDir().mkpath(parser.value(screenshot));
        return RenderViews(*graph.main, parser.value(screenshot), parser.value(only));
    }

    WindowHost host;
    if (!host.Load(*graph.main))
        return 1;
    if (parser.isSet(incomingCall)) {
        QTimer::singleShot(0, platform.phoneDialer.get(), [&platform, number = parser.value(incomingCall)] {
            emit platform.phoneDialer->CallStateChanged(number, CallState::Incoming);
        });
    }
    return app.exec();
}
