/*
 * Checks how a customer's history rows become the lines of the history screen, and what happens
 * when other work arrives while they are read. The tests fill KHist in a test database, open the
 * screen from the customer card or construct it directly, and compare the memo's lines.
 * Constructing the screen already reads the rows, and events may run between them, so the later
 * tests inject a phone call or timer ticks beforehand and let the read itself trigger them.
 * Several tests end by checking that no database result was left open.
 */
#include "CustomerData.h"

#include "customers/IncomingCallScreen.h"
#include "customers/HistoryScreen.h"
#include "customers/CustomerScreen.h"

#include <gtest/gtest.h>

namespace {

// The date is stored twice: Datum is the text shown, while yb, mb and db hold year, month and day
// separately as text.
const QString CreateKHist = QStringLiteral(
    "CREATE TABLE KHist (APPID_KHist INTEGER PRIMARY KEY AUTOINCREMENT NOT NULL UNIQUE, h_id VARCHAR(255), "
    "knr VARCHAR(255), Datum VARCHAR(255), uhrzeit VARCHAR(255), yb VARCHAR(255), mb VARCHAR(255), db VARCHAR(255), "
    "IArt VARCHAR(255), noti VARCHAR(2055), erl VARCHAR(255), App_Change VARCHAR(5));");

// Builds the insert for one history row. The seven values are filled in by a single arg call, so a
// percent marker inside a note is not replaced again. They go between single quotes as they are
// and must not contain one themselves.
QString Entry(const QString& knr, const QString& datum, const QString& y, const QString& m, const QString& d,
              const QString& art, const QString& note)
{
    return QStringLiteral("INSERT INTO KHist (knr, Datum, yb, mb, db, IArt, noti, erl, App_Change) "
                          "VALUES ('%1','%2','%3','%4','%5','%6','%7','0','0');")
        .arg(knr, datum, y, m, d, art, note);
}

const QString Separator = QStringLiteral("______________________");

} // namespace

// The split works from left to right and uses up both blanks of a pair. Three blanks are one break
// plus a blank that stays with the next word; four are two breaks with an empty piece between
// them.
TEST(CustomerHistory, NoteLinesSplitAtDoubleBlanksAndBars)
{
    struct Case { QString note; QStringList lines; };
    const Case cases[] = {
        {"Lieferung  heute|bar", {"Lieferung", "heute", "bar"}},
        {"zwei   Worte", {"zwei", " Worte"}},  // pairs do not overlap
        {"vier    Blanks", {"vier", "", "Blanks"}},
        {"a||b", {"a", "", "b"}},              // empty pieces stay
        {"Ende|", {"Ende", ""}},
        {"einfach", {"einfach"}},
        {"", {}},                              // an empty note adds no line
    };
    for (const Case& c : cases)
        EXPECT_EQ(HistoryNoteLines(c.note), c.lines) << c.note.toStdString();
}

// Each entry gives a heading of date and kind, its note lines, the separator and a blank line. The
// rows are inserted out of order, and one belongs to customer 1002, so both sorting and filtering
// must work for the list to match.
TEST(CustomerHistory, NewestFirstWithSeparatorsForTheCardsCustomer)
{
    TestApp app;
    app.ExecSql({CreateKunden(), InsertKunde({{"kundennr", "1001"}, {"nachname", "Müller"}}), CreateKHist,
                 Entry("1001", "05.03.2023", "2023", "3", "5", "Besuch", "Lieferung  heute|bar"),
                 Entry("1001", "12.01.2024", "2024", "1", "12", "Anruf", ""),
                 Entry("1002", "01.01.2025", "2025", "1", "1", "Fremd", "nicht zeigen"),
                 Entry("1001", "20.03.2023", "2023", "3", "20", "Mail", "Preisliste")});
    MainScreen& main = app.Build();
    auto* customers = qobject_cast<CustomerScreen*>(main.OpenTileScreen(TileId::Kunden));
    customers->showHistory();
    auto* history = qobject_cast<HistoryScreen*>(app.screens->top());
    ASSERT_NE(history, nullptr);
    EXPECT_EQ(history->titleLabel->text(), "Historie");
    // Months and days are stored without a leading zero: day 20 comes before day 5,
    // which a comparison as text would turn round.
    const QStringList expected{"12.01.2024 Anruf", Separator, "",
                               "20.03.2023 Mail", "Preisliste", Separator, "",
                               "05.03.2023 Besuch", "Lieferung", "heute", "bar", Separator, ""};
    EXPECT_EQ(history->historyMemo->lines(), expected);
    // The three entries take 3, 4 and 6 lines, 13 in all, so the height is 25 * 13 = 325.
    EXPECT_EQ(history->historyHeight(), 25 * int(expected.size()));
    EXPECT_EQ(main.context.database.OpenResults(), 0);
    history->closeScreen();
    EXPECT_EQ(app.screens->top(), customers);
}

