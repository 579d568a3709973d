#pragma once

#include "TestApp.h"

#include "app/WindowHost.h"

#include <QQuickItem>
#include <QQuickWindow>

// Items of a loaded view by object name, for GUI tests. Only visible ones count: a
// side list exists once docked and once in the drawer, and only one of them shows.
inline QQuickItem* FindVisibleItem(QQuickItem* root, const QString& name)
{
    if (!root || !root->isVisible())
        return nullptr;
    if (root->objectName() == name)
        return root;
    for (QQuickItem* child : root->childItems()) {
        if (QQuickItem* found = FindVisibleItem(child, name))
            return found;
    }
    return nullptr;
}

// Waits until the item shows (loaders, drawers sliding in); null when it never does.
inline QQuickItem* WaitForVisibleItem(WindowHost& host, const QString& name)
{
    for (int round = 0; round < 40; ++round) {
        if (QQuickItem* item = FindVisibleItem(host.Window()->contentItem(), name))
            return item;
        host.Settle(1);
    }
    return nullptr;
}

// A whole app on the given tables with its window loaded, for GUI tests of one screen.
// `prepare` runs before the app is built (settings, files).
struct LoadedView {
    explicit LoadedView(const QStringList& tables, const std::function<void(TestApp&)>& prepare = {})
    {
        if (!tables.isEmpty())
            app.ExecSql(tables);
        if (prepare)
            prepare(app);
        main = &app.Build();
        loaded = host.Load(*main);
    }
    void Resize(int width, int height)
    {
        host.Window()->resize(width, height);
        host.Settle(2);
    }
    QQuickItem* Item(const QString& name) { return WaitForVisibleItem(host, name); }

    TestApp app;
    MainScreen* main = nullptr;
    WindowHost host;
    bool loaded = false;
};
