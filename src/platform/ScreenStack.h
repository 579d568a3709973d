#pragma once

#include "platform/Platform.h"

#include <QAbstractListModel>
#include <QVector>

// The screens on display in the one app window, front-most last. The context window
// draws each entry's view above the tile screen.
class ScreenStack : public QAbstractListModel, public Navigation {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("created by the app")
    Q_PROPERTY(int count READ count NOTIFY countChanged)
    Q_PROPERTY(Screen* top READ top NOTIFY countChanged)
public:
    enum Role { ScreenRole = Qt::UserRole + 1, ViewUrlRole, ModalRole };
    using QAbstractListModel::QAbstractListModel;

    int rowCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role) const override;
    QHash<int, QByteArray> roleNames() const override;

    void Show(Screen* screen) override;
    void ShowModal(Screen* screen) override;
    void BringToFront(Screen* screen) override;
    void Close(Screen* screen) override;
    void Forget(Screen* screen) override;

    int count() const { return int(m_entries.size()); }
    Screen* top() const { return m_entries.isEmpty() ? nullptr : m_entries.last().screen; }
    // The back key or button of the window closes the front screen.
    Q_INVOKABLE void CloseTop();
signals:
    void countChanged();

private:
    struct Entry {
        Screen* screen;
        bool modal;
    };
    void Push(Screen* screen, bool modal);
    bool Remove(Screen* screen);

    QVector<Entry> m_entries;
};
