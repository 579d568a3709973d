#include "orders/OrderStorage.h"

#include "customers/CustomerListRoutines.h"
#include "platform/ListView.h"
#include "shell/AppContext.h"
#include "shell/GermanFormat.h"
#include "shell/MoneyText.h"

#include <cmath>

#include <exception>
#include <stdexcept>

namespace {

const QString OrderNumberText = QStringLiteral("Von Handy");
constexpr int DeviceMark = -1;   // Rechnungs_id and change flag of a device order
constexpr int VatPercent = 19;

// Rolls the transaction back unless it was committed, whichever way the scope ends.
QString ErrorText(const std::exception& error)
{
    return QString::fromUtf8(error.what());
}

QString Columns(std::initializer_list<const char*> names)
{
    QStringList quoted;
    for (const char* name : names)
        quoted.append(QuoteIdentifier(QString::fromUtf8(name)));
    return quoted.join(QStringLiteral(", "));
}

QString Placeholders(int count)
{
    QStringList marks;
    for (int i = 0; i < count; ++i)
        marks.append(QStringLiteral("?"));
    return marks.join(QStringLiteral(", "));
}

// A number cell of the grid in its stored form; a cell that is not a number stops the save.
QString StoredCell(const QString& cell, bool money)
{
    const std::optional<double> value = money ? ParseMoneyText(cell) : ParseNumberText(cell);
    if (!value)
        throw std::runtime_error(QStringLiteral("„%1“ ist keine gültige Zahl").arg(cell).toStdString());
    return StoredNumberText(*value);
}

// An integer read from a number text ("4711", "4711,00"); 0 when it is none.
int IntegerOf(const QString& text)
{
    return int(ParseNumberText(text).value_or(0));
}

// Writes header and lines; the caller holds the transaction. Returns the new id.
int WriteOrder(AppContext& context, int customerId, double total, const OrderLines& lines)
{
    const int customerNumber = OrderCustomerNumber(context, customerId);
    SqlQuery query(context.database);
    const QString header = QStringLiteral("INSERT INTO rechnungen (%1) VALUES (%2);")
                               .arg(Columns({"rechnungs_id", "datum", "Rechnungsnummer", "vorname", "Kundennr", "betrag",
                                             "steuerproz", "azust", "auftrag", "rabattproz", "app_change"}),
                                    Placeholders(11));
    try {
        query.ExecSQL(header, {DeviceMark, GermanDate(context.platform.clock->Now().date()), OrderNumberText,
                               customerId, customerNumber, StoredNumberText(total), VatPercent, 0, -1, 0, DeviceMark});
    } catch (const std::exception& error) {
        // The statement goes with the message: it names the columns the table lacks.
        throw std::runtime_error((header + QLatin1Char(' ') + ErrorText(error)).toStdString());
    }
    const int id = int(query.LastInsertId());

    query.Prepare(QStringLiteral("INSERT INTO rechnungendet (%1) VALUES (%2);")
                      .arg(Columns({"pos", "AL", "Preis", "Anzahl", "einzelpreis", "flw_id", "mul", "anr", "app_change"}),
                           Placeholders(9)));
    for (const OrderLine& line : lines) {
        query.ExecPrepared({id, line.description, StoredCell(line.total, true), StoredCell(line.quantity, false),
                            StoredCell(line.unitPrice, true), line.flwId, 1, 0, DeviceMark});
    }
    return id;
}

enum class StoredOrder { Missing, Device, Returned };

// Whether order `orderId` is still a device order. A return resets the change flag to 0;
// after that the office program has the order and the device must neither send it again
// nor drop it.
StoredOrder StoredOrderState(AppContext& context, int orderId)
{
    SqlDataSet header(context.database);
    header.SetCommand(QStringLiteral("SELECT Rechnungs_id, App_Change FROM Rechnungen WHERE APPID_Rechnungen = ?;"),
                      {orderId});
    header.Open();
    if (header.Eof())
        return StoredOrder::Missing;
    const bool device = IntegerOf(header.AsString(QStringLiteral("Rechnungs_id"))) == DeviceMark
        && IntegerOf(header.AsString(QStringLiteral("App_Change"))) == DeviceMark;
    return device ? StoredOrder::Device : StoredOrder::Returned;
}

// Deletes header and lines of a device order; the caller holds the transaction. Lines
// of office invoices may carry the same pos, so only flagged lines go, and only when the
// header is still a device order: the lines of a returned order belong to the office.
StoredOrder RemoveOrder(AppContext& context, int orderId)
{
    const StoredOrder state = StoredOrderState(context, orderId);
    if (state != StoredOrder::Device)
        return state;
    SqlQuery query(context.database);
    query.ExecSQL(QStringLiteral("DELETE FROM Rechnungen WHERE (APPID_Rechnungen = ?) AND (Rechnungs_id = -1);"),
                  {orderId});
    query.ExecSQL(QStringLiteral("DELETE FROM Rechnungendet WHERE (pos = ?) AND (App_Change = -1);"), {orderId});
    return state;
}

struct AlreadyReturned : std::runtime_error {
    AlreadyReturned() : std::runtime_error(AlreadyReturnedMessage.toStdString()) {}
};

template <typename Work>
OrderSaveResult InTransaction(AppContext& context, Work work)
{
    OrderSaveResult result;
    try {
        Transaction transaction(context.database);
        result.id = work();
        transaction.Commit();
    } catch (const AlreadyReturned& error) {
        result.id = 0;
        result.error = ErrorText(error);
        result.alreadyReturned = true;
    } catch (const std::exception& error) {
        result.id = 0;
        result.error = ErrorText(error);
    }
    return result;
}

} // namespace

