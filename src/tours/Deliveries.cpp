#include "tours/Deliveries.h"

#include "orders/OrderStorage.h"
#include "shell/AppContext.h"
#include "shell/GermanFormat.h"
#include "shell/MoneyText.h"

#include <QDate>
#include <QHash>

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
    SqlQuery query(context.database);
    try {
        if (query.ExecSQL(sql, params) == 0)
            return QStringLiteral("Der Auftrag ist nicht mehr vorhanden.");
    } catch (const std::exception& error) {
        return QString::fromUtf8(error.what());
    }
    return {};
}

// The writes that carry the note and the payment, as one statement so that all their
// columns change or none; without a chosen payment `bezahlt` keeps its value. The office
// program decides which columns Rechnungen has: a note or payment column it left out is
// not written, so the delivered mark never fails for want of it.
QString WriteNoteAndPayment(AppContext& context, int id, const QString& note, int payment, bool delivered)
{
    CardColumns columns;
    try {
        columns = ReadCardColumns(context);
    } catch (const std::exception& error) {
        return QString::fromUtf8(error.what());
    }
    QString sql = QStringLiteral("update Rechnungen set App_change='-1'");
    QVariantList params;
    if (columns.note) {
        sql += QStringLiteral(", BVart=?");
        params.append(note);
    }
    if (delivered)
        sql += QStringLiteral(", erledigt='-1'");
    if (columns.payment && payment >= 0 && payment < PaymentStates.size()) {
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

// What a device order takes from its customer: it stores the customer's APPID_Kunden
// in `vorname` (CashSaleCustomer for a cash sale) and no name or address of its own.
struct OrderCustomer {
    QString nachname;
    QString vorname;
    QString ort;
    QString strasse;
    QString tel;
    QString tel2;
    QString handy;
    QString email;
    QString route;
};

bool IsDeviceOrder(const QString& rechnungsId)
{
    const std::optional<double> id = ParseNumberText(rechnungsId);
    return id && *id == -1;
}

// The customer a device order names; nothing when it names none that can be read.
std::optional<OrderCustomer> ReadOrderCustomer(AppContext& context, const QString& link)
{
    bool isId = false;
    const int customerId = link.trimmed().toInt(&isId);
    if (!isId)
        return std::nullopt;
    if (customerId == CashSaleCustomer)
        return OrderCustomer { CashSaleOrderText, {}, {}, {}, {}, {}, {}, {}, {} };
    try {
        SqlDataSet result(context.database);
        result.SetCommand(QStringLiteral("select * from Kunden where APPID_Kunden=?;"), { customerId });
        result.Open();
        if (result.Eof())
            return std::nullopt;
        return OrderCustomer { Column(result, QStringLiteral("nachname")), Column(result, QStringLiteral("vorname")),
            Column(result, QStringLiteral("ort")), Column(result, QStringLiteral("straße")),
            Column(result, QStringLiteral("ntel")), Column(result, QStringLiteral("ntel2")),
            Column(result, QStringLiteral("nhandy")), Column(result, QStringLiteral("email")),
            Column(result, QStringLiteral("wegbeschr")) };
    } catch (const std::exception&) {
        return std::nullopt;
    }
}

// A value of the order, or the customer's where the order has none.
void FillFrom(QString& value, const QString& customerValue)
{
    if (value.isEmpty())
        value = customerValue;
}

} // namespace

CardColumns ReadCardColumns(AppContext& context)
{
    SqlDataSet result(context.database);
    result.SetCommand(QStringLiteral("select * from Rechnungen limit 0;"));
    result.Open();
    return { result.HasField(QStringLiteral("BVart")), result.HasField(QStringLiteral("bezahlt")) };
}

std::optional<QStringList> ReadTourCodes(AppContext& context)
{
    SqlDataSet result(context.database);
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
    SqlDataSet result(context.database);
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
    const int rechnungsId = result.FieldIndex(QStringLiteral("Rechnungs_id"));
    const int vorname = result.FieldIndex(QStringLiteral("vorname"));
    // Device orders of one customer name it once.
    QHash<QString, std::optional<OrderCustomer>> customers;
    QList<DeliveryStop> stops;
    for (; !result.Eof(); result.Next()) {
        const std::optional<double> position = ParseNumberText(ColumnAt(result, tp));
        const QString deliveryTown = ColumnAt(result, lort);
        QString name = ColumnAt(result, nachname);
        QString detail = deliveryTown.isEmpty() ? ColumnAt(result, ort) : deliveryTown;
        if (IsDeviceOrder(ColumnAt(result, rechnungsId))) {
            const QString link = ColumnAt(result, vorname);
            auto known = customers.constFind(link);
            if (known == customers.constEnd())
                known = customers.insert(link, ReadOrderCustomer(context, link));
            if (const std::optional<OrderCustomer>& customer = known.value()) {
                FillFrom(name, customer->nachname);
                FillFrom(detail, customer->ort);
            }
        }
        DeliveryStop stop;
        stop.id = ColumnAt(result, id).toInt();
        stop.text = StopText(position, name);
        stop.detail = detail;
        stop.delivered = ColumnAt(result, erledigt) == QLatin1String("-1");
        stop.position = position.value_or(std::numeric_limits<double>::infinity());
        stops.append(stop);
    }
    // Stop numbers are texts: as texts "10,00" would come before "2,00".
    if (!all)
        std::stable_sort(stops.begin(), stops.end(),
            [](const DeliveryStop& a, const DeliveryStop& b) { return a.position < b.position; });
    return stops;
}

int NextOpenStop(const QList<DeliveryStop>& stops)
{
    const DeliveryStop* next = nullptr;
    for (const DeliveryStop& stop : stops) {
        if (!stop.delivered && (!next || stop.position < next->position))
            next = &stop;
    }
    return next ? next->id : 0;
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
    bool deviceOrder = false;
    try {
        SqlDataSet result(context.database);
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
        card.columns = { result.HasField(QStringLiteral("bvart")), result.HasField(QStringLiteral("bezahlt")) };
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
        const QString rechnungsId = Column(result, QStringLiteral("Rechnungs_id"));
        deviceOrder = IsDeviceOrder(rechnungsId);
        if (deviceOrder) {
            card.vorname.clear(); // the customer's APPID_Kunden, no name
            if (const std::optional<OrderCustomer> customer
                = ReadOrderCustomer(context, Column(result, QStringLiteral("vorname")))) {
                card.nachname = customer->nachname;
                card.vorname = customer->vorname;
                if (lort.isEmpty() && Column(result, QStringLiteral("ort")).isEmpty())
                    card.address = customer->ort + LineBreak + customer->strasse;
                FillFrom(card.tel, customer->tel);
                FillFrom(card.tel2, customer->tel2);
                FillFrom(card.handy, customer->handy);
                FillFrom(card.email, customer->email);
                FillFrom(card.route, customer->route);
            }
        }
        // Office order lines name their invoice by its id with two decimals: 57 as "57,00".
        const std::optional<double> invoiceId = ParseNumberText(rechnungsId);
        if (invoiceId && *invoiceId >= 0)
            lineKey = QString::number(*invoiceId, 'f', 0) + QStringLiteral(",00");
    } catch (const std::exception&) {
        return std::nullopt;
    }
    if (!deviceOrder && lineKey.isEmpty())
        return card;
    try {
        SqlDataSet lines(context.database);
        // A device order's lines carry its APPID_Rechnungen in `pos` and no invoice id;
        // office lines use `pos` for their place on the invoice, so the empty invoice id
        // keeps them apart (also after a return has cleared the change flags).
        if (deviceOrder)
            lines.SetCommand(QStringLiteral("select * from rechnungendet where pos=? and ifnull(rechnungs_id, '')='' "
                                            "order by rowid;"),
                { id });
        else
            lines.SetCommand(
                QStringLiteral("select * from rechnungendet where rechnungs_id=? order by rowid;"), { lineKey });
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
