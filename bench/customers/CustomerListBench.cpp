// The customer screen with BENCH_CUSTOMERS customers (default 20,000): filling the list
// against the bare walk of the same query, one keystroke in the search box, and one card
// load.

#include "../BenchCustomers.h"
#include "../BenchSupport.h"
#include "TestApp.h"

#include "customers/CustomerListRoutines.h"
#include "customers/CustomerScreen.h"
#include "platform/ListView.h"

#include <SQLiteCpp/Database.h>
#include <SQLiteCpp/Transaction.h>

#include <QRandomGenerator>
#include <benchmark/benchmark.h>

namespace {

const int CustomerCount = [] {
    bool ok = false;
    const int count = qEnvironmentVariableIntValue("BENCH_CUSTOMERS", &ok);
    return ok && count > 0 ? count : 20000;
}();

// One app on temporary folders with the customer table as a full load leaves it.
struct Customers {
    TestApp app;
    MainScreen* main = nullptr;

    Customers()
    {
        SQLite::Database db(app.SharedPath("DeziziVID.db").toStdString(), SQLite::OPEN_READWRITE | SQLite::OPEN_CREATE);
        bench::CreateCustomers(db, CustomerCount);
        main = &app.Build();
    }
};

Customers& Data()
{
    static Customers customers;
    return customers;
}

// The query the list runs, walked row by row without building anything.
void BM_BareWalk(benchmark::State& state)
{
    MainScreen& main = *Data().main;
    for (auto _ : state) {
        SqlDataSet result(main.context.database);
        result.SetCommand("select * from Kunden order by german_key(nachname), german_key(vorname), APPID_Kunden");
        result.Open();
        int rows = 0;
        for (; !result.Eof(); result.Next())
            ++rows;
        result.Close();
        benchmark::DoNotOptimize(rows);
    }
}
BENCHMARK(BM_BareWalk)->Unit(benchmark::kMillisecond);

// From the query to a model the view can show.
void BM_FillCustomerList(benchmark::State& state)
{
    MainScreen& main = *Data().main;
    for (auto _ : state) {
        ListView list;
        FillCustomerList(main.context, list, false);
        benchmark::DoNotOptimize(list.items()->visibleCount());
        state.PauseTiming();
        if (list.items()->visibleCount() != CustomerCount)
            state.SkipWithError("list incomplete");
        state.ResumeTiming();
    }
}
BENCHMARK(BM_FillCustomerList)->Unit(benchmark::kMillisecond);

// One keystroke: the search text grows or shrinks by a letter.
void BM_FilterKeystroke(benchmark::State& state)
{
    ListView list;
    FillCustomerList(Data().main->context, list, false);
    const QStringList typed{"s", "sc", "sch", "schm", "schmi", "schmid", "schmi", "schm", "sch", "sc", "s", "",
                            "m", "mü", "mül", "müll", "mül", "mü", "m", ""};
    int next = 0;
    for (auto _ : state) {
        list.searchBox()->setText(typed[next]);
        next = (next + 1) % typed.size();
        benchmark::DoNotOptimize(list.items()->visibleCount());
    }
}
BENCHMARK(BM_FilterKeystroke)->Unit(benchmark::kMicrosecond);

void BM_LoadAkunde(benchmark::State& state)
{
    MainScreen& main = *Data().main;
    CustomerScreen screen(main.context);
    QRandomGenerator random(42);
    for (auto _ : state) {
        screen.LoadCustomer(random.bounded(1, CustomerCount + 1));
        benchmark::DoNotOptimize(screen.nameLabel->text());
    }
}
BENCHMARK(BM_LoadAkunde)->Unit(benchmark::kMicrosecond);

} // namespace

int main(int argc, char** argv)
{
    return RunScreenBenchmarks(argc, argv, [] { Data(); });
}
