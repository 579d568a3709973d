#include "tours/Deliveries.h"

#include "orders/MoneyText.h"
#include "shell/AppContext.h"
#include "shell/GermanFormat.h"

#include <QDate>

#include <algorithm>
#include <cmath>
#include <exception>
#include <limits>

namespace {

const QString LineBreak = QStringLiteral("\r\n");

// The office program decides which columns a table has: one it left out reads as empty.
QString Column(const SqlDataSet& result, const QString& name)
{
    return result.HasField(name) ? result.AsString(name) : QString();
}

// The outcome of one write of the card: the engine's error, or that no row had the id
// (a device order deleted meanwhile), which is no success either.
QString RunWrite(AppContext& context, const QString& sql, const QVariantList& params)
{
    SqlQuery query(context.SQLConnection1);
    try {
        if (query.ExecSQL(sql, params) == 0)
            return QStringLiteral("Der Auftrag ist nicht mehr vorhanden.");
    } catch (const std::exception& error) {
        return QString::fromUtf8(error.what());
    }
    return {};
}

// The writes that carry the note and the payment, as one statement so that all their
// columns change or none; without a chosen payment `bezahlt` keeps its value.
QString WriteNoteAndPayment(AppContext& context, int id, const QString& note, int payment, bool delivered)
{
    QString sql = QStringLiteral("update Rechnungen set BVart=?, App_change='-1'");
    QVariantList params{note};
    if (delivered)
        sql += QStringLiteral(", erledigt='-1'");
    if (payment >= 0 && payment < PaymentStates.size()) {
        sql += QStringLiteral(", bezahlt=?");
        params.append(QString::number(payment));
    }
    sql += QStringLiteral(" where APPID_Rechnungen=?;");
    params.append(id);
    return RunWrite(context, sql, params);
}

QString StopText(const std::optional<double>& position, const QString& nachname)
{
    // nearbyint rounds halves to the even neighbour; + 0.0 turns -0 into 0.
    const QString number = position ? QString::number(std::nearbyint(*position) + 0.0, 'f', 0) : QStringLiteral("-");
    return number + QStringLiteral(" --> ") + nachname;
}

QString ColumnAt(const SqlDataSet& result, int index)
{
    return index < 0 ? QString() : result.AsString(index);
}

} // namespace

std::optional<QStringList> ReadTourCodes(AppContext& context)
{
    SqlDataSet result(context.SQLConnection1);
    result.SetCommand(QStringLiteral("select * from ALT ;"));
    QStringList codes;
    try {
        result.Open();
        for (; !result.Eof(); result.Next())
            codes.append(result.AsString(QStringLiteral("kürzel")));
    } catch (const std::exception&) {
        return std::nullopt;
    }
    return codes;
}

QString StopText(const QString& tp, const QString& nachname)
{
    return StopText(ParseNumberText(tp), nachname);
}

QList<DeliveryStop> ReadDeliveries(AppContext& context, const QString& tour)
{
    SqlDataSet result(context.SQLConnection1);
    const bool all = tour == AllToursChoice;
    if (all)
        result.SetCommand(QStringLiteral("select * from Rechnungen order by rechnungsnummer;"));
    else
        result.SetCommand(QStringLiteral("select * from Rechnungen where Ausl=? order by TP;"), {tour});
    result.Open();
    // Positions looked up once for the whole list instead of once a row; a column the
    // table lacks reads as empty.
    const int id = result.FieldIndex(QStringLiteral("APPID_Rechnungen"));
    const int tp = result.FieldIndex(QStringLiteral("TP"));
    const int nachname = result.FieldIndex(QStringLiteral("nachname"));
    const int lort = result.FieldIndex(QStringLiteral("lort"));
    const int ort = result.FieldIndex(QStringLiteral("ort"));
    const int erledigt = result.FieldIndex(QStringLiteral("erledigt"));
    struct Row {
        DeliveryStop stop;
        double position;
    };
    QList<Row> rows;
    for (; !result.Eof(); result.Next()) {
        const std::optional<double> position = ParseNumberText(ColumnAt(result, tp));
        const QString deliveryTown = ColumnAt(result, lort);
        DeliveryStop stop;
        stop.id = ColumnAt(result, id).toInt();
        stop.text = StopText(position, ColumnAt(result, nachname));
        stop.detail = deliveryTown.isEmpty() ? ColumnAt(result, ort) : deliveryTown;
        stop.delivered = ColumnAt(result, erledigt) == QLatin1String("-1");
        rows.append({stop, position.value_or(std::numeric_limits<double>::infinity())});
    }
    // Stop numbers are texts: as texts "10,00" would come before "2,00".
    if (!all)
        std::stable_sort(rows.begin(), rows.end(), [](const Row& a, const Row& b) { return a.position < b.position; });
    QList<DeliveryStop> stops;
    stops.reserve(rows.size());
    for (const Row& row : rows)
        stops.append(row.stop);
    return stops;
}

