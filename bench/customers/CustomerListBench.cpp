// The customer screen with 20,000 customers: filling the list against the bare walk of
// the same query, one keystroke in the search box, and one card load.

#include "TestApp.h"

#include "customers/CustomerListRoutines.h"
#include "customers/KundenlisteU.h"
#include "platform/ListView.h"

#include <SQLiteCpp/Database.h>
#include <SQLiteCpp/Transaction.h>

#include <QGuiApplication>
#include <QRandomGenerator>
#include <benchmark/benchmark.h>

namespace {

constexpr int CustomerCount = 20000;

const char* const Surnames[] = {"Müller", "Schmidt", "Schneider", "Fischer", "Weber", "Meyer", "Wagner", "Becker",
                                "Schulz", "Hoffmann", "Schäfer", "Koch", "Bauer", "Richter", "Klein", "Wolf",
                                "Schröder", "Neumann", "Schwarz", "Zimmermann", "Braun", "Krüger", "Hofmann",
                                "Hartmann", "Lange", "Schmitt", "Werner", "Schmitz", "Krause", "Meier", "Lehmann",
                                "Schmid", "Schulze", "Maier", "Köhler", "Herrmann", "König", "Walter", "Mayer",
                                "Huber", "Kaiser", "Fuchs", "Peters", "Lang", "Scholz", "Möller", "Weiß", "Jung",
                                "Hahn", "Schubert", "Vogel", "Friedrich", "Keller", "Günther", "Frank", "Berger",
                                "Winkler", "Roth", "Beck", "Lorenz", "Baumann", "Franke", "Albrecht", "Schuster"};
const char* const FirstNames[] = {"Hans", "Anna", "Peter", "Ursula", "Klaus", "Monika", "Jürgen", "Petra", "Wolfgang",
                                  "Sabine", "Michael", "Renate", "Thomas", "Karin", "Andreas", "Gisela", "Stefan",
                                  "Brigitte", "Frank", "Helga", "Uwe", "Susanne", "Bernd", "Andrea", "Jörg", "Birgit"};
const char* const Towns[] = {"67435 Neustadt an der Weinstraße", "76829 Landau in der Pfalz", "67098 Bad Dürkheim",
                             "67346 Speyer", "55116 Mainz", "67547 Worms", "76887 Bad Bergzabern", "67480 Edenkoben",
                             "67146 Deidesheim", "67142 Forst", "55543 Bad Kreuznach", "65375 Oestrich-Winkel",
                             "80331 München", "10115 Berlin", "50667 Köln", "70173 Stuttgart"};
const char* const Streets[] = {"Weinstraße", "Hauptstraße", "Bahnhofstraße", "Kirchgasse", "Am Rebhang", "Schulstraße",
                               "Gartenstraße", "Lindenweg", "Mühlgasse", "Winzerweg", "Marktplatz", "Burgstraße"};

template <typename T, size_t N>
const char* Pick(T (&items)[N], QRandomGenerator& random)
{
    return items[random.bounded(int(N))];
}

// One app on temporary folders with the customer table as a full load leaves it.
struct Customers {
    TestApp app;
    TTRAPPMain* main = nullptr;

    Customers()
    {
        SQLite::Database db(app.SharedPath("DeziziVID.db").toStdString(), SQLite::OPEN_READWRITE | SQLite::OPEN_CREATE);
        const QStringList columns{"kundennr", "anrede", "vorname", "nachname", "straße", "ort", "ntel", "ntel2",
                                  "nhandy", "email", "besonderh", "wegbeschr", "preisliste", "nettozahler",
                                  "selektion", "kundenstatus", "UmsatzAktJ", "UmsatzJV", "Umsatz2JV", "UmsatzKasse",
                                  "Rabatt", "Tourenkürzel", "gx", "gy"};
        QString create = "CREATE TABLE Kunden (APPID_Kunden INTEGER PRIMARY KEY AUTOINCREMENT NOT NULL UNIQUE";
        QString insert = "INSERT INTO Kunden (";
        QString places;
        for (const QString& column : columns) {
            create += QStringLiteral(", \"%1\" VARCHAR(255)").arg(column);
            insert += QStringLiteral("\"%1\", ").arg(column);
            places += "?, ";
        }
        db.exec((create + ", App_Change VARCHAR(5));").toStdString());
        SQLite::Statement statement(db, (insert + "App_Change) VALUES (" + places + "'0');").toStdString());
        QRandomGenerator random(4711);
        SQLite::Transaction transaction(db);
        for (int i = 0; i < CustomerCount; ++i) {
            const QString surname = QString::fromUtf8(Pick(Surnames, random));
            const QString first = QString::fromUtf8(Pick(FirstNames, random));
            const bool hasPhone = random.bounded(10) < 8;
            const bool hasMobile = random.bounded(10) < 5;
            const QStringList values{
                QString::number(10000 + i),
                random.bounded(2) ? "Herr" : "Frau",
                first,
                surname,
                QStringLiteral("%1 %2").arg(QString::fromUtf8(Pick(Streets, random))).arg(random.bounded(1, 120)),
                QString::fromUtf8(Pick(Towns, random)),
                hasPhone ? QStringLiteral("06%1 %2").arg(random.bounded(100, 999)).arg(random.bounded(10000, 999999)) : "",
                "",
                hasMobile ? QStringLiteral("01%1 %2").arg(random.bounded(51, 79)).arg(random.bounded(1000000, 9999999)) : "",
                QStringLiteral("%1.%2@example.de").arg(first.toLower(), surname.toLower()),
                random.bounded(10) == 0 ? "Lieferung nur vormittags" : "",
                "",
                QString::number(random.bounded(1, 5)),
                "0",
                "A",
                "aktiv",
                QStringLiteral("%1,%2").arg(random.bounded(5000)).arg(random.bounded(10, 99)),
                "0,00", "0,00", "0,00", "0", "T1", "", ""};
            for (int v = 0; v < values.size(); ++v)
                statement.bind(v + 1, values[v].toStdString());
            statement.exec();
            statement.reset();
        }
        transaction.commit();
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
    TTRAPPMain& main = *Data().main;
    for (auto _ : state) {
        SqlDataSet result(main.context.SQLConnection1);
        result.SetCommand("select * from Kunden order by nachname");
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
    TTRAPPMain& main = *Data().main;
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
    TTRAPPMain& main = *Data().main;
    TKundenliste screen(main.context);
    QRandomGenerator random(42);
    for (auto _ : state) {
        screen.LoadAkunde(random.bounded(1, CustomerCount + 1));
        benchmark::DoNotOptimize(screen.Lname->text());
    }
}
BENCHMARK(BM_LoadAkunde)->Unit(benchmark::kMicrosecond);

} // namespace

int main(int argc, char** argv)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    Data();
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