// A row that cannot be read costs one error line and does not end the loop, while a customer
// without entries, or a database without the table, gives an empty memo and no error.
TEST(CustomerHistory, UnreadableRowsAndCustomersWithoutHistory)
{
    TestApp app;
    // An office program whose history table has no kind column.
    app.ExecSql({"CREATE TABLE KHist (APPID_KHist INTEGER PRIMARY KEY, knr VARCHAR(255), Datum VARCHAR(255), "
                 "yb VARCHAR(255), mb VARCHAR(255), db VARCHAR(255), noti VARCHAR(2055), App_Change VARCHAR(5));",
                 "INSERT INTO KHist (knr, Datum, yb, mb, db, noti) VALUES ('7','01.02.2024','2024','2','1','x');",
                 "INSERT INTO KHist (knr, Datum, yb, mb, db, noti) VALUES ('7','01.01.2024','2024','1','1','y');"});
    MainScreen& main = app.Build();
    HistoryScreen broken(main.context, 7);
    // One line per row: a failed row adds neither separator nor blank line, and the second row is
    // still tried after the first fails.
    ASSERT_EQ(broken.historyMemo->Count(), 2);
    for (const QString& line : broken.historyMemo->lines()) {
        EXPECT_TRUE(line.startsWith("ERROR :")) << line.toStdString();
        // The message has to name the missing column, so that the cause can be read off the
        // screen.
        EXPECT_TRUE(line.contains("IArt")) << line.toStdString();
    }
    for (int knr : {8, -42}) { // no entries; a customer made on the device has none
        HistoryScreen empty(main.context, knr);
        EXPECT_EQ(empty.historyMemo->text(), "");
    }
    // Dropped through the app's own connection, so the next screen meets a missing table on an
    // open database.
    SqlQuery(main.context.database).ExecSQL("DROP TABLE KHist;");
    HistoryScreen missing(main.context, 7);
    EXPECT_EQ(missing.historyMemo->text(), "");
    EXPECT_EQ(main.context.database.OpenResults(), 0);
}

// No customer is loaded, so the card's number is blank and cannot be converted to an integer. The
// conversion error must appear as a dialog, with the customer screen still on top.
TEST(CustomerHistory, ACardWithoutNumberDoesNotOpenIt)
{
    TestApp app;
    app.ExecSql({CreateKunden()});
    MainScreen& main = app.Build();
    auto* customers = qobject_cast<CustomerScreen*>(main.OpenTileScreen(TileId::Kunden));
    customers->showHistory();
    EXPECT_EQ(app.screens->top(), customers);
    ASSERT_TRUE(app.dialogs->pending());
    EXPECT_EQ(app.dialogs->text(), "'' ist kein gültiger Integerwert");
}

