#include "shell/MoneyText.h"

#include <gtest/gtest.h>

TEST(MoneyText, ScreenTextsOfNumbersAndMoney)
{
    struct Case {
        double value;
        QString general, money, stored;
    };
    const Case cases[] = {
        { 2, "2", "2,00", "2" }, { 1.5, "1,5", "1,50", "1.5" }, { 12.5, "12,5", "12,50", "12.5" },
        { 0.1 + 0.2, "0,3", "0,30", "0.3" }, // binary noise gone
        { 2.505, "2,505", "2,51", "2.505" }, // the double lies a hair below 2.505
        { 1.005, "1,005", "1,01", "1.005" }, // a plain round gives 1,00
        { 0.835 * 3, "2,505", "2,51", "2.505" },
        { 1234567.5, "1234567,5", "1234567,50", "1234567.5" }, // no thousands separator
        { -2.505, "-2,505", "-2,51", "-2.505" }, // halves away from zero
        { 0, "0", "0,00", "0" },
        { 1e20, "100000000000000000000", "100000000000000000000,00", "100000000000000000000" }, // no overflow
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.stored.toStdString());
        EXPECT_EQ(GeneralNumberText(c.value), c.general);
        EXPECT_EQ(MoneyText(c.value), c.money);
        EXPECT_EQ(StoredNumberText(c.value), c.stored);
    }
    EXPECT_EQ(ToPointDecimal("1,5;2,25"), "1.5;2.25");
    EXPECT_EQ(ToCommaDecimal("1.5;2.25"), "1,5;2,25");
}

TEST(MoneyText, ParsesMoneyWithAndWithoutEuroSign)
{
    struct Case {
        QString text;
        std::optional<double> value;
    };
    const Case cases[] = {
        { "12,50 €", 12.5 },
        { "12,50", 12.5 },
        { "4,50 €5", 4.5 }, // a digit typed after a prefilled price
        { " 3 ", 3.0 },
        { "0,835", 0.835 },
        { "", std::nullopt },
        { "€", std::nullopt },
        { "zwölf", std::nullopt },
        { "1,2,3", std::nullopt },
    };
    for (const Case& c : cases)
        EXPECT_EQ(ParseMoneyText(c.text), c.value) << c.text.toStdString();
}

// The office program writes its figures with a decimal comma and groups thousands with
// dots; the app writes a decimal point. Each must read as the amount it stands for.
TEST(MoneyText, ReadsTheOfficeProgramsFiguresAndShowsThemAsMoney)
{
    struct Case {
        QString stored;
        std::optional<double> value;
        QString shown;
    };
    const Case cases[] = {
        { "1.234,50", 1234.5, "1.234,50 €" },
        { "1.234", 1234.0, "1.234,00 €" }, // thousands, not 1,234
        { "12.000", 12000.0, "12.000,00 €" },
        { "1.234.567,8", 1234567.8, "1.234.567,80 €" },
        { "-1.234", -1234.0, "-1.234,00 €" },
        { "1234567,8", 1234567.8, "1.234.567,80 €" },
        { "987", 987.0, "987,00 €" },
        { "12.5", 12.5, "12,50 €" }, // the app's own form, decimal point
        { "12.50", 12.5, "12,50 €" },
        { "0.835", 0.835, "0,84 €" }, // no group starts with a zero
        { "1.2345", 1.2345, "1,23 €" }, // four digits are no group
        { "0,00", 0.0, "0,00 €" },
        { "-0,001", -0.001, "0,00 €" },
        { "-45,1", -45.1, "-45,10 €" },
        { "2,505", 2.505, "2,51 €" },
        { " 3 ", 3.0, "3,00 €" },
        { "1.23.456", std::nullopt, "1.23.456" },
        { "1.234.56", std::nullopt, "1.234.56" },
        { "--", std::nullopt, "--" }, // a column the office program does not export
        { "n. a.", std::nullopt, "n. a." },
        { "", std::nullopt, "" },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.stored.toStdString());
        EXPECT_EQ(ParseMoneyText(c.stored), c.value);
        EXPECT_EQ(MoneyDisplayText(c.stored), c.shown);
    }
}

// A discount is a percentage the office program copies into its invoices, never money.
TEST(MoneyText, PercentagesShowTheStoredFigureWithItsSign)
{
    const std::pair<QString, QString> cases[] = { { "5,00", "5,00 %" }, { "5", "5 %" }, { "12.5", "12.5 %" },
        { "0,00", "0,00 %" }, { "--", "--" }, { "", "" }, { "keiner", "keiner" } };
    for (const auto& [stored, shown] : cases)
        EXPECT_EQ(PercentDisplayText(stored), shown) << stored.toStdString();
}
