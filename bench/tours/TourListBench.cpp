// The tour list with 45,000 invoices in six tours (7,500 stops a tour) and three lines
// each: a tour's list against the bare walk of its query, "alle", one card, and the
// tap on "erledigt" with the list read again.

#include "../BenchSupport.h"
#include "TestApp.h"

#include "tours/TourScreen.h"

#include <SQLiteCpp/Database.h>
#include <SQLiteCpp/Transaction.h>

#include <QRandomGenerator>

namespace {

// Fills a temporary database with synthetic tours, builds the app on it and times the tour
// screen's steps. Data() makes the one Tours object on first use, and the benchmarks share its
// database and its single TourScreen. The chosen tour, the open card and the written delivery
// marks therefore carry over from one benchmark to the next, so each one selects the tour or card
// it works on before or while it is timed.
constexpr int InvoiceCount = 45000;
constexpr int TourCount = 6;
constexpr int LinesPerInvoice = 3;

void Exec(SQLite::Database& db, const QString& sql)
{
    db.exec(sql.toStdString());
}

// The table name fills both %1 places, so "ALT" gets the key column APPID_ALT. The listed columns
// are all text, numbers included, which is why ordering by TP in SQL puts "10" before "2".
QString Create(const QString& table, const QStringList& columns)
{
    QString sql = QStringLiteral("CREATE TABLE %1 (APPID_%1 INTEGER PRIMARY KEY AUTOINCREMENT NOT NULL UNIQUE").arg(table);
    for (const QString& column : columns)
        sql += QStringLiteral(", \"%1\" VARCHAR(255)").arg(column);
    return sql + QStringLiteral(", App_Change VARCHAR(5));");
}

// One app on temporary folders with the tables as a full load leaves them.
struct Tours {
    TestApp app;
    MainScreen* main = nullptr;
    TourScreen* screen = nullptr;