int CustomerPriceList(const QString& stored)
{
    const std::optional<double> number = ParseNumberText(stored);
    if (!number || *number != std::trunc(*number) || std::abs(*number) > 1e9)
        return 1;
    return int(*number);
}

int CustomerNetPayer(const QString& stored)
{
    const std::optional<double> number = ParseNumberText(stored);
    if (!number || *number != std::trunc(*number) || std::abs(*number) > 1e9)
        return 0;
    return int(*number);
}

int OrderCustomerNumber(AppContext& context, int customerId)
{
    SqlDataSet result(context.database);
    result.SetCommand(QStringLiteral("SELECT * FROM kunden WHERE (APPID_Kunden = ?);"), {customerId});
    result.Open();
    if (!result.Eof()) {
        const std::optional<double> number = ParseNumberText(result.AsString(QStringLiteral("kundennr")));
        if (number && *number > 0)
            return int(*number);
    }
    return -customerId;
}

OrderSaveResult SaveOrder(AppContext& context, int customerId, double total, const OrderLines& lines)
{
    return InTransaction(context, [&] { return WriteOrder(context, customerId, total, lines); });
}

OrderSaveResult ReplaceOrder(AppContext& context, int orderId, int customerId, double total, const OrderLines& lines)
{
    return InTransaction(context, [&] {
        if (RemoveOrder(context, orderId) == StoredOrder::Returned)
            throw AlreadyReturned();
        return WriteOrder(context, customerId, total, lines);
    });
}

std::optional<LoadedOrder> LoadOrder(AppContext& context, int orderId, OrderLines& lines)
{
    lines.clear();
    int customerNumber = 0;
    LoadedOrder order;
    try {
        SqlDataSet header(context.database);
        header.SetCommand(QStringLiteral("SELECT * FROM Rechnungen WHERE APPID_Rechnungen = ?;"), {orderId});
        header.Open();
        if (header.Eof())
            return std::nullopt;
        customerNumber = IntegerOf(header.AsString(QStringLiteral("kundennr")));
        order.date = header.AsString(QStringLiteral("datum"));
        order.returned = IntegerOf(header.AsString(QStringLiteral("Rechnungs_id"))) != DeviceMark
            || IntegerOf(header.AsString(QStringLiteral("App_Change"))) != DeviceMark;
    } catch (const std::exception&) {
        return std::nullopt;
    }
    if (order.returned)
        return order;

    // A positive number is the office's customer number; zero or less is a device
    // customer's own, the negated APPID_Kunden.
    try {
        SqlDataSet customer(context.database);
        if (customerNumber <= 0)
            customer.SetCommand(QStringLiteral("SELECT * FROM Kunden WHERE APPID_kunden = ?;"), {-customerNumber});
        else
            customer.SetCommand(QStringLiteral("SELECT * FROM Kunden WHERE kundennr = ?;"), {customerNumber});
        customer.Open();
        if (!customer.Eof()) {
            LoadedOrder found = order;
            found.priceList = CustomerPriceList(customer.AsString(QStringLiteral("preisliste")));
            found.netPayer = CustomerNetPayer(customer.AsString(QStringLiteral("nettozahler")));
            found.customerId = int(customer.AsInteger(QStringLiteral("APPID_Kunden")));
            const QString lineBreak = QStringLiteral("\r\n");
            found.customerText = customer.AsString(QStringLiteral("nachname")) + QLatin1Char(' ')
                + customer.AsString(QStringLiteral("vorname")) + lineBreak + customer.AsString(QStringLiteral("straße"))
                + lineBreak + customer.AsString(QStringLiteral("ort"));
            order = found;
        }
    } catch (const std::exception&) {
        // The order opens as a cash sale.
    }

    SqlDataSet result(context.database);
    result.SetCommand(QStringLiteral("SELECT * FROM Rechnungendet WHERE (pos = ?) AND (App_Change = -1) ORDER BY rowid;"),
                      {orderId});
    result.Open();
    for (; !result.Eof(); result.Next()) {
        const QString quantityText = result.AsString(QStringLiteral("anzahl"));
        const QString unitPriceText = result.AsString(QStringLiteral("einzelPreis"));
        const std::optional<double> quantity = ParseNumberText(quantityText);
        const std::optional<double> unitPrice = ParseNumberText(unitPriceText);
        if (!quantity || !unitPrice) {
            lines.clear();
            throw std::runtime_error(
                QStringLiteral("„%1 × %2“ ist keine gültige Zahl").arg(quantityText, unitPriceText).toStdString());
        }
        // The total is the quantity times the unit price as stored, rounded as on entry,
        // so the order shows and saves again exactly the amounts it was saved with.
        lines.append({GeneralNumberText(*quantity), result.AsString(QStringLiteral("AL")), GeneralNumberText(*unitPrice),
                      GeneralNumberText(RoundMoney(*quantity * *unitPrice)), result.AsString(QStringLiteral("flw_id")),
                      result.AsString(QStringLiteral("anr"))});
    }
    return order;
}