QString InvoiceDateText(const QString& stored)
{
    const QString text = stored.trimmed();
    // The date part of a date with or without its time.
    const QString datePart = text.section(QLatin1Char(' '), 0, 0);
    for (const QString& format : {QStringLiteral("d.M.yyyy"), QStringLiteral("yyyy-MM-dd")}) {
        const QDate date = QDate::fromString(datePart, format);
        if (date.isValid())
            return GermanDate(date);
    }
    return stored;
}

std::optional<DeliveryCard> ReadDeliveryCard(AppContext& context, int id)
{
    DeliveryCard card;
    card.id = id;
    QString lineKey;
    try {
        SqlDataSet result(context.SQLConnection1);
        result.SetCommand(QStringLiteral("select * from Rechnungen where APPID_Rechnungen=?;"), {id});
        result.Open();
        if (result.Eof())
            return std::nullopt;
        card.nachname = Column(result, QStringLiteral("nachname"));
        card.vorname = Column(result, QStringLiteral("vorname"));
        card.tel = Column(result, QStringLiteral("tel"));
        card.tel2 = Column(result, QStringLiteral("tel2"));
        card.handy = Column(result, QStringLiteral("handy"));
        card.email = Column(result, QStringLiteral("email"));
        card.note = Column(result, QStringLiteral("bvart"));
        bool isIndex = false;
        const int payment = Column(result, QStringLiteral("bezahlt")).trimmed().toInt(&isIndex);
        card.payment = isIndex && payment >= 0 && payment < PaymentStates.size() ? payment : -1;
        card.delivered = Column(result, QStringLiteral("erledigt")) == QLatin1String("-1");
        const QString lort = Column(result, QStringLiteral("lort"));
        card.address = lort.isEmpty()
            ? Column(result, QStringLiteral("ort")) + LineBreak + Column(result, QStringLiteral("straße"))
            : lort + LineBreak + Column(result, QStringLiteral("lstrasse"));
        card.invoice = QStringList{Column(result, QStringLiteral("rechnungsnummer")),
                                   QStringLiteral("vom: ") + InvoiceDateText(Column(result, QStringLiteral("datum"))),
                                   Column(result, QStringLiteral("Betrag")),
                                   QStringLiteral("Anz. Pakete: ") + Column(result, QStringLiteral("AnzPak"))}
                           .join(LineBreak);
        card.route = Column(result, QStringLiteral("wegb"));
        // Office order lines name their invoice by its id with two decimals: 57 as "57,00".
        const std::optional<double> invoiceId = ParseNumberText(Column(result, QStringLiteral("Rechnungs_id")));
        if (invoiceId && *invoiceId >= 0)
            lineKey = QString::number(*invoiceId, 'f', 0) + QStringLiteral(",00");
    } catch (const std::exception&) {
        return std::nullopt;
    }
    // A device order (Rechnungs_id -1) has no office lines.
    if (lineKey.isEmpty())
        return card;
    try {
        SqlDataSet lines(context.SQLConnection1);
        lines.SetCommand(QStringLiteral("select * from rechnungendet where rechnungs_id=? order by rowid;"), {lineKey});
        lines.Open();
        for (; !lines.Eof(); lines.Next())
            card.lines.append(Column(lines, QStringLiteral("anzahl")) + QStringLiteral(" x ") +
                              Column(lines, QStringLiteral("AL")));
    } catch (const std::exception&) {
        return std::nullopt;
    }
    return card;
}

QString MarkDelivered(AppContext& context, int id, const QString& note, int payment)
{
    return WriteNoteAndPayment(context, id, note, payment, true);
}

QString MarkOpen(AppContext& context, int id)
{
    return RunWrite(context, QStringLiteral("update Rechnungen set erledigt='0' where APPID_Rechnungen=?;"), {id});
}

QString SaveNoteAndPayment(AppContext& context, int id, const QString& note, int payment)
{
    return WriteNoteAndPayment(context, id, note, payment, false);
}
