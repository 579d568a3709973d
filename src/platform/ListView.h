#pragma once

#include "platform/Controls.h"

#include <QAbstractListModel>
#include <QVector>

struct ListItem {
    QString text;
    QString detail;
    QString picture;
    int tag = 0;
};

// Items of a list view, filtered in memory by the search box text. The view sees only
// the items that pass the filter; it creates delegates for the visible rows only.
class ListItemModel : public QAbstractListModel {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("owned by a list view")
public:
    enum Role { TextRole = Qt::UserRole + 1, DetailRole, PictureRole, TagRole };

    explicit ListItemModel(QObject* parent = nullptr) : QAbstractListModel(parent) {}
    int rowCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role) const override;
    QHash<int, QByteArray> roleNames() const override;

    // All items, filtered or not.
    const QVector<ListItem>& allItems() const { return m_items; }
    // The item at a visible row.
    const ListItem& visibleItem(int row) const { return m_items[m_visible[row]]; }
    int visibleCount() const { return int(m_visible.size()); }

    void Clear();
    void Add(ListItem item);
    // Batch update: between BeginUpdate and EndUpdate the view is told nothing.
    void BeginUpdate();
    void EndUpdate();
    void SetFilter(const QString& text);
    QString filter() const { return m_filter; }

private:
    void RebuildVisible();

    QVector<ListItem> m_items;
    QVector<int> m_visible;
    QString m_filter;
    int m_updateDepth = 0;
};

// The search box of a list view: its text filters the items by their text.
class SearchBox : public Label {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("owned by a list view")
    Q_PROPERTY(int height READ height WRITE setHeight NOTIFY heightChanged)
public:
    explicit SearchBox(QObject* parent = nullptr) : Label({}, parent) {}
    int height() const { return m_height; }
    void setHeight(int height);
    Q_INVOKABLE void Enter() { emit entered(); }
signals:
    void heightChanged();
    // The box received the input focus.
    void entered();

private:
    int m_height = 40;
};

class ListView : public Control {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("owned by a screen")
    Q_PROPERTY(ListItemModel* items READ items CONSTANT)
    Q_PROPERTY(SearchBox* searchBox READ searchBox CONSTANT)
    Q_PROPERTY(int itemHeight READ itemHeight CONSTANT)
public:
    explicit ListView(bool withSearchBox = true, int itemHeight = 50, QObject* parent = nullptr);

    ListItemModel* items() { return &m_items; }
    const ListItemModel* items() const { return &m_items; }
    SearchBox* searchBox() const { return m_searchBox; }
    int itemHeight() const { return m_itemHeight; }

    // One letter saying what the list holds: "K" customers, "A" articles, "U" device
    // orders, "X" nothing loaded yet; empty means the contents must be reloaded.
    QString contentMarker;

private:
    ListItemModel m_items;
    SearchBox* m_searchBox = nullptr;
    int m_itemHeight;
};

// The list view's search box, or none when the list has no search box.
SearchBox* FindSearchBox(const ListView& list);
