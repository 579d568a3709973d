#include "AppGraph.h"

#include "DatenUetraU.h"

#include "Screen.h"
#include "ScreenStack.h"
#include "StammdatenU.h"
#include "Traminor7AppMainU.h"

namespace {

// Tile screens by the tile that opens them; each is created on first use and kept.
void RegisterTileScreens(TTRAPPMain&) {}

// Screens created at start and kept for the whole run.
void CreateStartScreens(TTRAPPMain& main)
{
    main.Uetra = new TUetra(main, &main);
}

void CloseTopScreen(TTRAPPMain& main)
{
    if (auto* stack = dynamic_cast<ScreenStack*>(main.platform.navigation.get()))
        stack->CloseTop();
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
    tours.append({QStringLiteral("transfer"), 400, 800, [](TTRAPPMain& main) { main.Button12Click(); }, CloseTopScreen});
    return tours;
}
