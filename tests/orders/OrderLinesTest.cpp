/*
 * Checks that order lines format their cells, add up by their rounded totals and ignore a delete
 * outside the list.
 */
#include "orders/OrderStorage.h"
#include "shell/MoneyText.h"

#include <gtest/gtest.h>

TEST(OrderLines, AddDeleteAndSumTheShownTotals)
{
    OrderLines lines;
    AddOrderLine(lines, "Riesling", 12, "101", 1.5, 8.3, 12.45);
    AddOrderLine(lines, "Sekt", 7, "S7", 3, 0.835, 0.835 * 3);
    EXPECT_EQ(lines[0].Cells(), QStringList({ "1,5", "Riesling", "8,30", "12,45", "12", "101" }));
    EXPECT_EQ(lines[1].Cells(), QStringList({ "3", "Sekt", "0,84", "2,51", "7", "S7" }));
    // 2.505 is rounded to 2.51 before adding, so 12.45 + 2.51 gives 14.96 and not 14.955.
    EXPECT_EQ(StoredNumberText(SumOrderLines(lines)), "14.96"); // the rounded totals add up

    OrderLines small;
    AddOrderLine(small, "A", 1, "1", 1, 0.10, 0.10);
    AddOrderLine(small, "B", 2, "2", 1, 0.20, 0.20);
    EXPECT_EQ(StoredNumberText(SumOrderLines(small)), "0.3");

    DeleteOrderLine(lines, 5); // outside: nothing happens
    DeleteOrderLine(lines, -1);
    ASSERT_EQ(lines.size(), 2);
    // Removing the first line moves the next one up to index 0.
    DeleteOrderLine(lines, 0);
    ASSERT_EQ(lines.size(), 1);
    EXPECT_EQ(lines[0].description, "Sekt");
    EXPECT_EQ(SumOrderLines({}), 0.0);
}
