#pragma once

#include "app/WindowHost.h"

#include <QQuickItem>
#include <QQuickWindow>
#include <QTest>

// A finger's tap at the middle of an item, as the window receives it.
inline void Click(QQuickWindow* window, QQuickItem* item)
{
    const QPointF centre = item->mapToScene(QPointF(item->width() / 2, item->height() / 2));
    QTest::mouseClick(window, Qt::LeftButton, {}, centre.toPoint());
}

// Key by key, as a hardware keyboard types; umlauts included.
inline void Type(QQuickWindow* window, const QString& text)
{
    for (const QChar ch : text) {
        const auto key = Qt::Key(ch.toUpper().unicode());
        QTest::sendKeyEvent(QTest::Press, window, key, QString(ch), Qt::NoModifier);
        QTest::sendKeyEvent(QTest::Release, window, key, QString(ch), Qt::NoModifier);
    }
}

// The first visible item of that object name below root.
inline QQuickItem* FindItem(QQuickItem* root, const QString& name)
{
    if (!root)
        return nullptr;
    if (root->objectName() == name && root->isVisible())
        return root;
    for (QQuickItem* child : root->childItems()) {
        if (QQuickItem* found = FindItem(child, name))
            return found;
    }
    return nullptr;
}

// The item once the window shows it, or none after a few rounds of the event loop.
inline QQuickItem* WaitForItem(WindowHost& host, const QString& name)
{
    for (int round = 0; round < 40; ++round) {
        if (QQuickItem* item = FindItem(host.Window()->contentItem(), name))
            return item;
        host.Settle(1);
    }
    return nullptr;
}
