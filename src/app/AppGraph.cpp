#include "app/AppGraph.h"

#include "calendar/KalEditU.h"
#include "calendar/KalU.h"
#include "catalogue/ArtikelstammU.h"
#include "catalogue/FlaschenbuchU.h"
#include "customers/AnkommenderRufU.h"
#include "customers/HistorieU.h"
#include "customers/CustomerListRoutines.h"
#include "customers/KundenlisteU.h"
#include "exchange/DatenUetraU.h"
#include "notes/NotizU.h"
#include "orders/ArticlePrices.h"
#include "orders/AuftragU.h"
#include "platform/DialogQueue.h"
#include "platform/ListView.h"
#include "platform/Screen.h"
#include "platform/ScreenStack.h"
#include "radius/UKSucheU.h"
#include "shell/AppContext.h"
#include "shell/StammdatenU.h"
#include "shell/Traminor7AppMainU.h"
#include "tours/TourenlisteU.h"

#include <QCoreApplication>
#include <QSize>
#include <QElapsedTimer>
#include <QThread>

#include <algorithm>

namespace {

// The screens behind the tiles, one entry each; each is created on first use and kept.
// A new tile screen is one entry here and a folder of its own.
const std::pair<TileId, TTRAPPMain::ScreenFactory> TileScreens[] = {
    {TileId::Kunden,
     [](AppContext& context) -> Screen* {
         auto* customers = new TKundenliste(context);
         // Each new order from the card gets a screen of its own; the tile's order screen
         // keeps whatever it holds.
         QObject::connect(customers, &TKundenliste::NewOrderRequested, customers, [&context, customers](int id) {
             TAuftragF::OpenForCustomer(context, id, customers);
         });
         return customers;
     }},
    {TileId::Auftraege, [](AppContext& context) -> Screen* { return new TAuftragF(context); }},
    {TileId::Kalender, [](AppContext& context) -> Screen* { return new TKal(context); }},
    {TileId::Ausliefertour, [](AppContext& context) -> Screen* { return new TTourenliste(context); }},
    {TileId::Artikelstamm, [](AppContext& context) -> Screen* { return new TArtikelstamm(context); }},
    {TileId::Flaschenbuch, [](AppContext& context) -> Screen* { return new TFlaschenbuch(context); }},
    {TileId::Umkreissuche, [](AppContext& context) -> Screen* { return new TUKSuche(context); }},
    {TileId::Notizen, [](AppContext& context) -> Screen* { return new TNotiz(context); }},
};

// Screens created at start and kept for the whole run.
void CreateStartScreens(TTRAPPMain& main)
{
    main.AnkommenderRuf = new TAnkommenderRuf(main.context, &main);
    QObject::connect(main.AnkommenderRuf, &TAnkommenderRuf::GoToCustomer, &main, &TTRAPPMain::OpenCustomerCard);
    main.Uetra = new TUetra(main.context, &main);
}

void CloseTopScreen(TTRAPPMain& main)
{
    if (auto* stack = dynamic_cast<ScreenStack*>(main.platform.navigation.get()))
        stack->CloseTop();
}

void CloseAllScreens(TTRAPPMain& main)
{
    if (auto* stack = dynamic_cast<ScreenStack*>(main.platform.navigation.get())) {
        while (stack->count() > 0)
            stack->CloseTop();
    }
}

// Lets the side list's drawer finish sliding in or out before the next step, and
// removes the views of closed screens, which the run loop would do between events.
void Pump(int milliseconds)
{
    QElapsedTimer clock;
    clock.start();
    while (clock.elapsed() < milliseconds) {
        QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        QThread::msleep(5);
    }
}

TKundenliste* OpenCustomers(TTRAPPMain& main)
{
    auto* customers = qobject_cast<TKundenliste*>(main.OpenTileScreen(TileId::Kunden));
    if (customers) {
        // The screen is kept from tour to tour: each starts with the list out and no search.
        customers->Timer1->Fire(); // the list now, not 200 ms later
        customers->HeaderClick();
        customers->MultiView1->ShowMaster();
    }
    Pump(400);
    return customers;
}

void CloseCustomerScreens(TTRAPPMain& main)
{
    CloseAllScreens(main);
    Pump(400);
}

// A fresh order screen, as the tile would open it the first time.
TAuftragF* OpenOrders(TTRAPPMain& main)
{
    auto* orders = qobject_cast<TAuftragF*>(main.OpenFreshTileScreen(TileId::Auftraege));
    Pump(200);
    return orders;
}

void PressKeys(TAuftragF& orders, const QString& keys)
{
    for (const QChar key : keys)
        orders.Button14Click(key == QLatin1Char('E') ? QStringLiteral("Enter") : QString(key));
}

// An order of three lines at the customer's prices: quantities on the keypad, articles
// picked from the article list.
void TypeDemoOrder(TTRAPPMain& main, TAuftragF& orders)
{
    const QStringList quantities{QStringLiteral("12"), QStringLiteral("6"), QStringLiteral("3")};
    for (int line = 0; line < quantities.size(); ++line) {
        PressKeys(orders, quantities[line] + QLatin1Char('E'));
        FillArticleList(main.context, *orders.ListView1);
        const QVector<ListItem>& articles = orders.ListView1->items()->allItems();
        if (articles.size() <= line * 3)
            return;
        orders.ListView1ItemClick(articles[line * 3].tag);
        PressKeys(orders, QStringLiteral("E"));
    }
    orders.Timer1Timer(); // the side list back on the customers
}

// The order screen with a customer from the list and a few lines typed.
TAuftragF* TypeDemoOrderForCustomer(TTRAPPMain& main)
{
    TAuftragF* orders = OpenOrders(main);
    if (!orders)
        return nullptr;
    orders->Timer1Timer();
    const ListItemModel& customers = *orders->ListView1->items();
    for (int row = 0; row < customers.visibleCount(); ++row) {
        if (customers.visibleItem(row).tag != CashSaleTag) {
            orders->ListView1ItemClick(customers.visibleItem(row).tag);
            break;
        }
    }
    TypeDemoOrder(main, *orders);
    return orders;
}

// ... and the next line under way: its price from the price list, shown selected.
void ShowDemoOrder(TTRAPPMain& main)
{
    TAuftragF* orders = TypeDemoOrderForCustomer(main);
    if (!orders)
        return;
    PressKeys(*orders, QStringLiteral("6E"));
    FillArticleList(main.context, *orders->ListView1);
    const QVector<ListItem>& articles = orders->ListView1->items()->allItems();
    if (articles.size() > 1)
        orders->ListView1ItemClick(articles[1].tag);
    orders->Timer1Timer();
    Pump(400);
}

// The demo order saved and opened again from the list of stored orders.
void ShowReopenedOrder(TTRAPPMain& main)
{
    TAuftragF* orders = TypeDemoOrderForCustomer(main);
    if (!orders)
        return;
    orders->Button19Click();
    if (auto* dialogs = dynamic_cast<DialogQueue*>(main.platform.dialogs.get()))
        dialogs->Answer(true);
    orders->Button20Click();
    const QVector<ListItem>& stored = orders->ListView1->items()->allItems();
    if (!stored.isEmpty())
        orders->ListView1ItemClick(stored.first().tag);
    Pump(400);
}

void CloseOrders(TTRAPPMain& main)
{
    main.context.IstKassierhilfe = false;
    CloseAllScreens(main);
    Pump(400);
}

// A customer near the top of the list whose card shows most of what a card can hold:
// remarks, mobile number and e-mail address.
int WellFilledCustomer(TKundenliste& customers)
{
    const ListItemModel& items = *customers.lbKunden->items();
    int chosen = items.visibleCount() > 0 ? items.visibleItem(0).tag : 1;
    for (int row = 0; row < std::min(items.visibleCount(), 40); ++row) {
        customers.LoadAkunde(items.visibleItem(row).tag);
        if (customers.mBes->visible() && !customers.lhandy->text().isEmpty() && !customers.lmail->text().isEmpty()) {
            chosen = items.visibleItem(row).tag;
            break;
        }
    }
    return chosen;
}

// The history of a customer near the top of the list that has a few entries; straight
// to the screen, since a card without a customer number would only bring up the
// conversion message.
void ShowLongHistory(TTRAPPMain& main, TKundenliste& customers)
{
    const ListItemModel& items = *customers.lbKunden->items();
    TKHistorie* history = nullptr;
    for (int row = 0; row < std::min(items.visibleCount(), 40) && !history; ++row) {
        customers.LoadAkunde(items.visibleItem(row).tag);
        history = new TKHistorie(main.context, customers.card().kundennr.toInt(), &main);
        if (history->mHist->Count() < 12) {
            delete history;
            history = nullptr;
        }
    }
    if (!history)
        history = new TKHistorie(main.context, customers.card().kundennr.toInt(), &main);
    history->ShowModal();
}

void SearchCustomers(TTRAPPMain& main, const QString& text)
{
    if (TKundenliste* customers = OpenCustomers(main)) {
        customers->lbKunden->searchBox()->setText(text);
        Pump(200);
    }
}

bool HasCustomers(TTRAPPMain& main)
{
    auto* customers = qobject_cast<TKundenliste*>(main.OpenTileScreen(TileId::Kunden));
    if (!customers)
        return false;
    customers->Timer1->Fire();
    const bool any = customers->customerCount() > 0;
    CloseAllScreens(main);
    return any;
}

// The calendar in today's month, as it opens; kept from tour to tour, so each starts
// from the month view.
TKal* OpenCalendar(TTRAPPMain& main)
{
    auto* kal = qobject_cast<TKal*>(main.OpenTileScreen(TileId::Kalender));
    if (kal) {
        const QDate today = main.platform.clock->Now().date();
        kal->DrawCal(today.month(), today.year());
        kal->Button1Click();
    }
    Pump(200);
    return kal;
}

// The day view of today, which the demo fills with several appointments.
TKal* OpenCalendarToday(TTRAPPMain& main)
{
    TKal* kal = OpenCalendar(main);
    if (!kal)
        return nullptr;
    const QDate today = main.platform.clock->Now().date();
    for (int row = 0; row < TKal::Rows; ++row)
        for (int col = 0; col < TKal::Columns; ++col)
            if (kal->days[col][row].dat == today)
                kal->sgMonthSelectCell(col, row);
    Pump(200);
    return kal;
}

void CloseCalendarScreens(TTRAPPMain& main)
{
    CloseAllScreens(main);
    Pump(400);
}

// The tour with the most stops still to deliver (today's), with its list out.
TTourenliste* OpenTours(TTRAPPMain& main)
{
    auto* tours = qobject_cast<TTourenliste*>(main.OpenTileScreen(TileId::Ausliefertour));
    if (tours) {
        int busiest = tours->tour->itemIndex();
        int mostOpen = -1;
        for (int index = 0; index < tours->tour->items().size(); ++index) {
            tours->tourChange(index);
            const auto& items = tours->lbauftr->items()->allItems();
            const int open = int(std::count_if(items.begin(), items.end(), [](const ListItem& item) { return item.picture.isEmpty(); }));
            if (open > mostOpen) {
                mostOpen = open;
                busiest = index;
            }
        }
        tours->tourChange(busiest);
        tours->MultiView1->ShowMaster();
    }
    Pump(400);
    return tours;
}

// The next stop of that tour on the card.
TTourenliste* OpenNextStop(TTRAPPMain& main)
{
    TTourenliste* tours = OpenTours(main);
    if (tours && tours->nextStop() > 0)
        tours->lbauftrItemClick(tours->nextStop());
    Pump(400);
    return tours;
}

// A catalogue screen with the first row that has prices in more than one list chosen.
template <typename CatalogueScreenType>
void OpenCatalogue(TTRAPPMain& main, TileId tile, bool choose)
{
    auto* screen = qobject_cast<CatalogueScreenType*>(main.OpenTileScreen(tile));
    if (screen && choose) {
        const ListItemModel& items = *screen->list()->items();
        for (int row = 0; row < std::min(items.visibleCount(), 40); ++row) {
            screen->ItemClick(items.visibleItem(row).tag);
            if (screen->sgPreise->rowCount() > 2)
                break;
        }
    }
    Pump(400);
}

// The radius search as it opens (on the warning panel), or after a search of `radius`
// km around the default centre.
void OpenRadiusSearch(TTRAPPMain& main, const QString& radius)
{
    auto* search = qobject_cast<TUKSuche*>(main.OpenTileScreen(TileId::Umkreissuche));
    if (search && !radius.isEmpty()) {
        search->cbDist->setText(radius);
        search->Button1Click();
    }
    Pump(400);
}

// The notes pad with a few lines typed, not saved: the demo's notes file stays as it is.
void OpenNotes(TTRAPPMain& main)
{
    if (auto* notes = qobject_cast<TNotiz*>(main.OpenTileScreen(TileId::Notizen)))
        notes->ebesonder->setText(QStringLiteral(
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
      main(std::make_unique<TTRAPPMain>(*context))
{
    main->FormCreate();
    CreateStartScreens(*main);
    for (const auto& [tile, factory] : TileScreens)
        main->RegisterTileScreen(tile, factory);
}

AppGraph::~AppGraph() = default;

QList<ViewTour> ViewTours()
{
    const auto nothing = [](TTRAPPMain&) {};
    QList<ViewTour> tours;
    AddInEverySize(tours, {QStringLiteral("main"), 0, 0, nothing, nothing, {}});
    tours.append({QStringLiteral("main-landscape"), 1024, 600, nothing, nothing, {}});
    AddInEverySize(tours, {QStringLiteral("settings"), 0, 0, [](TTRAPPMain& main) { main.Button14Click(); },
                           CloseTopScreen, {}});
    // The list as it opens: in a drawer over the card upright, docked beside it across.
    AddInEverySize(tours, {QStringLiteral("customers"), 0, 0, [](TTRAPPMain& main) { OpenCustomers(main); },
                           CloseCustomerScreens, {}});
    tours.append({QStringLiteral("customers-landscape"), 1024, 600, [](TTRAPPMain& main) { OpenCustomers(main); },
                  CloseCustomerScreens, {}});
    // A card picked from the list; the list gives way to it upright and marks it across.
    AddInEverySize(tours, {QStringLiteral("customer-card"), 0, 0,
                           [](TTRAPPMain& main) {
                               if (TKundenliste* customers = OpenCustomers(main))
                                   customers->lbKundenItemClick(WellFilledCustomer(*customers));
                               Pump(400);
                           },
                           CloseCustomerScreens, {}});
    AddInEverySize(tours, {QStringLiteral("customers-search"), 0, 0,
                           [](TTRAPPMain& main) { SearchCustomers(main, QStringLiteral("Beck")); },
                           CloseCustomerScreens, {}});
    AddInEverySize(tours, {QStringLiteral("customers-no-hits"), 0, 0,
                           [](TTRAPPMain& main) { SearchCustomers(main, QStringLiteral("Schmidtt")); },
                           CloseCustomerScreens, {}});
    AddInEverySize(tours, {QStringLiteral("customers-empty"), 0, 0,
                           [](TTRAPPMain& main) {
                               if (TKundenliste* customers = OpenCustomers(main))
                                   customers->MultiView1->HideMaster();
                               Pump(400);
                           },
                           CloseCustomerScreens, [](TTRAPPMain& main) { return !HasCustomers(main); }});
    AddInEverySize(tours, {QStringLiteral("customer-edit"), 0, 0,
                           [](TTRAPPMain& main) {
                               if (TKundenliste* customers = OpenCustomers(main)) {
                                   customers->LoadAkunde(WellFilledCustomer(*customers));
                                   customers->Button17Click();
                               }
                               Pump(400);
                           },
                           CloseCustomerScreens, {}});
    AddInEverySize(tours, {QStringLiteral("customer-history"), 0, 0,
                           [](TTRAPPMain& main) {
                               if (TKundenliste* customers = OpenCustomers(main))
                                   ShowLongHistory(main, *customers);
                               Pump(400);
                           },
                           CloseCustomerScreens, {}});
    AddInEverySize(tours, {QStringLiteral("incoming-call"), 0, 0,
                           [](TTRAPPMain& main) {
                               if (!main.AnkommenderRuf)
                                   return;
                               main.AnkommenderRuf->ShowCaller(QStringLiteral("Mustermann Max"), 1);
                           },
                           CloseAllScreens, {}});
    AddInEverySize(tours, {QStringLiteral("calendar"), 0, 0, [](TTRAPPMain& main) { OpenCalendar(main); },
                           CloseCalendarScreens, {}});
    AddInEverySize(tours, {QStringLiteral("calendar-day"), 0, 0, [](TTRAPPMain& main) { OpenCalendarToday(main); },
                           CloseCalendarScreens, {}});
    AddInEverySize(tours, {QStringLiteral("appointment"), 0, 0,
                           [](TTRAPPMain& main) {
                               TKal* kal = OpenCalendarToday(main);
                               TKalEdit* entry = kal ? kal->OpenAppointmentEntry() : nullptr;
                               if (entry) {
                                   entry->edanf->setText(QStringLiteral("16:30"));
                                   entry->edende->setText(QStringLiteral("17:30"));
                                   entry->ednotiz->setText(QStringLiteral("Weinprobe mit dem Kegelclub"));
                               }
                               Pump(400);
                           },
                           CloseCalendarScreens, {}});
    // The reminder of what is due at the clock's time, over the tiles.
    AddInEverySize(tours, {QStringLiteral("reminder"), 0, 0,
                           [](TTRAPPMain& main) {
                               main.Timer3Timer();
                               Pump(400); // past the callout's fade-in
                           },
                           [](TTRAPPMain& main) { main.PTermin->setVisible(false); }, {}});
    AddInEverySize(tours, {QStringLiteral("transfer"), 0, 0, [](TTRAPPMain& main) { main.Button12Click(); },
                           CloseTopScreen, {}});
    // How every message looks: the closing message of a load over the transfer screen.
    AddInEverySize(tours, {QStringLiteral("message"), 0, 0,
                           [](TTRAPPMain& main) {
                               main.Button12Click();
                               main.platform.dialogs->ShowMessage(QStringLiteral("Daten geladen."));
                               Pump(400);
                           },
                           [](TTRAPPMain& main) {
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
                           [](TTRAPPMain& main) {
                               // The demo data stay as they were for the tours after it.
                               if (auto* orders = qobject_cast<TAuftragF*>(main.CachedScreen(TileId::Auftraege)))
                                   orders->Button3Click();
                               if (auto* dialogs = dynamic_cast<DialogQueue*>(main.platform.dialogs.get()))
                                   dialogs->Answer(true);
                               CloseOrders(main);
                           },
                           {}});
    AddInEverySize(tours, {QStringLiteral("orders-articles"), 0, 0,
                           [](TTRAPPMain& main) {
                               if (TAuftragF* orders = TypeDemoOrderForCustomer(main))
                                   PressKeys(*orders, QStringLiteral("6E9999E")); // a code no article has
                               Pump(400);
                           },
                           CloseOrders, {}});
    AddInEverySize(tours, {QStringLiteral("orders-kassierhilfe"), 0, 0,
                           [](TTRAPPMain& main) {
                               main.context.IstKassierhilfe = true;
                               if (TAuftragF* orders = OpenOrders(main))
                                   TypeDemoOrder(main, *orders);
                               Pump(400);
                           },
                           CloseOrders, {}});
    // The driver's day: the tour with its open stops, the next stop's card, and the list
    // after that stop was marked delivered.
    AddInEverySize(tours, {QStringLiteral("tours"), 0, 0, [](TTRAPPMain& main) { OpenTours(main); }, CloseCustomerScreens,
                           {}});
    AddInEverySize(tours, {QStringLiteral("tour-card"), 0, 0, [](TTRAPPMain& main) { OpenNextStop(main); },
                           CloseCustomerScreens, {}});
    AddInEverySize(tours, {QStringLiteral("tour-delivered"), 0, 0,
                           [](TTRAPPMain& main) {
                               if (TTourenliste* stops = OpenNextStop(main)) {
                                   stops->edit1->setText(QStringLiteral("Beim Nachbarn Nr. 3 abgegeben"));
                                   stops->pBez->setItemIndex(1);
                                   stops->Button1Click();
                               }
                               Pump(400);
                           },
                           [](TTRAPPMain& main) {
                               // Open again, so every size shows the same stop being delivered.
                               if (auto* stops = qobject_cast<TTourenliste*>(main.CachedScreen(TileId::Ausliefertour)))
                                   stops->Button5Click();
                               CloseCustomerScreens(main);
                           },
                           {}});
    AddInEverySize(tours, {QStringLiteral("bottle-book"), 0, 0,
                           [](TTRAPPMain& main) { OpenCatalogue<TFlaschenbuch>(main, TileId::Flaschenbuch, true); },
                           CloseCustomerScreens, {}});
    AddInEverySize(tours, {QStringLiteral("bottle-book-list"), 0, 0,
                           [](TTRAPPMain& main) { OpenCatalogue<TFlaschenbuch>(main, TileId::Flaschenbuch, false); },
                           CloseCustomerScreens, {}});
    AddInEverySize(tours, {QStringLiteral("article-master"), 0, 0,
                           [](TTRAPPMain& main) { OpenCatalogue<TArtikelstamm>(main, TileId::Artikelstamm, true); },
                           CloseCustomerScreens, {}});
    AddInEverySize(tours, {QStringLiteral("radius"), 0, 0,
                           [](TTRAPPMain& main) { OpenRadiusSearch(main, {}); }, CloseCustomerScreens, {}});
    AddInEverySize(tours, {QStringLiteral("radius-list"), 0, 0,
                           [](TTRAPPMain& main) { OpenRadiusSearch(main, QStringLiteral("10")); },
                           CloseCustomerScreens, {}});
    // The centre at the device: the switch on and a position as a GPS receiver reports
    // it (the screenshot machine has none of its own), in Bad Dürkheim.
    tours.append({QStringLiteral("radius-gps"), 400, 800,
                  [](TTRAPPMain& main) {
                      OpenRadiusSearch(main, QStringLiteral("10"));
                      if (auto* search = qobject_cast<TUKSuche*>(main.CachedScreen(TileId::Umkreissuche))) {
                          search->Switch1->setChecked(true);
                          search->LocationSensor1LocationChanged(0, 0, 49.4590, 8.1720);
                      }
                      Pump(400);
                  },
                  [](TTRAPPMain& main) {
                      if (auto* search = qobject_cast<TUKSuche*>(main.CachedScreen(TileId::Umkreissuche))) {
                          search->Switch1->setChecked(false);
                          search->Switch1Switch();
                      }
                      CloseCustomerScreens(main);
                  },
                  {}});
    AddInEverySize(tours, {QStringLiteral("notes"), 0, 0, OpenNotes, CloseCustomerScreens, {}});
    return tours;
}
