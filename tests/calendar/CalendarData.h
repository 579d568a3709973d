#pragma once

#include "TestApp.h"

#include <SQLiteCpp/Database.h>

#include <QDate>
#include <QStringList>

// termine and KHist as the full load creates them (every column text, the key first,
// the change flag last), and rows for them. Literal values are fine here: they are the
// tests' own constants.

inline QString SqlText(const QString& value)
{
    return QStringLiteral("'%1'").arg(QString(value).replace(QLatin1Char('\''), QStringLiteral("''")));
}

inline QString CreateTermine()
{
    return QStringLiteral(
        "CREATE TABLE termine (APPID_termine INTEGER PRIMARY KEY AUTOINCREMENT NOT NULL UNIQUE, \"t_id\" VARCHAR(255), "
        "\"beginn\" VARCHAR(255), \"ende\" VARCHAR(255), \"betreff\" VARCHAR(255), \"yb\" VARCHAR(255), "
        "\"mb\" VARCHAR(255), \"db\" VARCHAR(255), \"ye\" VARCHAR(255), \"me\" VARCHAR(255), \"de\" VARCHAR(255), "
        "\"gemeldet\" VARCHAR(255), \"knr\" VARCHAR(255), App_Change VARCHAR(5));");
}

inline QString CreateKHist()
{
    return QStringLiteral(
        "CREATE TABLE KHist (APPID_KHist INTEGER PRIMARY KEY AUTOINCREMENT NOT NULL UNIQUE, \"h_id\" VARCHAR(255), "
        "\"knr\" VARCHAR(255), \"datum\" VARCHAR(255), \"uhrzeit\" VARCHAR(255), \"yb\" VARCHAR(255), "
        "\"mb\" VARCHAR(255), \"db\" VARCHAR(255), \"IArt\" VARCHAR(255), \"noti\" VARCHAR(2055), "
        "\"erl\" VARCHAR(255), \"bearbeiter\" VARCHAR(255), App_Change VARCHAR(5));");
}

inline QString CreateCustomers()
{
    return QStringLiteral("CREATE TABLE Kunden (APPID_Kunden INTEGER PRIMARY KEY AUTOINCREMENT NOT NULL UNIQUE, "
                          "\"kundennr\" VARCHAR(255), \"nachname\" VARCHAR(255), \"vorname\" VARCHAR(255), "
                          "App_Change VARCHAR(5));");
}

inline QString InsertCustomer(int number, const QString& surname, const QString& firstName)
{
    return QStringLiteral("INSERT INTO Kunden (kundennr, nachname, vorname, App_Change) VALUES (%1, %2, %3, '0');")
        .arg(SqlText(QString::number(number)), SqlText(surname), SqlText(firstName));
}

// An appointment placed on day y-m-d by its day columns, with begin and end texts as
// given (the office program writes "14.03.2024 09:05:00").
inline QString InsertTerminText(QDate day, const QString& beginn, const QString& ende, const QString& betreff,
                                const QString& gemeldet = QStringLiteral("0"))
{
    return QStringLiteral("INSERT INTO termine (t_id, beginn, ende, betreff, yb, mb, db, ye, me, de, gemeldet, knr, "
                          "App_Change) VALUES ('1', %1, %2, %3, '%4', '%5', '%6', '%4', '%5', '%6', %7, '', '0');")
        .arg(SqlText(beginn), SqlText(ende), SqlText(betreff))
        .arg(day.year())
        .arg(day.month())
        .arg(day.day())
        .arg(SqlText(gemeldet));
}

// The same with begin and end as times of that day ("08:00" -> "14.03.2024 08:00:00").
inline QString InsertTermin(QDate day, const QString& begin, const QString& end, const QString& betreff,
                            const QString& gemeldet = QStringLiteral("0"))
{
    const QString date = day.toString(QStringLiteral("dd.MM.yyyy")) + QLatin1Char(' ');
    return InsertTerminText(day, date + begin + QStringLiteral(":00"), date + end + QStringLiteral(":00"), betreff,
                            gemeldet);
}

// A history entry due on `day` at `uhrzeit` (may be empty), for customer `knr`.
inline QString InsertFollowUp(QDate day, const QString& uhrzeit, const QString& noti, const QString& knr,
                              const QString& erl = QStringLiteral("0"))
{
    const QString datum = day.toString(QStringLiteral("dd.MM.yyyy")) + QStringLiteral(" 00:00:00");
    return QStringLiteral("INSERT INTO KHist (h_id, knr, datum, uhrzeit, yb, mb, db, IArt, noti, erl, bearbeiter, "
                          "App_Change) VALUES ('9', %1, %2, %3, '%4', '%5', '%6', 'Wiedervorlage', %7, %8, 'HM', "
                          "'0');")
        .arg(SqlText(knr), SqlText(datum), SqlText(uhrzeit))
        .arg(day.year())
        .arg(day.month())
        .arg(day.day())
        .arg(SqlText(noti), SqlText(erl));
}

// One column of the database file, row by row in key order.
inline QStringList Column(TestApp& app, const QString& sql)
{
    QStringList values;
    SQLite::Database db(app.SharedPath(QStringLiteral("DeziziVID.db")).toStdString(), SQLite::OPEN_READONLY);
    SQLite::Statement query(db, sql.toStdString());
    while (query.executeStep())
        values.append(query.getColumn(0).isNull()
                          ? QStringLiteral("NULL")
                          : QString::fromUtf8(query.getColumn(0).getText(), query.getColumn(0).getBytes()));
    return values;
}
