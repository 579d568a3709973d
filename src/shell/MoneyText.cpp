#include "shell/MoneyText.h"

#include <QLocale>
#include <QRegularExpression>

#include <cmath>
#include <cstdlib>

namespace
{

// The value cut to 15 significant digits, so binary noise (0.30000000000000004) is gone.
double Significant15(double value)
{
    return QString::number(value, 'g', 15).toDouble();
}

} // namespace

QString ToPointDecimal(QString text)
{
    return text.replace(QLatin1Char(','), QLatin1Char('.'));
}

QString ToCommaDecimal(QString text)
{
    return text.replace(QLatin1Char('.'), QLatin1Char(','));
}

QString StoredNumberText(double value)
{
    // The C locale never groups thousands; 'f' with the shortest precision never
    // switches to an exponent.
    QString text = QLocale::c().toString(Significant15(value), 'f', QLocale::FloatingPointShortest);
    if (text == QLatin1String("-0"))
        text = QStringLiteral("0");
    return text;
}

QString GeneralNumberText(double value)
{
    return ToCommaDecimal(StoredNumberText(value));
}

double RoundMoney(double value)
{
    // Beyond this the ten-thousandths would not fit a long long; nothing is left to round.
    if (!(std::abs(value) < 1e14))
        return value;
    // Stage one, in ten-thousandths: the default rounding mode rounds ties to even.
    const double tenThousandths = std::nearbyint(value * 10000.0);
    // Stage two on whole numbers, so the half is exact.
    const long long units = std::llround(tenThousandths);
    long long cents = units / 100;
    const long long rest = units % 100;
    if (rest >= 50)
        ++cents;
    else if (rest <= -50)
        --cents;
    return double(cents) / 100.0;
}

QString MoneyText(double value)
{
    // Cents beyond what a long long holds: no rounding of interest is left there, but a
    // wrapped-around amount must never be shown.
    if (!(std::abs(value) < 1e14))
        return ToCommaDecimal(QLocale::c().toString(value, 'f', 2));
    const long long cents = std::llround(RoundMoney(value) * 100.0);
    const QString sign = cents < 0 ? QStringLiteral("-") : QString();
    const long long whole = std::llabs(cents);
    return sign + QString::number(whole / 100) + QLatin1Char(',')
        + QStringLiteral("%1").arg(whole % 100, 2, 10, QLatin1Char('0'));
}

std::optional<double> ParseNumberText(const QString& text)
{
    const QString trimmed = ToPointDecimal(text.trimmed());
    bool ok = false;
    const double value = QLocale::c().toDouble(trimmed, &ok);
    if (!ok || !std::isfinite(value))
        return std::nullopt;
    return value;
}

std::optional<double> ParseMoneyText(const QString& text)
{
    const qsizetype euro = text.indexOf(QChar(0x20AC));
    QString figure = (euro < 0 ? text : text.left(euro)).trimmed();
    // "1.234" and "12.000" are the office program's thousands, never 1,234 and 12. The
    // app writes at most two decimals after its point, so three digits after a dot are
    // always a group.
    static const QRegularExpression grouped(QStringLiteral("^[+-]?[1-9][0-9]{0,2}(\\.[0-9]{3})+(,[0-9]*)?$"));
    if (grouped.match(figure).hasMatch())
        figure.remove(QLatin1Char('.'));
    return ParseNumberText(figure);
}

QString MoneyDisplayText(const QString& stored)
{
    const std::optional<double> value = ParseMoneyText(stored);
    if (!value || stored.contains(QChar(0x20AC)))
        return stored;
    const double rounded = RoundMoney(*value) + 0.0; // no "-0,00"
    return QLocale(QLocale::German, QLocale::Germany).toString(rounded, 'f', 2) + QStringLiteral(" €");
}

QString PercentDisplayText(const QString& stored)
{
    if (!ParseNumberText(stored))
        return stored;
    return stored.trimmed() + QStringLiteral(" %");
}
