/*
 * Checks the customer list and the customer card from the table row to the text on the screen. A
 * test normally creates the table and its rows first and calls Build afterwards, because opening
 * the customer screen loads customer 1 at once. The list comes later: it stays empty until the
 * test fires the list timer by hand, or the test skips the screen and fills a bare ListView. Row
 * ids follow the order of the inserts, so the tags and ids expected here are simply insert
 * positions. Calls to the shell, the keyboard and the dialogs are recorded in TestApp, where the
 * tests read them back.
 */
#include "CustomerData.h"

#include "customers/CustomerListRoutines.h"
#include "customers/CustomerEditScreen.h"
#include "customers/CustomerScreen.h"

#include <QSignalSpy>
#include <gtest/gtest.h>

namespace {

// Opens the screen through its tile, as the program does, so it lands on the screen stack and in
// the cache. The cast gives null when the tile yields another type of screen.
CustomerScreen* OpenCustomers(MainScreen& main)
{
    return qobject_cast<CustomerScreen*>(main.OpenTileScreen(TileId::Kunden));
}

// Reads the visible rows only, in display order, so the result reflects both the sorting and the
// current search filter.
QStringList Texts(const ListView& list)
{
    QStringList texts;
    for (int row = 0; row < list.items()->visibleCount(); ++row)
        texts.append(list.items()->visibleItem(row).text);
    return texts;
}

// One row with nearly every field filled. The exception is wegbeschr, which is empty on purpose
// for the check that an empty memo is hidden. Amounts are texts already in German notation and
// have to reach the labels unchanged.
const QList<std::pair<QString, QString>> Mueller{
    {"kundennr", "1001"},      {"anrede", "Herr"},           {"vorname", "Hans"},
    {"nachname", "Müller"},    {"straße", "Weinstraße 5"},   {"ort", "67435 Neustadt"},
    {"ntel", "06321 12345"},   {"ntel2", "06321 54321"},     {"nhandy", "0171 2223334"},
    {"email", "hans@mueller.de"}, {"besonderh", "Nur vormittags"}, {"wegbeschr", ""},
    {"selektion", "A B"},      {"kundenstatus", "aktiv"},    {"UmsatzAktJ", "1.234,50"},
    {"UmsatzJV", "987,00"},    {"Umsatz2JV", "0,00"},        {"UmsatzKasse", "12,00"},
    {"Rabatt", "5"},           {"Tourenkürzel", "T1"},       {"preisliste", "3"},
    {"nettozahler", "1"}};

} // namespace

// The inserts are out of alphabetical order, so ids and rows differ: Zeller is 1, Becker 2, Meier
// 3 and Klein 4, and sorting by surname gives the tags 2, 4, 3, 1. A tag is therefore the id of
// the record and not the position in the list.
TEST(CustomerList, ItemTextsAndDetailLinesSortedBySurname)
{
    TestApp app;
    app.ExecSql({CreateKunden(),
                 InsertKunde({{"nachname", "Zeller"}, {"vorname", "Eva"}, {"ort", "Landau"}}),
                 InsertKunde({{"nachname", "Becker"}, {"vorname", "Anna"}, {"ort", "Speyer"}, {"ntel", "06232 1"},
                              {"nhandy", "0171 2"}}),
                 InsertKunde({{"nachname", "Meier"}, {"vorname", "Jo"}, {"ort", "Worms"}, {"ntel", "06241 7"}}),
                 InsertKunde({{"nachname", "Klein"}, {"vorname", "Uli"}, {"ort", "Mainz"}, {"nhandy", "0160 9"}})});
    MainScreen& main = app.Build();
    ListView list;
    FillCustomerList(main.context, list, false);

    struct Expected { QString text, detail; int tag; };
    // The bracket holds telephone and mobile number with a blank between them, and that blank
    // stays when one is missing: Klein has no telephone, hence two blanks after the colon. With
    // neither number, as for Zeller, the whole bracket is dropped.
    const Expected expected[] = {
        {"Becker Anna", "Speyer (Tel.: 06232 1 0171 2)", 2},
        {"Klein Uli", "Mainz (Tel.:  0160 9)", 4},
        {"Meier Jo", "Worms (Tel.: 06241 7 )", 3}, // the blank before the bracket stays
        {"Zeller Eva", "Landau", 1},
    };
    // This has to stop the test on a mismatch, since the loop below would otherwise ask for rows
    // that do not exist.
    ASSERT_EQ(list.items()->visibleCount(), int(std::size(expected)));
    for (int row = 0; row < int(std::size(expected)); ++row) {
        const ListItem& item = list.items()->visibleItem(row);
        EXPECT_EQ(item.text, expected[row].text);
        EXPECT_EQ(item.detail, expected[row].detail);
        EXPECT_EQ(item.tag, expected[row].tag);
    }
    // The marker records that the list holds customers. As long as it is set, the customer screen
    // does not read the table again.
    EXPECT_EQ(list.contentMarker, "K");

    // The order screens want the cash sale first.
    ListView withCash;
    FillCustomerList(main.context, withCash, true);
    ASSERT_EQ(withCash.items()->visibleCount(), 5);
    EXPECT_EQ(withCash.items()->visibleItem(0).text, "BARVERKAUF an KASSE");
    EXPECT_EQ(withCash.items()->visibleItem(0).detail, "");
    // The cash sale is no record in the table, and -1 keeps it apart from the customer ids, which
    // start at 1.
    EXPECT_EQ(withCash.items()->visibleItem(0).tag, -1);
    EXPECT_EQ(withCash.items()->visibleItem(1).text, "Becker Anna");
}

