#pragma once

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
