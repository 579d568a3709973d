#include "app/AppGraph.h"

#include "catalogue/ArtikelstammU.h"
#include "catalogue/FlaschenbuchU.h"
#include "customers/AnkommenderRufU.h"
#include "customers/HistorieU.h"
#include "customers/KundenlisteU.h"
#include "exchange/DatenUetraU.h"
#include "platform/DialogQueue.h"
#include "platform/ListView.h"
#include "platform/Screen.h"
#include "platform/ScreenStack.h"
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
    {TileId::Kunden, [](AppContext& context) -> Screen* { return new TKundenliste(context); }},
    {TileId::Ausliefertour, [](AppContext& context) -> Screen* { return new TTourenliste(context); }},
    {TileId::Artikelstamm, [](AppContext& context) -> Screen* { return new TArtikelstamm(context); }},
    {TileId::Flaschenbuch, [](AppContext& context) -> Screen* { return new TFlaschenbuch(context); }},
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
    return tours;
}
