/*
 * Reads one customer row into a CustomerCard, coping with a table whose columns vary. Each column
 * is looked for before it is read, and a missing one is either noted in unreadColumns or shown as
 * a placeholder.
 */
#include "customers/CustomerCard.h"

#include "customers/CustomerListRoutines.h"
#include "shell/AppContext.h"

#include <exception>

bool ReadCustomerCard(AppContext& context, int id, CustomerCard& card)
{
    SqlDataSet result(context.database);
    result.SetCommand(QStringLiteral("select * from Kunden where APPID_Kunden=?;"), {id});
    try {
        result.Open();
    } catch (const std::exception&) {
        return false;
    }
    CustomerCard read;
    read.id = id;
    read.found = !result.Eof();
    const std::pair<QString*, const char*> fields[] = {
        {&read.kundennr, "kundennr"},       {&read.anrede, "anrede"},           {&read.vorname, "vorname"},
        {&read.nachname, "nachname"},       {&read.ntel, "ntel"},               {&read.ntel2, "ntel2"},
        {&read.nhandy, "nhandy"},           {&read.email, "email"},             {&read.ort, "ort"},
        {&read.strasse, "straße"},          {&read.selektion, "selektion"},     {&read.kundenstatus, "kundenstatus"},
        {&read.umsatzAktJ, "UmsatzAktJ"},   {&read.umsatzJV, "UmsatzJV"},       {&read.umsatz2JV, "Umsatz2JV"},
        {&read.umsatzKasse, "UmsatzKasse"}, {&read.besonderh, "besonderh"},     {&read.wegbeschr, "wegbeschr"}};
    for (const auto& [field, column] : fields) {
        const QString name = QString::fromUtf8(column);
        // A missing column is noted by name, so the edit screen can leave it out of its update.
        if (result.HasField(name))
            *field = result.AsString(name);
        else
            read.unreadColumns.append(name);
    }
    // The office program decides which columns the table has; these two are often missing.
    const std::pair<QString*, const char*> optional[] = {{&read.rabatt, "Rabatt"}, {&read.tourenkuerzel, "Tourenkürzel"}};
    // A missing one of these is not entered in unreadColumns; the edit screen writes neither.
    for (const auto& [field, column] : optional) {
        const QString name = QString::fromUtf8(column);
        *field = result.HasField(name) ? result.AsString(name) : QStringLiteral("--");
    }
    // The caller's card is replaced as a whole, so no value of a customer read earlier remains in
    // it.
    card = read;
    return true;
}

QString CustomerCard::DisplayName() const
{
    // The same values in the same order as LookupCaller passes, so call and card show the same
    // name.
    return CustomerDisplayName({ nachname, vorname, ntel, nhandy, ort, kundennr });
}
