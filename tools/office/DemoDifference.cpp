/*
 * Builds the three difference files by recreating a small, repeatable share of the demo rows from
 * the options, altering some and adding new ones. Rows come from the shared generator functions,
 * so columns that are not altered here agree with the rest of the demo set. The three tables draw
 * from separate Difference streams (1, 2 and 3), so a changed draw in one file leaves the other
 * two as they were. The options are checked and the folder is created before the first table is
 * started.
 */
#include "office/DemoDifference.h"

#include "office/DemoAppointments.h"
#include "office/DemoCustomer.h"
#include "office/DemoFormat.h"
#include "office/DemoHistory.h"
#include "office/DemoRandom.h"
#include "office/DemoVocabulary.h"
#include "office/OfficeError.h"

#include <QDir>

#include <algorithm>
#include <set>

namespace {

// Distinct indexes below limit, in drawing order.
std::vector<int> DistinctIndexes(DemoRandom& random, int count, int limit)
{
    // Without the cap the loop could not end: a limit of 3 offers three distinct values, so a
    // count of 5 returns just those three.
    count = std::min(count, limit);
    std::vector<int> indexes;
    std::set<int> seen;
    while (static_cast<int>(indexes.size()) < count) {
        const int index = random.Between(0, limit - 1);
        if (seen.insert(index).second)
            indexes.push_back(index);
    }
    return indexes;
}

// One percent, but at least five: 300 customers give 3, raised to 5, and 2000 give 20. The result
// can exceed a tiny customer count, so the callers cap it.
int ChangedCount(const DemoOptions& options) { return std::max(5, options.customers / 100); }
// Half a percent, but at least three: 300 customers give 1, raised to 3, and 2000 give 10.
int AddedCount(const DemoOptions& options) { return std::max(3, options.customers / 200); }

QString NewPhone(DemoRandom& random, const QString& old)
{
    // Keeps the area code, which is the part before the first blank, cut to five characters:
    // "06322 4711" gives "06322". A customer without a phone gets a fixed code.
    const QString prefix = old.isEmpty() ? QStringLiteral("06326") : old.section(u' ', 0, 0).left(5);
    return prefix + u' ' + QString::number(random.Between(10000, 99999));
}

// The variants cycle, so four changed customers in a row cover all four cases. The customer number
// is left alone in each case, because it ties the row to the existing customer.
void ChangeCustomer(DemoRandom& random, DemoCustomer& customer, int variant, QDate today)
{
    switch (variant % 4) {
    case 0:
        customer.mobile = Utf8(random.Pick(DemoMobilePrefixes())) + u' ' + QString::number(random.Between(1000000, 9999999));
        customer.status = QStringLiteral("Stammkunde");
        break;
    case 1:
        customer.street = Utf8(random.Pick(DemoStreets())) + u' ' + QString::number(random.Between(1, 120));
        customer.remarks = QStringLiteral("Umgezogen am %1").arg(DateText(today.addDays(-random.Between(1, 20))));
        break;
    case 2:
        customer.email = QStringLiteral("neu.") + QString::number(customer.number) + QStringLiteral("@web.de");
        // Whole euros plus 50 cents: a draw of 1234 becomes 123450 cents and is written as
        // "1234,50".
        customer.salesThisYear = MoneyText(qint64(random.Between(100, 3000)) * 100 + 50);
        break;
    default:
        customer.phone = NewPhone(random, customer.phone);
        customer.remarks = QStringLiteral("Neue Telefonnummer seit %1").arg(DateText(today));
        break;
    }
}

WrittenFile WriteCustomerDifferences(const QString& path, const DemoOptions& options)
{
    // The sync finds its key column by this exact name; kundennr leads the customer
    // columns, so the rows keep the customer table's value order.
    QStringList columns = CustomerColumns();
    columns[0] = QStringLiteral("KUNDENNR");
    TransferFileWriter writer(path, columns);

    DemoRandom random(options.seed, DemoStream::Difference, 1);
    int variant = 0;
    // The range expression runs once, so all indexes are drawn before the first customer is
    // changed. Both steps share one random stream, and moving the draws into the loop would alter
    // the file.
    for (const int index : DistinctIndexes(random, ChangedCount(options), options.customers)) {
        DemoCustomer customer = MakeDemoCustomer(options, index);
        ChangeCustomer(random, customer, variant++, options.today);
        writer.WriteRow(CustomerValues(customer));
    }
    // Customers beyond the demo range carry numbers above every demo customer.
    for (int added = 0; added < AddedCount(options); ++added) {
        DemoCustomer customer = MakeDemoCustomer(options, options.customers + added);
        customer.status = QStringLiteral("Neukunde");
        // A new customer has no turnover yet, so all four sales columns read "0,00".
        customer.salesThisYear = customer.salesLastYear = customer.salesTwoYearsAgo = customer.salesCashDesk = MoneyText(0);
        customer.customerSince = DateText(options.today);
        writer.WriteRow(CustomerValues(customer));
    }
    return writer.Finish();
}

WrittenFile WriteHistoryDifferences(const QString& path, const DemoOptions& options)
{
    TransferFileWriter writer(path, HistoryColumns());
    DemoRandom random(options.seed, DemoStream::Difference, 2);
    // A customer counts at most once, so no more rows can be wanted than there are customers. With
    // 300 customers this is 5, which allows up to 250 attempts.
    const int wanted = std::min(ChangedCount(options), options.customers);
    std::set<int> seen;
    int changed = 0;
    // Customers without history are passed over; the attempt limit only guards
    // tiny data sets where too few customers have any.
    for (int attempt = 0; changed < wanted && attempt < 50 * wanted; ++attempt) {
        const int index = random.Between(0, options.customers - 1);
        // A repeated index is skipped but still uses up an attempt, which keeps the loop finite.
        if (!seen.insert(index).second)
            continue;
        // Recreates the entries with their ids, so the altered row keeps the h_id of the existing
        // one.
        std::vector<DemoHistoryEntry> entries = MakeCustomerHistory(options, index);
        if (entries.empty())
            continue;
        DemoHistoryEntry& entry = entries[static_cast<std::size_t>(random.Between(0, static_cast<int>(entries.size()) - 1))];
        // Even rows get a line added to their note, odd rows become an open reminder for today.
        // Counting written rows instead of attempts keeps the two forms alternating.
        if (changed % 2 == 0) {
            entry.note += QStringLiteral("|Nachtrag vom %1: Kunde hat zurückgerufen.").arg(DateText(options.today));
        } else {
            // Brought forward to today in the office: a new reminder on the device
            // unless the device already marked the entry done.
            entry.date = options.today;
            entry.time = TimeText(QTime(random.Between(8, 17), 30));
            entry.kind = QStringLiteral("Wiedervorlage");
            entry.done = false;
        }
        writer.WriteRow(HistoryValues(entry));
        ++changed;
    }
    for (int added = 0; added < AddedCount(options); ++added) {
        const int customerIndex = random.Between(0, options.customers - 1);
        DemoHistoryEntry entry;
        // Uses the id block just after the last customer. With 300 customers the new ids start at
        // 103000, while customer 299 can reach 102999 at most.
        entry.id = DemoHistoryId(options.customers, added);
        entry.customerNumber = DemoCustomerNumber(options, customerIndex);
        entry.date = options.today;
        entry.time = TimeText(QTime(random.Between(8, 17), random.Between(0, 3) * 15));
        entry.kind = QStringLiteral("Rückruf");
        entry.note = Utf8(random.Pick(DemoFollowUpSentences())) + QStringLiteral("  Notiert im Büro.");
        entry.done = false;
        entry.clerk = QStringLiteral("BÜ");
        writer.WriteRow(HistoryValues(entry));
    }
    return writer.Finish();
}

WrittenFile WriteAppointmentTable(const QString& path, const DemoOptions& options)
{
    std::vector<DemoAppointment> appointments = MakeDemoAppointments(options);
    DemoRandom random(options.seed, DemoStream::Difference, 3);
    // Taken before the erase, so the ids of the two new appointments count on from the full table
    // size. The draws below need at least two appointments.
    const int lastId = static_cast<int>(appointments.size());

    // One appointment was cancelled, one moved by an hour, two were added.
    appointments.erase(appointments.begin() + random.Between(0, lastId - 1));
    // The upper bound is one lower because a row has just been removed. The reference must not be
    // used after the push_back calls below, which may reallocate the vector.
    DemoAppointment& moved = appointments[static_cast<std::size_t>(random.Between(0, lastId - 2))];
    moved.begin = moved.begin.addSecs(3600);
    moved.end = moved.end.addSecs(3600);
    // An end pushed past midnight is cut back to the day of the start: 22:30 to 23:30 becomes
    // 23:30 to 23:59.
    if (moved.end.date() != moved.begin.date())
        moved.end = QDateTime(moved.begin.date(), QTime(23, 59), Qt::UTC);
    moved.subject = QStringLiteral("verschoben: ") + moved.subject;
    moved.reported = false;

    DemoAppointment late;
    late.id = lastId + 1;
    late.begin = QDateTime(options.today, QTime(16, 30), Qt::UTC);
    late.end = QDateTime(options.today, QTime(17, 30), Qt::UTC);
    late.subject = QStringLiteral("Neu aus dem Büro: Weinprobe für Gäste aus München");
    appointments.push_back(late);
    DemoAppointment tomorrow;
    tomorrow.id = lastId + 2;
    tomorrow.begin = QDateTime(options.today.addDays(1), QTime(10, 0), Qt::UTC);
    tomorrow.end = QDateTime(options.today.addDays(1), QTime(11, 0), Qt::UTC);
    tomorrow.subject = QStringLiteral("Neu aus dem Büro: Abholung Etiketten Druckerei Schäfer");
    appointments.push_back(tomorrow);

    TransferFileWriter writer(path, AppointmentColumns());
    for (const DemoAppointment& appointment : appointments)
        writer.WriteRow(AppointmentValues(appointment));
    return writer.Finish();
}

} // namespace

std::vector<WrittenFile> WriteDemoDifferenceFiles(const QString& directory, const DemoOptions& options)
{
    // Must come before any draw: with 0 customers, Between(0, -1) would compute a range of 0 and
    // divide by it.
    if (options.customers < 1)
        throw OfficeError(QStringLiteral("Es muss mindestens einen Kunden geben."));
    // Qt turns an invalid date into empty text, and adding days to it keeps it invalid.
    if (!options.today.isValid())
        throw OfficeError(QStringLiteral("Kein gültiges Tagesdatum."));
    if (!QDir().mkpath(directory))
        throw OfficeError(QStringLiteral("Ordner %1 kann nicht angelegt werden.").arg(directory));
    const QDir folder(directory);
    // A braced list is evaluated from left to right, so the files are written and returned in this
    // order.
    return {
        WriteAppointmentTable(folder.filePath(QStringLiteral("TermineAPP.txt")), options),
        WriteHistoryDifferences(folder.filePath(QStringLiteral("KHistDIFFAPP.txt")), options),
        WriteCustomerDifferences(folder.filePath(QStringLiteral("KundenDIFFAPP.txt")), options),
    };
}
