#pragma once

#include <QString>
#include <QStringList>

class AppContext;

// One customer as the card shows it and the edit screen starts from.
struct CustomerCard {
    int id = 0; // APPID_Kunden
    bool found = false; // a row with that id was read
    QString kundennr;
    QString anrede;
    QString vorname;
    QString nachname;
    QString ntel;
    QString ntel2;
    QString nhandy;
    QString email;
    QString ort;
    QString strasse;
    QString selektion;
    QString kundenstatus;
    QString umsatzAktJ;
    QString umsatzJV;
    QString umsatz2JV;
    QString umsatzKasse;
    QString rabatt;        // "--" when the office program does not export it
    QString tourenkuerzel; // "--" likewise
    QString besonderh;
    QString wegbeschr;
    // Columns of the card that the customer table lacks. Their fields stay empty and
    // an edit must never write them back over stored values.
    QStringList unreadColumns;

    // The card's title; a customer without a name is named by its other fields.
    QString DisplayName() const;

    bool Has(const QString& column) const { return !unreadColumns.contains(column, Qt::CaseInsensitive); }
};

// Reads customer `id` into `card`: every column that exists is filled, the others are
// listed in unreadColumns. No row gives an empty card with the id kept. False (card
// untouched) when the query itself fails.
bool ReadCustomerCard(AppContext& context, int id, CustomerCard& card);
