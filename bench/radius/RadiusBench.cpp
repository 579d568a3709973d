// The radius search on a database a full load of the demo winery left
// (bench/run-radius-bench): the bare walk of the search's query, the distances alone,
// the search at several radii around the default centre, and the search with its grid.
//
//   bench_radius SHARED [benchmark options]

#include "../BenchSupport.h"
#include "TestApp.h"

#include "radius/RadiusSearch.h"
#include "radius/RadiusScreen.h"

#include <QDir>
#include <QFile>

#include <cstdio>
#include <vector>

namespace {

QString SharedDir;
const QString SearchQuery = QStringLiteral("select appid_kunden, vorname, nachname, straße,ort, gx,gy from kunden ");
// Deidesheim, the built-in default centre.
constexpr double CentreLat = 49.4075;
constexpr double CentreLon = 8.1844;

struct Radius {
    TestApp app;
    MainScreen* main = nullptr;
    RadiusScreen* screen = nullptr;
    std::vector<std::pair<double, double>> positions;
    Radius()
    {
        QFile::remove(app.SharedPath("DeziziVID.db"));
        QFile::copy(QDir(SharedDir).filePath("DeziziVID.db"), app.SharedPath("DeziziVID.db"));
        main = &app.Build();
        screen = qobject_cast<RadiusScreen*>(main->OpenTileScreen(TileId::Umkreissuche));
        SqlDataSet result(main->context.database);
        result.SetCommand(QStringLiteral("select gx, gy from kunden"));
        result.Open();
        for (; !result.Eof(); result.Next())
            positions.emplace_back(result.AsString(0).toDouble() / 1000000, result.AsString(1).toDouble() / 1000000);
    }
};

Radius& Data()
{
    static Radius radius;
    return radius;
}

void BM_BareWalk(benchmark::State& state)
{
    Database& connection = Data().main->context.database;
    int rows = 0;
    for (auto _ : state) {
        rows = WalkRows(connection, SearchQuery);
        benchmark::DoNotOptimize(rows);
    }
    state.counters["rows"] = rows;
}
BENCHMARK(BM_BareWalk)->Unit(benchmark::kMillisecond);

// The distance of every customer, positions already in memory.
void BM_DistancesOnly(benchmark::State& state)
{
    const auto& positions = Data().positions;
    for (auto _ : state) {
        double sum = 0;
        for (const auto& [lat, lon] : positions)
            sum += DistanceKm(CentreLat, CentreLon, lat, lon);
        benchmark::DoNotOptimize(sum);
    }
    state.counters["rows"] = double(positions.size());
}
BENCHMARK(BM_DistancesOnly)->Unit(benchmark::kMillisecond);

void BM_CustomersWithinRadius(benchmark::State& state)
{
    AppContext& context = Data().main->context;
    qsizetype hits = 0;
    for (auto _ : state) {
        hits = CustomersWithinRadius(context, double(state.range(0)), CentreLat, CentreLon).size();
        benchmark::DoNotOptimize(hits);
    }
    state.counters["hits"] = double(hits);
}
BENCHMARK(BM_CustomersWithinRadius)->Arg(1)->Arg(10)->Arg(50)->Arg(100)->Unit(benchmark::kMillisecond);

// "suchen": the search, its grid rows and the grid.
void BM_SearchWithGrid(benchmark::State& state)
{
    RadiusScreen& screen = *Data().screen;
    screen.radiusEdit->setText(QString::number(state.range(0)));
    for (auto _ : state) {
        screen.search();
        benchmark::DoNotOptimize(screen.resultGrid->rowCount());
    }
    state.counters["hits"] = screen.resultGrid->rowCount();
}
BENCHMARK(BM_SearchWithGrid)->Arg(10)->Arg(100)->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char** argv)
{
    if (argc < 2) {
        std::fprintf(stderr, "bench_radius SHARED [benchmark options]\n");
        return 2;
    }
    SharedDir = QString::fromLocal8Bit(argv[1]);
    argv[1] = argv[0];
    return RunScreenBenchmarks(argc - 1, argv + 1, [] { Data(); });
}
