/*
 * Checks how stored date and time texts are parsed and how the time of a postponed entry is
 * written, with a table of accepted and rejected forms.
 */
#include "calendar/EntryTimes.h"

#include <gtest/gtest.h>

TEST(EntryTimes, TheStoredFormsOfDatesAndTimesAreRead)
{
    struct Case {
        QString text;
        bool readable;
        QDate date;
        QTime time;
    };
    // A missing part does not make a text unreadable: without a time the result is midnight,
    // without a date it is an invalid QDate. A two-digit year lands in this century, so 5.3.24
    // reads as 2024.
    const Case cases[] = {
        {"15.03.2024 08:00", true, {2024, 3, 15}, {8, 0}},         // the entry screen
        {"14.03.2024 09:05:07", true, {2024, 3, 14}, {9, 5, 7}},   // the office program
        {"5.3.2024 9:7:00", true, {2024, 3, 5}, {9, 7}},           // a postponement
        {"  5.3.24   23:59 ", true, {2024, 3, 5}, {23, 59}},
        {"29.02.2024", true, {2024, 2, 29}, {0, 0}},
        {"09:05:00", true, {}, {9, 5}},                            // a history time
        {"9:7:0", true, {}, {9, 7}},
        {"29.02.2023 08:00", false, {}, {}},
        {"15.03.2024 24:00", false, {}, {}},
        {"15.03.2024 08:60", false, {}, {}},
        {"15.03.2024 8 Uhr", false, {}, {}},
        {"15.3.202 08:00", false, {}, {}},
        {"2024-03-15 08:00", false, {}, {}},
        {"08:00 15.03.2024", false, {}, {}},
        {"15.03.2024 08:00 09:00", false, {}, {}},
        {"+8:00", false, {}, {}},
        {"", false, {}, {}},
    };
    for (const Case& c : cases) {
        const auto read = ReadDateTimeText(c.text);
        ASSERT_EQ(read.has_value(), c.readable) << c.text.toStdString();
        if (!read)
            continue;
        EXPECT_EQ(read->date, c.date) << c.text.toStdString();
        EXPECT_EQ(read->time, c.time) << c.text.toStdString();
    }
    // Both writers drop leading zeros, but the first sets the seconds to 00 and the second keeps
    // them: 9:07:42 becomes 9:7:00 and 9:7:42.
    EXPECT_EQ(PostponedDateTimeText(QDateTime(QDate(2024, 3, 5), QTime(9, 7, 42))), "5.3.2024 9:7:00");
    EXPECT_EQ(PostponedTimeText(QTime(9, 7, 42)), "9:7:42");
}
