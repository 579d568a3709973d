#pragma once

#include <QString>

class ListView;
class AppContext;

// Content markers of database-filled list views: what the list holds right now. A fill
// whose marker is already set returns without touching the database.
inline const QString CustomersMarker = QStringLiteral("K");
inline const QString ArticlesMarker = QStringLiteral("A");
inline const QString DeviceOrdersMarker = QStringLiteral("U");
inline const QString NothingLoadedMarker = QStringLiteral("X");

// The entry that stands for a sale at the till without a customer.
inline const QString CashSaleText = QStringLiteral("BARVERKAUF an KASSE");
inline constexpr int CashSaleTag = -1;

// Fills the list with every customer, sorted by surname and first name in German order
// (GermanSortKey), once per list view: text
// "nachname vorname", detail "ort (Tel.: ntel nhandy)", tag APPID_Kunden. With
// withCashSale the cash-sale entry comes first. Database errors leave the list empty.
void FillCustomerList(AppContext& context, ListView& list, bool withCashSale);

// Empties the list's search box and drops the filter it had set.
void ClearListSearch(ListView& list);

// Begins filling a database list with the content `marker` stands for: the search is
// emptied, and false means the list holds that content already; otherwise the old
// items are gone and the caller reads the database.
bool BeginListFill(ListView& list, const QString& marker);

// List texts of one customer row, shared with the benchmark.
QString CustomerListDetail(const QString& ort, const QString& ntel, const QString& nhandy);

// What the list, the card and the incoming call call a customer: "nachname vorname".
// A customer without either (created on the device with a telephone number only, or
// exported so by the office program) is named by what it has, so it can still be found
// and picked: "(ohne Namen) 06326 69271", else its mobile, town or customer number.
struct CustomerNameParts {
    QString nachname, vorname, ntel, nhandy, ort, kundennr;
};
QString CustomerDisplayName(const CustomerNameParts& parts);
