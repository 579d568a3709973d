#pragma once

#include "platform/Controls.h"

#include <QVector>

// A grid of text cells; columns can be hidden from the view and still hold values.
class StringGrid : public Control {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("owned by a screen")
    Q_PROPERTY(int rowCount READ rowCount NOTIFY cellsChanged)
    Q_PROPERTY(int columnCount READ columnCount CONSTANT)
    Q_PROPERTY(int selectedRow READ selectedRow WRITE setSelectedRow NOTIFY selectedRowChanged)
public:
    explicit StringGrid(const QStringList& headers, QObject* parent = nullptr);
    int rowCount() const { return int(m_rows.size()); }
    int columnCount() const { return int(m_headers.size()); }
    Q_INVOKABLE QString header(int column) const { return m_headers.value(column); }
    Q_INVOKABLE QString cell(int row, int column) const;
    Q_INVOKABLE bool columnVisible(int column) const { return !m_hidden.contains(column); }
    void setCell(int row, int column, const QString& text);
    void setRowCount(int rows);
    // Replaces every row at once (each padded or cut to the columns), one change for
    // the view instead of one per cell.
    void SetRows(const QVector<QStringList>& rows);
    void HideColumn(int column) { m_hidden.append(column); }
    int selectedRow() const { return m_selectedRow; }
    void setSelectedRow(int row);
signals:
    void cellsChanged();
    void selectedRowChanged();

private:
    QStringList m_headers;
    QVector<QStringList> m_rows;
    QVector<int> m_hidden;
    int m_selectedRow = -1;
};
