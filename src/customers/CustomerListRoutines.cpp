/*
 * Fills a list view with the customers from the database and composes the two texts of each row. A
 * fill goes through BeginListFill, which empties the search and compares the list's contentMarker;
 * only when that differs are the items cleared and the table read. The marker is the state that
 * fills share: FillCustomerList sets it at its end, and a caller that wants the rows read again
 * has to clear it first.
 */
#include "customers/CustomerListRoutines.h"

#include "platform/ListView.h"
#include "shell/AppContext.h"

#include <exception>

QString CustomerListDetail(const QString& ort, const QString& ntel, const QString& nhandy)
{
    const QString phones = ntel + QLatin1Char(' ') + nhandy;
    // With both numbers empty only the joining blank is left, and the town stands alone. "Ulm",
    // "123" and no mobile give "Ulm (Tel.: 123 )", the blank kept.
    if (phones == QLatin1String(" "))
        return ort;
    return ort + QStringLiteral(" (Tel.: ") + phones + QLatin1Char(')');
}

QString CustomerDisplayName(const CustomerNameParts& parts)
{
    const QString name = parts.nachname + QLatin1Char(' ') + parts.vorname;
    // Trimming only decides whether there is a name; the text is returned as joined, so a lone
    // first name keeps its leading blank.
    if (!name.trimmed().isEmpty())
        return name;
    const QString nameless = QStringLiteral("(ohne Namen) ");
    for (const QString* other : { &parts.ntel, &parts.nhandy, &parts.ort }) {
        if (!other->trimmed().isEmpty())
            return nameless + other->trimmed();
    }
    return nameless + QStringLiteral("Kundennr. ") + parts.kundennr.trimmed();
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

void FillCustomerList(AppContext& context, ListView& list, bool withCashSale)
{
    if (!BeginListFill(list, CustomersMarker))
        return;
    ListItemModel& items = *list.items();
    SqlDataSet result(context.database);
    // As a German reader looks names up: "von Bassermann" under V, "Özdemir" under O.
    result.SetCommand(
        QStringLiteral("select * from Kunden order by german_key(nachname), german_key(vorname), APPID_Kunden;"));
    bool opened = true;
    try {
        result.Open();
    } catch (const std::exception&) {
        opened = false;
    }
    // Outside the opened branch, so the cash sale can be picked even when the customer query
    // failed.
    if (withCashSale)
        items.Add({CashSaleText, QString(), QString(), CashSaleTag});
    if (opened) {
        const int nachname = result.FieldIndex(QStringLiteral("nachname"));
        const int vorname = result.FieldIndex(QStringLiteral("vorname"));
        const int ort = result.FieldIndex(QStringLiteral("ort"));
        const int ntel = result.FieldIndex(QStringLiteral("ntel"));
        const int nhandy = result.FieldIndex(QStringLiteral("nhandy"));
        const int id = result.FieldIndex(QStringLiteral("APPID_Kunden"));
        const int kundennr = result.FieldIndex(QStringLiteral("kundennr"));
        items.BeginUpdate();
        try {
            for (; !result.Eof(); result.Next()) {
                // Filled by position: the order must match CustomerNameParts, and since every
                // member is a string a swap would still compile.
                const CustomerNameParts parts { result.AsString(nachname), result.AsString(vorname),
                    result.AsString(ntel), result.AsString(nhandy), result.AsString(ort), result.AsString(kundennr) };
                items.Add({ CustomerDisplayName(parts), CustomerListDetail(parts.ort, parts.ntel, parts.nhandy),
                    QString(), int(result.AsInteger(id)) });
            }
        } catch (const std::exception&) {
            // A row that cannot be read ends the list where it is.
        }
        // Also reached after a failing row, so BeginUpdate keeps its counterpart.
        items.EndUpdate();
    }
    list.contentMarker = CustomersMarker;
    ClearListSearch(list);
}