TEST(CustomerList, FilledOnceAfterTheTimerAndOnlyOncePerList)
{
    TestApp app;
    app.ExecSql({CreateKunden(), InsertKunde({{"nachname", "Müller"}, {"vorname", "Hans"}}),
                 InsertKunde({{"nachname", "Becker"}, {"vorname", "Anna"}})});
    MainScreen& main = app.Build();
    CustomerScreen* screen = OpenCustomers(main);
    ASSERT_NE(screen, nullptr);
    // The screen is on display before the list is read.
    EXPECT_EQ(screen->customerList->items()->visibleCount(), 0);
    // Only the interval is checked. Fire then triggers the timer directly, so the test does not
    // have to wait 200 ms.
    EXPECT_EQ(screen->listTimer->interval(), 200);
    EXPECT_TRUE(screen->listTimer->enabled());
    screen->listTimer->Fire();
    // The timer switches itself off with its first shot; left running, it would keep calling the
    // list routine.
    EXPECT_FALSE(screen->listTimer->enabled());
    EXPECT_EQ(Texts(*screen->customerList), QStringList({"Becker Anna", "Müller Hans"}));

    // Abel is written to the table behind the back of the filled list. As long as he is missing
    // from the expected rows below, the list is working from memory.
    app.ExecSql({InsertKunde({{"nachname", "Abel"}, {"vorname", "Neu"}})});
    // The lower case "mü" has to find "Müller", so ignoring case must work for umlauts too and not
    // just for plain letters.
    screen->customerList->searchBox()->setText("mü");
    EXPECT_EQ(Texts(*screen->customerList), QStringList({"Müller Hans"}));
    // Touching the header clears the search and shows everything, without re-reading.
    screen->HeaderClick();
    EXPECT_EQ(screen->customerList->searchBox()->text(), "");
    EXPECT_EQ(Texts(*screen->customerList), QStringList({"Becker Anna", "Müller Hans"}));

    // Only an emptied marker reads again.
    screen->customerList->contentMarker.clear();
    // Called directly because the timer has already stopped. With the marker empty the table is
    // read afresh, and Abel, inserted earlier, now appears at the top.
    screen->ListCustomers();
    EXPECT_EQ(Texts(*screen->customerList), QStringList({"Abel Neu", "Becker Anna", "Müller Hans"}));
    // Query results must be closed after use; this count would stay above zero if a list or card
    // read had kept one open.
    EXPECT_EQ(main.context.database.OpenResults(), 0);
}

TEST(CustomerList, SearchFiltersLoadedItemsWithoutRegardToCase)
{
    TestApp app;
    app.ExecSql({CreateKunden(), InsertKunde({{"nachname", "Müller"}, {"vorname", "Hans"}}),
                 InsertKunde({{"nachname", "Becker"}, {"vorname", "Anna"}, {"ort", "Müllheim"}}),
                 InsertKunde({{"nachname", "Hansen"}, {"vorname", "Ute"}})});
    MainScreen& main = app.Build();
    ListView list;
    FillCustomerList(main.context, list, false);
    struct Case { QString search; QStringList shown; };
    // The search looks anywhere in the item text, so "hans" finds a surname and a first name.
    // "Müllheim" is only Becker's town, which stands in the detail line, and therefore finds
    // nothing. An empty search shows all three rows.
    for (const Case& c : {Case{"HANS", {"Hansen Ute", "Müller Hans"}}, Case{"hansen", {"Hansen Ute"}},
                          Case{"hans", {"Hansen Ute", "Müller Hans"}}, Case{"Müllheim", {}},
                          Case{"", {"Becker Anna", "Hansen Ute", "Müller Hans"}}}) {
        list.searchBox()->setText(c.search);
        EXPECT_EQ(Texts(list), c.shown) << c.search.toStdString();
    }
    // No name contains an "x", so the list is empty at this point and the three rows counted below
    // can only come from ClearListSearch.
    list.searchBox()->setText("x");
    ClearListSearch(list);
    EXPECT_EQ(list.searchBox()->text(), "");
    EXPECT_EQ(list.items()->visibleCount(), 3);
}

