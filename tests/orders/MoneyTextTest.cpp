/*
 * Pins down how numbers turn into text and back: a comma form for the screen, a two-decimal form
 * for money, a point form for storage, and the parser that reads money typed by hand. The last
 * test runs order lines through the same rounding, so that a stored sum equals the sum of the
 * amounts shown. Expected texts are spelled out rather than computed, which makes a change in
 * rounding show up as a text difference.
 */
#include "orders/MoneyText.h"
#include "orders/OrderStorage.h"

#include <gtest/gtest.h>

TEST(MoneyText, ScreenTextsOfNumbersAndMoney)
{
    struct Case { double value; QString general, money, stored; };
    const Case cases[] = {
        {2, "2", "2,00", "2"},
        {1.5, "1,5", "1,50", "1.5"},
        {12.5, "12,5", "12,50", "12.5"},
        {0.1 + 0.2, "0,3", "0,30", "0.3"},      // binary noise gone
        {2.505, "2,505", "2,51", "2.505"},      // the double lies a hair below 2.505
        {1.005, "1,005", "1,01", "1.005"},      // a plain round gives 1,00
        {0.835 * 3, "2,505", "2,51", "2.505"},
        {1234567.5, "1234567,5", "1234567,50", "1234567.5"}, // no thousands separator
        {-2.505, "-2,505", "-2,51", "-2.505"},  // halves away from zero
        {0, "0", "0,00", "0"},
        {1e20, "100000000000000000000", "100000000000000000000,00", "100000000000000000000"}, // no overflow
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.stored.toStdString());
        EXPECT_EQ(GeneralNumberText(c.value), c.general);
        EXPECT_EQ(MoneyText(c.value), c.money);
        EXPECT_EQ(StoredNumberText(c.value), c.stored);
    }
    // Each separator in the text is swapped, not just the first, and the semicolon is left alone.
    EXPECT_EQ(ToPointDecimal("1,5;2,25"), "1.5;2.25");
    EXPECT_EQ(ToCommaDecimal("1.5;2.25"), "1,5;2,25");
}

TEST(MoneyText, ParsesMoneyWithAndWithoutEuroSign)
{
    struct Case { QString text; std::optional<double> value; };
    // Reading stops at the euro sign, so "4,50 €5" gives 4.5, while a text with nothing before the
    // sign gives no value rather than 0.
    const Case cases[] = {
        {"12,50 €", 12.5},
        {"12,50", 12.5},
        {"4,50 €5", 4.5},   // a digit typed after a prefilled price
        {" 3 ", 3.0},
        {"0,835", 0.835},
        {"", std::nullopt},
        {"€", std::nullopt},
        {"zwölf", std::nullopt},
        {"1,2,3", std::nullopt},
    };
    for (const Case& c : cases)
        EXPECT_EQ(ParseMoneyText(c.text), c.value) << c.text.toStdString();
}

TEST(OrderLines, AddDeleteAndSumTheShownTotals)
{
    OrderLines lines;
    AddOrderLine(lines, "Riesling", 12, "101", 1.5, 8.3, 12.45);
    AddOrderLine(lines, "Sekt", 7, "S7", 3, 0.835, 0.835 * 3);
    EXPECT_EQ(lines[0].Cells(), QStringList({"1,5", "Riesling", "8,30", "12,45", "12", "101"}));
    EXPECT_EQ(lines[1].Cells(), QStringList({"3", "Sekt", "0,84", "2,51", "7", "S7"}));
    // 0.835 * 3 is 2.505 and shows as 2,51, so the sum is 12.45 + 2.51 = 14.96; unrounded totals
    // would give 14.955.
    EXPECT_EQ(StoredNumberText(SumOrderLines(lines)), "14.96"); // the rounded totals add up

    OrderLines small;
    AddOrderLine(small, "A", 1, "1", 1, 0.10, 0.10);
    AddOrderLine(small, "B", 2, "2", 1, 0.20, 0.20);
    EXPECT_EQ(StoredNumberText(SumOrderLines(small)), "0.3");

    DeleteOrderLine(lines, 5); // outside: nothing happens
    DeleteOrderLine(lines, -1);
    ASSERT_EQ(lines.size(), 2);
    DeleteOrderLine(lines, 0);
    ASSERT_EQ(lines.size(), 1);
    EXPECT_EQ(lines[0].description, "Sekt");
    EXPECT_EQ(SumOrderLines({}), 0.0);
}
