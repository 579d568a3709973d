// App start to its first frame, against an empty Qt Quick window in the same style:
//
//   bench_startup app DOCUMENTS SHARED   builds the app as traminor-app does (object graph,
//                                        window) and quits once the first frame is out
//   bench_startup empty                  a bare ApplicationWindow with the Material style,
//                                        quitting the same way
//
// The script times each process from its start to its exit, so loading the program and
// its libraries counts on both sides.
#include "app/AppGraph.h"
#include "app/WindowHost.h"
#include "platform/DesktopServices.h"
#include "home/MainScreen.h"

#include <QElapsedTimer>
#include <QGuiApplication>
#include <QQmlApplicationEngine>
#include <QQuickStyle>
#include <QQuickWindow>
#include <QtQml/qqmlextensionplugin.h>

#include <cstdio>

Q_IMPORT_QML_PLUGIN(TraminorPlugin)

namespace {

void QuitAfterFirstFrame(QQuickWindow* window)
{
    QObject::connect(window, &QQuickWindow::frameSwapped, qApp, &QCoreApplication::quit, Qt::QueuedConnection);
}

} // namespace

int main(int argc, char* argv[])
{
    QGuiApplication app(argc, argv);
    const QStringList args = app.arguments().mid(1);
    if (args.size() == 3 && args[0] == "app") {
        // Where the time goes, on stderr: the script times the whole process.
        QElapsedTimer phase;
        phase.start();
        Platform platform = CreateDesktopPlatform(args[1], args[2]);
        AppGraph graph(platform);
        std::fprintf(stderr, "object graph %lld ms\n", static_cast<long long>(phase.restart()));
        WindowHost host;
        if (!host.Load(*graph.main))
            return 1;
        std::fprintf(stderr, "window loaded %lld ms\n", static_cast<long long>(phase.restart()));
        QObject::connect(host.Window(), &QQuickWindow::frameSwapped, [&phase] {
            std::fprintf(stderr, "first frame %lld ms\n", static_cast<long long>(phase.restart()));
        });
        QuitAfterFirstFrame(host.Window());
        return app.exec();
    }
    if (args.size() == 1 && args[0] == "empty") {
        QElapsedTimer phase;
        phase.start();
        QQuickStyle::setStyle(QStringLiteral("Material"));
        QQmlApplicationEngine engine;
        engine.loadData("import QtQuick\nimport QtQuick.Controls\n"
                        "ApplicationWindow { visible: true; width: 400; height: 700 }");
        auto* window = engine.rootObjects().isEmpty() ? nullptr : qobject_cast<QQuickWindow*>(engine.rootObjects().first());
        if (!window)
            return 1;
        std::fprintf(stderr, "window loaded %lld ms\n", static_cast<long long>(phase.restart()));
        QObject::connect(window, &QQuickWindow::frameSwapped, [&phase] {
            std::fprintf(stderr, "first frame %lld ms\n", static_cast<long long>(phase.restart()));
        });
        QuitAfterFirstFrame(window);
        return app.exec();
    }
    std::fprintf(stderr, "bench_startup app DOCUMENTS SHARED | empty\n");
    return 2;
}