TEST(CustomerList, EmptyOrMissingTableLeavesListAndCardEmpty)
{
    {
        // The inner block ends the life of this TestApp before the next one is built.
        TestApp app;
        app.ExecSql({CreateKunden()});
        MainScreen& main = app.Build();
        CustomerScreen* screen = OpenCustomers(main);
        screen->listTimer->Fire();
        EXPECT_EQ(screen->customerList->items()->visibleCount(), 0);
        // A read that finds no rows still counts as a fill, so an empty table does not cause
        // another read each time.
        EXPECT_EQ(screen->customerList->contentMarker, "K");
        // The query itself worked, so the card takes over the id 1 although there is no such row.
        // The name is surname, blank and first name, which leaves a single blank when both are
        // empty.
        EXPECT_EQ(screen->card().id, 1);
        EXPECT_EQ(screen->nameLabel->text(), " ");
        EXPECT_EQ(screen->phoneLabel->text(), "");
        EXPECT_FALSE(screen->remarksMemo->visible());
        EXPECT_FALSE(screen->directionsMemo->visible());
    }
    {
        TestApp app; // no table at all, not even a file
        MainScreen& main = app.Build();
        CustomerScreen* screen = OpenCustomers(main);
        screen->listTimer->Fire();
        EXPECT_EQ(screen->customerList->items()->visibleCount(), 0);
        screen->LoadCustomer(7);
        // Here the query fails, unlike in the block above where it merely finds nothing. The id
        // stays at its initial 0 and does not become 7.
        EXPECT_EQ(screen->card().id, 0); // a failing card query changes nothing
        EXPECT_EQ(main.context.database.OpenResults(), 0);
    }
}

TEST(CustomerCard, ShowsTheCustomerAndHidesEmptyMemos)
{
    TestApp app;
    // Written before Build so that the setting is in place when the screens are created. Step 3
    // comes out as font size 16, which is checked below on a label and on a memo.
    app.WriteSetting("Font", "size", "3");
    app.ExecSql({CreateKunden(), InsertKunde(Mueller)});
    MainScreen& main = app.Build();
    CustomerScreen* screen = OpenCustomers(main);
    // Creation shows customer 1 at once.
    const std::pair<Label*, QString> expected[]
        = { { screen->nameLabel, "Müller Hans" }, { screen->phoneLabel, "06321 12345" },
              { screen->phone2Label, "06321 54321" }, { screen->mobileLabel, "0171 2223334" },
              { screen->emailLabel, "hans@mueller.de" }, { screen->streetLabel, "Weinstraße 5" },
              { screen->townLabel, "67435 Neustadt" }, { screen->selectionLabel, "A B" },
              { screen->customerStatusLabel, "aktiv" }, { screen->salesThisYearLabel, "1.234,50" },
              { screen->salesLastYearLabel, "987,00" }, { screen->salesTwoYearsAgoLabel, "0,00" },
              { screen->cashSalesLabel, "12,00" }, { screen->discountLabel, "5" }, { screen->tourCodeLabel, "T1" } };
    for (const auto& [label, text] : expected)
        EXPECT_EQ(label->text(), text);
    const CustomerCard& card = screen->card();
    EXPECT_EQ(card.id, 1);
    EXPECT_EQ(card.kundennr, "1001");
    EXPECT_EQ(card.anrede, "Herr");
    EXPECT_EQ(card.vorname, "Hans");
    EXPECT_EQ(card.nachname, "Müller");
    // The default table has all the columns the card reads, so none may be reported as unread.
    EXPECT_TRUE(card.unreadColumns.isEmpty());
    EXPECT_TRUE(screen->remarksMemo->visible());
    EXPECT_EQ(screen->remarksMemo->text(), "Nur vormittags");
    // The row has an empty wegbeschr, and a memo without text is not shown at all.
    EXPECT_FALSE(screen->directionsMemo->visible());
    EXPECT_EQ(screen->phoneLabel->fontSize(), 16);
    EXPECT_EQ(screen->remarksMemo->fontSize(), 16);
    EXPECT_EQ(screen->captions().size(), 15);
    // The position counts as well as the text: a caption inserted before the ninth would shift
    // this one and fail the check.
    EXPECT_EQ(screen->captions()[8]->text(), "Umsatz Vorjahr");

    // A customer without a row: empty card, the id kept.
    screen->LoadCustomer(99);
    EXPECT_EQ(screen->card().id, 99);
    // Müller was on the card a moment ago, so these blanks show that the old values are wiped when
    // the new id has no row.
    EXPECT_EQ(screen->nameLabel->text(), " ");
    EXPECT_EQ(screen->card().kundennr, "");
    EXPECT_FALSE(screen->remarksMemo->visible());
    EXPECT_EQ(main.context.database.OpenResults(), 0);
}

