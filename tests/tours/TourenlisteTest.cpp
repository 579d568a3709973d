/*
 * Drives the tour list, the delivery card and its write buttons through the screen's own handlers,
 * without clicks or a window. A test fills the database of a TestApp with SQL, stores a tour
 * choice, opens the screen and then compares widget texts, database rows, the settings file and
 * the recorded dialogs and shell calls. The setup order matters: rows and the stored choice have
 * to exist before the screen opens, because opening reads both. Three small tables check the text
 * functions for stop numbers, dates and route destinations on their own.
 */
#include "TourData.h"

#include "tours/Deliveries.h"

#include <gtest/gtest.h>

namespace {

// Tour T1 with three stops (one delivered, one with a delivery address, one without a
// stop number), tour T2 with one, and one order without a tour.
QStringList TwoTours(const QStringList& tours = {"T1", "T2"})
{
    // Tables come before the rows that go into them. The tour rows follow the given order, which
    // the tests later expect again as the order of the choice's items.
    QStringList sql{CreateAlt(), CreateRechnungen(), CreateRechnungendet()};
    for (const QString& code : tours)
        sql.append(Tour(code));
    // Insertion order sets the key that ends each expected row: Zeller 1, Becker 2, Klein 3, Neu
    // 4, Weber 5. It differs on purpose from both stop order and invoice number order, so a list
    // that skipped its sorting would be noticed.
    sql += {Invoice({{"Rechnungsnummer", "24003"}, {"Ausl", "T1"}, {"TP", "10,00"}, {"nachname", "Zeller"}, {"ort", "Landau"}}),
            Invoice({{"Rechnungsnummer", "24001"}, {"Ausl", "T1"}, {"TP", "2,00"}, {"nachname", "Becker"}, {"ort", "Landau"},
                     {"lort", "Speyer"}, {"erledigt", "-1"}}),
            Invoice({{"Rechnungsnummer", "24002"}, {"Ausl", "T1"}, {"TP", "x"}, {"nachname", "Klein"}, {"ort", "Worms"}}),
            Invoice({{"Rechnungsnummer", "24005"}, {"Ausl", ""}, {"TP", "1"}, {"nachname", "Neu"}, {"ort", "Edenkoben"}}),
            Invoice({{"Rechnungsnummer", "24004"}, {"Ausl", "T2"}, {"TP", "3"}, {"nachname", "Weber"}, {"ort", "Mainz"}})};
    return sql;
}

// Three orders entered on the device, all with Rechnungs_id -1 and no tour, on the
// screen under the tour choice "alle".
TTourenliste* OpenDeviceOrders(TestApp& app)
{
    // Because the three share one Rechnungs_id, only APPID_Rechnungen tells them apart, and a
    // write aimed by Rechnungs_id would show up in all three rows of Flags. Bauer's 7 matches no
    // payment choice, so his card opens with none selected.
    app.ExecSql({CreateAlt(), Tour("T1"), Tour("alle"), CreateRechnungen(), CreateRechnungendet(),
                 Invoice({{"Rechnungs_id", "-1"}, {"Rechnungsnummer", "1"}, {"TP", "1"}, {"nachname", "Arnold"},
                          {"bezahlt", "0"}, {"erledigt", "0"}}),
                 Invoice({{"Rechnungs_id", "-1"}, {"Rechnungsnummer", "2"}, {"TP", "2"}, {"nachname", "Bauer"},
                          {"bezahlt", "7"}, {"erledigt", "0"}}),
                 Invoice({{"Rechnungs_id", "-1"}, {"Rechnungsnummer", "3"}, {"TP", "3"}, {"nachname", "Christ"},
                          {"bezahlt", "1"}, {"erledigt", "0"}})});
    app.WriteSetting("Tour", "tour", "alle");
    return OpenTours(app.Build());
}

// "id,erledigt,BVart,bezahlt,App_Change" of every order.
QString Flags(TestApp& app)
{
    // NULL and empty text both come out as nothing between the commas. "2,-1,Hoftor,2,-1" reads as
    // order 2, delivered, note Hoftor, payment 2, change flag set.
    QStringList rows;
    for (const QStringList& row : QueryRows(app, "select APPID_Rechnungen, ifnull(erledigt, ''), ifnull(BVart, ''), "
                                                 "ifnull(bezahlt, ''), App_Change from Rechnungen"))
        rows.append(row.join(','));
    return rows.join(" / ");
}

} // namespace

