#pragma once

#include <QString>

#include <optional>

// Numbers on screen are German (decimal comma; only shown money figures group their
// thousands); numbers the app stores carry a decimal point. These are the conversions
// between the two.

// Every comma becomes a point, every point a comma.
QString ToPointDecimal(QString text);
QString ToCommaDecimal(QString text);

// The shortest text with up to 15 significant digits, decimal comma, no trailing zeros:
// 2 -> "2", 1.5 -> "1,5", 0.1 + 0.2 -> "0,3".
QString GeneralNumberText(double value);

// The same digits with a decimal point: the form written into the tables ("12.5", "2").
QString StoredNumberText(double value);

// A money amount rounded the way the office program rounds it: first to four decimals
// (ties to even), then to two decimals with halves away from zero. Rounding 2.505 in one
// step would give 2.50, since the double is a hair below 2.505.
double RoundMoney(double value);

// Money with exactly two decimals and a decimal comma: 2.505 -> "2,51", 12.5 -> "12,50".
QString MoneyText(double value);

// A number typed or shown on screen, comma or point as decimal sign, blanks around it
// allowed; nothing when the text is not a number.
std::optional<double> ParseNumberText(const QString& text);

// A money text as the office program writes it ("1.234,50", "12.000"), as the app
// stores it ("12.5") or as a screen shows it ("12,50 €"). Dots between groups of three
// digits group thousands; any other single dot is a decimal point. Whatever follows
// the euro sign is ignored, so digits typed after a prefilled "4,50 €" still read as 4.5.
std::optional<double> ParseMoneyText(const QString& text);

// A stored money figure as the screens show it: "1.234,50 €". A text that is no figure
// ("--" for a column the office program does not export, a word, nothing) stays as it is.
QString MoneyDisplayText(const QString& stored);

// A stored percentage (the customer's discount) as the screens show it: the stored
// text with " %" ("5,00" -> "5,00 %"); a text that is no figure stays as it is.
QString PercentDisplayText(const QString& stored);
