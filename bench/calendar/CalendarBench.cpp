// The month calendar and the reminder check on a database a full load of the demo
// winery left (bench/run-calendar-bench): drawing the demo's month, and one tick of the
// reminder timer, which runs every 12 s while the app is up.
//
//   bench_calendar SHARED dd.MM.yyyy [benchmark options]

#include "TestApp.h"

#include "calendar/CalendarScreen.h"
#include "calendar/Reminders.h"

#include <QDir>
#include <QFile>
#include <QGuiApplication>
#include <benchmark/benchmark.h>

#include <cstdio>

namespace {

QString SharedDir;
QDate Day;

struct Calendar {
    TestApp app;
    MainScreen* main = nullptr;
    Calendar()
    {
        QFile::remove(app.SharedPath("DeziziVID.db"));
        QFile::copy(QDir(SharedDir).filePath("DeziziVID.db"), app.SharedPath("DeziziVID.db"));
        app.clock->now = QDateTime(Day, QTime(9, 50));
        main = &app.Build();
    }
};

Calendar& Data()
{
    static Calendar calendar;
    return calendar;
}

int Entries(const CalendarScreen& kal)
{
    int entries = 0;
    for (int row = 0; row < CalendarScreen::Rows; ++row)
        for (int col = 0; col < CalendarScreen::Columns; ++col)
            entries += int(kal.days[col][row].T.count(QStringLiteral("||")));
    return entries;
}

void BM_DrawCal(benchmark::State& state)
{
    CalendarScreen kal(Data().main->context);
    for (auto _ : state) {
        kal.ShowMonth(Day.month(), Day.year());
        benchmark::DoNotOptimize(kal.days[0][0].T);
    }
    state.counters["entries"] = Entries(kal);
}
BENCHMARK(BM_DrawCal)->Unit(benchmark::kMillisecond);

// One tick of the reminder check: at midnight nothing is due and both tables are read
// to their end; at 23:00 the first of the day's appointments is.
void BM_ReminderCheck(benchmark::State& state)
{
    AppContext& context = Data().main->context;
    UnreadableEntries unreadable;
    const QDateTime now(Day, QTime(int(state.range(0)), 0));
    bool found = false;
    for (auto _ : state) {
        found = FindDueReminder(context, now, unreadable).Found();
        benchmark::DoNotOptimize(found);
    }
    state.SetLabel(found ? "due" : "nothing due");
}
BENCHMARK(BM_ReminderCheck)->Arg(0)->Arg(23)->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char** argv)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication app(argc, argv);
    if (argc < 3) {
        std::fprintf(stderr, "bench_calendar SHARED dd.MM.yyyy [benchmark options]\n");
        return 2;
    }
    SharedDir = QString::fromLocal8Bit(argv[1]);
    Day = QDate::fromString(QString::fromLatin1(argv[2]), QStringLiteral("dd.MM.yyyy"));
    argv[2] = argv[0];
    argc -= 2;
    argv += 2;
    benchmark::Initialize(&argc, argv);
    Data();
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
