#include "customers/CallLookup.h"

#include "customers/CustomerListRoutines.h"
#include "db/SqlFunctions.h"
#include "shell/AppContext.h"

#include <exception>

CallerMatch LookupCaller(AppContext& context, const QString& callId)
{
    CallerMatch match;
    const QString number = PhoneNumberKey(callId);
    // A suppressed number is nobody, not every customer without a number.
    if (number.isEmpty())
        return match;
    SqlDataSet result(context.database);
    // Digits against digits: "06326 69271" and "06326/69271" are the caller +49632669271.
    result.SetCommand(QStringLiteral("select * from kunden where (phone_key(ntel) = ?) or (phone_key(ntel2) = ?) or "
                                     "(phone_key(nhandy) = ?);"),
        { number, number, number });
    try {
        result.Open();
    } catch (const std::exception& error) {
        match.error = QString::fromUtf8(error.what());
        return match;
    }
    if (result.Eof())
        return match;
    try {
        // A caller without a name on file is announced by what the card would show.
        match.name = CustomerDisplayName({ result.AsString(QStringLiteral("nachname")),
            result.AsString(QStringLiteral("vorname")), result.AsString(QStringLiteral("ntel")),
            result.AsString(QStringLiteral("nhandy")), result.AsString(result.FieldIndex(QStringLiteral("ort"))),
            result.AsString(result.FieldIndex(QStringLiteral("kundennr"))) });
        match.customerId = int(result.AsInteger(QStringLiteral("APPID_Kunden")));
        match.found = true;
    } catch (const std::exception&) {
        match = CallerMatch();
        match.rowUnreadable = true;
    }
    return match;
}
