#include "AppGraph.h"

#include "AnkommenderRufU.h"
#include "HistorieU.h"
#include "DatenUetraU.h"
#include "KundenlisteU.h"
#include "Screen.h"
#include "ScreenStack.h"
#include "StammdatenU.h"
#include "Traminor7AppMainU.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QThread>

namespace {

// Tile screens by the tile that opens them; each is created on first use and kept.
void RegisterTileScreens(TTRAPPMain& main)
{
    main.RegisterTileScreen(QStringLiteral("Button3"), [](TTRAPPMain& m) -> Screen* { return new TKundenliste(m); });
}

// Screens created at start and kept for the whole run.
void CreateStartScreens(TTRAPPMain& main)
{
    main.AnkommenderRuf = new TAnkommenderRuf(main, &main);
    main.Uetra = new TUetra(main, &main);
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
    auto* customers = qobject_cast<TKundenliste*>(main.OpenTileScreen(QStringLiteral("Button3")));
    Pump(500);
    return customers;
}

void CloseCustomerScreens(TTRAPPMain& main)
{
    CloseAllScreens(main);
    Pump(500);
}

} // namespace

AppGraph::AppGraph(Platform& platform) : platform(platform), main(std::make_unique<TTRAPPMain>(platform))
{
    main->FormCreate();
    CreateStartScreens(*main);
    RegisterTileScreens(*main);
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
                          (new TKHistorie(main, customers->lkundennr->text().toInt(), &main))->ShowModal();
                      Pump(500);
                  },
                  CloseCustomerScreens});
    tours.append({QStringLiteral("incoming-call"), 400, 800,
                  [](TTRAPPMain& main) {
                      if (!main.AnkommenderRuf)
                          return;
                      main.AnkommenderRuf->lName->setText(QStringLiteral("Mustermann Max"));
                      main.AnkommenderRuf->Show();
                  },
                  CloseAllScreens});
    tours.append({QStringLiteral("transfer"), 400, 800, [](TTRAPPMain& main) { main.Button12Click(); }, CloseTopScreen});
    return tours;
}
