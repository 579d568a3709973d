/*
 * Builds the database the order tests start from and gives them a running app on top of it. The
 * table functions return SQL text, OrderFixture executes that text before it builds the app, and
 * its query helpers then read the result back. Tests and app share one database file, so what a
 * helper returns is what the app has stored.
 */
#pragma once

#include "../customers/CustomerData.h"

#include "orders/OrderStorage.h"
#include "platform/ListView.h"

#include <SQLiteCpp/SQLiteCpp.h>
#include <gtest/gtest.h>

// Tables and customers the order tests share.


inline QString CreateRechnungen(const QString& without = {})
{
    QStringList columns{"Rechnungs_id", "Rechnungsnummer", "datum", "Kundennr", "vorname", "nachname", "betrag",
                        "steuerproz", "azust", "auftrag", "rabattproz"};
    // Leaves out one named column, for a table that lacks it; the empty default matches no name,
    // so the table is complete.
    columns.removeAll(without);
    // AUTOINCREMENT does not reuse the id of a deleted row, so an order that is saved again gets a
    // higher number; tests that expect ids 2 and 3 rely on it.
    QString sql = "CREATE TABLE Rechnungen (APPID_Rechnungen INTEGER PRIMARY KEY AUTOINCREMENT NOT NULL UNIQUE";
    for (const QString& column : columns)
        sql += QStringLiteral(", \"%1\" VARCHAR(255)").arg(column);
    return sql + ", App_Change VARCHAR(5));";
}

inline QString CreateRechnungendet(const QString& without = {})
{
    QStringList columns{"rechnungs_id", "pos", "AL", "Anzahl", "einzelpreis", "Preis", "flw_id", "mul", "anr"};
    columns.removeAll(without);
    QString sql = "CREATE TABLE Rechnungendet (APPID_Rechnungendet INTEGER PRIMARY KEY AUTOINCREMENT NOT NULL UNIQUE";
    for (const QString& column : columns)
        sql += QStringLiteral(", \"%1\" VARCHAR(255)").arg(column);
    return sql + ", App_Change VARCHAR(5));";
}

// A line insert that the database refuses, as a full disk or a constraint would.
inline const QString RefuseBrokenLines = "CREATE TRIGGER refuse BEFORE INSERT ON Rechnungendet WHEN NEW.AL = 'Kaputt' "
                                  "BEGIN SELECT RAISE(ABORT, 'Zeile abgelehnt'); END;";

// Customers: APPID 1 an office customer (4711), APPID 7 one created on the device (-7).
inline QStringList Customers()
{
    return {CreateKunden(),
            InsertKunde({{"kundennr", "4711"}, {"nachname", "Weber"}, {"vorname", "Anna"}, {"straße", "Hauptstr. 1"},
                         {"ort", "Landau"}, {"preisliste", "3"}, {"nettozahler", "1"}}),
            InsertKunde({{"APPID_Kunden", "7"}, {"kundennr", "-7"}, {"nachname", "Neu"}, {"vorname", "Nina"},
                         {"straße", "Am Berg 2"}, {"ort", "Edenkoben"}, {"preisliste", "2"}, {"nettozahler", "0"}})};
}

struct OrderFixture {
    TestApp app;
    AppContext* context = nullptr;

    explicit OrderFixture(QStringList tables = Customers() + QStringList{CreateRechnungen(), CreateRechnungendet()})
    {
        app.ExecSql(tables);
        app.Build();
        context = &app.context();
        // Fixed time, so an order saved in a test is dated 09.03.2024.
        app.clock->now = QDateTime(QDate(2024, 3, 9), QTime(10, 0));
    }

    // Every row of a query, each column as stored, read past the app's connection.
    QList<QStringList> Rows(const QString& sql)
    {
        // A second, read-only connection sees just committed data, so a write the app rolled back
        // or left open does not show up here.
        SQLite::Database db(app.SharedPath("DeziziVID.db").toStdString(), SQLite::OPEN_READONLY);
        SQLite::Statement query(db, sql.toStdString());
        QList<QStringList> rows;
        while (query.executeStep()) {
            QStringList row;
            // A NULL column becomes the text NULL, which keeps it apart from an empty string.
            for (int i = 0; i < query.getColumnCount(); ++i)
                row.append(query.getColumn(i).isNull() ? "NULL" : QString::fromStdString(query.getColumn(i).getString()));
            rows.append(row);
        }
        return rows;
    }
    int Count(const QString& table) { return Rows("SELECT count(*) FROM " + table).at(0).at(0).toInt(); }

    // Fills a list of its own through ListDeviceOrders, so no screen is needed; the marker U
    // identifies the content as device orders.
    QList<ListItem> Listed()
    {
        ListView list;
        ListDeviceOrders(*context, list);
        EXPECT_EQ(list.contentMarker, "U");
        return list.items()->allItems();
    }
};

// Articles: 101 Riesling (flw 12) priced 8,30 in list 3 and 7,90 in list 1; 205
// Dornfelder (flw 15, alternative code "D5") priced only in list 1; 300 an article
// with empty codes and no price at all.
inline QStringList Articles()
{
    // Ids are given in insert order, so a list pick with tag 1 is the Riesling and tag 2 the
    // Dornfelder. Prices are stored as text with a comma, and a missing row in preise means no
    // price in that list.
    return {"CREATE TABLE Artikelauswahl (APPID_Artikelauswahl INTEGER PRIMARY KEY AUTOINCREMENT NOT NULL UNIQUE, "
            "artikelnr VARCHAR(255), sha VARCHAR(255), rechnungsbe VARCHAR(255), \"verfügbar\" VARCHAR(255), "
            "flw_id VARCHAR(255));",
            "INSERT INTO Artikelauswahl (artikelnr, sha, rechnungsbe, \"verfügbar\", flw_id) VALUES "
            "('101', 'R1', 'Riesling trocken 0,75', '120 Fl.', '12'), ('205', 'D5', 'Dornfelder 0,75', '30 Fl.', '15'), "
            "('', '', 'Ohne Nummer', '', '40');",
            "CREATE TABLE preise (APPID_preise INTEGER PRIMARY KEY AUTOINCREMENT NOT NULL UNIQUE, flw_id VARCHAR(255), "
            "prl_id VARCHAR(255), preis VARCHAR(255));",
            "INSERT INTO preise (flw_id, prl_id, preis) VALUES ('12', '3', '8,30'), ('12', '1', '7,90'), "
            "('15', '1', '6,25');"};
}
