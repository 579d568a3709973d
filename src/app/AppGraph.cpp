#include "app/AppGraph.h"

#include "customers/AnkommenderRufU.h"
#include "customers/HistorieU.h"
#include "exchange/DatenUetraU.h"
#include "customers/KundenlisteU.h"
#include "platform/Screen.h"
#include "platform/ScreenStack.h"
#include "shell/StammdatenU.h"
#include "shell/AppContext.h"
#include "shell/Traminor7AppMainU.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QThread>

namespace {

// The screens behind the tiles, one entry each; each is created on first use and kept.
// A new tile screen is one entry here and a folder of its own.
const std::pair<TileId, TTRAPPMain::ScreenFactory> TileScreens[] = {
    {TileId::Kunden, [](AppContext& context) -> Screen* { return new TKundenliste(context); }},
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
    Pump(500);
    return customers;
}

void CloseCustomerScreens(TTRAPPMain& main)
{
    CloseAllScreens(main);
    Pump(500);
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
    QList<ViewTour> tours;
    tours.append({QStringLiteral("main"), 400, 800, [](TTRAPPMain&) {}, [](TTRAPPMain&) {}});
    tours.append({QStringLiteral("main-landscape"), 1024, 600, [](TTRAPPMain&) {}, [](TTRAPPMain&) {}});
    tours.append({QStringLiteral("settings"), 400, 800, [](TTRAPPMain& main) { main.Button14Click(); }, CloseTopScreen});
    tours.append(
        {QStringLiteral("customers"), 400, 800, [](TTRAPPMain& main) { OpenCustomers(main); }, CloseCustomerScreens});
    tours.append({QStringLiteral("customers-landscape"), 1024, 600, [](TTRAPPMain& main) { OpenCustomers(main); },
                  CloseCustomerScreens});
    tours.append({QStringLiteral("customer-edit"), 400, 800,
                  [](TTRAPPMain& main) {
                      if (TKundenliste* customers = OpenCustomers(main))
                          customers->Button17Click();
                      Pump(500);
                  },
                  CloseCustomerScreens});
    tours.append({QStringLiteral("customer-history"), 400, 800,
                  [](TTRAPPMain& main) {
                      // Straight to the screen: a card without a customer number would
                      // only bring up the conversion message.
                      if (TKundenliste* customers = OpenCustomers(main))
                          (new TKHistorie(main.context, customers->card().kundennr.toInt(), &main))->ShowModal();
                      Pump(500);
                  },
                  CloseCustomerScreens});
    tours.append({QStringLiteral("incoming-call"), 400, 800,
                  [](TTRAPPMain& main) {
                      if (!main.AnkommenderRuf)
                          return;
                      main.AnkommenderRuf->ShowCaller(QStringLiteral("Mustermann Max"), 1);
                  },
                  CloseAllScreens});
    tours.append({QStringLiteral("transfer"), 400, 800, [](TTRAPPMain& main) { main.Button12Click(); }, CloseTopScreen});
    return tours;
}
