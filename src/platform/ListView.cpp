/*
 * Holds a list's items and offers the view those whose text contains the filter. m_items keeps the
 * items in the order added; m_visible holds the indices of the passing ones, so a view row is
 * translated through m_visible. Text from the search box reaches SetFilter, which rebuilds
 * m_visible. Between BeginUpdate and EndUpdate, changes are covered by one model reset.
 */
#include "platform/ListView.h"

int ListItemModel::rowCount(const QModelIndex& parent) const
{
    return parent.isValid() ? 0 : int(m_visible.size());
}

QVariant ListItemModel::data(const QModelIndex& index, int role) const
{
    if (!index.isValid() || index.row() >= m_visible.size())
        return {};
    const ListItem& item = m_items[m_visible[index.row()]];
    switch (role) {
    case Qt::DisplayRole:
    case TextRole:
        return item.text;
    case DetailRole:
        return item.detail;
    case PictureRole:
        return item.picture;
    case TagRole:
        return item.tag;
    default:
        return {};
    }
}

QHash<int, QByteArray> ListItemModel::roleNames() const
{
    return {{TextRole, "text"}, {DetailRole, "detail"}, {PictureRole, "picture"}, {TagRole, "tag"}};
}

void ListItemModel::Clear()
{
    if (m_updateDepth == 0)
        beginResetModel();
    m_items.clear();
    m_visible.clear();
    if (m_updateDepth == 0)
        endResetModel();
}

void ListItemModel::Add(ListItem item)
{
    // Tested before the item is moved into m_items, which may leave its text empty.
    const bool passes = m_filter.isEmpty() || item.text.contains(m_filter, Qt::CaseInsensitive);
    if (m_updateDepth > 0) {
        m_items.append(std::move(item));
        if (passes)
            m_visible.append(int(m_items.size() - 1));
        return;
    }
    // The view must hear of the row before m_visible grows: with 3 visible rows, the new one is
    // row 3. A filtered-out item changes no row.
    if (passes)
        beginInsertRows({}, int(m_visible.size()), int(m_visible.size()));
    m_items.append(std::move(item));
    if (passes) {
        m_visible.append(int(m_items.size() - 1));
        endInsertRows();
    }
}

void ListItemModel::BeginUpdate()
{
    // Batches may nest: two begins and two ends take the depth through 1, 2, 1, 0, and only the
    // outermost pair opens and closes the reset.
    if (m_updateDepth++ == 0)
        beginResetModel();
}

void ListItemModel::EndUpdate()
{
    if (m_updateDepth > 0 && --m_updateDepth == 0)
        endResetModel();
}

void ListItemModel::SetFilter(const QString& text)
{
    if (m_filter == text)
        return;
    m_filter = text;
    if (m_updateDepth == 0)
        beginResetModel();
    RebuildVisible();
    if (m_updateDepth == 0)
        endResetModel();
}

void ListItemModel::RebuildVisible()
{
    m_visible.clear();
    m_visible.reserve(m_items.size());
    // Ascending indices keep the order of adding: filter "ab" on "Abel", "Karl", "Kraba" gives 0,
    // 2.
    for (int i = 0; i < m_items.size(); ++i) {
        if (m_filter.isEmpty() || m_items[i].text.contains(m_filter, Qt::CaseInsensitive))
            m_visible.append(i);
    }
}

void SearchBox::setHeight(int height)
{
    if (m_height == height)
        return;
    m_height = height;
    emit heightChanged();
}

ListView::ListView(bool withSearchBox, int itemHeight, QObject* parent)
    : Control(parent), m_items(this), m_itemHeight(itemHeight)
{
    if (withSearchBox) {
        m_searchBox = new SearchBox(this);
        connect(m_searchBox, &Label::textChanged, this, [this] { m_items.SetFilter(m_searchBox->text()); });
    }
}

SearchBox* FindSearchBox(const ListView& list)
{
    return list.searchBox();
}