TEST(CustomerCard, MissingDiscountOrTourColumnShowsDashes)
{
    // Builds a table without the two columns. The card must still load the rest, so name and town
    // are checked too, and the dashes mark a column the table does not have, in contrast to an
    // empty value.
    QStringList columns = AllCustomerColumns();
    columns.removeAll("Rabatt");
    columns.removeAll("Tourenkürzel");
    TestApp app;
    app.ExecSql({CreateKunden(columns), InsertKunde({{"nachname", "Becker"}, {"vorname", "Anna"}, {"ort", "Speyer"}})});
    MainScreen& main = app.Build();
    CustomerScreen* screen = OpenCustomers(main);
    EXPECT_EQ(screen->discountLabel->text(), "--");
    EXPECT_EQ(screen->tourCodeLabel->text(), "--");
    EXPECT_EQ(screen->nameLabel->text(), "Becker Anna");
    EXPECT_EQ(screen->townLabel->text(), "Speyer");
}

TEST(CustomerCard, LinkButtonsHandTheExactAddressesToTheShell)
{
    TestApp app;
    app.ExecSql({ CreateKunden(), InsertKunde(Mueller), InsertKunde({ { "nachname", "Leer" } }),
        InsertKunde({ { "nachname", "Kern" }, { "ort", "Bad Dürkheim" }, { "straße", "Kirchgasse 1 & 3" } }) });
    // The variable is set just for the duration of Build and removed right after, so later tests
    // in the same process do not inherit it. The route checked below still uses this address, so
    // it must have been taken over during Build.
    qputenv("TRAMINOR_MAP_URL", "https://maps.example.test/maps");
    MainScreen& main = app.Build();
    qunsetenv("TRAMINOR_MAP_URL");
    CustomerScreen* screen = OpenCustomers(main);
    screen->dialPhone();
    screen->dialPhone2();
    screen->dialMobile();
    screen->textMobile();
    screen->sendMail();
    screen->showRoute();
    // The shell keeps the addresses in the order of the calls. Telephone numbers keep their
    // blanks, whereas the map address turns blanks into "+" and puts the town before the street.
    EXPECT_EQ(app.shell->opened,
        QStringList({ "tel://06321 12345", "tel://06321 54321", "tel://0171 2223334", "sms://0171 2223334",
            "mailto:hans@mueller.de", "https://maps.example.test/maps?daddr=67435+Neustadt,+Weinstraße+5" }));
    // Empty values are handed over as they are.
    app.shell->opened.clear();
    // Customer 2 has nothing but a surname, so both the number and the mail address are empty.
    screen->LoadCustomer(2);
    screen->dialPhone();
    screen->sendMail();
    EXPECT_EQ(app.shell->opened, QStringList({"tel://", "mailto:"}));
    // The whole street reaches the map service, not "Kirchgasse 1 ".
    app.shell->opened.clear();
    screen->LoadCustomer(3);
    screen->showRoute();
    // The "&" in the street has to go out as %26, because a bare one would end the daddr value and
    // begin a new parameter.
    EXPECT_EQ(
        app.shell->opened, QStringList({ "https://maps.example.test/maps?daddr=Bad+Dürkheim,+Kirchgasse+1+%26+3" }));
}

