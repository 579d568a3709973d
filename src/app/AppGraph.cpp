#include "app/AppGraph.h"

#include "calendar/AppointmentScreen.h"
#include "calendar/CalendarScreen.h"
#include "catalogue/ArticleScreen.h"
#include "catalogue/BottleBookScreen.h"
#include "customers/CustomerListRoutines.h"
#include "customers/CustomerScreen.h"
#include "customers/HistoryScreen.h"
#include "customers/IncomingCallScreen.h"
#include "exchange/TransferScreen.h"
#include "home/MainScreen.h"
#include "home/SettingsScreen.h"
#include "notes/NotesScreen.h"
#include "orders/ArticlePrices.h"
#include "orders/OrderScreen.h"
#include "platform/DialogQueue.h"
#include "platform/ListView.h"
#include "platform/Screen.h"
#include "platform/ScreenStack.h"
#include "radius/RadiusScreen.h"
#include "shell/AppContext.h"
#include "shell/MoneyText.h"
#include "tours/TourScreen.h"

#include <QCoreApplication>
#include <QSize>
#include <QElapsedTimer>
#include <QThread>

#include <algorithm>

namespace {

// The screens behind the tiles, one entry each; each is created on first use and kept.
// A new tile screen is one entry here and a folder of its own.
const std::pair<TileId, MainScreen::ScreenFactory> TileScreens[] = {
    {TileId::Kunden,
     [](AppContext& context) -> Screen* {
         auto* customers = new CustomerScreen(context);
         // Each new order from the card gets a screen of its own; the tile's order screen
         // keeps whatever it holds.
         QObject::connect(customers, &CustomerScreen::NewOrderRequested, customers, [&context, customers](int id) {
             OrderScreen::OpenForCustomer(context, id, customers);
         });
         return customers;
     }},
    {TileId::Auftraege, [](AppContext& context) -> Screen* { return new OrderScreen(context); }},
    {TileId::Kalender, [](AppContext& context) -> Screen* { return new CalendarScreen(context); }},
    {TileId::Ausliefertour, [](AppContext& context) -> Screen* { return new TourScreen(context); }},
    {TileId::Artikelstamm, [](AppContext& context) -> Screen* { return new ArticleScreen(context); }},
    {TileId::Flaschenbuch, [](AppContext& context) -> Screen* { return new BottleBookScreen(context); }},
    {TileId::Umkreissuche, [](AppContext& context) -> Screen* { return new RadiusScreen(context); }},
    {TileId::Notizen, [](AppContext& context) -> Screen* { return new NotesScreen(context); }},
};

// Screens created at start and kept for the whole run.
void CreateStartScreens(MainScreen& main)
{
    main.incomingCallScreen = new IncomingCallScreen(main.context, &main);
    QObject::connect(main.incomingCallScreen, &IncomingCallScreen::GoToCustomer, &main, &MainScreen::OpenCustomerCard);
    main.transferScreen = new TransferScreen(main.context, &main);
}

void CloseTopScreen(MainScreen& main)
{
    if (auto* stack = dynamic_cast<ScreenStack*>(main.platform.navigation.get()))
        stack->CloseTop();
}

void CloseAllScreens(MainScreen& main)
{
    if (auto* stack = dynamic_cast<ScreenStack*>(main.platform.navigation.get())) {
        while (stack->count() > 0)
            stack->CloseTop();
    }
}

TourPace Pace = TourPace::ForPictures;

// Lets the side list's drawer finish sliding in or out before the next step, and
// removes the views of closed screens, which the run loop would do between events.
void Pump(int milliseconds)
{
    if (Pace == TourPace::ForChecking)
        milliseconds = std::min(milliseconds, 30);
    QElapsedTimer clock;
    clock.start();
    while (clock.elapsed() < milliseconds) {
        QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        QThread::msleep(5);
    }
}

CustomerScreen* OpenCustomers(MainScreen& main)
{
    auto* customers = qobject_cast<CustomerScreen*>(main.OpenTileScreen(TileId::Kunden));
    if (customers) {
        // The screen is kept from tour to tour: each starts with the list out and no search.
        customers->listTimer->Fire(); // the list now, not 200 ms later
        customers->HeaderClick();
        customers->sidePanel->ShowMaster();
    }
    Pump(400);
    return customers;
}

void CloseCustomerScreens(MainScreen& main)
{
    CloseAllScreens(main);
    Pump(400);
}

// A fresh order screen, as the tile would open it the first time.
OrderScreen* OpenOrders(MainScreen& main)
{
    auto* orders = qobject_cast<OrderScreen*>(main.OpenFreshTileScreen(TileId::Auftraege));
    Pump(200);
    return orders;
}

void PressKeys(OrderScreen& orders, const QString& keys)
{
    for (const QChar key : keys)
        orders.keypadKeyPressed(key == QLatin1Char('E') ? QStringLiteral("Enter") : QString(key));
}

// An order of three lines at the customer's prices: quantities on the keypad, articles
// picked from the article list.
void TypeDemoOrder(MainScreen& main, OrderScreen& orders)
{
    const QStringList quantities{QStringLiteral("12"), QStringLiteral("6"), QStringLiteral("3")};
    for (int line = 0; line < quantities.size(); ++line) {
        PressKeys(orders, quantities[line] + QLatin1Char('E'));
        FillArticleList(main.context, *orders.sideList);
        const QVector<ListItem>& articles = orders.sideList->items()->allItems();
        if (articles.size() <= line * 3)
            return;
        orders.sideListItemClicked(articles[line * 3].tag);
        PressKeys(orders, QStringLiteral("E"));
    }
    orders.onCustomerListTick(); // the side list back on the customers
}

// The order screen with a customer from the list and a few lines typed.
OrderScreen* TypeDemoOrderForCustomer(MainScreen& main)
{
    OrderScreen* orders = OpenOrders(main);
    if (!orders)
        return nullptr;
    orders->onCustomerListTick();
    const ListItemModel& customers = *orders->sideList->items();
    for (int row = 0; row < customers.visibleCount(); ++row) {
        if (customers.visibleItem(row).tag != CashSaleTag) {
            orders->sideListItemClicked(customers.visibleItem(row).tag);
            break;
        }
    }
    TypeDemoOrder(main, *orders);
    return orders;
}

// ... and the next line under way: its price from the price list, shown selected.
void ShowDemoOrder(MainScreen& main)
{
    OrderScreen* orders = TypeDemoOrderForCustomer(main);
    if (!orders)
        return;
    PressKeys(*orders, QStringLiteral("6E"));
    FillArticleList(main.context, *orders->sideList);
    const QVector<ListItem>& articles = orders->sideList->items()->allItems();
    if (articles.size() > 1)
        orders->sideListItemClicked(articles[1].tag);
    orders->onCustomerListTick();
    Pump(400);
}

// The demo order saved and opened again from the list of stored orders.
void ShowReopenedOrder(MainScreen& main)
{
    OrderScreen* orders = TypeDemoOrderForCustomer(main);
    if (!orders)
        return;
    orders->saveButtonClicked();
    if (auto* dialogs = dynamic_cast<DialogQueue*>(main.platform.dialogs.get()))
        dialogs->Answer(true);
    orders->showDeviceOrders();
    const QVector<ListItem>& stored = orders->sideList->items()->allItems();
    if (!stored.isEmpty())
        orders->sideListItemClicked(stored.first().tag);
    Pump(400);
}

void CloseOrders(MainScreen& main)
{
    main.context.cashRegisterAid = false;
    CloseAllScreens(main);
    Pump(400);
}

// A customer near the top of the list whose card shows most of what a card can hold:
// a name, remarks, mobile number, e-mail address and a discount.
int WellFilledCustomer(CustomerScreen& customers)
{
    const ListItemModel& items = *customers.customerList->items();
    int chosen = items.visibleCount() > 0 ? items.visibleItem(0).tag : 1;
    for (int row = 0; row < std::min(items.visibleCount(), 60); ++row) {
        customers.LoadCustomer(items.visibleItem(row).tag);
        const CustomerCard& card = customers.card();
        if (customers.remarksMemo->visible() && !customers.mobileLabel->text().isEmpty()
            && !customers.emailLabel->text().isEmpty() && !card.nachname.trimmed().isEmpty()
            && ParseMoneyText(card.rabatt).value_or(0) > 0) {
            chosen = items.visibleItem(row).tag;
            break;
        }
    }
    return chosen;
}

// The first customer the list names by other fields than a name; 0 when all have one.
int NamelessCustomer(CustomerScreen& customers)
{
    for (const ListItem& item : customers.customerList->items()->allItems()) {
        if (item.text.startsWith(QStringLiteral("(ohne Namen)")))
            return item.tag;
    }
    return 0;
}

// The history of a customer near the top of the list that has a few entries; straight
// to the screen, since a card without a customer number would only bring up the
// conversion message.
void ShowLongHistory(MainScreen& main, CustomerScreen& customers)
{
    const ListItemModel& items = *customers.customerList->items();
    HistoryScreen* history = nullptr;
    for (int row = 0; row < std::min(items.visibleCount(), 40) && !history; ++row) {
        customers.LoadCustomer(items.visibleItem(row).tag);
        history = new HistoryScreen(main.context, customers.card().kundennr.toInt(), &main);
        if (history->historyMemo->Count() < 12) {
            delete history;
            history = nullptr;
        }
    }
    if (!history)
        history = new HistoryScreen(main.context, customers.card().kundennr.toInt(), &main);
    history->ShowModal();
}

void SearchCustomers(MainScreen& main, const QString& text)
{
    if (CustomerScreen* customers = OpenCustomers(main)) {
        customers->customerList->searchBox()->setText(text);
        Pump(200);
    }
}

bool HasCustomers(MainScreen& main)
{
    auto* customers = qobject_cast<CustomerScreen*>(main.OpenTileScreen(TileId::Kunden));
    if (!customers)
        return false;
    customers->listTimer->Fire();
    const bool any = customers->customerCount() > 0;
    CloseAllScreens(main);
    return any;
}

// The calendar in today's month, as it opens; kept from tour to tour, so each starts
// from the month view.
CalendarScreen* OpenCalendar(MainScreen& main)
{
    auto* kal = qobject_cast<CalendarScreen*>(main.OpenTileScreen(TileId::Kalender));
    if (kal) {
        const QDate today = main.platform.clock->Now().date();
        kal->ShowMonth(today.month(), today.year());
        kal->backToMonth();
    }
    Pump(200);
    return kal;
}

// The day view of today, which the demo fills with several appointments.
CalendarScreen* OpenCalendarToday(MainScreen& main)
{
    CalendarScreen* kal = OpenCalendar(main);
    if (!kal)
        return nullptr;
    const QDate today = main.platform.clock->Now().date();
    for (int row = 0; row < CalendarScreen::Rows; ++row)
        for (int col = 0; col < CalendarScreen::Columns; ++col)
            if (kal->days[col][row].dat == today)
                kal->cellSelected(col, row);
    Pump(200);
    return kal;
}

void CloseCalendarScreens(MainScreen& main)
{
    CloseAllScreens(main);
    Pump(400);
}

// The tour with the most stops still to deliver (today's), with its list out.
TourScreen* OpenTours(MainScreen& main)
{
    auto* tours = qobject_cast<TourScreen*>(main.OpenTileScreen(TileId::Ausliefertour));
    if (tours) {
        int busiest = tours->tour->itemIndex();
        int mostOpen = -1;
        for (int index = 0; index < tours->tour->items().size(); ++index) {
            tours->tourChange(index);
            const auto& items = tours->orderList->items()->allItems();
            const int open = int(std::count_if(items.begin(), items.end(), [](const ListItem& item) { return item.picture.isEmpty(); }));
            if (open > mostOpen) {
                mostOpen = open;
                busiest = index;
            }
        }
        tours->tourChange(busiest);
        tours->sidePanel->ShowMaster();
    }
    Pump(400);
    return tours;
}

// The next stop of that tour on the card.
TourScreen* OpenNextStop(MainScreen& main)
{
    TourScreen* tours = OpenTours(main);
    if (tours && tours->nextStop() > 0)
        tours->orderListItemClicked(tours->nextStop());
    Pump(400);
    return tours;
}

// A catalogue screen with the first row that has prices in more than one list chosen.
template <typename CatalogueScreenType>
void OpenCatalogue(MainScreen& main, TileId tile, bool choose)
{
    auto* screen = qobject_cast<CatalogueScreenType*>(main.OpenTileScreen(tile));
    if (screen && choose) {
        const ListItemModel& items = *screen->list()->items();
        for (int row = 0; row < std::min(items.visibleCount(), 40); ++row) {
            screen->ItemClick(items.visibleItem(row).tag);
            if (screen->priceGrid->rowCount() > 2)
                break;
        }
    }
    Pump(400);
}

// The radius search as it opens (on the warning panel), or after a search of `radius`
// km around the default centre.
void OpenRadiusSearch(MainScreen& main, const QString& radius)
{
    auto* search = qobject_cast<RadiusScreen*>(main.OpenTileScreen(TileId::Umkreissuche));
    if (search && !radius.isEmpty()) {
        search->radiusEdit->setText(radius);
        search->search();
    }
    Pump(400);
}

// The notes pad with a few lines typed, not saved: the demo's notes file stays as it is.
void OpenNotes(MainScreen& main)
{
    if (auto* notes = qobject_cast<NotesScreen*>(main.OpenTileScreen(TileId::Notizen)))
        notes->noteEdit->setText(QStringLiteral(
            "Weingut Becker: 2 Kisten Riesling Spätlese für Freitag zurücklegen\n"
            "Kallstadt – Frau Schäfer wegen Weinprobe im Mai anrufen\n\nMontag: Leergut in Forst abholen"));
    Pump(400);
}

// Phones first, then tablets upright and across.
const std::pair<const char*, QSize> Sizes[] = {
    {"", QSize(400, 800)}, {"-tablet-portrait", QSize(800, 1280)}, {"-tablet-landscape", QSize(1280, 800)}};

void AddInEverySize(QList<ViewTour>& tours, const ViewTour& tour)
{
    for (const auto& [suffix, size] : Sizes) {
        ViewTour sized = tour;
        sized.name += QString::fromLatin1(suffix);
        sized.width = size.width();
        sized.height = size.height();
        tours.append(sized);
    }
}

} // namespace