bool DeleteOrder(AppContext& context, int orderId, bool confirm)
{
    {
        Transaction transaction(context.database);
        if (RemoveOrder(context, orderId) == StoredOrder::Returned)
            return false;
        transaction.Commit();
    }
    if (confirm)
        context.platform.dialogs->ShowMessage(QStringLiteral("Auftrag gelöscht!"));
    return true;
}

void ListDeviceOrders(AppContext& context, ListView& list)
{
    if (!BeginListFill(list, DeviceOrdersMarker))
        return;
    ListItemModel& items = *list.items();
    SqlDataSet result(context.database);
    result.SetCommand(QStringLiteral(
        "SELECT Rechnungen.APPID_Rechnungen, Rechnungen.DATUM,  Rechnungen.vorname as vn, Rechnungen.Rechnungsnummer, "
        "Rechnungen.Rechnungs_id, Kunden.Vorname, Kunden.Nachname,Kunden.straße, Kunden.ort "
        " FROM Rechnungen left JOIN Kunden ON (Rechnungen.vorname) = Kunden.APPID_Kunden "
        "WHERE ((Rechnungen.App_change=-1) and (Rechnungen.Rechnungs_id=-1)) "
        // The date is stored as dd.MM.yyyy: sorted as year, month, day, newest first.
        "ORDER BY substr(Rechnungen.DATUM, 7, 4) DESC, substr(Rechnungen.DATUM, 4, 2) DESC, "
        "substr(Rechnungen.DATUM, 1, 2) DESC, Rechnungen.APPID_Rechnungen DESC;"));
    try {
        result.Open();
        items.BeginUpdate();
        for (; !result.Eof(); result.Next()) {
            ListItem item;
            try {
                item.tag = int(result.AsInteger(QStringLiteral("APPID_Rechnungen")));
                const QString date = result.AsString(QStringLiteral("DATUM"));
                item.text = date + QLatin1Char(' ') + CashSaleOrderText;
                const QString surname = result.AsString(QStringLiteral("Nachname"));
                const QString firstName = result.AsString(QStringLiteral("Vorname"));
                // Without a customer row the join leaves the names empty: shown as a cash sale.
                const bool cashSale = result.AsString(QStringLiteral("vn")) == QLatin1String("-1")
                    || (surname.isEmpty() && firstName.isEmpty());
                if (!cashSale)
                    item.text = date + QLatin1Char(' ') + surname + QLatin1Char(' ') + firstName;
                item.detail = result.AsString(QStringLiteral("ort")) + QLatin1Char(' ')
                    + result.AsString(QStringLiteral("straße"));
            } catch (const std::exception&) {
                // The item keeps what could be read.
            }
            items.Add(item);
        }
        items.EndUpdate();
    } catch (const std::exception&) {
        // A list that cannot be read stays as far as it got.
    }
    list.setVisible(true);
    list.contentMarker = DeviceOrdersMarker;
    ClearListSearch(list);
}

void AddOrderLine(OrderLines& lines, const QString& description, int flwId, const QString& articleNumber,
                  double quantity, double unitPrice, double lineTotal)
{
    lines.append({GeneralNumberText(quantity), description, MoneyText(unitPrice), MoneyText(lineTotal),
                  QString::number(flwId), articleNumber});
}

void DeleteOrderLine(OrderLines& lines, int row)
{
    if (row >= 0 && row < lines.size())
        lines.removeAt(row);
}

double SumOrderLines(const OrderLines& lines)
{
    double sum = 0;
    for (const OrderLine& line : lines)
        sum += ParseMoneyText(line.total).value_or(0);
    return sum;
}
