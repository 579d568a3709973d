#pragma once

#include "shell/MoneyText.h"

#include <QObject>
#include <QQmlEngine>

// The views' way to the figure texts of MoneyText.h, so money and percentages read the
// same on every screen: FigureTexts.money("1.234,50") in QML.
class FigureTexts : public QObject
{
    Q_OBJECT
    QML_ELEMENT
    QML_SINGLETON
public:
    using QObject::QObject;
    Q_INVOKABLE static QString money(const QString& stored) { return MoneyDisplayText(stored); }
    Q_INVOKABLE static QString percent(const QString& stored) { return PercentDisplayText(stored); }
};
