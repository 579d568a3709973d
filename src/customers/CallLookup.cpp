#include "customers/CallLookup.h"

#include "shell/AppContext.h"

#include <exception>

QString NationalCallerNumber(const QString& callId)
{
    // The customers' numbers are stored in national form with their leading zero.
    if (callId.startsWith(QLatin1String("+49")))
        return QLatin1Char('0') + callId.mid(3);
    if (callId.startsWith(QLatin1String("0049")))
        return QLatin1Char('0') + callId.mid(4);
    if (callId.startsWith(QLatin1Char('0')) && !callId.startsWith(QLatin1String("00")))
        return callId;
    // Any other form is taken to start with a three-character international prefix.
    return QLatin1Char('0') + callId.mid(3);
}

CallerMatch LookupCaller(AppContext& context, const QString& callId)
{
    const QString number = NationalCallerNumber(callId);
    CallerMatch match;
    SqlDataSet result(context.database);
    // No wildcards are added: a stored number matches only character for character.
    result.SetCommand(QStringLiteral("select * from kunden where (ntel like ?) or (ntel2 like ?) or (nhandy like ?);"),
                      {number, number, number});
    try {
        result.Open();
    } catch (const std::exception& error) {
        match.error = QString::fromUtf8(error.what());
        return match;
    }
    if (result.Eof())
        return match;
    try {
        match.name =
            result.AsString(QStringLiteral("nachname")) + QLatin1Char(' ') + result.AsString(QStringLiteral("vorname"));
        match.customerId = int(result.AsInteger(QStringLiteral("APPID_Kunden")));
        match.found = true;
    } catch (const std::exception&) {
        match = CallerMatch();
        match.rowUnreadable = true;
    }
    return match;
}
