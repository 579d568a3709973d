#pragma once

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
