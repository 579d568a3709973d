/*
 * Keeps the texts as one string list per row, as wide as the headers, and announces content
 * changes through cellsChanged, which doesn't say what changed.
 */
#include "platform/StringGrid.h"

StringGrid::StringGrid(const QStringList& headers, QObject* parent) : Control(parent), m_headers(headers) {}

QString StringGrid::cell(int row, int column) const
{
    if (row < 0 || row >= m_rows.size())
        return {};
    // value() gives an empty string for a column out of range, so only the row is checked.
    return m_rows[row].value(column);
}

void StringGrid::setCell(int row, int column, const QString& text)
{
    if (row < 0 || column < 0 || column >= m_headers.size())
        return;
    // Writing row 5 of a 2-row grid grows it to 6 rows and emits cellsChanged twice.
    if (row >= m_rows.size())
        setRowCount(row + 1);
    m_rows[row][column] = text;
    emit cellsChanged();
}

void StringGrid::setRowCount(int rows)
{
    const int oldCount = int(m_rows.size());
    m_rows.resize(rows);
    // Added rows start as empty lists, and setCell indexes them unchecked, so they are filled
    // here.
    for (int r = oldCount; r < rows; ++r) {
        QStringList empty;
        for (int c = 0; c < m_headers.size(); ++c)
            empty.append(QString());
        m_rows[r] = empty;
    }
    emit cellsChanged();
}

void StringGrid::SetRows(const QVector<QStringList>& rows)
{
    m_rows = rows;
    for (QStringList& row : m_rows) {
        while (row.size() < m_headers.size())
            row.append(QString());
        row = row.mid(0, m_headers.size());
    }
    emit cellsChanged();
}

void StringGrid::setSelectedRow(int row)
{
    if (m_selectedRow == row)
        return;
    m_selectedRow = row;
    emit selectedRowChanged();
}
