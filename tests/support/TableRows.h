#pragma once

#include "TestApp.h"

#include <SQLiteCpp/Database.h>

#include <QList>
#include <QString>
#include <QStringList>

// Tables as the full load makes them, for tests: the key APPID_<table> first, every
// named column text, the change flag App_Change last.
inline QString CreateTable(const QString& table, const QStringList& columns)
{
    QString sql = QStringLiteral("CREATE TABLE %1 (APPID_%1 INTEGER PRIMARY KEY AUTOINCREMENT NOT NULL UNIQUE").arg(table);
    for (const QString& column : columns)
        sql += QStringLiteral(", \"%1\" VARCHAR(255)").arg(column);
    return sql + QStringLiteral(", App_Change VARCHAR(5));");
}

// A row given by the columns it fills; the change flag is 0 unless one is given. A
// value "NULL" stores SQL NULL. Literal values are fine: they are the test's own.
inline QString InsertRow(const QString& table, const QList<std::pair<QString, QString>>& values)
{
    QStringList names;
    QStringList texts;
    bool flagged = false;
    for (const auto& [name, value] : values) {
        flagged = flagged || name.compare(QStringLiteral("App_Change"), Qt::CaseInsensitive) == 0;
        names.append(QStringLiteral("\"%1\"").arg(name));
        texts.append(value == QStringLiteral("NULL") ? value : QStringLiteral("'%1'").arg(QString(value).replace("'", "''")));
    }
    if (!flagged) {
        names.append(QStringLiteral("App_Change"));
        texts.append(QStringLiteral("'0'"));
    }
    return QStringLiteral("INSERT INTO %1 (%2) VALUES (%3);").arg(table, names.join(','), texts.join(','));
}

// Every row of a query, each column as stored ("NULL" for NULL), read past the app's
// connection.
inline QList<QStringList> QueryRows(TestApp& app, const QString& sql)
{
    SQLite::Database db(app.SharedPath(QStringLiteral("DeziziVID.db")).toStdString(), SQLite::OPEN_READONLY);
    SQLite::Statement query(db, sql.toStdString());
    QList<QStringList> rows;
    while (query.executeStep()) {
        QStringList row;
        for (int i = 0; i < query.getColumnCount(); ++i) {
            const SQLite::Column column = query.getColumn(i);
            row.append(column.isNull() ? QStringLiteral("NULL")
                                       : QString::fromUtf8(column.getText(), column.getBytes()));
        }
        rows.append(row);
    }
    return rows;
}
