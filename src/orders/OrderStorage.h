#pragma once

#include <QList>
#include <QString>
#include <QStringList>

#include <optional>

class AppContext;
class ListView;

// One row of the order screen's grid, cell by cell as shown: quantity, description,
// unit price, line total, and the two hidden cells flw_id and article number.
struct OrderLine {
    QString quantity;
    QString description;
    QString unitPrice;
    QString total;
    QString flwId;
    QString articleNumber;

    // The six cells in grid order.
    QStringList Cells() const { return {quantity, description, unitPrice, total, flwId, articleNumber}; }
    bool operator==(const OrderLine&) const = default;
};
using OrderLines = QList<OrderLine>;

// A device order is a Rechnungen row with Rechnungs_id -1 and change flag -1, plus the
// Rechnungendet rows flagged -1 whose pos is its APPID_Rechnungen. Office invoice lines
// also use pos (as a line position), so the flag is what tells them apart.
inline constexpr int CashSaleCustomer = -1;
inline const QString CashSaleOrderText = QStringLiteral("Barverkauf an Kasse");
// Said when an order is to be opened, saved over or deleted that a return has already
// carried to the office program: it is no device order any more.
inline const QString AlreadyReturnedMessage = QStringLiteral("Der Auftrag wurde bereits an TRAMINOR übertragen.");

// A customer's price list and net-payer flag as the office program delivers them, whole
// numbers ("3", also "3,00"). Anything else counts as price list 1 and no net payer, the
// values of a sale without customer; every reader of the two columns goes through here.
int CustomerPriceList(const QString& stored);
int CustomerNetPayer(const QString& stored);

// The outcome of a save: the new order's APPID_Rechnungen, or the engine's error text
// (the screen shows "Fehler beim speicher! " with it). A failed save stores nothing.
struct OrderSaveResult {
    int id = 0;
    QString error;
    // The opened order went to the office program meanwhile: nothing was written.
    bool alreadyReturned = false;
    bool ok() const { return error.isEmpty(); }
};

// Stores the order as a new device order dated today: header and lines in one
// transaction. customerId is APPID_Kunden, or CashSaleCustomer.
OrderSaveResult SaveOrder(AppContext& context, int customerId, double total, const OrderLines& lines);

// Saves an opened order anew: deletes order `orderId` and stores the lines as a new
// order, all in one transaction, so a failed save keeps the old order untouched. An
// order a return has sent meanwhile is left alone and nothing is written
// (alreadyReturned); one that is gone altogether is simply stored anew.
OrderSaveResult ReplaceOrder(AppContext& context, int orderId, int customerId, double total,
                             const OrderLines& lines);

// What LoadOrder tells the order screen about the order's customer.
struct LoadedOrder {
    int customerId = CashSaleCustomer;
    int priceList = 1;
    int netPayer = 0;
    QString customerText = CashSaleOrderText;
    // The order's date as stored ("09.03.2024").
    QString date;
    // A return sent the order meanwhile: no lines are read, it is no device order.
    bool returned = false;
};

// Reads device order `orderId` back: fills `lines` (emptied first) and returns its
// customer; nothing when the order row does not exist. A customer that cannot be found
// again makes it a cash sale. Throws when the lines cannot be read or hold a quantity or
// unit price that is not a number. Line totals are the quantity times the unit price as
// stored, rounded as money, the amounts the order was saved with.
std::optional<LoadedOrder> LoadOrder(AppContext& context, int orderId, OrderLines& lines);

// Deletes device order `orderId` with its lines in one transaction; with `confirm` the
// user is told "Auftrag gelöscht!". Returns false, deleting nothing, when the row is no
// device order (an office invoice, or an order a return has sent). Throws on a database
// error, leaving the order whole.
bool DeleteOrder(AppContext& context, int orderId, bool confirm);

// Fills the list with the device orders not yet returned, newest date first: text "datum
// nachname vorname" (or "datum Barverkauf an Kasse"), detail "ort straße", tag the
// order's id. Once per list view (content marker "U"); errors leave the list as far as
// it got.
void ListDeviceOrders(AppContext& context, ListView& list);

// The customer number stored with an order: the customer's kundennr when it is a
// positive number, otherwise -customerId (a device customer's own number; 1 for a cash
// sale). Throws when the customer table cannot be read.
int OrderCustomerNumber(AppContext& context, int customerId);

// Appends a grid row: quantity as general number text, prices as money text.
void AddOrderLine(OrderLines& lines, const QString& description, int flwId, const QString& articleNumber,
                  double quantity, double unitPrice, double lineTotal);
// Removes row `row`; rows below move up. An index outside the list changes nothing.
void DeleteOrderLine(OrderLines& lines, int row);
// The sum of the shown (rounded) line totals.
double SumOrderLines(const OrderLines& lines);
