#include "TourData.h"

#include "exchange/FullLoad.h"
#include "tours/Deliveries.h"

#include <gtest/gtest.h>

namespace {

// Tour T1 with three stops (one delivered, one with a delivery address, one without a
// stop number), tour T2 with one, and one order without a tour.
QStringList TwoTours(const QStringList& tours = {"T1", "T2"})
{
    QStringList sql{CreateAlt(), CreateRechnungen(), CreateRechnungendet()};
    for (const QString& code : tours)
        sql.append(Tour(code));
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
TourScreen* OpenDeviceOrders(TestApp& app)
{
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
    QStringList rows;
    for (const QStringList& row : QueryRows(app, "select APPID_Rechnungen, ifnull(erledigt, ''), ifnull(BVart, ''), "
                                                 "ifnull(bezahlt, ''), App_Change from Rechnungen"))
        rows.append(row.join(','));
    return rows.join(" / ");
}

} // namespace

TEST(TourList, TheStoredChoiceDecidesWhatIsListed)
{
    struct Case {
        const char* name;
        QStringList tours;
        QString stored; // empty: nothing stored, the default "alle" applies
        QString choice;
        QStringList shown;
    };
    const QStringList tour1{"2 --> Becker | Speyer | check | 2", "10 --> Zeller | Landau |  | 1",
                            "- --> Klein | Worms |  | 3"};
    const QStringList withoutTour{"1 --> Neu | Edenkoben |  | 4"};
    const Case cases[] = {
        {"a tour of ALT, by stop number", {"T1", "T2"}, "T1", "T1", tour1},
        {"no ALT row 'alle' for the default", {"T1", "T2"}, "", "", withoutTour},
        {"a tour ALT no longer has", {"T1", "T2"}, "T9", "", withoutTour},
        {"'alle' lists everything by invoice number", {"T1", "alle"}, "alle", "alle",
         {"2 --> Becker | Speyer | check | 2", "- --> Klein | Worms |  | 3", "10 --> Zeller | Landau |  | 1",
          "3 --> Weber | Mainz |  | 5", "1 --> Neu | Edenkoben |  | 4"}},
    };
    for (const Case& c : cases) {
        TestApp app;
        app.ExecSql(TwoTours(c.tours));
        if (!c.stored.isEmpty())
            app.WriteSetting("Tour", "tour", c.stored);
        TourScreen* screen = OpenTours(app.Build());
        ASSERT_NE(screen, nullptr) << c.name;
        EXPECT_EQ(screen->tour->items(), c.tours) << c.name;
        EXPECT_EQ(screen->tour->text(), c.choice) << c.name;
        EXPECT_EQ(Shown(*screen), c.shown) << c.name;
        EXPECT_TRUE(screen->sidePanel->opened()) << c.name;
        EXPECT_EQ(app.context().database.OpenResults(), 0) << c.name;
    }
}

TEST(TourList, StopTexts)
{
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
    TourScreen* screen = OpenTours(app.Build());
    // Closing without a choice keeps what was stored, even a tour ALT lacks.
    screen->Close();
    EXPECT_EQ(IniFile(app.context().SettingsPath()).ReadString("Tour", "tour", ""), "T9");

    app.main().OpenTileScreen(TileId::Ausliefertour);
    screen->tourChange(1);
    EXPECT_EQ(Shown(*screen), QStringList{"3 --> Weber | Mainz |  | 5"});
    EXPECT_EQ(IniFile(app.context().SettingsPath()).ReadString("Tour", "tour", ""), "T9");
    screen->WriteTourSetting();
    EXPECT_EQ(IniFile(app.context().SettingsPath()).ReadString("Tour", "tour", ""), "T2");
    // A choice still in the choice when the screen closes is stored as well.
    screen->tourChange(0);
    screen->Close();
    EXPECT_EQ(IniFile(app.context().SettingsPath()).ReadString("Tour", "tour", ""), "T1");
}

TEST(TourList, WithoutToursTheScreenStaysEmpty)
{
    TestApp app;
    app.ExecSql({CreateRechnungen(), Invoice({{"Ausl", ""}, {"nachname", "Neu"}})});
    TourScreen* screen = OpenTours(app.Build());
    EXPECT_FALSE(screen->toursRead());
    EXPECT_TRUE(screen->tour->items().isEmpty());
    EXPECT_TRUE(Shown(*screen).isEmpty());
    screen->markDelivered();
    screen->saveNoteAndPayment();
    EXPECT_FALSE(app.dialogs->pending());
}

TEST(DeliveryCard, ShowsAddressInvoiceLinesAndContacts)
{
    TestApp app;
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
    TourScreen* screen = OpenTours(app.Build());
    screen->orderListItemClicked(1);
    EXPECT_FALSE(screen->sidePanel->opened());
    EXPECT_EQ(screen->cardIdField->text(), "1");
    EXPECT_EQ(screen->Header->text(), "Becker Anna");
    EXPECT_EQ(screen->addressLabel->text(), "Speyer\r\nAm Markt 2"); // the delivery address wins
    EXPECT_EQ(screen->invoiceLabel->text(), "24001\r\nvom: 05.03.2024\r\n123,50\r\nAnz. Pakete: 2");
    EXPECT_EQ(screen->orderLinesMemo->lines(), QStringList({"6 x Riesling trocken", "12 x Sekt brut"}));
    EXPECT_EQ(screen->directionsMemo->lines(), QStringList{"Zweite Einfahrt"});
    EXPECT_TRUE(screen->directionsMemo->visible());
    EXPECT_EQ(screen->paymentChoice->text(), "BAR");
    EXPECT_EQ(screen->noteMemo->text(), "Hoftor links");
    EXPECT_EQ(QStringList({ screen->phoneLabel->text(), screen->phone2Label->text(), screen->mobileLabel->text(),
                  screen->emailLabel->text() }),
        QStringList({ "06341 1", "06341 2", "0171 3", "anna@becker.de" }));

    // An unreadable date stays as stored and the card fills on: no lines, no route
    // description, no payment state it knows.
    screen->orderListItemClicked(2);
    EXPECT_EQ(screen->Header->text(), "Klein Uli");
    EXPECT_EQ(screen->addressLabel->text(), "Worms\r\nRing 4");
    EXPECT_EQ(screen->invoiceLabel->text(), "24002\r\nvom: gestern\r\n\r\nAnz. Pakete: ");
    EXPECT_TRUE(screen->orderLinesMemo->lines().isEmpty());
    EXPECT_FALSE(screen->directionsMemo->visible());
    EXPECT_EQ(screen->paymentChoice->itemIndex(), -1);
    EXPECT_EQ(app.context().database.OpenResults(), 0);
}

// A device order on a tour stores its customer as APPID_Kunden and its lines by pos.
TEST(DeliveryCard, ADeviceOrderShowsItsCustomerAndItsLines)
{
    TestApp app;
    app.ExecSql({ CreateAlt(), Tour("T1"), CreateRechnungen(), CreateRechnungendet(),
        CreateTable("Kunden",
            { "kundennr", "vorname", "nachname", "straße", "ort", "ntel", "ntel2", "nhandy", "email", "wegbeschr" }),
        InsertRow("Kunden",
            { { "APPID_Kunden", "7" }, { "kundennr", "-7" }, { "vorname", "Eva" }, { "nachname", "Schmitt" },
                { "ort", "Bad Dürkheim" }, { "straße", "Weinstraße 5" }, { "ntel", "06322 9" }, { "nhandy", "0170 1" },
                { "email", "eva@schmitt.de" }, { "wegbeschr", "Hof hinten" } }),
        Invoice({ { "Rechnungs_id", "-1" }, { "vorname", "7" }, { "Kundennr", "-7" },
            { "Rechnungsnummer", "Von Handy" }, { "Ausl", "T1" }, { "TP", "1" }, { "App_Change", "-1" } }),
        Invoice({ { "Rechnungs_id", "-1" }, { "vorname", "-1" }, { "Kundennr", "1" }, { "Ausl", "T1" }, { "TP", "2" },
            { "App_Change", "-1" } }),
        Invoice({ { "Rechnungs_id", "-1" }, { "vorname", "99" }, { "Ausl", "T1" }, { "TP", "3" } }),
        InsertRow("Rechnungendet",
            { { "pos", "1" }, { "Anzahl", "6" }, { "AL", "Riesling trocken" }, { "App_Change", "-1" } }),
        // An office invoice's line at place 1: not the device order's.
        Line("57,00", "1", "fremd"),
        // Returned already: the flag is back to 0, the line still the order's.
        InsertRow("Rechnungendet", { { "pos", "1" }, { "Anzahl", "2" }, { "AL", "Sekt brut" } }) });
    app.ExecSql({ "UPDATE Rechnungendet SET pos='1' WHERE AL='fremd'" });
    app.WriteSetting("Tour", "tour", "T1");
    TourScreen* screen = OpenTours(app.Build());
    EXPECT_EQ(Shown(*screen),
        QStringList(
            { "1 --> Schmitt | Bad Dürkheim |  | 1", "2 --> Barverkauf an Kasse |  |  | 2", "3 -->  |  |  | 3" }));
    screen->orderListItemClicked(1);
    EXPECT_EQ(screen->Header->text(), "Schmitt Eva");
    EXPECT_EQ(screen->addressLabel->text(), "Bad Dürkheim\r\nWeinstraße 5");
    EXPECT_EQ(QStringList({ screen->phoneLabel->text(), screen->mobileLabel->text(), screen->emailLabel->text() }),
        QStringList({ "06322 9", "0170 1", "eva@schmitt.de" }));
    EXPECT_EQ(screen->directionsMemo->lines(), QStringList { "Hof hinten" });
    EXPECT_EQ(screen->orderLinesMemo->lines(), QStringList({ "6 x Riesling trocken", "2 x Sekt brut" }));
    // A customer that is gone leaves the name empty rather than showing a row id.
    screen->orderListItemClicked(3);
    EXPECT_EQ(screen->Header->text(), " ");
    EXPECT_TRUE(screen->orderLinesMemo->lines().isEmpty());
}

TEST(DeliveryCard, InvoiceDates)
{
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
    TourScreen* screen = OpenTours(app.Build());
    ASSERT_TRUE(screen->ShowDelivery(1));
    app.ExecSql({"ALTER TABLE Rechnungendet RENAME TO weg"});
    EXPECT_FALSE(screen->ShowDelivery(2));
    EXPECT_FALSE(screen->ShowDelivery(99));
    EXPECT_EQ(screen->cardIdField->text(), "1");
    EXPECT_EQ(screen->Header->text(), "Becker ");
    EXPECT_EQ(screen->orderLinesMemo->lines(), QStringList{"6 x Riesling trocken"});
    screen->markDelivered();
    EXPECT_EQ(Flags(app), "1,-1,,,-1 / 2,0,,,0");
}

TEST(DeliveryWrites, ErledigtWritesNotePaymentAndFlagOfTheOrderOnTheCardOnly)
{
    TestApp app;
    TourScreen* screen = OpenDeviceOrders(app);
    EXPECT_EQ(screen->nextStop(), 1);
    screen->orderListItemClicked(2);
    screen->noteMemo->setText("Beim Nachbarn's Garage");
    screen->paymentChoice->setItemIndex(2);
    screen->markDelivered();
    EXPECT_EQ(Flags(app), "1,0,,0,0 / 2,-1,Beim Nachbarn's Garage,2,-1 / 3,0,,1,0");
    EXPECT_EQ(Shown(*screen), QStringList({"1 --> Arnold |  |  | 1", "2 --> Bauer |  | check | 2", "3 --> Christ |  |  | 3"}));
    EXPECT_TRUE(screen->sidePanel->opened());
    EXPECT_TRUE(screen->cardDelivered());
    EXPECT_FALSE(app.dialogs->pending());
    EXPECT_EQ(app.main().pendingChanges(), 1);

    // No payment chosen (the stored 7 is none of the three): bezahlt stays as it was.
    screen->orderListItemClicked(1);
    screen->markDelivered();
    screen->orderListItemClicked(2);
    screen->paymentChoice->setItemIndex(-1);
    screen->markDelivered();
    EXPECT_EQ(Flags(app), "1,-1,,0,-1 / 2,-1,Beim Nachbarn's Garage,2,-1 / 3,0,,1,0");
    EXPECT_EQ(screen->nextStop(), 3);
}

// The office program decides which columns Rechnungen has. "erledigt" must work
// without the note or the payment column, and the card offers only what it can store.
TEST(DeliveryWrites, ErledigtWritesTheColumnsTheTableHas)
{
    struct Case {
        QStringList lacking;
        QString written; // erledigt, App_Change, then BVart and bezahlt where present
    };
    const Case cases[] = {
        { { "bezahlt" }, "-1,-1,Hoftor" },
        { { "BVart" }, "-1,-1,2" },
        { { "BVart", "bezahlt" }, "-1,-1" },
    };
    for (const Case& c : cases) {
        const std::string name = c.lacking.join('+').toStdString();
        QStringList columns = InvoiceColumns();
        for (const QString& column : c.lacking)
            columns.removeAll(column);
        TestApp app;
        app.ExecSql({ CreateAlt(), Tour("T1"), CreateTable("Rechnungen", columns), CreateRechnungendet(),
            Invoice({ { "Ausl", "T1" }, { "TP", "1" }, { "nachname", "Becker" }, { "erledigt", "0" } }) });
        app.WriteSetting("Tour", "tour", "T1");
        TourScreen* screen = OpenTours(app.Build());
        screen->orderListItemClicked(1);
        EXPECT_EQ(screen->noteWritable(), !c.lacking.contains("BVart")) << name;
        EXPECT_EQ(screen->paymentWritable(), !c.lacking.contains("bezahlt")) << name;
        screen->noteMemo->setText("Hoftor");
        screen->paymentChoice->setItemIndex(2);
        screen->markDelivered();
        EXPECT_FALSE(app.dialogs->pending()) << name << ": " << app.dialogs->text().toStdString();
        QString select = "select erledigt, App_Change";
        if (!c.lacking.contains("BVart"))
            select += ", BVart";
        if (!c.lacking.contains("bezahlt"))
            select += ", bezahlt";
        const QList<QStringList> rows = QueryRows(app, select + " from Rechnungen");
        ASSERT_EQ(rows.size(), 1) << name;
        EXPECT_EQ(rows[0].join(','), c.written) << name;
        EXPECT_EQ(Shown(*screen), QStringList { "1 --> Becker |  | check | 1" }) << name;

        // The save button has something to store only with one of the two columns.
        screen->saveNoteAndPayment();
        EXPECT_EQ(app.dialogs->text(), c.lacking.size() == 2 ? QString() : QStringLiteral("gespeichert")) << name;
    }
}

// A note typed or a payment chosen is not dropped without a word: another stop or
// closing asks first, "Ja" saves, "Nein" lets it go.
TEST(DeliveryWrites, UnsavedNoteAndPaymentAreAskedForFirst)
{
    TestApp app;
    TourScreen* screen = OpenDeviceOrders(app);
    const QString question = "Notiz und Zahlart dieser Lieferung sind nicht gespeichert. Jetzt speichern?";
    screen->orderListItemClicked(1);
    EXPECT_FALSE(screen->unsaved());
    screen->noteMemo->setText("Hof");
    EXPECT_TRUE(screen->unsaved());

    // The same stop tapped again keeps the note on the card.
    screen->orderListItemClicked(1);
    EXPECT_FALSE(app.dialogs->pending());
    EXPECT_EQ(screen->noteMemo->text(), "Hof");

    screen->orderListItemClicked(2);
    EXPECT_EQ(app.dialogs->text(), question);
    EXPECT_EQ(screen->cardId(), 1);
    app.dialogs->Answer(true);
    EXPECT_EQ(app.dialogs->text(), "gespeichert");
    app.dialogs->Answer(true);
    EXPECT_EQ(screen->cardId(), 2);
    EXPECT_EQ(Flags(app), "1,0,Hof,0,-1 / 2,0,,7,0 / 3,0,,1,0");

    // Order 2 has no payment stored (7 is none of the three): a chosen one can go back.
    EXPECT_FALSE(screen->paymentClearable());
    screen->paymentChoice->setItemIndex(1);
    EXPECT_TRUE(screen->unsaved());
    EXPECT_TRUE(screen->paymentClearable());
    screen->ClearPayment();
    EXPECT_EQ(screen->paymentChoice->itemIndex(), -1);
    EXPECT_FALSE(screen->unsaved());

    // "Nein": the other stop shows and nothing is written.
    screen->paymentChoice->setItemIndex(2);
    screen->orderListItemClicked(3);
    EXPECT_EQ(app.dialogs->text(), question);
    app.dialogs->Answer(false);
    EXPECT_FALSE(app.dialogs->pending());
    EXPECT_EQ(screen->cardId(), 3);
    EXPECT_EQ(Flags(app), "1,0,Hof,0,-1 / 2,0,,7,0 / 3,0,,1,0");

    // Closing asks too; "Ja" saves and closes.
    screen->noteMemo->setText("Garage");
    EXPECT_FALSE(screen->Close());
    EXPECT_EQ(app.dialogs->text(), question);
    app.dialogs->Answer(true);
    EXPECT_EQ(app.dialogs->text(), "gespeichert");
    app.dialogs->Answer(true);
    EXPECT_FALSE(screen->shown());
    EXPECT_EQ(Flags(app), "1,0,Hof,0,-1 / 2,0,,7,0 / 3,0,Garage,1,-1");

    // "Nein" closes and the card shows what is stored when it opens again.
    app.main().OpenTileScreen(TileId::Ausliefertour);
    screen->noteMemo->setText("weg damit");
    EXPECT_FALSE(screen->Close());
    app.dialogs->Answer(false);
    EXPECT_FALSE(screen->shown());
    EXPECT_EQ(screen->noteMemo->text(), "Garage");

    // A save that fails keeps the card and the screen.
    app.main().OpenTileScreen(TileId::Ausliefertour);
    screen->noteMemo->setText("neu");
    app.ExecSql({ "CREATE TRIGGER refuse BEFORE UPDATE ON Rechnungen BEGIN SELECT RAISE(ABORT, 'gesperrt'); END;" });
    screen->orderListItemClicked(1);
    app.dialogs->Answer(true);
    EXPECT_EQ(app.dialogs->text(), "Fehler beim speicher! gesperrt");
    app.dialogs->Answer(true);
    EXPECT_EQ(screen->cardId(), 3);
    EXPECT_EQ(screen->noteMemo->text(), "neu");
}

TEST(DeliveryWrites, AFullLoadAndTheAppsEndAskBeforeAnUnsavedCardIsDropped)
{
    TestApp app;
    TourScreen* screen = OpenDeviceOrders(app);
    const QString question = "Notiz und Zahlart dieser Lieferung sind nicht gespeichert. Trotzdem verwerfen?";
    screen->orderListItemClicked(1);
    screen->paymentChoice->setItemIndex(2);
    screen->noteMemo->setText("Hof");

    // "Nein" keeps the card and the screen: nothing is loaded, the app stays.
    bool loaded = false;
    ConfirmFullLoad(app.context(), [&loaded] { loaded = true; });
    EXPECT_EQ(app.dialogs->text(), question);
    app.dialogs->Answer(false);
    EXPECT_FALSE(loaded);
    app.main().closeApp();
    EXPECT_EQ(app.dialogs->text(), question);
    app.dialogs->Answer(false);
    EXPECT_EQ(app.terminated, 0);
    EXPECT_EQ(screen->noteMemo->text(), "Hof");
    EXPECT_EQ(screen->paymentChoice->itemIndex(), 2);

    // "Ja" lets the load go on to its own questions.
    ConfirmFullLoad(app.context(), [&loaded] { loaded = true; });
    app.dialogs->Answer(true);
    while (app.dialogs->pending()) {
        EXPECT_NE(app.dialogs->text(), question);
        app.dialogs->Answer(true);
    }
    EXPECT_TRUE(loaded);

    // A saved card asks nothing.
    screen->saveNoteAndPayment();
    while (app.dialogs->pending())
        app.dialogs->Answer(true);
    EXPECT_EQ(screen->UnsavedInputQuestion(), "");
}

// Under "alle" the list goes by invoice number, the round still by stop number.
TEST(TourList, TheNextStopFollowsTheStopOrder)
{
    TestApp app;
    app.ExecSql(TwoTours({ "T1", "alle" }));
    app.WriteSetting("Tour", "tour", "alle");
    TourScreen* screen = OpenTours(app.Build());
    // Open stops: Klein (no number), Zeller 10, Weber 3, Neu 1.
    EXPECT_EQ(screen->nextStop(), 4);
    EXPECT_EQ(screen->nextStopRow(), 4);
    screen->orderListItemClicked(4);
    screen->markDelivered();
    EXPECT_EQ(screen->nextStop(), 5);
    EXPECT_EQ(screen->nextStopRow(), 3);
    // A search that hides it: no row.
    screen->orderList->searchBox()->setText("Zeller");
    EXPECT_EQ(screen->nextStopRow(), -1);
}

TEST(DeliveryWrites, ResetChangesTheDeliveredFlagOnly)
{
    TestApp app;
    app.ExecSql({CreateAlt(), Tour("T1"), CreateRechnungen(),
                 Invoice({{"Ausl", "T1"}, {"nachname", "Becker"}, {"erledigt", "-1"}, {"BVart", "alt"}, {"bezahlt", "1"}})});
    app.WriteSetting("Tour", "tour", "T1");
    TourScreen* screen = OpenTours(app.Build());
    screen->orderListItemClicked(1);
    EXPECT_TRUE(screen->cardDelivered());
    screen->noteMemo->setText("neu");
    screen->paymentChoice->setItemIndex(2);
    screen->resetDelivery();
    // The change flag stays: a reset alone does not travel back to the office program.
    EXPECT_EQ(Flags(app), "1,0,alt,1,0");
    EXPECT_EQ(Shown(*screen), QStringList{"- --> Becker |  |  | 1"});
    EXPECT_FALSE(screen->cardDelivered());
    EXPECT_TRUE(screen->sidePanel->opened());
}

TEST(DeliveryWrites, NothingIsWrittenBeforeADeliveryIsChosen)
{
    TestApp app;
    TourScreen* screen = OpenDeviceOrders(app);
    const QString before = Flags(app);
    screen->sidePanel->HideMaster();
    screen->markDelivered();
    EXPECT_TRUE(screen->sidePanel->opened()); // the list comes back all the same
    screen->resetDelivery();
    screen->saveNoteAndPayment();
    EXPECT_EQ(Flags(app), before);
    EXPECT_FALSE(app.dialogs->pending());
}

TEST(DeliveryWrites, SuccessIsShownOnlyForWhatWasWritten)
{
    struct Case {
        const char* name;
        QString sabotage;       // SQL run after the card was filled
        void (TourScreen::*press)();
        QString message;        // empty: none
        QString flags;          // the three orders afterwards
    };
    // Refusing only the payment column: written column by column, erledigt and the note
    // would already be in.
    const QString refusePayment = "CREATE TRIGGER refuse BEFORE UPDATE OF bezahlt ON Rechnungen "
                                  "BEGIN SELECT RAISE(ABORT, 'Zahlart abgelehnt'); END;";
    const QString refuseAll = "CREATE TRIGGER refuse BEFORE UPDATE ON Rechnungen "
                              "BEGIN SELECT RAISE(ABORT, 'gesperrt'); END;";
    const QString unchanged = "1,0,,0,0 / 2,0,,7,0 / 3,0,,1,0";
    const Case cases[] = {
        { "save", "", &TourScreen::saveNoteAndPayment, "gespeichert", "1,0,,0,0 / 2,0,Hoftor,2,-1 / 3,0,,1,0" },
        { "save refused", refusePayment, &TourScreen::saveNoteAndPayment, "Fehler beim speicher! Zahlart abgelehnt",
            unchanged },
        { "erledigt refused", refusePayment, &TourScreen::markDelivered, "Fehler beim speicher! Zahlart abgelehnt",
            unchanged },
        { "reset refused", refuseAll, &TourScreen::resetDelivery, "Fehler beim speicher! gesperrt", unchanged },
        { "order deleted meanwhile", "DELETE FROM Rechnungen WHERE APPID_Rechnungen=2", &TourScreen::saveNoteAndPayment,
            "Fehler beim speicher! Der Auftrag ist nicht mehr vorhanden.", "1,0,,0,0 / 3,0,,1,0" },
    };
    for (const Case& c : cases) {
        TestApp app;
        TourScreen* screen = OpenDeviceOrders(app);
        screen->orderListItemClicked(2);
        screen->noteMemo->setText("Hoftor");
        screen->paymentChoice->setItemIndex(2);
        if (!c.sabotage.isEmpty())
            app.ExecSql({c.sabotage});
        (screen->*c.press)();
        EXPECT_EQ(app.dialogs->text(), c.message) << c.name;
        EXPECT_EQ(Flags(app), c.flags) << c.name;
        if (c.message.startsWith("Fehler")) {
            // A failed write leaves the list as it was: nothing moved.
            EXPECT_FALSE(screen->sidePanel->opened()) << c.name;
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
    TourScreen* screen = OpenTours(app.Build());
    qunsetenv("TRAMINOR_MAP_URL");
    screen->orderListItemClicked(1);
    for (auto press : {&TourScreen::dialPhone, &TourScreen::dialMobile, &TourScreen::dialPhone2,
                       &TourScreen::textMobile, &TourScreen::sendMail, &TourScreen::showRoute})
        (screen->*press)();
    EXPECT_EQ(app.shell->opened,
        QStringList({ "tel://06321 1", "tel://0171 3", "tel://06321 2", "sms://0171 3", "mailto:a@b.de",
            "https://karten.example/route?daddr=Musterstadt,+Hauptstraße+1" }));
}

TEST(DeliveryContacts, RouteDestinationKeepsTheAddressWhole)
{
    const std::pair<QString, QString> cases[] = {
        { "Musterstadt\r\nHauptstraße 1", "Musterstadt,+Hauptstraße+1" },
        { "67433 Neustadt\r\nHaus & Hof 3", "67433+Neustadt,+Haus+%26+Hof+3" },
        { "Landau\r\nRing 4 #2+3", "Landau,+Ring+4+%232%2B3" },
        { "\r\n", ",+" },
    };
    for (const auto& [label, destination] : cases)
        EXPECT_EQ(RouteDestination(label), destination) << label.toStdString();
}
