#pragma once

#include <QList>
#include <QString>
#include <QStringList>

#include <optional>

class AppContext;

// The tour choice that lists every order of every tour, by invoice number. It works
// only when ALT has a tour with that code, as the choice offers nothing else.
inline const QString AllToursChoice = QStringLiteral("alle");

// The payment states, by the index stored in `bezahlt`.
inline const QStringList PaymentStates{QStringLiteral("unbezahlt"), QStringLiteral("BAR"), QStringLiteral("EC")};

// One stop of a tour as the list shows it. Orders are addressed by APPID_Rechnungen:
// every device order carries Rechnungs_id -1, so that id names no single row.
struct DeliveryStop {
    int id = 0; // APPID_Rechnungen
    QString text;
    QString detail;
    bool delivered = false;
    // `TP` as a number; infinity when it is none, so such a stop comes last.
    double position = 0;
};

// The stop the driver goes to next: the open one first in stop order (`TP`), the one
// listed first among equals; whatever order the list is in ("alle" lists by invoice
// number). 0 when every stop is delivered.
int NextOpenStop(const QList<DeliveryStop>& stops);

// Tour codes (`kürzel`) of ALT in the order of its rows; nothing when ALT cannot be read.
std::optional<QStringList> ReadTourCodes(AppContext& context);

// The list text of a stop: `TP` rounded to a whole number (halves to even) or "-" when
// it is no number, then " --> " and the surname: "3 --> Becker".
QString StopText(const QString& tp, const QString& nachname);

// The orders of a tour in stop order (`TP` as a number; stops without a number last),
// or with "alle" every order by invoice number. The tour code is compared as written,
// so an empty choice lists the orders without a tour. Throws when the table cannot be
// read. A device order shows its customer's surname and town (see ReadDeliveryCard).
QList<DeliveryStop> ReadDeliveries(AppContext& context, const QString& tour);

// The invoice date in the German short form; a text that is no date stays as stored.
QString InvoiceDateText(const QString& stored);

// Which of the card's own columns the office's Rechnungen has: the note (`BVart`) and
// the payment (`bezahlt`). A column it lacks is neither shown for editing nor written.
struct CardColumns {
    bool note = true;
    bool payment = true;
};
// Throws when Rechnungen cannot be read.
CardColumns ReadCardColumns(AppContext& context);

// One delivery as the card shows it, with its order lines.
struct DeliveryCard {
    int id = 0; // APPID_Rechnungen
    QString nachname;
    QString vorname;
    QString tel;
    QString tel2;
    QString handy;
    QString email;
    QString note;       // bvart
    int payment = -1;   // index into PaymentStates; -1 when `bezahlt` is none of them
    bool delivered = false;
    QString address;    // town line, CR LF, street line: the delivery address when there is one
    QString invoice;    // number, "vom: " date, amount, "Anz. Pakete: " parcels; CR LF between
    QString route;      // wegb
    QStringList lines;  // "anzahl x AL"
    CardColumns columns;
};

// Reads order `id` and its lines: an office invoice's by its Rechnungs_id in the office
// program's "57,00" form, a device order's (Rechnungs_id -1) by `pos`. A device order
// names its customer only by APPID_Kunden: name, and address, contacts and route where
// the order has none, come from Kunden ("Barverkauf an Kasse" for a cash sale). Nothing
// when the order or its lines cannot be read, or the order is gone, so a card is never
// made of two orders.
std::optional<DeliveryCard> ReadDeliveryCard(AppContext& context, int id);

// The writes of the delivery card. Each writes its columns of order `id` in one
// statement, so either all of them change or none, and returns the engine's error text
// (empty when it worked). A payment of -1 leaves `bezahlt` as it was; the note and the
// payment are written only where the table has their columns (CardColumns).
//
// Delivered: `erledigt` -1, the note, the change flag -1 and the payment.
QString MarkDelivered(AppContext& context, int id, const QString& note, int payment);
// Open again: `erledigt` 0 and nothing else, so a reset alone does not travel back.
QString MarkOpen(AppContext& context, int id);
// Note and payment, with the change flag -1.
QString SaveNoteAndPayment(AppContext& context, int id, const QString& note, int payment);