AppGraph::AppGraph(Platform& platform)
    : platform(platform), context(std::make_unique<AppContext>(platform)),
      main(std::make_unique<MainScreen>(*context))
{
    main->setUp();
    CreateStartScreens(*main);
    for (const auto& [tile, factory] : TileScreens)
        main->RegisterTileScreen(tile, factory);
}

AppGraph::~AppGraph() = default;

QList<ViewTour> ViewTours(TourPace pace)
{
    Pace = pace;
    const auto nothing = [](MainScreen&) {};
    QList<ViewTour> tours;
    AddInEverySize(tours, {QStringLiteral("main"), 0, 0, nothing, nothing, {}});
    tours.append({QStringLiteral("main-landscape"), 1024, 600, nothing, nothing, {}});
    AddInEverySize(tours, {QStringLiteral("settings"), 0, 0, [](MainScreen& main) { main.openSettings(); },
                           CloseTopScreen, {}});
    // The list as it opens: in a drawer over the card upright, docked beside it across.
    AddInEverySize(tours, {QStringLiteral("customers"), 0, 0, [](MainScreen& main) { OpenCustomers(main); },
                           CloseCustomerScreens, {}});
    tours.append({QStringLiteral("customers-landscape"), 1024, 600, [](MainScreen& main) { OpenCustomers(main); },
                  CloseCustomerScreens, {}});
    // A card picked from the list; the list gives way to it upright and marks it across.
    AddInEverySize(tours, {QStringLiteral("customer-card"), 0, 0,
                           [](MainScreen& main) {
                               if (CustomerScreen* customers = OpenCustomers(main))
                                   customers->customerListItemClicked(WellFilledCustomer(*customers));
                               Pump(400);
                           },
                           CloseCustomerScreens, {}});
    // A customer the office program exported without a name: the card shows it whole.
    tours.append({ QStringLiteral("customer-card-nameless"), 400, 800,
        [](MainScreen& main) {
            if (CustomerScreen* customers = OpenCustomers(main))
                customers->customerListItemClicked(NamelessCustomer(*customers));
            Pump(400);
        },
        CloseCustomerScreens,
        [](MainScreen& main) {
            CustomerScreen* customers = OpenCustomers(main);
            const bool any = customers && NamelessCustomer(*customers) != 0;
            CloseCustomerScreens(main);
            return any;
        } });
    AddInEverySize(tours, {QStringLiteral("customers-search"), 0, 0,
                           [](MainScreen& main) { SearchCustomers(main, QStringLiteral("Beck")); },
                           CloseCustomerScreens, {}});
    AddInEverySize(tours, {QStringLiteral("customers-no-hits"), 0, 0,
                           [](MainScreen& main) { SearchCustomers(main, QStringLiteral("Schmidtt")); },
                           CloseCustomerScreens, {}});
    AddInEverySize(tours, {QStringLiteral("customers-empty"), 0, 0,
                           [](MainScreen& main) {
                               if (CustomerScreen* customers = OpenCustomers(main))
                                   customers->sidePanel->HideMaster();
                               Pump(400);
                           },
                           CloseCustomerScreens, [](MainScreen& main) { return !HasCustomers(main); }});
    AddInEverySize(tours, {QStringLiteral("customer-edit"), 0, 0,
                           [](MainScreen& main) {
                               if (CustomerScreen* customers = OpenCustomers(main)) {
                                   customers->LoadCustomer(WellFilledCustomer(*customers));
                                   customers->editCustomer();
                               }
                               Pump(400);
                           },
                           CloseCustomerScreens, {}});
    AddInEverySize(tours, {QStringLiteral("customer-history"), 0, 0,
                           [](MainScreen& main) {
                               if (CustomerScreen* customers = OpenCustomers(main))
                                   ShowLongHistory(main, *customers);
                               Pump(400);
                           },
                           CloseCustomerScreens, {}});
    AddInEverySize(tours, {QStringLiteral("incoming-call"), 0, 0,
                           [](MainScreen& main) {
                               if (!main.incomingCallScreen)
                                   return;
                               main.incomingCallScreen->ShowCaller(QStringLiteral("Mustermann Max"), 1);
                           },
                           CloseAllScreens, {}});
    AddInEverySize(tours, {QStringLiteral("calendar"), 0, 0, [](MainScreen& main) { OpenCalendar(main); },
                           CloseCalendarScreens, {}});
    AddInEverySize(tours, {QStringLiteral("calendar-day"), 0, 0, [](MainScreen& main) { OpenCalendarToday(main); },
                           CloseCalendarScreens, {}});
    AddInEverySize(tours, {QStringLiteral("appointment"), 0, 0,
                           [](MainScreen& main) {
                               CalendarScreen* kal = OpenCalendarToday(main);
                               AppointmentScreen* entry = kal ? kal->OpenAppointmentEntry() : nullptr;
                               if (entry) {
                                   entry->startEdit->setText(QStringLiteral("16:30"));
                                   entry->endEdit->setText(QStringLiteral("17:30"));
                                   entry->noteEdit->setText(QStringLiteral("Weinprobe mit dem Kegelclub"));
                               }
                               Pump(400);
                           },
                           CloseCalendarScreens, {}});
    // The reminder of what is due at the clock's time, over the tiles.
    AddInEverySize(tours, {QStringLiteral("reminder"), 0, 0,
                           [](MainScreen& main) {
                               main.onReminderTick();
                               Pump(400); // past the callout's fade-in
                           },
                           [](MainScreen& main) { main.reminderCallout->setVisible(false); }, {}});
    AddInEverySize(tours, {QStringLiteral("transfer"), 0, 0, [](MainScreen& main) { main.openTransfer(); },
                           CloseTopScreen, {}});
    // How every message looks: the closing message of a load over the transfer screen.
    AddInEverySize(tours, {QStringLiteral("message"), 0, 0,
                           [](MainScreen& main) {
                               main.openTransfer();
                               main.platform.dialogs->ShowMessage(QStringLiteral("Daten geladen."));
                               Pump(400);
                           },
                           [](MainScreen& main) {
                               if (auto* dialogs = dynamic_cast<DialogQueue*>(main.platform.dialogs.get()))
                                   dialogs->Answer(true);
                               CloseTopScreen(main);
                               Pump(400);
                           },
                           {}});
    // Order entry: a customer's order half typed, the article list after an unknown
    // code, and the till's aid with a cash sale.
    AddInEverySize(tours, {QStringLiteral("orders"), 0, 0, ShowDemoOrder, CloseOrders, {}});
    tours.append({QStringLiteral("orders-landscape"), 1024, 600, ShowDemoOrder, CloseOrders, {}});
    AddInEverySize(tours, {QStringLiteral("orders-reopened"), 0, 0, ShowReopenedOrder,
                           [](MainScreen& main) {
                               // The demo data stay as they were for the tours after it.
                               if (auto* orders = qobject_cast<OrderScreen*>(main.CachedScreen(TileId::Auftraege)))
                                   orders->deleteOrder();
                               if (auto* dialogs = dynamic_cast<DialogQueue*>(main.platform.dialogs.get()))
                                   dialogs->Answer(true);
                               CloseOrders(main);
                           },
                           {}});
    AddInEverySize(tours, {QStringLiteral("orders-articles"), 0, 0,
                           [](MainScreen& main) {
                               if (OrderScreen* orders = TypeDemoOrderForCustomer(main))
                                   PressKeys(*orders, QStringLiteral("6E9999E")); // a code no article has
                               Pump(400);
                           },
                           CloseOrders, {}});
    AddInEverySize(tours, {QStringLiteral("orders-kassierhilfe"), 0, 0,
                           [](MainScreen& main) {
                               main.context.cashRegisterAid = true;
                               if (OrderScreen* orders = OpenOrders(main))
                                   TypeDemoOrder(main, *orders);
                               Pump(400);
                           },
                           CloseOrders, {}});
    // The driver's day: the tour with its open stops, the next stop's card, and the list
    // after that stop was marked delivered.
    AddInEverySize(
        tours, { QStringLiteral("tours"), 0, 0, [](MainScreen& main) { OpenTours(main); }, CloseCustomerScreens, {} });
    AddInEverySize(tours, {QStringLiteral("tour-card"), 0, 0, [](MainScreen& main) { OpenNextStop(main); },
                           CloseCustomerScreens, {}});
    AddInEverySize(tours, {QStringLiteral("tour-delivered"), 0, 0,
                           [](MainScreen& main) {
                               if (TourScreen* stops = OpenNextStop(main)) {
                                   stops->noteMemo->setText(QStringLiteral("Beim Nachbarn Nr. 3 abgegeben"));
                                   stops->paymentChoice->setItemIndex(1);
                                   stops->markDelivered();
                               }
                               Pump(400);
                           },
                           [](MainScreen& main) {
                               // Open again, so every size shows the same stop being delivered.
                               if (auto* stops = qobject_cast<TourScreen*>(main.CachedScreen(TileId::Ausliefertour)))
                                   stops->resetDelivery();
                               CloseCustomerScreens(main);
                           },
                           {}});
    AddInEverySize(tours, {QStringLiteral("bottle-book"), 0, 0,
                           [](MainScreen& main) { OpenCatalogue<BottleBookScreen>(main, TileId::Flaschenbuch, true); },
                           CloseCustomerScreens, {}});
    AddInEverySize(tours, {QStringLiteral("bottle-book-list"), 0, 0,
                           [](MainScreen& main) { OpenCatalogue<BottleBookScreen>(main, TileId::Flaschenbuch, false); },
                           CloseCustomerScreens, {}});
    AddInEverySize(tours, {QStringLiteral("article-master"), 0, 0,
                           [](MainScreen& main) { OpenCatalogue<ArticleScreen>(main, TileId::Artikelstamm, true); },
                           CloseCustomerScreens, {}});
    AddInEverySize(tours, {QStringLiteral("radius"), 0, 0,
                           [](MainScreen& main) { OpenRadiusSearch(main, {}); }, CloseCustomerScreens, {}});
    AddInEverySize(tours, {QStringLiteral("radius-list"), 0, 0,
                           [](MainScreen& main) { OpenRadiusSearch(main, QStringLiteral("10")); },
                           CloseCustomerScreens, {}});
    // The centre at the device: the switch on and a position as a GPS receiver reports
    // it (the screenshot machine has none of its own), in Bad Dürkheim.
    tours.append({QStringLiteral("radius-gps"), 400, 800,
                  [](MainScreen& main) {
                      OpenRadiusSearch(main, QStringLiteral("10"));
                      if (auto* search = qobject_cast<RadiusScreen*>(main.CachedScreen(TileId::Umkreissuche))) {
                          search->gpsSwitch->setChecked(true);
                          search->locationChanged(0, 0, 49.4590, 8.1720);
                      }
                      Pump(400);
                  },
                  [](MainScreen& main) {
                      if (auto* search = qobject_cast<RadiusScreen*>(main.CachedScreen(TileId::Umkreissuche))) {
                          search->gpsSwitch->setChecked(false);
                          search->gpsSwitched();
                      }
                      CloseCustomerScreens(main);
                  },
                  {}});
    AddInEverySize(tours, {QStringLiteral("notes"), 0, 0, OpenNotes, CloseCustomerScreens, {}});
    return tours;
}
