// The order screen with 5,000 articles (four price lists each) and 20,000 customers:
// every kind of keypad key, and the article list fill against the bare walk of its query.

#include "../BenchCustomers.h"
#include "../BenchSupport.h"
#include "TestApp.h"

#include "orders/ArticlePrices.h"
#include "orders/OrderScreen.h"
#include "platform/ListView.h"

#include <QElapsedTimer>
#include <benchmark/benchmark.h>

namespace {

constexpr int CustomerCount = 20000;
constexpr int ArticleCount = 5000;
constexpr int PriceLists = 4;

void CreateArticles(SQLite::Database& db)
{
    db.exec("CREATE TABLE Artikelauswahl (APPID_Artikelauswahl INTEGER PRIMARY KEY AUTOINCREMENT NOT NULL UNIQUE, "
            "artikelnr VARCHAR(255), sha VARCHAR(255), rechnungsbe VARCHAR(255), \"verfügbar\" VARCHAR(255), "
            "flw_id VARCHAR(255), App_Change VARCHAR(5));");
    db.exec("CREATE TABLE preise (APPID_preise INTEGER PRIMARY KEY AUTOINCREMENT NOT NULL UNIQUE, pr_id VARCHAR(255), "
            "flw_id VARCHAR(255), prl_id VARCHAR(255), preis VARCHAR(255), App_Change VARCHAR(5));");
    SQLite::Statement article(db, "INSERT INTO Artikelauswahl (artikelnr, sha, rechnungsbe, \"verfügbar\", flw_id, "
                                  "App_Change) VALUES (?, ?, ?, ?, ?, '0');");
    SQLite::Statement price(db, "INSERT INTO preise (pr_id, flw_id, prl_id, preis, App_Change) VALUES (?, ?, ?, ?, '0');");
    QRandomGenerator random(815);
    SQLite::Transaction transaction(db);
    for (int i = 0; i < ArticleCount; ++i) {
        const std::string flwId = std::to_string(100 + i);
        article.bind(1, std::to_string(1000 + i));
        article.bind(2, QStringLiteral("S%1").arg(i).toStdString());
        article.bind(3, QStringLiteral("%1 %2 Riesling Spätlese trocken 0,75 l")
                            .arg(2015 + random.bounded(10))
                            .arg(QString::fromUtf8(bench::Pick(bench::Towns, random)).section(' ', 1))
                            .toStdString());
        article.bind(4, random.bounded(5) ? "lieferbar" : "ausverkauft");
        article.bind(5, flwId);
        article.exec();
        article.reset();
        for (int list = 1; list <= PriceLists; ++list) {
            price.bind(1, std::to_string(i * PriceLists + list));
            price.bind(2, flwId);
            price.bind(3, std::to_string(list));
            price.bind(4, QStringLiteral("%1,%2").arg(random.bounded(4, 40)).arg(random.bounded(10, 99)).toStdString());
            price.exec();
            price.reset();
        }
    }
    transaction.commit();
}

struct Winery {
    TestApp app;
    MainScreen* main = nullptr;

