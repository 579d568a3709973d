#pragma once

#include <QQmlApplicationEngine>
#include <QStringList>

class QQuickItem;
class QQuickWindow;
class MainScreen;

// Loads the app window for a context screen and collects every QML warning, and every
// other warning logged while it lives (the views' models report through qWarning), so
// the self-test and the GUI tests can fail on them.
class WindowHost {
public:
    WindowHost();
    ~WindowHost();
    bool Load(MainScreen& main);
    QQuickWindow* Window() const;
    // Lets the scene settle (loaders, layouts) before a grab or a check.
    void Settle(int rounds = 6);
    // The first item with that object name anywhere in the scene.
    QQuickItem* FindItem(const QString& objectName) const;
    // A mouse click in the middle of the item.
    void Tap(QQuickItem* item);
    QStringList Warnings() const { return m_warnings; }
    void ClearWarnings() { m_warnings.clear(); }

private:
    static void CollectMessage(QtMsgType type, const QMessageLogContext& context, const QString& message);

    QQmlApplicationEngine m_engine;
    QStringList m_warnings;
    QtMessageHandler m_previousHandler = nullptr;
    WindowHost* m_previousHost = nullptr;
};
