#pragma once

#include "TestApp.h"

#include <SQLiteCpp/Database.h>

#include <QStringList>

// Customers as the full load stores them: every column text, the key first and the
// change flag last. A row is given by the columns it fills; the rest stay empty.
struct CustomerRow {
    QList<std::pair<QString, QString>> values;
};

inline const QStringList& AllCustomerColumns()
{
    static const QStringList columns{
        "kundennr", "anrede", "vorname", "nachname", "straße", "ort", "ntel", "ntel2", "nhandy", "email",
        "besonderh", "wegbeschr", "preisliste", "nettozahler", "selektion", "kundenstatus", "UmsatzAktJ", "UmsatzJV",
        "Umsatz2JV", "UmsatzKasse", "Rabatt", "Tourenkürzel", "gx", "gy"};
    return columns;
}

inline QString CreateKunden(const QStringList& columns = AllCustomerColumns())
{
    QString sql = QStringLiteral("CREATE TABLE Kunden (APPID_Kunden INTEGER PRIMARY KEY AUTOINCREMENT NOT NULL UNIQUE");
    for (const QString& column : columns)
        sql += QStringLiteral(", \"%1\" VARCHAR(255)").arg(column);
    return sql + QStringLiteral(", App_Change VARCHAR(5));");
}

// Literal values are fine here: the fixtures are the test's own constants.
inline QString InsertKunde(const QList<std::pair<QString, QString>>& values)
{
    QStringList names{"App_Change"};
    QStringList texts{"'0'"};
    for (const auto& [name, value] : values) {
        names.append(QStringLiteral("\"%1\"").arg(name));
        texts.append(QStringLiteral("'%1'").arg(QString(value).replace("'", "''")));
    }
    return QStringLiteral("INSERT INTO Kunden (%1) VALUES (%2);").arg(names.join(','), texts.join(','));
}

// Reads one value straight from the database file, past the app's connection.
inline QString ReadValue(TestApp& app, const QString& sql)
{
    SQLite::Database db(app.SharedPath("DeziziVID.db").toStdString(), SQLite::OPEN_READONLY);
    SQLite::Statement query(db, sql.toStdString());
    return query.executeStep() ? QString::fromStdString(query.getColumn(0).getString()) : QStringLiteral("<none>");
}