TEST(CustomerList, DockedInLandscapeAndAListTouchFillsTheCard)
{
    TestApp app;
    app.ExecSql({CreateKunden(), InsertKunde({{"nachname", "Zeller"}, {"vorname", "Eva"}}),
                 InsertKunde({{"nachname", "Becker"}, {"vorname", "Anna"}})});
    MainScreen& main = app.Build();
    CustomerScreen* screen = OpenCustomers(main);
    EXPECT_FALSE(screen->sidePanel->docked());
    EXPECT_TRUE(screen->sidePanel->opened());
    // Wider than high, so the side panel changes from an open drawer to a docked column.
    main.layOut(1024, 600);
    EXPECT_TRUE(screen->sidePanel->docked());
    screen->listTimer->Fire();
    // The handler expects the id from the tag, not the row number: Becker stands in row 0 but has
    // id 2.
    screen->customerListItemClicked(screen->customerList->items()->visibleItem(0).tag);
    EXPECT_EQ(screen->nameLabel->text(), "Becker Anna");
    EXPECT_TRUE(screen->sidePanel->docked());
    main.layOut(400, 800);
    EXPECT_FALSE(screen->sidePanel->docked());
    EXPECT_FALSE(screen->sidePanel->opened()); // the touch put the drawer away

    // The search box brings up the touch keyboard and is as high as a list row.
    EXPECT_EQ(screen->customerList->searchBox()->height(), 50);
    // Entering the box is what asks for the touch keyboard, and the counter in TestApp goes up by
    // one.
    screen->customerList->searchBox()->Enter();
    EXPECT_EQ(app.keyboard->shown, 1);
}

TEST(CustomerList, NewOrderButtonNamesTheCardsCustomer)
{
    TestApp app;
    app.ExecSql({CreateKunden(), InsertKunde({{"nachname", "Becker"}})});
    MainScreen& main = app.Build();
    CustomerScreen* screen = OpenCustomers(main);
    // The spy has to exist before newOrder is called, as it sees only signals sent after it was
    // connected. The first argument of the signal is the id of the customer on the card.
    QSignalSpy spy(screen, &CustomerScreen::NewOrderRequested);
    screen->LoadCustomer(1);
    screen->newOrder();
    ASSERT_EQ(spy.count(), 1);
    EXPECT_EQ(spy.at(0).at(0).toInt(), 1);
}

TEST(CustomerList, AFullLoadFreesTheScreenAndItsOpenEditScreenSurvives)
{
    TestApp app;
    app.ExecSql({CreateKunden(), InsertKunde({{"nachname", "Becker"}})});
    MainScreen& main = app.Build();
    CustomerScreen* first = OpenCustomers(main);
    first->listTimer->Fire();
    first->editCustomer();
    auto* edit = qobject_cast<CustomerEditScreen*>(app.screens->top());
    ASSERT_NE(edit, nullptr);
    // The pointer first must not be used after this call. The edit screen was opened from that
    // card but stays on the stack, so it may not rely on it either.
    main.FreeCachedScreens();
    EXPECT_EQ(main.CachedScreen(TileId::Kunden), nullptr);
    // The edit screen outlived its card: saving still writes and closes without it.
    edit->townEdit->setText("Speyer");
    edit->save();
    EXPECT_FALSE(app.dialogs->pending());
    // Read straight from the table, so the check does not depend on any screen.
    EXPECT_EQ(ReadValue(app, "select ort from Kunden where APPID_Kunden=1"), "Speyer");
    // Saving took the edit screen off the stack, and the freed customer screen did not come back
    // under it.
    EXPECT_EQ(app.screens->count(), 0);
    CustomerScreen* second = OpenCustomers(main);
    EXPECT_NE(second, nullptr);
    // The new screen loads customer 1 from the table again and so shows the town that was just
    // saved.
    EXPECT_EQ(second->townLabel->text(), "Speyer");
}

