/*
 * Writes the demo winery's transfer files into a temporary folder, decodes them again and checks
 * them as the app would depend on them: framing, columns, references between tables, work for the
 * day, positions on the map. The fixture's tests share one set for 150 customers, written once and
 * then only read. The last two tests write their own sets to compare seeds and sizes. Date and
 * seed are fixed throughout, so results do not depend on the day of the run.
 */
#include "office/DemoWinery.h"

#include "OfficeTestFiles.h"

#include <QDir>
#include <QHash>
#include <QSet>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>

namespace {

using officetest::ReadTransferTable;
using officetest::DecodedTable;

// Used for writing and for decoding, so both sides have to keep to this one constant.
const QString TestKey = QStringLiteral("Tst#K3y");

// The fixed date stands in for the clock: tests that look for "today" search for 14.03.2025. Tests
// vary just the customer count and the seed.
DemoOptions TestOptions(int customers, quint64 seed = 7)
{
    DemoOptions options;
    options.customers = customers;
    options.seed = seed;
    options.today = QDate(2025, 3, 14);
    options.transferKey = TestKey;
    return options;
}

class DemoTransferFiles : public ::testing::Test {
protected:
    // Runs once for the whole suite, as writing the files for every test would repeat the same
    // work. The tests must therefore leave the folder unchanged.
    static void SetUpTestSuite()
    {
        folder = std::make_unique<QTemporaryDir>();
        written = WriteDemoTransferFiles(folder->path(), TestOptions(150));
    }
    static void TearDownTestSuite() { folder.reset(); }

    // Reads and decodes the file anew on each call, so tests that need a table more than once keep
    // it in a variable.
    static DecodedTable Table(const char* fileName)
    {
        return ReadTransferTable(QDir(folder->path()).filePath(QString::fromUtf8(fileName)), TestKey.toLatin1());
    }

    // Drops duplicates and order, which lets tests compare which values occur and find repeated
    // ones by a smaller size.
    static QSet<QString> Set(const QStringList& values) { return QSet<QString>(values.begin(), values.end()); }

