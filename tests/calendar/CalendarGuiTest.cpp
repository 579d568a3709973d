/*
 * Taps, swipes and types in the calendar, entry and reminder views through a real window, then
 * checks both the screen objects and the database behind them. GuiFixture builds the app over
 * prepared tables and loads the main screen into a WindowHost; OpenCalendar() sizes the window and
 * opens the calendar tile. Items are found by object name, and the host has to settle after each
 * input before its effect can be read. Each test ends by comparing the warnings the host collected
 * with an empty list.
 */
#include "../exchange/ExchangeFixture.h"
#include "CalendarData.h"
#include "GuiInput.h"

#include "app/WindowHost.h"
#include "calendar/AppointmentScreen.h"
#include "calendar/CalendarScreen.h"

#include <QQuickItem>
#include <QQuickWindow>
#include <QTest>
#include <gtest/gtest.h>

// The real views, rendered offscreen: every step must pass without a QML warning.

namespace {

// The cell names used below rest on this month. The grid of March 2024 starts on Monday 26
// February, and a cell's number is 7 * row + column, so cell17 (row 2, column 3) is the 14th and
// cell18 the 15th.
const QDate Today(2024, 3, 14);

// Searches depth first and gives the first match. A hidden item ends the search of its whole
// branch, so an item of the same name on a page that is not on show is passed over. Returns null
// for a null root or when nothing matches.
QQuickItem* FindVisible(QQuickItem* root, const QString& name)
{
    if (!root || !root->isVisible())
        return nullptr;
    if (root->objectName() == name)
        return root;
    for (QQuickItem* child : root->childItems()) {
        if (QQuickItem* found = FindVisible(child, name))
            return found;
    }
    return nullptr;
}

struct GuiFixture {
    ExchangeFixture exchange;
    TestApp& app = exchange.app;
    MainScreen* main = nullptr;
    // Declared after exchange and so destroyed before it: the window goes while the app and the
    // screens it displays still exist.
    WindowHost host;

    explicit GuiFixture(const QStringList& rows = {})
    {
        // The given rows come last, since their inserts need the tables created before them.
        app.ExecSql(QStringList{CreateTermine(), CreateKHist(), CreateCustomers(), InsertCustomer(1001, "Müller", "Hans")} +
                    rows);
        main = &app.Build();
        // An EXPECT, because GoogleTest's ASSERT macros return from the function and cannot be
        // used in a constructor.
        EXPECT_TRUE(host.Load(*main));
    }
    // Looks before it settles, so an item already on show costs no wait. After 40 rounds without a
    // match it returns null, which the caller has to check.
    QQuickItem* Wait(const QString& name)
    {
        for (int round = 0; round < 40; ++round) {
            if (QQuickItem* item = FindVisible(host.Window()->contentItem(), name))
                return item;
            host.Settle(1);
        }
        return nullptr;
    }
    CalendarScreen* OpenCalendar(int width, int height)
    {
        host.Window()->resize(width, height);
        host.Settle(2);
        auto* kal = qobject_cast<CalendarScreen*>(main->OpenTileScreen(TileId::Kalender));
        host.Settle();
        return kal;
    }
    void Tap(const QString& name)
    {
        QQuickItem* item = Wait(name);
        // A failed ASSERT leaves Tap() only; the calling test goes on with its next line.
        ASSERT_NE(item, nullptr) << name.toStdString();
        Click(host.Window(), item);
        host.Settle(2);
    }
};

} // namespace

TEST(CalendarViews, MonthDayAndEntryLoadAtEverySizeWithoutWarnings)
{
    GuiFixture f({InsertTermin(Today, "08:00", "09:30", "Besuch"), InsertFollowUp(Today, "", "Rückruf", "1001")});
    for (const auto& [width, height] : {std::pair{400, 800}, std::pair{800, 1280}, std::pair{1280, 800}}) {
        SCOPED_TRACE(width);
        CalendarScreen* kal = f.OpenCalendar(width, height);
        ASSERT_NE(kal, nullptr);
        ASSERT_NE(f.Wait("cell17"), nullptr); // Thursday of the third week: 14 March
        // The grid fills the panel's width as the screen sizes it.
        EXPECT_NEAR(kal->weekdayWidth() * 5 + kal->weekendWidth() * 2, width - 12, 0.5);
        f.Tap("cell17");
        EXPECT_EQ(kal->dayTab->text(), "14.03.2024");
        QQuickItem* day = f.Wait("dayEntries");
        ASSERT_NE(day, nullptr);
        EXPECT_TRUE(day->property("text").toString().contains("<b>8:00 - 9:30</b>"));
        f.Tap("newAppointment");
        ASSERT_NE(f.Wait("okButton"), nullptr);
        f.Tap("abortButton");
        f.Tap("monthView");
        f.Tap("cell18"); // 15 March: nothing on it
        EXPECT_NE(f.Wait("emptyDay"), nullptr);
        kal->backToMonth();
        f.Tap("closeButton");
        EXPECT_FALSE(kal->shown());
    }
    // A full load frees the calendar while its view is up.
    f.OpenCalendar(400, 800);
    // Pointers to the calendar from before this call must not be used again, which is why the
    // result of OpenCalendar() above is not kept.
    f.main->FreeCachedScreens();
    f.host.Settle();
    EXPECT_EQ(f.host.Warnings(), QStringList());
}