// The history read lets events run between rows; a call that comes in meanwhile looks
// its caller up with a statement of its own, and both finish.
TEST(CustomerHistory, AnIncomingCallDuringTheReadIsAnsweredAndTheHistoryCompletes)
{
    TestApp app{{.withPhoneDialer = true}};
    app.ExecSql({CreateKunden(),
                 InsertKunde({{"kundennr", "1001"}, {"nachname", "Müller"}, {"vorname", "Hans"},
                              {"nhandy", "01712223334"}}),
                 CreateKHist, Entry("1001", "01.02.2024", "2024", "2", "1", "Besuch", "a"),
                 Entry("1001", "01.01.2024", "2024", "1", "1", "Anruf", "b"),
                 Entry("1001", "01.12.2023", "2023", "12", "1", "Mail", "c")});
    MainScreen& main = app.Build();
    // Queued before the screen is constructed, because the constructor does the reading. The
    // caller arrives with +49 where the stored number has the national 0, and must still be found.
    app.InjectIntoPump([&] { emit app.dialer->CallStateChanged("+491712223334", CallState::Incoming); });
    HistoryScreen history(main.context, 1001);
    // Three entries with one-word notes take four lines each, which makes 12; the third entry
    // therefore starts at index 8.
    EXPECT_EQ(history.historyMemo->lines().size(), 12);
    EXPECT_EQ(history.historyMemo->lines().first(), "01.02.2024 Besuch");
    EXPECT_EQ(history.historyMemo->lines().at(8), "01.12.2023 Mail");
    EXPECT_TRUE(main.incomingCallScreen->shown());
    EXPECT_EQ(main.incomingCallScreen->callerLabel->text(), "Müller Hans");
    EXPECT_EQ(main.context.database.OpenResults(), 0);
}

// The history lets events run after each row. A sync tick arriving there must not run a
// pass that closes the database under the open read and cuts the history short; nor may
// the reminder check run meanwhile. Once the read is done, the next tick syncs as usual.
TEST(CustomerHistory, ASyncTickWhileTheHistoryIsReadLeavesItWhole)
{
    TestApp app;
    app.WriteSetting("FTP", "host", "-");
    app.WriteSetting("sync", "iv", "5");
    app.WriteSetting("Sync", "ON", "1");
    QStringList sql { CreateKunden(), InsertKunde({ { "kundennr", "1001" }, { "nachname", "Müller" } }), CreateKHist };
    for (int day = 1; day <= 10; ++day)
        sql.append(
            Entry("1001", QStringLiteral("%1.03.2024").arg(day), "2024", "3", QString::number(day), "Besuch", "Notiz"));
    app.ExecSql(sql);
    MainScreen& main = app.Build();
    auto* customers = qobject_cast<CustomerScreen*>(main.OpenTileScreen(TileId::Kunden));
    ASSERT_NE(customers, nullptr);
    int ticks = 0;
    bool checkedReminders = false;
    // Three separate handlers are queued, so that ticks land in the read more than once. They
    // capture local variables by reference and must have run before the test returns; the count of
    // ticks below confirms it.
    for (int row = 0; row < 3; ++row) {
        app.InjectIntoPump([&] {
            ++ticks;
            main.syncLog->Clear();
            main.syncTimer->Fire();
            // A changed interval is taken as the sign that the reminder check ran. The flag keeps
            // its value once set, so a later quiet tick cannot hide an earlier check.
            const int interval = main.reminderTimer->interval();
            main.reminderTimer->Fire();
            checkedReminders = checkedReminders || main.reminderTimer->interval() != interval;
        });
    }
    customers->showHistory();
    auto* history = qobject_cast<HistoryScreen*>(app.screens->top());
    ASSERT_NE(history, nullptr);
    EXPECT_EQ(ticks, 3);
    // Ten entries of four lines each; a read that was cut short would give fewer than 40.
    EXPECT_EQ(history->historyMemo->text().split('\n').size(), 40);
    EXPECT_FALSE(checkedReminders);
    EXPECT_TRUE(main.syncTimer->enabled());
    EXPECT_EQ(main.context.database.OpenResults(), 0);

    // With the history read, a tick runs its pass again.
    main.syncLog->Clear();
    // The log was just cleared, so its lines come from this tick. It must also be non-empty, since
    // a tick that did nothing would lack the abort line too.
    main.syncTimer->Fire();
    EXPECT_FALSE(main.syncLog->lines().contains("Abbruch Sync")) << main.syncLog->text().toStdString();
    EXPECT_FALSE(main.syncLog->lines().isEmpty());
}
