// The bottle book with 800 wines in five price lists (the demo's catalogue for 80,000
// customers): the list read on every activation, against the bare walk of its query,
// and one wine with its prices.

#include "../BenchSupport.h"
#include "TestApp.h"

#include "catalogue/BottleBookScreen.h"

#include <SQLiteCpp/Database.h>
#include <SQLiteCpp/Transaction.h>

#include <QRandomGenerator>

namespace {

constexpr int WineCount = 800;
constexpr int PriceListCount = 5;

// One app on its own database, shared by all the benchmarks here. The constructor fills the file
// first, then builds the app on it and opens the bottle book through the main screen.
struct Catalogue {
    TestApp app;
    MainScreen* main = nullptr;
    BottleBookScreen* screen = nullptr;

    Catalogue()
    {
        SQLite::Database db(app.SharedPath("DeziziVID.db").toStdString(), SQLite::OPEN_READWRITE | SQLite::OPEN_CREATE);
        db.exec("CREATE TABLE Flaschenweinkonto (APPID_Flaschenweinkonto INTEGER PRIMARY KEY AUTOINCREMENT NOT NULL "
                "UNIQUE, flw_id VARCHAR(255), artikelnr VARCHAR(255), Weinnr VARCHAR(255), Rechbez VARCHAR(255), "
                "\"flaschengröße\" VARCHAR(255), Alk VARCHAR(255), Alk2 VARCHAR(255), Zuc VARCHAR(255), Sre VARCHAR(255), "
                "GesSO VARCHAR(255), aktbestand VARCHAR(255), preispf VARCHAR(255), App_Change VARCHAR(5))");
        db.exec("CREATE TABLE preise (APPID_preise INTEGER PRIMARY KEY AUTOINCREMENT NOT NULL UNIQUE, "
                "flw_id VARCHAR(255), prl_id VARCHAR(255), preis VARCHAR(255), App_Change VARCHAR(5))");
        db.exec("CREATE TABLE preislisten (APPID_preislisten INTEGER PRIMARY KEY AUTOINCREMENT NOT NULL UNIQUE, "
                "Prl_id VARCHAR(255), bez VARCHAR(255), App_Change VARCHAR(5))");
        SQLite::Transaction transaction(db);
        for (int list = 1; list <= PriceListCount; ++list)
            db.exec(QStringLiteral("INSERT INTO preislisten (Prl_id, bez, App_Change) VALUES ('%1', 'Liste %1', '0')")
                        .arg(list)
                        .toStdString());
        // Only the two numbers, the id and the stock vary; the remaining columns are the same text
        // for every wine.
        SQLite::Statement wine(db, "INSERT INTO Flaschenweinkonto (flw_id, artikelnr, Weinnr, Rechbez, "
                                   "\"flaschengröße\", Alk, Alk2, Zuc, Sre, GesSO, aktbestand, preispf, App_Change) "
                                   "VALUES (?, ?, ?, '2022 Forster Ungeheuer Riesling Spätlese', '0,75', '90', '11,5', "
                                   "'9', '6,2', '0,069', ?, '8,50', '0')");
        SQLite::Statement price(db, "INSERT INTO preise (flw_id, prl_id, preis, App_Change) VALUES (?, ?, '8,50', '0')");
        QRandomGenerator random(4711);
        // Wines are inserted in order into a new table, so flw_id and the generated key both run
        // from 1 to 800.
        for (int i = 1; i <= WineCount; ++i) {
            wine.bind(1, std::to_string(i));
            wine.bind(2, std::to_string(1000 + i));
            // The number starts at "1,00", so no wine has the "0,00" that the query of the bare
            // walk leaves out, and all 800 are visited.
            wine.bind(3, std::to_string(i) + ",00");
            wine.bind(4, std::to_string(random.bounded(2000)));
            wine.exec();
            wine.reset();
            // Every wine gets a price in each list, which makes 800 times 5, or 4,000 rows in
            // preise.
            for (int list = 1; list <= PriceListCount; ++list) {
                price.bind(1, std::to_string(i));
                price.bind(2, std::to_string(list));
                price.exec();
                price.reset();
            }
        }
        // Committed before the app is built, because another connection cannot see rows that are
        // still uncommitted.
        transaction.commit();
        main = &app.Build();
        screen = qobject_cast<BottleBookScreen*>(main->OpenTileScreen(TileId::Flaschenbuch));
    }
};

// The static is constructed on the first call and reused afterwards. main makes that call ahead of
// the runs, so no benchmark's time includes building the data.
Catalogue& Data()
{
    static Catalogue catalogue;
    return catalogue;
}

// Gives the floor for BM_ListWines: the rows are fetched and counted, but no list is built from
// them.
void BM_BareWalkOfTheWines(benchmark::State& state)
{
    MainScreen& main = *Data().main;
    for (auto _ : state)
        benchmark::DoNotOptimize(WalkRows(main.context.database,
                                          "select * from Flaschenweinkonto where Weinnr<>? order by artikelnr;",
                                          {QStringLiteral("0,00")}));
}
BENCHMARK(BM_BareWalkOfTheWines)->Unit(benchmark::kMillisecond);

// What every activation of the bottle book costs.
void BM_ListWines(benchmark::State& state)
{
    BottleBookScreen& screen = *Data().screen;
    for (auto _ : state) {
        screen.cameToFront();
        benchmark::DoNotOptimize(screen.wineList->items()->visibleCount());
    }
    // Checked after the loop, so the check costs no measured time. A list with any other count
    // reports an error in place of a timing that would look too good.
    if (screen.wineList->items()->visibleCount() != WineCount)
        state.SkipWithError("list incomplete");
}
BENCHMARK(BM_ListWines)->Unit(benchmark::kMillisecond);

void BM_ShowWine(benchmark::State& state)
{
    BottleBookScreen& screen = *Data().screen;
    // Seeded anew on each call of the benchmark, so every run asks for the same sequence of wines.
    QRandomGenerator random(42);
    for (auto _ : state) {
        // The upper bound is exclusive, hence the + 1: ids run from 1 to 800, and each one exists.
        screen.ShowWine(QString::number(random.bounded(1, WineCount + 1)));
        benchmark::DoNotOptimize(screen.priceGrid->rowCount());
    }
    // The grid holds one row more than there are price lists, so five lists must give 6 rows. Only
    // the last wine shown is checked.
    if (screen.priceGrid->rowCount() != PriceListCount + 1)
        state.SkipWithError("prices missing");
}
BENCHMARK(BM_ShowWine)->Unit(benchmark::kMicrosecond);

} // namespace

int main(int argc, char** argv)
{
    // The data is made through the callback because the screens need the GUI application, which
    // RunScreenBenchmarks creates first.
    return RunScreenBenchmarks(argc, argv, [] { Data(); });
}
