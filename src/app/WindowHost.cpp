#include "app/WindowHost.h"

#include "app/IconProvider.h"
#include "app/PasswordAccessible.h"

#include "platform/DialogQueue.h"
#include "platform/ScreenStack.h"
#include "home/MainScreen.h"

#include <QCoreApplication>
#include <QQuickStyle>
#include <QQuickItem>
#include <QQuickWindow>
#include <QMouseEvent>
#include <QThread>

#include <cstdio>

namespace {

// The host whose window is up; messages are logged from anywhere, so the handler finds
// its host here.
WindowHost* CollectingHost = nullptr;

} // namespace

void WindowHost::CollectMessage(QtMsgType type, const QMessageLogContext& context, const QString& message)
{
    WindowHost* host = CollectingHost;
    if (host && (type == QtWarningMsg || type == QtCriticalMsg))
        host->m_warnings.append(message);
    if (host && host->m_previousHandler)
        host->m_previousHandler(type, context, message);
}

WindowHost::WindowHost()
{
    // The style can be chosen once per process, before the first view loads.
    static const bool styleChosen = [] {
        QQuickStyle::setStyle(QStringLiteral("Material"));
        return true;
    }();
    Q_UNUSED(styleChosen);
    m_engine.addImportPath(QStringLiteral("qrc:/qt/qml"));
    m_engine.addImageProvider(QLatin1String(IconProvider::Scheme), new IconProvider);
    // QML warnings reach the message handler too, unless the engine is told to leave
    // them to its signal only; collecting both ways would list each twice.
    m_engine.setOutputWarningsToStandardError(false);
    QObject::connect(&m_engine, &QQmlEngine::warnings, [this](const QList<QQmlError>& warnings) {
        for (const QQmlError& warning : warnings) {
            m_warnings.append(warning.toString());
            std::fprintf(stderr, "%s\n", qPrintable(warning.toString()));
        }
    });
    m_previousHost = CollectingHost;
    CollectingHost = this;
    m_previousHandler = qInstallMessageHandler(&WindowHost::CollectMessage);
}

WindowHost::~WindowHost()
{
    qInstallMessageHandler(m_previousHandler);
    CollectingHost = m_previousHost;
}

bool WindowHost::Load(MainScreen& main)
{
    auto* screens = dynamic_cast<ScreenStack*>(main.platform.navigation.get());
    auto* dialogs = dynamic_cast<DialogQueue*>(main.platform.dialogs.get());
    if (!screens || !dialogs)
        return false;
    m_engine.setInitialProperties({{QStringLiteral("mainScreen"), QVariant::fromValue(&main)},
                                   {QStringLiteral("screens"), QVariant::fromValue(screens)},
                                   {QStringLiteral("dialogs"), QVariant::fromValue(dialogs)}});
    m_engine.load(QUrl(QStringLiteral("qrc:/qt/qml/Traminor/src/app/AppWindow.qml")));
    // After the window: Qt Quick has installed its own interfaces then, and ours for
    // password fields is asked first.
    InstallPasswordAccessibility();
    return Window() != nullptr;
}

QQuickWindow* WindowHost::Window() const
{
    const auto roots = m_engine.rootObjects();
    return roots.isEmpty() ? nullptr : qobject_cast<QQuickWindow*>(roots.first());
}

void WindowHost::Settle(int rounds)
{
    for (int i = 0; i < rounds; ++i) {
        QCoreApplication::processEvents(QEventLoop::AllEvents, 50);
        QThread::msleep(10);
    }
}

namespace {

QQuickItem* FindIn(QQuickItem* item, const QString& objectName)
{
    if (item->objectName() == objectName)
        return item;
    for (QQuickItem* child : item->childItems()) {
        if (QQuickItem* found = FindIn(child, objectName))
            return found;
    }
    return nullptr;
}

} // namespace

QQuickItem* WindowHost::FindItem(const QString& objectName) const
{
    QQuickWindow* window = Window();
    return window ? FindIn(window->contentItem(), objectName) : nullptr;
}

void WindowHost::Tap(QQuickItem* item)
{
    const QPointF centre = item->mapToScene(QPointF(item->width() / 2, item->height() / 2));
    // A press and a release at the item's centre, as a finger's tap reaches the window.
    QQuickWindow* window = Window();
    const QPointF global = window->mapToGlobal(centre);
    QMouseEvent press(QEvent::MouseButtonPress, centre, global, Qt::LeftButton, Qt::LeftButton, Qt::NoModifier);
    QCoreApplication::sendEvent(window, &press);
    QMouseEvent release(QEvent::MouseButtonRelease, centre, global, Qt::LeftButton, Qt::NoButton, Qt::NoModifier);
    QCoreApplication::sendEvent(window, &release);
    Settle();
}
