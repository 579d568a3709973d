// The background sync's merge of a customer difference table (row by row: look the key
// up, then update or insert) against what SQL does in one go for the same rows (UPDATE
// … FROM plus INSERT … SELECT of the new keys), each on a fresh copy of the same
// database, best of several runs.
//
//   bench_sync [CUSTOMERS [DIFFERENCE_ROWS [RUNS]]]      defaults 50000 5000 5
//
// A fifth of the difference rows are new customers, the rest change existing ones.
// Both build the key index on the first pass; later passes find it in place, which
// the second pair of figures shows. Exits 1 when the merge takes more than twice the
// set-based time in either case.

#include "TestApp.h"

#include "db/LocalDatabase.h"
#include "exchange/DifferenceSync.h"
#include "office/DemoCustomer.h"

#include <SQLiteCpp/Database.h>
#include <SQLiteCpp/Statement.h>
#include <SQLiteCpp/Transaction.h>

#include <QElapsedTimer>
#include <QFile>
#include <QGuiApplication>
#include <QTemporaryDir>

#include <cstdio>
#include <functional>

namespace {

QString ColumnList(const QStringList& columns)
{
    QStringList quoted;
    for (const QString& column : columns)
        quoted.append(QuoteIdentifier(column));
    return quoted.join(QLatin1Char(','));
}

void CreateTable(SQLite::Database& db, const QString& table, const QStringList& columns)
{
    QString sql = QStringLiteral("CREATE TABLE ") + table + QStringLiteral(" (APPID_") + table +
                  QStringLiteral(" INTEGER PRIMARY KEY AUTOINCREMENT NOT NULL UNIQUE");
    for (const QString& column : columns)
        sql += QStringLiteral(", ") + QuoteIdentifier(column) + QStringLiteral(" VARCHAR(255)");
    db.exec((sql + QStringLiteral(", App_Change VARCHAR(5))")).toStdString());
}

// An insert of the table's columns and the change flag 0, prepared once.
SQLite::Statement PrepareInsert(SQLite::Database& db, const QString& table, const QStringList& columns)
{
    QString places;
    for (qsizetype i = 0; i < columns.size(); ++i)
        places += QStringLiteral("?,");
    return SQLite::Statement(db, (QStringLiteral("INSERT INTO ") + table + QStringLiteral(" (") + ColumnList(columns) +
                                  QStringLiteral(",App_Change) VALUES (") + places + QStringLiteral("'0')"))
                                     .toStdString());
}

void Insert(SQLite::Statement& statement, const QStringList& values)
{
    statement.reset();
    for (qsizetype i = 0; i < values.size(); ++i)
        statement.bind(int(i) + 1, values[i].toStdString());
    statement.exec();
}

// Kunden with `customers` demo customers and KundenDIFF with `rows` rows, as the full
// load and the sync leave them.
void MakeDatabase(const QString& path, int customers, int rows)
{
    SQLite::Database db(path.toStdString(), SQLite::OPEN_READWRITE | SQLite::OPEN_CREATE);
    const QStringList columns = CustomerColumns();
    QStringList differenceColumns = columns;
    differenceColumns[0] = QStringLiteral("KUNDENNR");
    CreateTable(db, QStringLiteral("Kunden"), columns);
    CreateTable(db, QStringLiteral("KundenDIFF"), differenceColumns);
    DemoOptions options;
    options.customers = customers;
    options.today = QDate(2024, 3, 14);
    SQLite::Transaction transaction(db);
    SQLite::Statement customer = PrepareInsert(db, QStringLiteral("Kunden"), columns);
    SQLite::Statement difference = PrepareInsert(db, QStringLiteral("KundenDIFF"), differenceColumns);
    for (int i = 0; i < customers; ++i)
        Insert(customer, CustomerValues(MakeDemoCustomer(options, i)));
    const int added = rows / 5;
    const int changed = rows - added;
    for (int i = 0; i < changed; ++i) {
        DemoCustomer changedCustomer = MakeDemoCustomer(options, int(qint64(i) * customers / changed));
        changedCustomer.phone = QStringLiteral("06326 %1").arg(10000 + i);
        Insert(difference, CustomerValues(changedCustomer));
    }
    for (int i = 0; i < added; ++i)
        Insert(difference, CustomerValues(MakeDemoCustomer(options, customers + i)));
    customer.reset();
    difference.reset();
    transaction.commit();
}

// The same merge as one UPDATE … FROM and one INSERT … SELECT, with the same index.
void SetBasedMerge(const QString& path)
{
    SQLite::Database db(path.toStdString(), SQLite::OPEN_READWRITE);
    QStringList columns = CustomerColumns();
    columns[0] = QStringLiteral("KUNDENNR");
    columns.append(QStringLiteral("App_Change"));
    QStringList assignments;
    QStringList fromDifference;
    for (const QString& column : columns) {
        assignments.append(QuoteIdentifier(column) + QStringLiteral("=d.") + QuoteIdentifier(column));
        fromDifference.append(QStringLiteral("d.") + QuoteIdentifier(column));
    }
    SQLite::Transaction transaction(db);
    db.exec("CREATE INDEX IF NOT EXISTS \"Kunden_KUNDENNR\" ON Kunden (\"KUNDENNR\");");
    db.exec((QStringLiteral("UPDATE Kunden SET ") + assignments.join(QLatin1Char(',')) +
             QStringLiteral(" FROM KundenDIFF AS d WHERE Kunden.\"KUNDENNR\" = d.\"KUNDENNR\";"))
                .toStdString());
    db.exec((QStringLiteral("INSERT INTO Kunden (") + ColumnList(columns) + QStringLiteral(") SELECT ") +
             fromDifference.join(QLatin1Char(',')) +
             QStringLiteral(" FROM KundenDIFF AS d WHERE NOT EXISTS (SELECT 1 FROM Kunden AS k WHERE k.\"KUNDENNR\" = "
                            "d.\"KUNDENNR\");"))
                .toStdString());
    transaction.commit();
}

double BestMs(int runs, const std::function<void()>& prepare, const std::function<void()>& work)
{
    double best = 0;
    for (int run = 0; run < runs; ++run) {
        prepare();
        QElapsedTimer timer;
        timer.start();
        work();
        const double ms = double(timer.nsecsElapsed()) / 1e6;
        if (run == 0 || ms < best)
            best = ms;
    }
    return best;
}

} // namespace