TEST(CalendarViews, SwipesMoveTheMonthAndTheBackKeyLeavesTheDay)
{
    GuiFixture f;
    CalendarScreen* kal = f.OpenCalendar(400, 800);
    QQuickItem* touch = f.Wait("monthTouch");
    ASSERT_NE(touch, nullptr);
    const QPoint middle = touch->mapToScene(QPointF(touch->width() / 2, touch->height() / 2)).toPoint();
    // Presses in the middle, moves half of dy and releases at the full distance. A negative dy is
    // an upward swipe and leads to the next month: March goes to April with -150, then to February
    // with 150 twice.
    auto swipe = [&](int dy) {
        QTest::mousePress(f.host.Window(), Qt::LeftButton, {}, middle);
        QTest::mouseMove(f.host.Window(), middle + QPoint(0, dy / 2));
        QTest::mouseRelease(f.host.Window(), Qt::LeftButton, {}, middle + QPoint(0, dy));
        f.host.Settle(2);
    };
    swipe(-150);
    EXPECT_EQ(kal->actMonth, 4);
    swipe(150);
    swipe(150);
    EXPECT_EQ(kal->actMonth, 2);
    f.Tap("nextMonth");
    EXPECT_EQ(kal->actMonth, 3);

    f.Tap("cell17");
    ASSERT_EQ(kal->tabs->tabIndex(), CalendarScreen::DayTab);
    QTest::keyClick(f.host.Window(), Qt::Key_Back);
    f.host.Settle(2);
    EXPECT_EQ(kal->tabs->tabIndex(), CalendarScreen::MonthTab);
    EXPECT_TRUE(kal->shown());
    // In the month view the key closes the screen, as on every screen.
    QTest::keyClick(f.host.Window(), Qt::Key_Back);
    f.host.Settle(2);
    EXPECT_FALSE(kal->shown());
    EXPECT_EQ(f.host.Warnings(), QStringList());
}

TEST(CalendarViews, ATypedAppointmentReachesTheOfficeAndShowsInTheOpenDayAtOnce)
{
    GuiFixture f;
    ASSERT_TRUE(f.exchange.started);
    CalendarScreen* kal = f.OpenCalendar(400, 800);
    f.Tap("cell18"); // 15 March
    f.Tap("newAppointment");
    auto* entry = qobject_cast<AppointmentScreen*>(f.app.screens->top());
    ASSERT_NE(entry, nullptr);
    // The start field: everything selected, then typed over.
    QQuickItem* startField = nullptr;
    // The named item is a wrapper around the text field, and the click has to reach the field
    // itself. inherits() compares the class name, so no private Qt header is needed.
    for (QQuickItem* child : f.Wait("startEdit")->childItems())
        if (child->inherits("QQuickTextField"))
            startField = child;
    ASSERT_NE(startField, nullptr);
    Click(f.host.Window(), startField);
    // Selects the preset 08:00, so that the typed text replaces it and is not added to it.
    QTest::keyClick(f.host.Window(), Qt::Key_A, Qt::ControlModifier);
    Type(f.host.Window(), "10:15");
    f.host.Settle(2);
    EXPECT_EQ(entry->startEdit->text(), "10:15");
    EXPECT_EQ(entry->endEdit->text(), "10:15");
    f.Tap("noteEdit");
    Type(f.host.Window(), "Weinprobe");
    f.host.Settle(2);
    EXPECT_EQ(entry->noteEdit->text(), "Weinprobe");
    f.Tap("okButton");
    EXPECT_EQ(f.app.screens->top(), kal);
    EXPECT_TRUE(f.exchange.server.Read("termineAPPFROM.txt")
                    .contains("\"15.03.2024 10:15\",\"15.03.2024 10:15\",\"Weinprobe\""));
    // The day view it was entered from shows it at once, and so does its month.
    EXPECT_EQ(kal->tabs->tabIndex(), CalendarScreen::DayTab);
    EXPECT_EQ(kal->dayTab->text(), "15.03.2024");
    QQuickItem* day = f.Wait("dayEntries");
    ASSERT_NE(day, nullptr);
    EXPECT_TRUE(day->property("text").toString().contains("<b>10:15 - 10:15</b><br>Weinprobe"))
        << day->property("text").toString().toStdString();
    // Column 4 of row 2 is 15 March. The same text is expected again after the return to the
    // month, so the entry may be neither lost nor added twice.
    EXPECT_EQ(kal->days[4][2].T, "10:15 - 10:15\r\nWeinprobe||");
    f.Tap("monthView");
    EXPECT_EQ(kal->days[4][2].T, "10:15 - 10:15\r\nWeinprobe||");
    EXPECT_EQ(f.host.Warnings(), QStringList());
}

