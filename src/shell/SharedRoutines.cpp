/*
 * Small helpers around the AppContext that several screens share: keyboard, external addresses,
 * route text and a customer's name.
 */
#include "shell/SharedRoutines.h"

#include "shell/AppContext.h"

#include <exception>

void ShowTouchKeyboard(AppContext& context)
{
    context.platform.touchKeyboard->Show();
}

void OpenExternalUrl(AppContext& context, const QString& address)
{
    context.platform.shell->Open(address, Shell::ShowMode::Normal);
}

QString RouteDestinationValue(const QString& destination)
{
    QString value;
    value.reserve(destination.size() + 8);
    // "A & B" becomes "A+%26+B". A typed "+" has to become %2B, since a bare one now stands for a
    // blank. Other characters, umlauts included, pass through unchanged.
    for (const QChar c : destination) {
        if (c == QLatin1Char(' '))
            value += QLatin1Char('+');
        else if (QStringView(u"%&#+").contains(c))
            value += QLatin1Char('%') + QString::number(c.unicode(), 16).toUpper();
        else
            value += c;
    }
    return value;
}

QString CustomerNameByNumber(AppContext& context, int kundennr)
{
    SqlDataSet result(context.database);
    result.SetCommand(QStringLiteral("select * from kunden where (kundennr=?);"), {QString::number(kundennr)});
    try {
        result.Open();
        return result.AsString(QStringLiteral("nachname")) + QLatin1Char(' ') +
               result.AsString(QStringLiteral("vorname"));
    } catch (const std::exception&) {
        // A failed query ends here, so callers get an empty text and no exception from it.
        return {};
    }
}