int main(int argc, char** argv)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication application(argc, argv);
    const QStringList arguments = application.arguments();
    const int customers = arguments.value(1, QStringLiteral("50000")).toInt();
    const int rows = arguments.value(2, QStringLiteral("5000")).toInt();
    const int runs = arguments.value(3, QStringLiteral("5")).toInt();
    if (customers < 1 || rows < 5 || runs < 1) {
        std::fprintf(stderr, "Aufruf: bench_sync [KUNDEN [DIFFERENZZEILEN [LÄUFE]]]\n");
        return 2;
    }

    QTemporaryDir work;
    const QString first = work.filePath(QStringLiteral("first.db"));
    MakeDatabase(first, customers, rows);
    const QString later = work.filePath(QStringLiteral("later.db"));
    QFile::copy(first, later);
    SQLite::Database(later.toStdString(), SQLite::OPEN_READWRITE)
        .exec("CREATE INDEX \"Kunden_KUNDENNR\" ON Kunden (\"KUNDENNR\");");

    TestApp app;
    AppContext& context = app.Build().context;
    const QString database = app.SharedPath(QStringLiteral("DeziziVID.db"));
    MergeOutcome outcome;
    std::printf("%d difference rows (%d changed, %d new) into %d customers, best of %d\n", rows, rows - rows / 5,
                rows / 5, customers, runs);
    bool withinTarget = true;
    for (const auto& [pass, pristine] : {std::pair{"first pass (builds the index)", first},
                                         std::pair{"later pass (index in place)", later}}) {
        const auto fresh = [&, pristine = pristine] {
            CloseDatabase(context.database);
            QFile::remove(database);
            QFile::copy(pristine, database);
        };
        const double merge = BestMs(runs, fresh, [&] {
            outcome = MergeDifferenceTable(context, QStringLiteral("KundenDIFF"), QStringLiteral("Kunden"),
                                           QStringLiteral("KUNDENNR"));
        });
        if (!outcome.merged || outcome.updated != rows - rows / 5 || outcome.inserted != rows / 5) {
            std::fprintf(stderr, "Abgleich unvollständig: %s\n", qPrintable(outcome.problem));
            return 1;
        }
        const double setBased = BestMs(runs, fresh, [&] {
            CloseDatabase(context.database);
            SetBasedMerge(database);
        });
        const double ratio = merge / setBased;
        withinTarget = withinTarget && ratio <= 2.0;
        std::printf("%s\n", pass);
        std::printf("  MergeDifferenceTable          %8.1f ms\n", merge);
        std::printf("  UPDATE ... FROM + INSERT      %8.1f ms\n", setBased);
        std::printf("  ratio                         %8.2f   (target <= 2)\n", ratio);
    }
    return withinTarget ? 0 : 1;
}