// A customer without a name is still a customer: the card shows it with everything it
// has, the list names it by its other fields, and it can be edited, called and ordered for.
TEST(CustomerCard, ACustomerWithoutANameIsShownNamedAndEditable)
{
    TestApp app;
    // These rows cover the order of substitutes for a missing name: the telephone number wins over
    // the customer number in row 1, the town does so in row 3, and the customer number is left for
    // row 4. The first name of row 4 is a single blank, which counts as no name.
    app.ExecSql({ CreateKunden(),
        InsertKunde({ { "kundennr", "1001" }, { "ntel", "06326 69271" }, { "besonderh", "Hoftor hinten" } }),
        InsertKunde({ { "kundennr", "1002" }, { "nachname", "Becker" }, { "vorname", "Anna" } }),
        InsertKunde({ { "kundennr", "1003" }, { "ort", "Forst" } }),
        InsertKunde({ { "kundennr", "1004" }, { "vorname", " " } }) });
    MainScreen& main = app.Build();
    CustomerScreen* screen = OpenCustomers(main);
    screen->listTimer->Fire();
    // The bracket sorts before the letters, so nameless customers come first, ordered among
    // themselves by their substitute: digits, then "Forst", then "Kundennr.".
    EXPECT_EQ(Texts(*screen->customerList),
        QStringList(
            { "(ohne Namen) 06326 69271", "(ohne Namen) Forst", "(ohne Namen) Kundennr. 1004", "Becker Anna" }));

    screen->customerListItemClicked(1);
    EXPECT_TRUE(screen->hasCustomer());
    EXPECT_EQ(screen->nameLabel->text(), "(ohne Namen) 06326 69271");
    EXPECT_EQ(screen->phoneLabel->text(), "06326 69271");
    EXPECT_TRUE(screen->remarksMemo->visible());
    screen->dialPhone();
    EXPECT_EQ(app.shell->opened, QStringList({ "tel://06326 69271" }));
    QSignalSpy orders(screen, &CustomerScreen::NewOrderRequested);
    screen->newOrder();
    EXPECT_EQ(orders.count(), 1);

    // A new customer saved with a telephone number only stays reachable.
    screen->newCustomer();
    auto* edit = qobject_cast<CustomerEditScreen*>(app.screens->top());
    ASSERT_NE(edit, nullptr);
    edit->mobileEdit->setText("0171 2223334");
    edit->save();
    // Four rows were inserted, so the new one gets id 5, and after saving the card moves on to it
    // without a further call.
    EXPECT_EQ(screen->card().id, 5);
    EXPECT_TRUE(screen->hasCustomer());
    EXPECT_EQ(screen->nameLabel->text(), "(ohne Namen) 0171 2223334");
    // The timer is not fired again here; saving alone has to bring the new customer into the list.
    EXPECT_TRUE(Texts(*screen->customerList).contains("(ohne Namen) 0171 2223334"));
    screen->editCustomer();
    edit = qobject_cast<CustomerEditScreen*>(app.screens->top());
    ASSERT_NE(edit, nullptr);
    EXPECT_EQ(edit->id, 5);
    EXPECT_EQ(edit->mobileEdit->text(), "0171 2223334");

    // No row at all is still the empty card.
    screen->LoadCustomer(99);
    // The difference lies in the row, not in the name: a nameless record counts as a customer, an
    // id without a record does not.
    EXPECT_FALSE(screen->hasCustomer());
    EXPECT_EQ(screen->nameLabel->text(), " ");
}

// Names in the order a German reader looks them up, in the customer screen's list and
// in the order screen's side list alike.
TEST(CustomerList, SortedAsAGermanReaderExpects)
{
    TestApp app;
    QStringList sql { CreateKunden() };
    // Each name tests one rule. Case is ignored, so "ackermann" comes before "Adler". An umlaut
    // sorts like its base letter, which puts "Übel" before "Ulrich", and "Mueller" before "Müller"
    // because "e" comes before "l". "von Bassermann" is filed under "v".
    for (const char* name : { "Adler", "Oberle", "Zeller", "von Bassermann", "Ähler", "Özdemir", "Müller", "Mueller",
             "ackermann", "Übel", "Ulrich" })
        sql.append(InsertKunde({ { "nachname", QString::fromUtf8(name) }, { "vorname", "Eva" } }));
    // A second Müller with another first name, inserted last, shows that equal surnames are
    // ordered by first name.
    sql.append(InsertKunde({ { "nachname", "Müller" }, { "vorname", "Anna" } }));
    app.ExecSql(sql);
    MainScreen& main = app.Build();
    const QStringList expected { "ackermann Eva", "Adler Eva", "Ähler Eva", "Mueller Eva", "Müller Anna", "Müller Eva",
        "Oberle Eva", "Özdemir Eva", "Übel Eva", "Ulrich Eva", "von Bassermann Eva", "Zeller Eva" };
    CustomerScreen* screen = OpenCustomers(main);
    screen->listTimer->Fire();
    EXPECT_EQ(Texts(*screen->customerList), expected);
    ListView sideList;
    FillCustomerList(main.context, sideList, true);
    // The cash sale is put in front and not sorted in; by the alphabet it would stand between
    // "Ähler" and "Mueller".
    EXPECT_EQ(Texts(sideList), QStringList { "BARVERKAUF an KASSE" } + expected);
}
