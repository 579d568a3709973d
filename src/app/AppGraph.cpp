#include "AppGraph.h"

#include "AnkommenderRufU.h"
#include "HistorieU.h"
#include "KundenlisteU.h"
#include "Screen.h"
#include "ScreenStack.h"
#include "StammdatenU.h"
#include "Traminor7AppMainU.h"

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

TKundenliste* OpenCustomers(TTRAPPMain& main)
{
    return qobject_cast<TKundenliste*>(main.OpenTileScreen(QStringLiteral("Button3")));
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
    tours.append({QStringLiteral("customers"), 400, 800, [](TTRAPPMain& main) { OpenCustomers(main); }, CloseAllScreens});
    tours.append({QStringLiteral("customers-landscape"), 1024, 600, [](TTRAPPMain& main) { OpenCustomers(main); },
                  CloseAllScreens});
    tours.append({QStringLiteral("customer-edit"), 400, 800,
                  [](TTRAPPMain& main) {
                      if (TKundenliste* customers = OpenCustomers(main))
                          customers->Button17Click();
                  },
                  CloseAllScreens});
    tours.append({QStringLiteral("customer-history"), 400, 800,
                  [](TTRAPPMain& main) {
                      // Straight to the screen: a card without a customer number would
                      // only bring up the conversion message.
                      if (TKundenliste* customers = OpenCustomers(main))
                          (new TKHistorie(main, customers->lkundennr->text().toInt(), &main))->ShowModal();
                  },
                  CloseAllScreens});
    tours.append({QStringLiteral("incoming-call"), 400, 800,
                  [](TTRAPPMain& main) {
                      if (!main.AnkommenderRuf)
                          return;
                      main.AnkommenderRuf->lName->setText(QStringLiteral("Mustermann Max"));
                      main.AnkommenderRuf->Show();
                  },
                  CloseAllScreens});
    return tours;
}