    static inline std::unique_ptr<QTemporaryDir> folder;
    static inline std::vector<WrittenFile> written;
};

TEST_F(DemoTransferFiles, WritesTheTwelveFilesInLoadOrderEachFramedAndClosed)
{
    // Has to stop the test on failure, because the loop uses one index for both lists.
    ASSERT_EQ(written.size(), TransferTables().size());
    for (std::size_t i = 0; i < written.size(); ++i) {
        const QString fileName = QString::fromUtf8(TransferTables()[i].fileName);
        SCOPED_TRACE(fileName.toStdString());
        EXPECT_EQ(written[i].fileName, fileName);
        const DecodedTable table = Table(TransferTables()[i].fileName);
        // The count the writer reports must be the count that can be decoded from the file.
        EXPECT_EQ(table.rows.size(), written[i].rows);
        EXPECT_GT(table.rows.size(), 0);
        EXPECT_EQ(table.closingLine, QStringLiteral("\"ENDE\""));
        // A repeated name would collapse in the set and make it smaller than the list. The
        // comparison minds case, so names differing just in case count as two.
        EXPECT_EQ(Set(table.columns).size(), table.columns.size()) << "duplicate column";
    }
}

// Every column the app relies on, per table, as the table catalogue names them.
TEST_F(DemoTransferFiles, CarryEveryColumnTheAppReads)
{
    // Ten tables are listed here. Column names keep the mixed spelling and umlauts they have in
    // the files.
    const std::pair<const char*, QStringList> required[] = {
        {"DeziziVID.txt",
         {"kundennr", "anrede", "vorname", "nachname", "straße", "ort", "ntel", "ntel2", "nhandy", "email", "besonderh", "wegbeschr",
          "preisliste", "nettozahler", "selektion", "kundenstatus", "UmsatzAktJ", "UmsatzJV", "Umsatz2JV", "UmsatzKasse", "Rabatt",
          "Tourenkürzel", "gx", "gy"}},
        {"KHistAPP.txt", {"h_id", "knr", "datum", "uhrzeit", "yb", "mb", "db", "IArt", "noti", "erl"}},
        {"FlaschenweinkontoAPP.txt",
         {"flw_id", "artikelnr", "weinnr", "bez", "rechbez", "weinart", "flaschengröße", "Alk", "Alk2", "Zuc", "Sre", "GesSO",
          "aktbestand", "preispf", "mwstp", "gestehungspreis"}},
        {"preiseAPP.txt", {"flw_id", "prl_id", "preis"}},
        {"preislistenAPP.txt", {"Prl_id", "bez"}},
        {"RechnungenAPP.txt",
         {"Rechnungs_id", "Rechnungsnummer", "datum", "Kundennr", "vorname", "nachname", "betrag", "steuerproz", "azust", "auftrag",
          "rabattproz", "Ausl", "TP", "erledigt", "BVart", "bezahlt", "tel", "tel2", "handy", "email", "straße", "ort", "lstrasse",
          "lort", "AnzPak", "wegb"}},
        {"RechnungendetAPP.txt", {"rechnungs_id", "pos", "AL", "Anzahl", "einzelpreis", "Preis", "flw_id", "mul", "anr"}},
        {"ALTAPP.txt", {"kürzel"}},
        {"ArtikelAuswahlAPP.txt", {"artikelnr", "sha", "rechnungsbe", "verfügbar", "flw_id"}},
        {"termineAPP.txt", {"beginn", "ende", "betreff", "yb", "mb", "db", "ye", "me", "de", "gemeldet"}},
    };
    for (const auto& [fileName, columns] : required) {
        const DecodedTable table = Table(fileName);
        for (const QString& column : columns)
            EXPECT_GE(table.Column(column), 0) << fileName << " lacks " << column.toStdString();
        // A negative index means the column is absent, which is what is wanted here.
        EXPECT_LT(table.Column(QStringLiteral("App_Change")), 0) << fileName << ": the loader adds the change flag itself";
    }
    // Only the exact field "noti" in quotes makes the long note column.
    EXPECT_TRUE(Table("KHistAPP.txt").rawHeader.contains(QStringLiteral("\"noti\"")));
}

TEST_F(DemoTransferFiles, RowsReferToRowsThatExist)
{
    const DecodedTable customers = Table("DeziziVID.txt");
    const DecodedTable articles = Table("FlaschenweinkontoAPP.txt");
    const DecodedTable invoices = Table("RechnungenAPP.txt");
    const QSet<QString> customerNumbers = Set(customers.ColumnValues(QStringLiteral("kundennr")));
    const QSet<QString> articleIds = Set(articles.ColumnValues(QStringLiteral("flw_id")));
    // Every number has to be unique for the set to be as large as the table, and the lookups below
    // rely on that to mean one customer.
    EXPECT_EQ(customerNumbers.size(), customers.rows.size()) << "customer numbers must be unique";

    for (const QString& number : Table("KHistAPP.txt").ColumnValues(QStringLiteral("knr")))
        EXPECT_TRUE(customerNumbers.contains(number)) << number.toStdString();
    for (const QString& number : invoices.ColumnValues(QStringLiteral("Kundennr")))
        EXPECT_TRUE(customerNumbers.contains(number)) << number.toStdString();

    // Order lines name their invoice by its id with a comma and two decimals.
    QSet<QString> invoiceIds;
    // An invoice "17" is named "17,00" by its lines, so the ids are brought into that form before
    // the comparison.
    for (const QString& id : invoices.ColumnValues(QStringLiteral("Rechnungs_id")))
        invoiceIds.insert(id + QStringLiteral(",00"));
    const DecodedTable lines = Table("RechnungendetAPP.txt");
    for (qsizetype row = 0; row < lines.rows.size(); ++row) {
        EXPECT_TRUE(invoiceIds.contains(lines.Value(row, QStringLiteral("rechnungs_id")))) << lines.Value(row, QStringLiteral("rechnungs_id")).toStdString();
        EXPECT_TRUE(articleIds.contains(lines.Value(row, QStringLiteral("flw_id"))));
    }

    const QSet<QString> tours = Set(Table("ALTAPP.txt").ColumnValues(QStringLiteral("kürzel")));
    EXPECT_EQ(tours.size(), 6);
    // Equality works both ways: no invoice names an unknown tour, and no tour is without an
    // invoice.
    EXPECT_TRUE(Set(invoices.ColumnValues(QStringLiteral("Ausl"))) == tours);
    // What is left after taking the known tours away would be unknown ones. Customers need not use
    // every tour, but an empty entry would be left over and fail.
    EXPECT_TRUE(Set(customers.ColumnValues(QStringLiteral("Tourenkürzel"))).subtract(tours).isEmpty());

    const QSet<QString> priceLists = Set(Table("preislistenAPP.txt").ColumnValues(QStringLiteral("Prl_id")));
    // The ids are compared as text, so "1,00" would not pass for "1".
    EXPECT_EQ(priceLists, (QSet<QString>{"1", "2", "3", "4", "5"}));
    EXPECT_TRUE(Set(customers.ColumnValues(QStringLiteral("preisliste"))).subtract(priceLists).isEmpty());
    const DecodedTable prices = Table("preiseAPP.txt");
    EXPECT_TRUE(Set(prices.ColumnValues(QStringLiteral("prl_id"))).subtract(priceLists).isEmpty());
    EXPECT_TRUE(Set(prices.ColumnValues(QStringLiteral("flw_id"))).subtract(articleIds).isEmpty());
    // Here too both directions count: each article can be chosen, and no choice leads to a missing
    // article.
    EXPECT_TRUE(Set(Table("ArtikelAuswahlAPP.txt").ColumnValues(QStringLiteral("flw_id"))) == articleIds);
}

// The screens find their rows by comparing these texts with numbers, so the
// numbers must be written as plain integers ("3", not "03" or "3,00").
TEST_F(DemoTransferFiles, TodayHoldsWorkForEveryScreen)
{
    const QString today = QStringLiteral("14.03.2025");
    // Takes the day from the three separate number columns and not from a date text. March has to
    // be "3"; "03" would not be found.
    const auto isToday = [](const DecodedTable& table, qsizetype row) {
        return table.Value(row, QStringLiteral("yb")) == QStringLiteral("2025") && table.Value(row, QStringLiteral("mb")) == QStringLiteral("3")
               && table.Value(row, QStringLiteral("db")) == QStringLiteral("14");
    };

    const DecodedTable appointments = Table("termineAPP.txt");
    int appointmentsToday = 0;
    for (qsizetype row = 0; row < appointments.rows.size(); ++row) {
        if (!isToday(appointments, row))
            continue;
        ++appointmentsToday;
        // The date must be followed by a blank, which keeps it apart from the time after it.
        EXPECT_TRUE(appointments.Value(row, QStringLiteral("beginn")).startsWith(today + u' '));
        EXPECT_EQ(appointments.Value(row, QStringLiteral("gemeldet")), QStringLiteral("0"));
        // The whole text has to fit the pattern, two-digit parts and seconds included, or the
        // parsed value is not valid.
        EXPECT_TRUE(QDateTime::fromString(appointments.Value(row, QStringLiteral("ende")), QStringLiteral("dd.MM.yyyy HH:mm:ss")).isValid());
    }
    EXPECT_GE(appointmentsToday, 2);

    const DecodedTable history = Table("KHistAPP.txt");
    int followUpsToday = 0;
    for (qsizetype row = 0; row < history.rows.size(); ++row) {
        if (isToday(history, row) && history.Value(row, QStringLiteral("erl")) == QStringLiteral("0"))
            ++followUpsToday;
    }
    EXPECT_GE(followUpsToday, 1);
    const QStringList notes = history.ColumnValues(QStringLiteral("noti"));
    // filter keeps the notes that contain the text. The demo data must hold at least one note with
    // two blanks in a row and one with an upright bar.
    EXPECT_FALSE(notes.filter(QStringLiteral("  ")).isEmpty());
    EXPECT_FALSE(notes.filter(QStringLiteral("|")).isEmpty());

    const DecodedTable invoices = Table("RechnungenAPP.txt");
    int openToday = 0;
    for (qsizetype row = 0; row < invoices.rows.size(); ++row) {
        // Invoices are matched by their date text, unlike appointments and history above, which go
        // by year, month and day.
        if (invoices.Value(row, QStringLiteral("datum")) == today && invoices.Value(row, QStringLiteral("erledigt")) == QStringLiteral("0"))
            ++openToday;
    }
    EXPECT_GE(openToday, 1);
    // A tour starts with today's stops, numbered from 1, so the tour list reads as the day.
    QHash<QString, QList<int>> todaysStops;
    // Lowest stop number per tour among the invoices of other days. The loop below keeps the
    // smaller one whenever a tour comes up again.
    QHash<QString, int> firstOlderStop;
    for (qsizetype row = 0; row < invoices.rows.size(); ++row) {
        const QString tour = invoices.Value(row, QStringLiteral("Ausl"));
        const int stop = invoices.Value(row, QStringLiteral("TP")).toInt();
        if (invoices.Value(row, QStringLiteral("datum")) == today)
            todaysStops[tour].append(stop);
        else if (!firstOlderStop.contains(tour) || stop < firstOlderStop[tour])
            firstOlderStop[tour] = stop;
    }
    // Without this the loop below could pass by having nothing to check.
    EXPECT_FALSE(todaysStops.isEmpty());
    for (auto tour = todaysStops.begin(); tour != todaysStops.end(); ++tour) {
        QList<int> stops = tour.value();
        // Rows may come in any order, and the check needs the stops rising.
        std::sort(stops.begin(), stops.end());
        // Sorted stops have to be 1, 2, 3 and so on. A gap or a number given twice breaks the
        // match from there on.
        for (int i = 0; i < stops.size(); ++i)
            EXPECT_EQ(stops[i], i + 1) << tour.key().toStdString();
        // A tour without older invoices has nothing to compare. Otherwise the older ones carry on
        // right after today's: with stops 1 to 3 today, the lowest older stop has to be 4.
        if (firstOlderStop.contains(tour.key())) {
            EXPECT_EQ(firstOlderStop[tour.key()], stops.size() + 1) << tour.key().toStdString();
        }
    }

    const QStringList wineNumbers = Table("FlaschenweinkontoAPP.txt").ColumnValues(QStringLiteral("weinnr"));
    // The wine number "0,00" marks an article that is not a wine. Both kinds must occur in the
    // demo data.
    EXPECT_GT(wineNumbers.count(QStringLiteral("0,00")), 0) << "plain articles";
    EXPECT_GT(wineNumbers.size() - wineNumbers.count(QStringLiteral("0,00")), 0) << "wines";
}

// gx is the latitude and gy the longitude, both in millionths of a degree; the
// demo customers live between the Haardt and the Bergstraße.
TEST_F(DemoTransferFiles, CustomersSitInThePfalzInMillionthsOfADegree)
{
    const DecodedTable customers = Table("DeziziVID.txt");
    int placed = 0;
    for (qsizetype row = 0; row < customers.rows.size(); ++row) {
        // toLongLong gives 0 for text that is no number, the same value that means a customer
        // without a position. The flags keep the two apart.
        bool latitudeOk = false;
        bool longitudeOk = false;
        const qint64 latitude = customers.Value(row, QStringLiteral("gx")).toLongLong(&latitudeOk);
        const qint64 longitude = customers.Value(row, QStringLiteral("gy")).toLongLong(&longitudeOk);
        ASSERT_TRUE(latitudeOk && longitudeOk);
        // Latitude 0 marks a customer without a position, which is allowed for a few of them.
        if (latitude == 0)
            continue;
        ++placed;
        // In degrees this is between 49.0 and 49.7 north, and below between 7.9 and 8.8 east.
        // Swapped columns would fail both checks.
        EXPECT_TRUE(latitude > 49000000 && latitude < 49700000) << latitude;
        EXPECT_TRUE(longitude > 7900000 && longitude < 8800000) << longitude;
    }
    // More than nine tenths need a position. With 150 customers the bound is 1350 / 10 = 135, so
    // at least 136; multiplying first keeps the whole-number division from giving 0.
    EXPECT_GT(placed, customers.rows.size() * 9 / 10);
}

TEST(DemoTransferFilesSeed, SameOptionsGiveIdenticalBytesAndAnotherSeedOtherData)
{
    QTemporaryDir first;
    QTemporaryDir second;
    QTemporaryDir otherSeed;
    // The first two sets come from equal options and must match byte for byte. Anything taken from
    // the clock or from an unseeded random source would show up here.
    WriteDemoTransferFiles(first.path(), TestOptions(40));
    WriteDemoTransferFiles(second.path(), TestOptions(40));
    WriteDemoTransferFiles(otherSeed.path(), TestOptions(40, 8));
    // Equality is checked for every file in the list, while for the other seed a difference in the
    // customer file is enough.
    for (const TransferTable& table : TransferTables()) {
        const QString fileName = QString::fromUtf8(table.fileName);
        EXPECT_EQ(officetest::ReadBytes(QDir(first.path()).filePath(fileName)), officetest::ReadBytes(QDir(second.path()).filePath(fileName)))
            << table.fileName;
    }
    EXPECT_NE(officetest::ReadBytes(QDir(first.path()).filePath(QStringLiteral("DeziziVID.txt"))),
              officetest::ReadBytes(QDir(otherSeed.path()).filePath(QStringLiteral("DeziziVID.txt"))));
}

TEST(DemoTransferFilesSize, CustomerCountScalesTheCustomerDrivenTables)
{
    QTemporaryDir small;
    QTemporaryDir large;
    const std::vector<WrittenFile> smallFiles = WriteDemoTransferFiles(small.path(), TestOptions(100));
    const std::vector<WrittenFile> largeFiles = WriteDemoTransferFiles(large.path(), TestOptions(1000));
    // Both runs write their files in the same order, so one index finds the same table in both
    // lists.
    for (std::size_t i = 0; i < smallFiles.size(); ++i) {
        const QString fileName = smallFiles[i].fileName;
        if (fileName == QStringLiteral("DeziziVID.txt")) {
            // The customer table follows the option exactly, one row per customer.
            EXPECT_EQ(smallFiles[i].rows, 100);
            EXPECT_EQ(largeFiles[i].rows, 1000);
        }
        if (fileName == QStringLiteral("KHistAPP.txt") || fileName == QStringLiteral("RechnungenAPP.txt")
            || fileName == QStringLiteral("RechnungendetAPP.txt") || fileName == QStringLiteral("termineAPP.txt")) {
            // Ten times the customers must give more than five times the rows: from 30 rows to at
            // least 151. The bound leaves room for random spread and for rows that do not depend
            // on the count.
            EXPECT_GT(largeFiles[i].rows, 5 * smallFiles[i].rows) << fileName.toStdString();
        }
    }
}

} // namespace