    Winery()
    {
        SQLite::Database db(app.SharedPath("DeziziVID.db").toStdString(), SQLite::OPEN_READWRITE | SQLite::OPEN_CREATE);
        bench::CreateCustomers(db, CustomerCount);
        CreateArticles(db);
        main = &app.Build();
    }
};

Winery& Data()
{
    static Winery winery;
    return winery;
}

// An order screen with a customer chosen from its list, as the rep starts.
std::unique_ptr<OrderScreen> OpenOrderScreen()
{
    auto screen = std::make_unique<OrderScreen>(Data().main->context);
    screen->onCustomerListTick();
    screen->sideListItemClicked(CustomerCount / 2);
    return screen;
}

// Times one key alone; what sets it up around it is left out.
void TimeKey(benchmark::State& state, OrderScreen& screen, const QString& caption)
{
    QElapsedTimer clock;
    clock.start();
    screen.keypadKeyPressed(caption);
    state.SetIterationTime(double(clock.nsecsElapsed()) / 1e9);
}

// Keys as typed: "3E1001E" is 3, Enter, 1, 0, 0, 1, Enter; "L" is löschen.
void Press(OrderScreen& screen, const QString& keys)
{
    for (const QChar key : keys) {
        screen.keypadKeyPressed(key == 'E'   ? QStringLiteral("Enter")
                                : key == 'L' ? QStringLiteral("löschen")
                                             : QString(key));
    }
}

// A digit typed into the quantity.
void BM_KeyDigit(benchmark::State& state)
{
    auto screen = OpenOrderScreen();
    for (auto _ : state) {
        TimeKey(state, *screen, QStringLiteral("7"));
        Press(*screen, QStringLiteral("L"));
    }
}
BENCHMARK(BM_KeyDigit)->UseManualTime()->Unit(benchmark::kMicrosecond);

// Enter on an article code: the article and its price in the customer's list, looked up
// among 5,000 articles and 20,000 prices.
void BM_KeyEnterArticle(benchmark::State& state)
{
    auto screen = OpenOrderScreen();
    int article = 0;
    for (auto _ : state) {
        Press(*screen, QStringLiteral("L3E") + QString::number(1000 + article));
        article = (article + 997) % ArticleCount;
        TimeKey(state, *screen, QStringLiteral("Enter"));
        if (screen->wineAccountId == 0) {
            state.SkipWithError("article not found");
            break;
        }
    }
}
BENCHMARK(BM_KeyEnterArticle)->UseManualTime()->Unit(benchmark::kMicrosecond);

// Enter on the price: the line goes into an order of 30 lines and the sum is shown.
void BM_KeyEnterPrice(benchmark::State& state)
{
    auto screen = OpenOrderScreen();
    for (int line = 0; line < 29; ++line)
        Press(*screen, QStringLiteral("2E1001EE"));
    for (auto _ : state) {
        Press(*screen, QStringLiteral("2E1001E"));
        TimeKey(state, *screen, QStringLiteral("Enter"));
        screen->lineGridRowSelected(screen->lineGrid->rowCount() - 1);
        Press(*screen, QStringLiteral("L"));
    }
}
BENCHMARK(BM_KeyEnterPrice)->UseManualTime()->Unit(benchmark::kMicrosecond);

// "löschen" on a touched row of a 30-line order.
void BM_KeyLoeschenRow(benchmark::State& state)
{
    auto screen = OpenOrderScreen();
    for (int line = 0; line < 30; ++line)
        Press(*screen, QStringLiteral("2E1001EE"));
    for (auto _ : state) {
        Press(*screen, QStringLiteral("2E1001EE"));
        screen->lineGridRowSelected(0);
        TimeKey(state, *screen, QStringLiteral("löschen"));
    }
}
BENCHMARK(BM_KeyLoeschenRow)->UseManualTime()->Unit(benchmark::kMicrosecond);

// The query of the article list, walked row by row without building anything.
void BM_BareArticleWalk(benchmark::State& state)
{
    MainScreen& main = *Data().main;
    for (auto _ : state) {
        SqlDataSet result(main.context.database);
        result.SetCommand("SELECT * FROM Artikelauswahl;");
        result.Open();
        int rows = 0;
        for (; !result.Eof(); result.Next())
            ++rows;
        benchmark::DoNotOptimize(rows);
    }
}
BENCHMARK(BM_BareArticleWalk)->Unit(benchmark::kMillisecond);

void BM_FillArticleList(benchmark::State& state)
{
    MainScreen& main = *Data().main;
    // The screen's one side list, emptied and filled again as when it switches from the
    // customers to the articles.
    ListView list;
    for (auto _ : state) {
        list.contentMarker.clear();
        FillArticleList(main.context, list);
        benchmark::DoNotOptimize(list.items()->visibleCount());
        if (list.items()->visibleCount() != ArticleCount)
            state.SkipWithError("list incomplete");
    }
}
BENCHMARK(BM_FillArticleList)->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char** argv)
{
    return RunScreenBenchmarks(argc, argv, [] { Data(); });
}
