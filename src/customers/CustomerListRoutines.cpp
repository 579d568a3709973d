#include "customers/CustomerListRoutines.h"

#include "platform/ListView.h"
#include "shell/AppContext.h"

#include <exception>

namespace {

// Column positions of the open result, looked up once instead of once per row: the
// list is read for thousands of customers.
int ColumnIndex(const SqlDataSet& result, const QString& name)
{
    for (int i = 0; i < result.FieldCount(); ++i) {
        if (result.FieldName(i).compare(name, Qt::CaseInsensitive) == 0)
            return i;
    }
    return -1;
}

QString Column(const SqlDataSet& result, int index)
{
    return index < 0 ? QString() : result.AsString(index);
}

} // namespace

QString CustomerListDetail(const QString& ort, const QString& ntel, const QString& nhandy)
{
    const QString phones = ntel + QLatin1Char(' ') + nhandy;
    if (phones == QLatin1String(" "))
        return ort;
    return ort + QStringLiteral(" (Tel.: ") + phones + QLatin1Char(')');
}

void ClearListSearch(ListView& list)
{
    if (SearchBox* search = FindSearchBox(list))
        search->setText(QString());
    if (!list.items()->filter().isEmpty())
        list.items()->SetFilter(QString());
}

bool BeginListFill(ListView& list, const QString& marker)
{
    ClearListSearch(list);
    if (list.contentMarker == marker)
        return false;
    list.items()->Clear();
    return true;
}

void FillCustomerList(AppContext& main, ListView& list, bool withCashSale)
{
    if (!BeginListFill(list, CustomersMarker))
        return;
    ListItemModel& items = *list.items();
    SqlDataSet result(main.SQLConnection1);
    result.SetCommand(QStringLiteral("select * from Kunden  order by nachname;"));
    bool opened = true;
    try {
        result.Open();
    } catch (const std::exception&) {
        opened = false;
    }
    if (withCashSale)
        items.Add({CashSaleText, QString(), QString(), CashSaleTag});
    if (opened) {
        const int nachname = ColumnIndex(result, QStringLiteral("nachname"));
        const int vorname = ColumnIndex(result, QStringLiteral("vorname"));
        const int ort = ColumnIndex(result, QStringLiteral("ort"));
        const int ntel = ColumnIndex(result, QStringLiteral("ntel"));
        const int nhandy = ColumnIndex(result, QStringLiteral("nhandy"));
        const int id = ColumnIndex(result, QStringLiteral("APPID_Kunden"));
        items.BeginUpdate();
        try {
            for (; !result.Eof(); result.Next()) {
                items.Add({Column(result, nachname) + QLatin1Char(' ') + Column(result, vorname),
                           CustomerListDetail(Column(result, ort), Column(result, ntel), Column(result, nhandy)),
                           QString(), Column(result, id).toInt()});
            }
        } catch (const std::exception&) {
            // A row that cannot be read ends the list where it is.
        }
        items.EndUpdate();
    }
    list.contentMarker = CustomersMarker;
    ClearListSearch(list);
}
