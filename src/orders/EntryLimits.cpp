/*
 * Checks the text of a quantity or price field and turns it into a number. Each check splits the
 * text into digits before and after the comma and compares those counts with the limits of the
 * kind. TypingProblem lets through unfinished text, EntryProblem also wants at least one digit,
 * and EntryValue converts only what EntryProblem accepts. An empty message means the text is fine.
 */
#include "orders/EntryLimits.h"

#include "shell/MoneyText.h"

#include <QRegularExpression>

namespace {

constexpr int QuantityDigits = 6;
constexpr int QuantityDecimals = 3;
constexpr int PriceDigits = 6; // below one million
constexpr int PriceDecimals = 2;

struct NumberParts {
    bool number = false;
    qsizetype digits = 0;
    qsizetype decimals = 0;
    bool hasDigits = false;
};

// Splits "123,45" into its digit counts; `number` is false for anything but digits with
// at most one comma. A trailing euro sign, as the app writes it, is allowed when asked.
NumberParts Split(QString text, bool euroAllowed)
{
    // A lone "," or an empty text matches the pattern too, so `number` alone does not mean there
    // is a value; `hasDigits` tells the two apart.
    text = text.trimmed();
    if (euroAllowed && text.endsWith(QChar(0x20AC)))
        text = text.chopped(1).trimmed();
    static const QRegularExpression digitsAndComma(QStringLiteral("^([0-9]*)(,([0-9]*))?$"));
    const QRegularExpressionMatch match = digitsAndComma.match(text);
    NumberParts parts;
    if (!match.hasMatch())
        return parts;
    parts.number = true;
    parts.digits = match.capturedLength(1);
    parts.decimals = match.capturedLength(3);
    parts.hasDigits = parts.digits > 0 || parts.decimals > 0;
    return parts;
}

QString LimitProblem(EntryKind kind, const NumberParts& parts)
{
    // Digits are counted, not valued, so leading zeros use up the limit: "0000001" has seven
    // digits and is refused as a quantity.
    if (kind == EntryKind::Quantity) {
        if (parts.digits > QuantityDigits)
            return QStringLiteral("Die Menge hat höchstens %1 Stellen vor dem Komma.").arg(QuantityDigits);
        if (parts.decimals > QuantityDecimals)
            return QStringLiteral("Die Menge hat höchstens %1 Nachkommastellen.").arg(QuantityDecimals);
        return {};
    }
    if (parts.digits > PriceDigits)
        return QStringLiteral("Der Preis muss unter 1000000,00 € liegen.");
    if (parts.decimals > PriceDecimals)
        return QStringLiteral("Ein Preis hat höchstens %1 Nachkommastellen.").arg(PriceDecimals);
    return {};
}

} // namespace

QString InvalidNumberMessage()
{
    return QStringLiteral("Bitte eine gültige Zahl eingeben.");
}

QString EntryProblem(EntryKind kind, const QString& text)
{
    const NumberParts parts = Split(text, kind == EntryKind::Price);
    if (!parts.number || !parts.hasDigits)
        return InvalidNumberMessage();
    return LimitProblem(kind, parts);
}

std::optional<double> EntryValue(EntryKind kind, const QString& text)
{
    if (!EntryProblem(kind, text).isEmpty())
        return std::nullopt;
    QString number = text.trimmed();
    if (kind == EntryKind::Price && number.endsWith(QChar(0x20AC)))
        number = number.chopped(1).trimmed();
    // ",5" becomes "0,5" before it is parsed.
    if (number.startsWith(QLatin1Char(',')))
        number.prepend(QLatin1Char('0'));
    return ParseNumberText(number);
}

QString TypingProblem(EntryKind kind, const QString& text)
{
    // The euro sign only comes with a price the app filled in, never from a key.
    const NumberParts parts = Split(text, false);
    // "12," passes with no decimals yet, while a second comma as in "1,2," fails the pattern.
    if (!parts.number)
        return InvalidNumberMessage();
    return LimitProblem(kind, parts);
}