TEST(CalendarViews, TheReminderCalloutOnTheMainScreen)
{
    GuiFixture f({InsertTermin(Today, "10:05", "11:00", "Besuch Weingut Kern"),
                  InsertFollowUp(Today, "", "Rückruf wegen Bestellung", "1001")});
    f.host.Window()->resize(400, 800);
    f.app.clock->now = QDateTime(Today, QTime(9, 50));
    // The callout settles when the test says so, however slowly the machine draws.
    f.main->calloutSettleTimer->setInterval(3600 * 1000);
    f.main->reminderTimer->Fire();
    QQuickItem* text = f.Wait("reminderText");
    ASSERT_NE(text, nullptr);
    EXPECT_EQ(text->property("text").toString(), "Besuch Weingut Kern");
    EXPECT_EQ(f.Wait("reminderWhen")->property("text").toString(), "14.03.2024, 10:05 – 11:00");
    // A tap that arrives with the callout, meant for the tile beneath, does nothing.
    const int screens = f.app.screens->count();
    f.Tap("reminderDone");
    f.Tap("reminderLater");
    EXPECT_TRUE(f.main->reminderCallout->visible());
    EXPECT_EQ(f.app.screens->count(), screens); // no tile screen opened either
    // Neither tap reached the database: gemeldet is still 0 and the begin is unchanged.
    EXPECT_EQ(Column(f.app, "select gemeldet || '|' || beginn from termine"), QStringList{"0|14.03.2024 10:05:00"});
    // It comes in visibly and ends fully shown.
    QQuickItem* callout = f.Wait("reminderCallout");
    ASSERT_NE(callout, nullptr);
    for (int round = 0; round < 100 && callout->opacity() < 1; ++round)
        f.host.Settle(1);
    EXPECT_EQ(callout->opacity(), 1);
    // Its card holds everything in it, down to the postpone row.
    QQuickItem* later = f.Wait("reminderLater");
    ASSERT_NE(later, nullptr);
    // Compares the lower edge of the postpone button, converted to the callout's own coordinates,
    // with the callout's height.
    EXPECT_GE(callout->height(), later->mapToItem(callout, QPointF(0, later->height())).y());
    f.main->calloutSettleTimer->Fire();
    f.host.Settle(2);
    f.Tap("reminderLater");
    EXPECT_FALSE(f.main->reminderCallout->visible());
    // The new begin is written without a leading zero in the month, a form the calendar has to be
    // able to read back.
    EXPECT_EQ(Column(f.app, "select beginn from termine"), QStringList{"14.3.2024 10:20:00"});
    // The clock still stands at 9:50 and the appointment has moved to 10:20, so this tick brings
    // the follow-up, with the customer's name found through number 1001.
    f.main->reminderTimer->Fire();
    EXPECT_EQ(f.Wait("reminderText")->property("text").toString(), "Rückruf wegen Bestellung\nMüller Hans");
    f.main->calloutSettleTimer->Fire();
    f.host.Settle(2);
    f.Tap("reminderDone");
    EXPECT_FALSE(f.main->reminderCallout->visible());
    EXPECT_EQ(Column(f.app, "select erl from KHist"), QStringList{"1"});
    EXPECT_EQ(f.host.Warnings(), QStringList());
}