// Items, chosen text and listed rows are checked separately, since a stored tour can be missing
// from the items and still has to lead to a defined list.
TEST(TourList, TheStoredChoiceDecidesWhatIsListed)
{
    struct Case {
        const char* name;
        QStringList tours;
        QString stored; // empty: nothing stored, the default "alle" applies
        QString choice;
        QStringList shown;
    };
    // Sorting is by number, not by text: as text "10,00" would come before "2,00". Klein's "x" is
    // no number, so he gets "-" and goes last. Becker shows Speyer because a delivery town
    // replaces the invoice town.
    const QStringList tour1{"2 --> Becker | Speyer | check | 2", "10 --> Zeller | Landau |  | 1",
                            "- --> Klein | Worms |  | 3"};
    // With an empty choice the list holds the orders whose Ausl is empty, here only Neu.
    const QStringList withoutTour{"1 --> Neu | Edenkoben |  | 4"};
    // In the second and third case the wanted tour ("alle" by default, or T9) is not among the
    // items, so the choice ends up empty and only Neu is listed. With an "alle" row the sorting
    // changes to invoice number, 24001 Becker up to 24005 Neu, and Weber appears although his tour
    // T2 has no ALT row.
    const Case cases[] = {
        {"a tour of ALT, by stop number", {"T1", "T2"}, "T1", "T1", tour1},
        {"no ALT row 'alle' for the default", {"T1", "T2"}, "", "", withoutTour},
        {"a tour ALT no longer has", {"T1", "T2"}, "T9", "", withoutTour},
        {"'alle' lists everything by invoice number", {"T1", "alle"}, "alle", "alle",
         {"2 --> Becker | Speyer | check | 2", "- --> Klein | Worms |  | 3", "10 --> Zeller | Landau |  | 1",
          "3 --> Weber | Mainz |  | 5", "1 --> Neu | Edenkoben |  | 4"}},
    };
    for (const Case& c : cases) {
        // A new application for each case keeps the stored choice and rows of one case out of the
        // next.
        TestApp app;
        app.ExecSql(TwoTours(c.tours));
        // The key is left out rather than written empty, so that the default applies.
        if (!c.stored.isEmpty())
            app.WriteSetting("Tour", "tour", c.stored);
        TTourenliste* screen = OpenTours(app.Build());
        ASSERT_NE(screen, nullptr) << c.name;
        EXPECT_EQ(screen->tour->items(), c.tours) << c.name;
        EXPECT_EQ(screen->tour->text(), c.choice) << c.name;
        EXPECT_EQ(Shown(*screen), c.shown) << c.name;
        EXPECT_TRUE(screen->MultiView1->opened()) << c.name;
        // Reading the tours and the list must close every query result it opened.
        EXPECT_EQ(app.context().SQLConnection1.OpenResults(), 0) << c.name;
    }
}

TEST(TourList, StopTexts)
{
    // Comma and point both count as decimal separators. Halves go to the even neighbour, so 2,5
    // becomes 2 while 3,5 becomes 4, and -0,4 becomes 0 without a minus sign. Empty or unreadable
    // text gives "-" instead of a number.
    const std::pair<QString, QString> cases[] = {
        {"3", "3 --> Becker"},   {"3,00", "3 --> Becker"}, {"2,5", "2 --> Becker"}, {"3,5", "4 --> Becker"},
        {"2.5", "2 --> Becker"}, {"-0,4", "0 --> Becker"}, {"", "- --> Becker"},    {"x3", "- --> Becker"},
    };
    for (const auto& [tp, text] : cases)
        EXPECT_EQ(StopText(tp, "Becker"), text) << tp.toStdString();
}

