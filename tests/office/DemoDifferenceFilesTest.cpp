/*
 * Checks that the difference files fit the demo data they are meant to change. The suite writes
 * both sets once from the same options, into two folders, and the tests only read them. Demo
 * tables are decoded with the transfer key, difference tables without one. The tests then match
 * rows by key to see that some exist already and some are new, and that columns and references
 * lead to something in the demo tables.
 */
#include "office/DemoDifference.h"
#include "office/DemoWinery.h"

#include "OfficeTestFiles.h"

#include <QDir>
#include <QSet>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <memory>

namespace {

using officetest::DecodedTable;
using officetest::ReadTransferTable;

// Difference files are read against the demo data of the same options: the sync
// merges them into the tables of the full load.
class DemoDifferenceFiles : public ::testing::Test {
protected:
    static void SetUpTestSuite()
    {
        // One options object serves both writers. With another seed, customer count or date the
        // keys of the difference rows would no longer have to match the demo rows.
        DemoOptions options;
        options.customers = 150;
        options.seed = 7;
        options.today = QDate(2025, 3, 14);
        options.transferKey = QStringLiteral("Tst#K3y");
        demo = std::make_unique<QTemporaryDir>();
        difference = std::make_unique<QTemporaryDir>();
        WriteDemoTransferFiles(demo->path(), options);
        written = WriteDemoDifferenceFiles(difference->path(), options);
    }
    // Deletes both temporary folders when the suite ends instead of at the end of the whole
    // program.
    static void TearDownTestSuite()
    {
        demo.reset();
        difference.reset();
    }

    static DecodedTable Demo(const char* fileName)
    {
        // The key has to be the same text as in the options above, here as bytes.
        return ReadTransferTable(QDir(demo->path()).filePath(QString::fromUtf8(fileName)), QByteArrayLiteral("Tst#K3y"));
    }
    // Plain: decoding them without unscrambling is the check that they are not scrambled.
    static DecodedTable Difference(const char* fileName)
    {
        return ReadTransferTable(QDir(difference->path()).filePath(QString::fromUtf8(fileName)));
    }

    // Column gives a negative number for a name the table lacks. A column without a counterpart
    // would have nowhere to go in the merge.
    static void ExpectColumnsExistIn(const DecodedTable& difference, const DecodedTable& target)
    {
        for (const QString& column : difference.columns)
            EXPECT_GE(target.Column(column), 0) << column.toStdString();
    }

    // Keys of the difference rows split into those the demo has and those it lacks.
    static std::pair<int, int> ExistingAndNew(const DecodedTable& difference, const QString& key, const DecodedTable& target,
                                              const QString& targetKey)
    {
        // Kept in a variable because begin and end must belong to the same list; two calls would
        // give iterators of two different ones.
        const QStringList targetKeys = target.ColumnValues(targetKey);
        const QSet<QString> known(targetKeys.begin(), targetKeys.end());
        int existing = 0;
        int added = 0;
        for (const QString& value : difference.ColumnValues(key))
            ++(known.contains(value) ? existing : added);
        return {existing, added};
    }

    // Static, so the folders outlive the single tests, for each of which a new fixture object is
    // made.
    static inline std::unique_ptr<QTemporaryDir> demo;
    static inline std::unique_ptr<QTemporaryDir> difference;
    static inline std::vector<WrittenFile> written;
};

TEST_F(DemoDifferenceFiles, CustomerDifferencesChangeSomeCustomersAndAddOthers)
{
    const DecodedTable customers = Demo("DeziziVID.txt");
    const DecodedTable changes = Difference("KundenDIFFAPP.txt");
    EXPECT_EQ(changes.closingLine, QStringLiteral("\"ENDE\""));
    // The key has to be the first column, because the loop below takes first() of a row as the
    // customer number.
    ASSERT_EQ(changes.columns.value(0), QStringLiteral("KUNDENNR"));
    ExpectColumnsExistIn(changes, customers);

    // The key column is spelled in capitals in one file and in small letters in the other, hence
    // the two names.
    const auto [existing, added] = ExistingAndNew(changes, QStringLiteral("KUNDENNR"), customers, QStringLiteral("kundennr"));
    EXPECT_GE(existing, 3);
    EXPECT_GE(added, 2);

    // A changed customer differs from its demo row in more than the key's spelling.
    for (qsizetype row = 0; row < changes.rows.size(); ++row) {
        // Gives -1 for an added customer, which has no demo row to differ from.
        const qsizetype demoRow = customers.ColumnValues(QStringLiteral("kundennr")).indexOf(changes.rows[row].first());
        if (demoRow >= 0) {
            EXPECT_NE(changes.rows[row], customers.rows[demoRow]) << changes.rows[row].first().toStdString();
        }
    }
}

TEST_F(DemoDifferenceFiles, HistoryDifferencesChangeSomeEntriesAndAddFollowUpsForToday)
{
    const DecodedTable history = Demo("KHistAPP.txt");
    const DecodedTable changes = Difference("KHistDIFFAPP.txt");
    EXPECT_EQ(changes.closingLine, QStringLiteral("\"ENDE\""));
    ASSERT_GE(changes.Column(QStringLiteral("h_id")), 0);
    ExpectColumnsExistIn(changes, history);

    const auto [existing, added] = ExistingAndNew(changes, QStringLiteral("h_id"), history, QStringLiteral("h_id"));
    EXPECT_GE(existing, 3);
    EXPECT_GE(added, 2);

    // These are the numbers of the full load, so a history entry must not refer to a customer that
    // arrives only with the differences.
    const QStringList customerNumbers = Demo("DeziziVID.txt").ColumnValues(QStringLiteral("kundennr"));
    for (qsizetype row = 0; row < changes.rows.size(); ++row)
        EXPECT_TRUE(customerNumbers.contains(changes.Value(row, QStringLiteral("knr"))));
    int openToday = 0;
    for (qsizetype row = 0; row < changes.rows.size(); ++row) {
        // Counts a row as 1 when its date parts are those of 14 March 2025, the day set in the
        // options, and its erl is "0". Month and day are compared as text, so "03" would not
        // match.
        openToday += changes.Value(row, QStringLiteral("yb")) == QStringLiteral("2025") && changes.Value(row, QStringLiteral("mb")) == QStringLiteral("3")
                     && changes.Value(row, QStringLiteral("db")) == QStringLiteral("14") && changes.Value(row, QStringLiteral("erl")) == QStringLiteral("0");
    }
    EXPECT_GE(openToday, 2);
}

TEST_F(DemoDifferenceFiles, AppointmentTableReplacesTheDemoOneWithTheSameColumns)
{
    const DecodedTable appointments = Demo("termineAPP.txt");
    // Nearly the same name as the demo file, but with a capital T; the two lie in separate
    // folders.
    const DecodedTable replacement = Difference("TermineAPP.txt");
    EXPECT_EQ(replacement.closingLine, QStringLiteral("\"ENDE\""));
    // The header is compared as raw text, so the order and spelling of the columns have to agree
    // too, not just their names.
    EXPECT_EQ(replacement.rawHeader, appointments.rawHeader);
    EXPECT_NE(replacement.rows, appointments.rows);
    EXPECT_EQ(replacement.rows.size(), appointments.rows.size() + 1);  // one cancelled, two added
}

} // namespace