    // The order matters: tables, rows and the tour setting must be in place before Build(), and
    // the tile screen can be opened only from the built main screen.
    Tours()
    {
        SQLite::Database db(app.SharedPath("DeziziVID.db").toStdString(), SQLite::OPEN_READWRITE | SQLite::OPEN_CREATE);
        Exec(db, Create("ALT", {"kürzel"}));
        Exec(db, Create("Rechnungen", {"Rechnungs_id", "Rechnungsnummer", "datum", "vorname", "nachname", "betrag",
                                       "Ausl", "TP", "erledigt", "BVart", "bezahlt", "tel", "tel2", "handy", "email",
                                       "straße", "ort", "lstrasse", "lort", "AnzPak", "wegb"}));
        Exec(db, Create("Rechnungendet", {"rechnungs_id", "pos", "AL", "Anzahl", "einzelpreis", "Preis", "flw_id"}));
        // One transaction around about 180,000 inserts; without it SQLite would commit each of
        // them separately.
        SQLite::Transaction transaction(db);
        for (int tour = 0; tour < TourCount; ++tour)
            Exec(db, QStringLiteral("INSERT INTO ALT (kürzel, App_Change) VALUES ('T%1', '0')").arg(tour));
        SQLite::Statement invoice(db, "INSERT INTO Rechnungen (Rechnungs_id, Rechnungsnummer, datum, vorname, nachname, "
                                      "betrag, Ausl, TP, erledigt, bezahlt, tel, handy, email, straße, ort, AnzPak, "
                                      "wegb, App_Change) VALUES (?, ?, '14.03.2024', 'Anna', ?, '123,50', ?, ?, ?, '0', "
                                      "'06321 12345', '0171 2223334', 'kunde@example.de', 'Weinstraße 5', "
                                      "'67435 Neustadt', '2', 'Hoftor links', '0')");
        SQLite::Statement line(db, "INSERT INTO Rechnungendet (rechnungs_id, pos, AL, Anzahl, App_Change) "
                                   "VALUES (?, ?, '2022 Forster Ungeheuer Riesling Spätlese', '6', '0')");
        // A fixed seed gives the same names and marks on each run, so timings stay comparable.
        QRandomGenerator random(4711);
        for (int i = 0; i < InvoiceCount; ++i) {
            const int id = 50000 + i;
            invoice.bind(1, std::to_string(id));
            invoice.bind(2, std::to_string(2400000 + i));
            invoice.bind(3, QStringLiteral("Kunde %1").arg(random.bounded(10000)).toStdString());
            invoice.bind(4, QStringLiteral("T%1").arg(i % TourCount).toStdString());
            // Invoices are dealt out to the tours in turn and stops count from 1: i = 7 goes to T1
            // as stop 2, and the last, i = 44999, to T5 as stop 7500.
            invoice.bind(5, std::to_string(i / TourCount + 1));
            // bounded(10) yields 0 to 9, so about seven in ten invoices get "-1".
            invoice.bind(6, random.bounded(10) < 7 ? "-1" : "0");
            invoice.exec();
            // SQLite refuses new bindings on a statement that has been stepped and not reset.
            invoice.reset();
            for (int pos = 1; pos <= LinesPerInvoice; ++pos) {
                // The line's key is written as "50007,00" where the invoice has "50007", so a
                // plain text comparison of the two does not match.
                line.bind(1, std::to_string(id) + ",00");
                line.bind(2, std::to_string(pos));
                line.exec();
                line.reset();
            }
        }
        transaction.commit();
        app.WriteSetting("Tour", "tour", "T1");
        main = &app.Build();
        screen = qobject_cast<TourScreen*>(main->OpenTileScreen(TileId::Ausliefertour));
    }
};

Tours& Data()
{
    static Tours tours;
    return tours;
}

// The query of one tour, walked row by row without building anything.
void BM_BareWalkOfATour(benchmark::State& state)
{
    MainScreen& main = *Data().main;
    for (auto _ : state)
        benchmark::DoNotOptimize(WalkRows(main.context.database,
                                          "select * from Rechnungen where Ausl=? order by TP;", {QStringLiteral("T1")}));
}
BENCHMARK(BM_BareWalkOfATour)->Unit(benchmark::kMillisecond);

// A tour chosen: query, stop order as numbers, list model.
void BM_ListATour(benchmark::State& state)
{
    TourScreen& screen = *Data().screen;
    for (auto _ : state) {
        screen.tourChange(1);
        benchmark::DoNotOptimize(screen.orderList->items()->visibleCount());
    }
    // 45000 / 6 = 7500 stops are expected; an empty or partial list would otherwise pass as a fast
    // result.
    if (screen.orderList->items()->visibleCount() != InvoiceCount / TourCount)
        state.SkipWithError("list incomplete");
}
BENCHMARK(BM_ListATour)->Unit(benchmark::kMillisecond);

void BM_ShowDelivery(benchmark::State& state)
{
    TourScreen& screen = *Data().screen;
    QRandomGenerator random(42);
    for (auto _ : state) {
        // The upper bound is exclusive, so ids run from 1 to 45000, the automatic keys of the
        // newly filled table.
        screen.ShowDelivery(random.bounded(1, InvoiceCount + 1));
        benchmark::DoNotOptimize(screen.orderLinesMemo->Count());
    }
    // Looks only at the last card shown, after the timing.
    if (screen.orderLinesMemo->Count() != LinesPerInvoice)
        state.SkipWithError("lines missing");
}
BENCHMARK(BM_ShowDelivery)->Unit(benchmark::kMillisecond);

// The driver's tap: the write, then the tour's list read again.
void BM_ErledigtOnATour(benchmark::State& state)
{
    TourScreen& screen = *Data().screen;
    screen.tourChange(1);
    // Opens the first listed stop outside the timed loop, so that markDelivered() has a delivery
    // to work on.
    screen.ShowDelivery(screen.orderList->items()->visibleItem(0).tag);
    for (auto _ : state) {
        screen.markDelivered();
        benchmark::DoNotOptimize(screen.nextStop());
    }
}
BENCHMARK(BM_ErledigtOnATour)->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char** argv)
{
    return RunScreenBenchmarks(argc, argv, [] { Data(); });
}