TEST(TourList, ChoosingATourListsItAndStoresItWhenTheChoiceLosesTheFocus)
{
    TestApp app;
    app.ExecSql(TwoTours());
    app.WriteSetting("Tour", "tour", "T9");
    TTourenliste* screen = OpenTours(app.Build());
    // Closing without a choice keeps what was stored, even a tour ALT lacks.
    screen->Close();
    // The choice is empty at this point because T9 is not in ALT. Storing it on closing would wipe
    // out T9.
    EXPECT_EQ(IniFile(app.context().SettingsPath()).ReadString("Tour", "tour", ""), "T9");

    // The pointer from the first opening is used again below, so the test relies on Close keeping
    // the screen object alive.
    app.main().OpenTileScreen(TileId::Ausliefertour);
    // The argument is the position among the items, so 1 is T2. Changing the tour refills the list
    // at once but leaves the settings file alone, which is why T9 is still read afterwards.
    screen->tourChange(1);
    EXPECT_EQ(Shown(*screen), QStringList{"3 --> Weber | Mainz |  | 5"});
    EXPECT_EQ(IniFile(app.context().SettingsPath()).ReadString("Tour", "tour", ""), "T9");
    screen->WriteTourSetting();
    EXPECT_EQ(IniFile(app.context().SettingsPath()).ReadString("Tour", "tour", ""), "T2");
    // A choice still in the choice when the screen closes is stored as well.
    screen->tourChange(0);
    // No WriteTourSetting comes before this, so T1 can only reach the file through Close.
    screen->Close();
    EXPECT_EQ(IniFile(app.context().SettingsPath()).ReadString("Tour", "tour", ""), "T1");
}

TEST(TourList, WithoutToursTheScreenStaysEmpty)
{
    TestApp app;
    // The ALT table is not created, so the tours cannot be read. Neu has no tour and would be
    // listed under an empty choice; the list must stay empty all the same.
    app.ExecSql({CreateRechnungen(), Invoice({{"Ausl", ""}, {"nachname", "Neu"}})});
    TTourenliste* screen = OpenTours(app.Build());
    EXPECT_FALSE(screen->toursRead());
    EXPECT_TRUE(screen->tour->items().isEmpty());
    EXPECT_TRUE(Shown(*screen).isEmpty());
    // With no card filled, "erledigt" and save have no order to write to and must not report
    // anything.
    screen->Button1Click();
    screen->SpeedButton2Click();
    EXPECT_FALSE(app.dialogs->pending());
}

TEST(DeliveryCard, ShowsAddressInvoiceLinesAndContacts)
{
    TestApp app;
    // Invoice lines belong to an order by the text of its number with two decimals: Rechnungs_id
    // 57 finds "57,00". The lines stored under "5,00" and plain "57" must stay off the card.
    app.ExecSql({CreateAlt(), Tour("T1"), CreateRechnungen(), CreateRechnungendet(),
                 Invoice({{"Rechnungs_id", "57"}, {"Rechnungsnummer", "24001"}, {"datum", "05.03.2024"},
                          {"nachname", "Becker"}, {"vorname", "Anna"}, {"betrag", "123,50"}, {"AnzPak", "2"},
                          {"Ausl", "T1"}, {"ort", "Landau"}, {"straße", "Hauptstr. 1"}, {"lort", "Speyer"},
                          {"lstrasse", "Am Markt 2"}, {"tel", "06341 1"}, {"tel2", "06341 2"}, {"handy", "0171 3"},
                          {"email", "anna@becker.de"}, {"BVart", "Hoftor links"}, {"bezahlt", "1"},
                          {"wegb", "Zweite Einfahrt"}}),
                 Invoice({{"Rechnungs_id", "58"}, {"Rechnungsnummer", "24002"}, {"datum", "gestern"},
                          {"nachname", "Klein"}, {"vorname", "Uli"}, {"Ausl", "T1"}, {"ort", "Worms"},
                          {"straße", "Ring 4"}, {"bezahlt", "7"}}),
                 Line("57,00", "6", "Riesling trocken"), Line("5,00", "1", "fremd"), Line("57", "1", "fremd"),
                 Line("57,00", "12", "Sekt brut")});
    app.WriteSetting("Tour", "tour", "T1");
    TTourenliste* screen = OpenTours(app.Build());
    // The argument is the order's key, the same number that eRechInd then holds, and not a row
    // position.
    screen->lbauftrItemClick(1);
    EXPECT_FALSE(screen->MultiView1->opened());
    EXPECT_EQ(screen->eRechInd->text(), "1");
    EXPECT_EQ(screen->Header->text(), "Becker Anna");
    EXPECT_EQ(screen->ladr->text(), "Speyer\r\nAm Markt 2"); // the delivery address wins
    EXPECT_EQ(screen->lsel->text(), "24001\r\nvom: 05.03.2024\r\n123,50\r\nAnz. Pakete: 2");
    EXPECT_EQ(screen->mrdet->lines(), QStringList({"6 x Riesling trocken", "12 x Sekt brut"}));
    EXPECT_EQ(screen->mweg->lines(), QStringList{"Zweite Einfahrt"});
    EXPECT_TRUE(screen->mweg->visible());
    // The stored payment value is also the position in the choice, so 1 selects BAR.
    EXPECT_EQ(screen->pBez->text(), "BAR");
    EXPECT_EQ(screen->edit1->text(), "Hoftor links");
    EXPECT_EQ(QStringList({screen->ltel->text(), screen->ltel2->text(), screen->lhandy->text(), screen->lmail->text()}),
              QStringList({"06341 1", "06341 2", "0171 3", "anna@becker.de"}));

    // An unreadable date stays as stored and the card fills on: no lines, no route
    // description, no payment state it knows.
    screen->lbauftrItemClick(2);
    // The second card is filled over the first, so anything not reset would still show Becker's
    // data.
    EXPECT_EQ(screen->Header->text(), "Klein Uli");
    EXPECT_EQ(screen->ladr->text(), "Worms\r\nRing 4");
    // A missing amount keeps its empty line and the package label stays without a number, so the
    // parts keep their places.
    EXPECT_EQ(screen->lsel->text(), "24002\r\nvom: gestern\r\n\r\nAnz. Pakete: ");
    EXPECT_TRUE(screen->mrdet->lines().isEmpty());
    EXPECT_FALSE(screen->mweg->visible());
    // The stored 7 is outside the choices, which gives -1, meaning nothing selected.
    EXPECT_EQ(screen->pBez->itemIndex(), -1);
    EXPECT_EQ(app.context().SQLConnection1.OpenResults(), 0);
}

