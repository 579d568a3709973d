#include "app/WindowHost.h"

#include "platform/DialogQueue.h"
#include "platform/ScreenStack.h"
#include "shell/Traminor7AppMainU.h"

#include <QCoreApplication>
#include <QQuickStyle>
#include <QQuickItem>
#include <QQuickWindow>
#include <QMouseEvent>
#include <QThread>

WindowHost::WindowHost()
{
    // The style can be chosen once per process, before the first view loads.
    static const bool styleChosen = [] {
        QQuickStyle::setStyle(QStringLiteral("Material"));
        return true;
    }();
    Q_UNUSED(styleChosen);
    m_engine.addImportPath(QStringLiteral("qrc:/qt/qml"));
    QObject::connect(&m_engine, &QQmlEngine::warnings, [this](const QList<QQmlError>& warnings) {
        for (const QQmlError& warning : warnings)
            m_warnings.append(warning.toString());
    });
}

WindowHost::~WindowHost() = default;

bool WindowHost::Load(TTRAPPMain& main)
{
    auto* screens = dynamic_cast<ScreenStack*>(main.platform.navigation.get());
    auto* dialogs = dynamic_cast<DialogQueue*>(main.platform.dialogs.get());
    if (!screens || !dialogs)
        return false;
    m_engine.setInitialProperties({{QStringLiteral("mainScreen"), QVariant::fromValue(&main)},
                                   {QStringLiteral("screens"), QVariant::fromValue(screens)},
                                   {QStringLiteral("dialogs"), QVariant::fromValue(dialogs)}});
    m_engine.load(QUrl(QStringLiteral("qrc:/qt/qml/Traminor/src/app/AppWindow.qml")));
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
