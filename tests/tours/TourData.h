/*
 * Builds the SQL for tour tests, then opens and reads the screen they check. The create and insert
 * strings go to TestApp::ExecSql before the app is built; OpenTours takes the built main screen to
 * the tour screen, and Shown turns its list into strings to compare.
 */
#pragma once

#include "TableRows.h"

#include "tours/TourScreen.h"

inline const QStringList& InvoiceColumns()
{
    static const QStringList columns{"Rechnungs_id", "Rechnungsnummer", "datum", "Kundennr", "vorname", "nachname",
                                     "betrag", "Ausl", "TP", "erledigt", "BVart", "bezahlt", "tel", "tel2", "handy",
                                     "email", "straße", "ort", "lstrasse", "lort", "AnzPak", "wegb"};
    return columns;
}

inline QString CreateRechnungen() { return CreateTable(QStringLiteral("Rechnungen"), InvoiceColumns()); }
inline QString CreateRechnungendet()
{
    return CreateTable(QStringLiteral("Rechnungendet"), {"rechnungs_id", "pos", "AL", "Anzahl", "einzelpreis", "Preis", "flw_id"});
}
inline QString CreateAlt() { return CreateTable(QStringLiteral("ALT"), {"kürzel", "bez"}); }

inline QString Invoice(const QList<std::pair<QString, QString>>& values) { return InsertRow(QStringLiteral("Rechnungen"), values); }
inline QString Line(const QString& invoiceId, const QString& quantity, const QString& text)
{
    // The id is stored as given, so a test can pair "57,00" here with an invoice stored as "57".
    return InsertRow(QStringLiteral("Rechnungendet"), {{"rechnungs_id", invoiceId}, {"Anzahl", quantity}, {"AL", text}});
}
inline QString Tour(const QString& code) { return InsertRow(QStringLiteral("ALT"), {{"kürzel", code}}); }

inline TourScreen* OpenTours(MainScreen& main)
{
    // Null when the opened screen is not a TourScreen.
    return qobject_cast<TourScreen*>(main.OpenTileScreen(TileId::Ausliefertour));
}

// The list as shown: "text | detail | picture | tag" per item.
inline QStringList Shown(const TourScreen& screen)
{
    QStringList shown;
    const ListItemModel& items = *screen.orderList->items();
    for (int row = 0; row < items.visibleCount(); ++row) {
        const ListItem& item = items.visibleItem(row);
        // The tag is the order's APPID_Rechnungen; an empty picture leaves two blanks, as in "10
        // --> Zeller | Landau |  | 1".
        shown.append(QStringLiteral("%1 | %2 | %3 | %4").arg(item.text, item.detail, item.picture).arg(item.tag));
    }
    return shown;
}