TEST(DeliveryCard, InvoiceDates)
{
    // Readable dates are padded to two digits and lose their time, and the year-first form is
    // turned round. 31.02.2024 has the right shape but is no real day, so it comes back unchanged,
    // as does empty text.
    const std::pair<QString, QString> cases[] = {
        {"05.03.2024", "05.03.2024"}, {"5.3.2024", "05.03.2024"}, {"05.03.2024 00:00:00", "05.03.2024"},
        {"2024-03-05", "05.03.2024"}, {"31.02.2024", "31.02.2024"}, {"", ""},
    };
    for (const auto& [stored, shown] : cases)
        EXPECT_EQ(InvoiceDateText(stored), shown) << stored.toStdString();
}

// A card is one order or the one before: a read that fails half way must not leave a
// new customer beside the old invoice, nor "erledigt" aimed at an order not on view.
TEST(DeliveryCard, AFailedReadKeepsTheWholeCardAndWhatTheButtonsWrite)
{
    TestApp app;
    app.ExecSql({CreateAlt(), Tour("T1"), CreateRechnungen(), CreateRechnungendet(),
                 Invoice({{"Rechnungs_id", "57"}, {"Ausl", "T1"}, {"nachname", "Becker"}, {"erledigt", "0"}}),
                 Invoice({{"Rechnungs_id", "58"}, {"Ausl", "T1"}, {"nachname", "Klein"}, {"erledigt", "0"}}),
                 Line("57,00", "6", "Riesling trocken")});
    app.WriteSetting("Tour", "tour", "T1");
    TTourenliste* screen = OpenTours(app.Build());
    ASSERT_TRUE(screen->ShowDelivery(1));
    // Renaming the line table lets the read of order 2 find its invoice row and fail only at the
    // lines, after part of the new card is already known.
    app.ExecSql({"ALTER TABLE Rechnungendet RENAME TO weg"});
    EXPECT_FALSE(screen->ShowDelivery(2));
    // An unknown key fails in the same way and must not clear the card either.
    EXPECT_FALSE(screen->ShowDelivery(99));
    EXPECT_EQ(screen->eRechInd->text(), "1");
    // The trailing space is the separator before the first name, which this order lacks.
    EXPECT_EQ(screen->Header->text(), "Becker ");
    EXPECT_EQ(screen->mrdet->lines(), QStringList{"6 x Riesling trocken"});
    screen->Button1Click();
    // The write goes to order 1, still on view, although order 2 was asked for last. Its payment
    // stays empty because none was selected.
    EXPECT_EQ(Flags(app), "1,-1,,,-1 / 2,0,,,0");
}

TEST(DeliveryWrites, ErledigtWritesNotePaymentAndFlagOfTheOrderOnTheCardOnly)
{
    TestApp app;
    TTourenliste* screen = OpenDeviceOrders(app);
    EXPECT_EQ(screen->nextStop(), 1);
    screen->lbauftrItemClick(2);
    // The apostrophe would end a quoted SQL literal early, so the note only arrives whole if it is
    // passed on as a value.
    screen->edit1->setText("Beim Nachbarn's Garage");
    screen->pBez->setItemIndex(2);
    screen->Button1Click();
    // Order 2 went from "0,,7,0" to delivered, note, payment 2 and change flag -1. Its neighbours
    // with the same Rechnungs_id keep every column.
    EXPECT_EQ(Flags(app), "1,0,,0,0 / 2,-1,Beim Nachbarn's Garage,2,-1 / 3,0,,1,0");
    EXPECT_EQ(Shown(*screen), QStringList({"1 --> Arnold |  |  | 1", "2 --> Bauer |  | check | 2", "3 --> Christ |  |  | 3"}));
    EXPECT_TRUE(screen->MultiView1->opened());
    EXPECT_TRUE(screen->cardDelivered());
    EXPECT_FALSE(app.dialogs->pending());
    EXPECT_EQ(app.main().pendingChanges(), 1);

    // No payment chosen (the stored 7 is none of the three): bezahlt stays as it was.
    screen->lbauftrItemClick(1);
    screen->Button1Click();
    screen->lbauftrItemClick(2);
    screen->pBez->setItemIndex(-1);
    screen->Button1Click();
    // Order 1 keeps its stored 0. Order 2 was written again with nothing selected and keeps the 2
    // from before instead of receiving -1.
    EXPECT_EQ(Flags(app), "1,-1,,0,-1 / 2,-1,Beim Nachbarn's Garage,2,-1 / 3,0,,1,0");
    EXPECT_EQ(screen->nextStop(), 3);
}

TEST(DeliveryWrites, ResetChangesTheDeliveredFlagOnly)
{
    TestApp app;
    app.ExecSql({CreateAlt(), Tour("T1"), CreateRechnungen(),
                 Invoice({{"Ausl", "T1"}, {"nachname", "Becker"}, {"erledigt", "-1"}, {"BVart", "alt"}, {"bezahlt", "1"}})});
    app.WriteSetting("Tour", "tour", "T1");
    TTourenliste* screen = OpenTours(app.Build());
    screen->lbauftrItemClick(1);
    EXPECT_TRUE(screen->cardDelivered());
    // Note and payment are edited first to show that the reset ignores what is typed on the card:
    // "alt" and 1 remain stored.
    screen->edit1->setText("neu");
    screen->pBez->setItemIndex(2);
    screen->Button5Click();
    // The change flag stays: a reset alone does not travel back to the office program.
    EXPECT_EQ(Flags(app), "1,0,alt,1,0");
    EXPECT_EQ(Shown(*screen), QStringList{"- --> Becker |  |  | 1"});
    EXPECT_FALSE(screen->cardDelivered());
    EXPECT_TRUE(screen->MultiView1->opened());
}

TEST(DeliveryWrites, NothingIsWrittenBeforeADeliveryIsChosen)
{
    TestApp app;
    TTourenliste* screen = OpenDeviceOrders(app);
    const QString before = Flags(app);
    // The list is hidden first, otherwise its return after "erledigt" could not be seen.
    screen->MultiView1->HideMaster();
    screen->Button1Click();
    EXPECT_TRUE(screen->MultiView1->opened()); // the list comes back all the same
    screen->Button5Click();
    screen->SpeedButton2Click();
    EXPECT_EQ(Flags(app), before);
    EXPECT_FALSE(app.dialogs->pending());
}

TEST(DeliveryWrites, SuccessIsShownOnlyForWhatWasWritten)
{
    // Each case fills the card of order 2, breaks the database if asked to, presses one button,
    // and compares the message with what really is stored.
    struct Case {
        const char* name;
        QString sabotage;       // SQL run after the card was filled
        void (TTourenliste::*press)();
        QString message;        // empty: none
        QString flags;          // the three orders afterwards
    };
    // Refusing only the payment column: written column by column, erledigt and the note
    // would already be in.
    const QString refusePayment = "CREATE TRIGGER refuse BEFORE UPDATE OF bezahlt ON Rechnungen "
                                  "BEGIN SELECT RAISE(ABORT, 'Zahlart abgelehnt'); END;";
    // The reset does not write bezahlt, so a trigger on that column would never fire for it. This
    // one refuses any update of the table.
    const QString refuseAll = "CREATE TRIGGER refuse BEFORE UPDATE ON Rechnungen "
                              "BEGIN SELECT RAISE(ABORT, 'gesperrt'); END;";
    const QString unchanged = "1,0,,0,0 / 2,0,,7,0 / 3,0,,1,0";
    // A refused write shows the trigger's own text after the fixed prefix and leaves all columns
    // as they were. Updating a deleted order is no SQL error, it merely changes no row, so that
    // case needs its own message. A plain save writes note, payment and change flag but leaves
    // erledigt at 0.
    const Case cases[] = {
        {"save", "", &TTourenliste::SpeedButton2Click, "gespeichert", "1,0,,0,0 / 2,0,Hoftor,2,-1 / 3,0,,1,0"},
        {"save refused", refusePayment, &TTourenliste::SpeedButton2Click, "Fehler beim speicher! Zahlart abgelehnt", unchanged},
        {"erledigt refused", refusePayment, &TTourenliste::Button1Click, "Fehler beim speicher! Zahlart abgelehnt", unchanged},
        {"reset refused", refuseAll, &TTourenliste::Button5Click, "Fehler beim speicher! gesperrt", unchanged},
        {"order deleted meanwhile", "DELETE FROM Rechnungen WHERE APPID_Rechnungen=2", &TTourenliste::SpeedButton2Click,
         "Fehler beim speicher! Der Auftrag ist nicht mehr vorhanden.", "1,0,,0,0 / 3,0,,1,0"},
    };
    for (const Case& c : cases) {
        // Triggers and deleted rows stay in a database, so each case starts with its own.
        TestApp app;
        TTourenliste* screen = OpenDeviceOrders(app);
        screen->lbauftrItemClick(2);
        screen->edit1->setText("Hoftor");
        screen->pBez->setItemIndex(2);
        if (!c.sabotage.isEmpty())
            app.ExecSql({c.sabotage});
        (screen->*c.press)();
        EXPECT_EQ(app.dialogs->text(), c.message) << c.name;
        EXPECT_EQ(Flags(app), c.flags) << c.name;
        if (c.message.startsWith("Fehler")) {
            // A failed write leaves the list as it was: nothing moved.
            EXPECT_FALSE(screen->MultiView1->opened()) << c.name;
        }
    }
}

TEST(DeliveryContacts, ButtonsHandTheCardsValuesToTheShell)
{
    TestApp app;
    qputenv("TRAMINOR_MAP_URL", "https://karten.example/route");
    app.ExecSql({CreateAlt(), Tour("T1"), CreateRechnungen(),
                 Invoice({{"Ausl", "T1"}, {"ort", "Musterstadt"}, {"straße", "Hauptstraße 1"}, {"tel", "06321 1"},
                          {"tel2", "06321 2"}, {"handy", "0171 3"}, {"email", "a@b.de"}})});
    app.WriteSetting("Tour", "tour", "T1");
    TTourenliste* screen = OpenTours(app.Build());
    // The address has to be read by the time the screen is open, since the route button is pressed
    // after this. Unsetting it keeps it away from other tests.
    qunsetenv("TRAMINOR_MAP_URL");
    screen->lbauftrItemClick(1);
    // The press order matches the expected list below: phone, mobile, second phone, text message
    // to the mobile, mail, route.
    for (auto press : {&TTourenliste::Button2Click, &TTourenliste::Button10Click, &TTourenliste::Button11Click,
                       &TTourenliste::Button3Click, &TTourenliste::Button9Click, &TTourenliste::Button8Click})
        (screen->*press)();
    EXPECT_EQ(app.shell->opened, QStringList({"tel://06321 1", "tel://0171 3", "tel://06321 2", "sms://0171 3",
                                              "mailto:a@b.de",
                                              "https://karten.example/route?daddr=Musterstadt, Hauptstraße 1"}));
}

TEST(DeliveryContacts, RouteDestinationKeepsTheAddressWhole)
{
    // The line break between town and street becomes ", ". Characters with a meaning inside a URL
    // are encoded, since a bare & would end the daddr value and a # would cut off the rest; spaces
    // and ß pass unchanged. An empty address still yields the separator.
    const std::pair<QString, QString> cases[] = {
        {"Musterstadt\r\nHauptstraße 1", "Musterstadt, Hauptstraße 1"},
        {"67433 Neustadt\r\nHaus & Hof 3", "67433 Neustadt, Haus %26 Hof 3"},
        {"Landau\r\nRing 4 #2+3", "Landau, Ring 4 %232%2B3"},
        {"\r\n", ", "},
    };
    for (const auto& [label, destination] : cases)
        EXPECT_EQ(RouteDestination(label), destination) << label.toStdString();
}
