/*
 * Generates invoices with their lines customer by customer and writes them together with the tour
 * table. Lines go to their file at once, while invoice rows are held back until all customers are
 * done, because stop numbers depend on every invoice of a tour. Each customer has a separate
 * random stream, but invoice ids come from one running counter and so depend on the customers
 * before. Amounts are summed in whole cents and become text only when a row is built.
 */
#include "office/DemoInvoices.h"

#include "office/DemoCustomer.h"
#include "office/DemoFormat.h"
#include "office/DemoRandom.h"
#include "office/DemoVocabulary.h"

#include <QDir>

#include <algorithm>

namespace {

// The article pointer refers into the caller's catalogue, which must outlive the line and must not
// be reallocated meanwhile.
struct InvoiceLine {
    const DemoArticle* article;
    int quantity;
    qint64 unitCents;
};

// The rows are built by position, so a column added or moved here needs the same change in the
// pending values and in StopColumn.
QStringList InvoiceColumns()
{
    return {QStringLiteral("Rechnungs_id"), QStringLiteral("Rechnungsnummer"), QStringLiteral("datum"), QStringLiteral("Kundennr"),
            QStringLiteral("vorname"), QStringLiteral("nachname"), QStringLiteral("betrag"), QStringLiteral("steuerproz"),
            QStringLiteral("azust"), QStringLiteral("auftrag"), QStringLiteral("rabattproz"), QStringLiteral("Ausl"),
            QStringLiteral("TP"), QStringLiteral("erledigt"), QStringLiteral("BVart"), QStringLiteral("bezahlt"),
            QStringLiteral("tel"), QStringLiteral("tel2"), QStringLiteral("handy"), QStringLiteral("email"),
            QStringLiteral("straße"), QStringLiteral("ort"), QStringLiteral("lstrasse"), QStringLiteral("lort"),
            QStringLiteral("AnzPak"), QStringLiteral("wegb")};
}

QStringList LineColumns()
{
    return {QStringLiteral("rechnungs_id"), QStringLiteral("pos"), QStringLiteral("AL"), QStringLiteral("Anzahl"),
            QStringLiteral("einzelpreis"), QStringLiteral("Preis"), QStringLiteral("flw_id"), QStringLiteral("mul"),
            QStringLiteral("anr")};
}

std::vector<InvoiceLine> DrawLines(DemoRandom& random, const DemoCustomer& customer, const std::vector<DemoArticle>& catalogue,
                                   int wineCount)
{
    // An empty first name marks a business, which gets more lines and larger quantities.
    const bool business = customer.firstName.isEmpty();
    // Repeated values raise their chance: 6 fills two of six places and is drawn a third of the
    // time.
    constexpr int PrivateQuantities[] = {1, 2, 3, 6, 6, 12};
    constexpr int BusinessQuantities[] = {6, 12, 12, 18, 24, 36, 60};
    const int lineCount = business ? random.Between(2, 8) : random.Between(1, 5);
    std::vector<InvoiceLine> lines;
    for (int i = 0; i < lineCount; ++i) {
        const bool wine = random.Chance(0.9);
        // Relies on the catalogue listing all wines before the other articles, with at least one
        // of each: with 40 wines, 0 to 39 are wines and 40 onwards are not.
        const int articleIndex = wine ? random.Between(0, wineCount - 1)
                                      : random.Between(wineCount, static_cast<int>(catalogue.size()) - 1);
        const DemoArticle& article = catalogue[static_cast<std::size_t>(articleIndex)];
        // Drawn for wines too, although it is then replaced. Moving it into an else branch would
        // shift all later draws of this customer.
        int quantity = random.Between(1, 3);
        if (wine)
            quantity = business ? random.Pick(std::span<const int>(BusinessQuantities)) : random.Pick(std::span<const int>(PrivateQuantities));
        // Price lists count from 1, the array from 0. A negative list price means there is none,
        // and the article's normal price applies.
        const qint64 listCents = article.listPriceCents[static_cast<std::size_t>(customer.priceList - 1)];
        lines.push_back({&article, quantity, listCents >= 0 ? listCents : article.priceCents});
    }
    return lines;
}

WrittenFile WriteTours(const QString& path, const QByteArray& keyBytes)
{
    TransferFileWriter writer(path, {QStringLiteral("kürzel"), QStringLiteral("bez"), QStringLiteral("fahrer"), QStringLiteral("wochentag")},
                              keyBytes);
    for (const DemoTour& tour : DemoTours())
        writer.WriteRow({Utf8(tour.code), Utf8(tour.name), Utf8(tour.driver), Utf8(tour.weekday)});
    return writer.Finish();
}

} // namespace

std::vector<WrittenFile> WriteInvoiceTables(const QString& directory, const DemoOptions& options,
                                            const std::vector<DemoArticle>& catalogue, const QByteArray& keyBytes)
{
    const QDir folder(directory);
    // Serves as the boundary index between wines and other articles in DrawLines, not just as a
    // count.
    const int wineCount = static_cast<int>(std::count_if(catalogue.begin(), catalogue.end(), [](const DemoArticle& a) { return a.IsWine(); }));
    TransferFileWriter invoices(folder.filePath(QStringLiteral("RechnungenAPP.txt")), InvoiceColumns(), keyBytes);
    TransferFileWriter lines(folder.filePath(QStringLiteral("RechnungendetAPP.txt")), LineColumns(), keyBytes);
    // Today's deliveries are the first stops of their tour, the older (mostly delivered)
    // ones follow, so a tour reads as the driver's day. Rows wait for their stop number.
    struct PendingInvoice {
        QStringList values;
        std::size_t tour;
        bool today;
    };
    std::vector<PendingInvoice> pending;
    qint64 invoiceCount = 0;

    for (int index = 0; index < options.customers; ++index) {
        DemoRandom random(options.seed, DemoStream::Invoice, static_cast<quint64>(index));
        // A quarter of the customers get no invoice, 60 percent one and 15 percent two (0.75 *
        // 0.2).
        const int count = random.Chance(0.75) ? (random.Chance(0.2) ? 2 : 1) : 0;
        if (count == 0)
            continue;
        const DemoCustomer customer = MakeDemoCustomer(options, index);
        // Blocked customers get no invoices. Skipping them here leaves no gap in the invoice
        // numbers, since the counter has not moved yet.
        if (customer.status == QStringLiteral("gesperrt"))
            continue;
        const DemoTown& town = DemoTowns()[static_cast<std::size_t>(customer.town)];

        for (int n = 0; n < count; ++n) {
            ++invoiceCount;
            const qint64 invoiceId = 50000 + invoiceCount;
            // About a third are dated today, the others one to fourteen days back.
            const QDate date = options.today.addDays(random.Chance(0.35) ? 0 : -random.Between(1, 14));
            const bool isToday = date == options.today;
            const std::vector<InvoiceLine> invoiceLines = DrawLines(random, customer, catalogue, wineCount);

            qint64 totalCents = 0;
            int bottles = 0;
            int position = 0;
            for (const InvoiceLine& line : invoiceLines) {
                // The total is the plain sum of the lines; the discount is not deducted but handed
                // on in its own column.
                const qint64 lineCents = line.unitCents * line.quantity;
                totalCents += lineCents;
                bottles += line.quantity;
                // Lines name their invoice by its id in the office program's decimal form.
                lines.WriteRow({QString::number(invoiceId) + QStringLiteral(",00"), QString::number(++position), line.article->invoiceText,
                                QString::number(line.quantity), MoneyText(line.unitCents), MoneyText(lineCents),
                                QString::number(line.article->flwId), QStringLiteral("1"), line.article->articleNumber});
            }

            QString deliveryStreet;
            QString deliveryTown;
            // One invoice in ten goes to another street in the customer's own town, so it still
            // fits the tour. Otherwise both delivery fields stay empty.
            if (random.Chance(0.1)) {
                deliveryStreet = Utf8(random.Pick(DemoStreets())) + u' ' + QString::number(random.Between(1, 80));
                deliveryTown = Utf8(town.postalCode) + u' ' + Utf8(town.name);
            }
            // Today's invoices are always open; of the older ones about one in twenty is too.
            const bool delivered = !isToday && random.Chance(0.95);
            // Drawn for today's invoices as well, though their value is fixed at "0". Older ones
            // split into 35 percent "1", 35 percent "2" and 30 percent "0".
            const double paymentDraw = random.Unit();
            const QString paid = isToday ? QStringLiteral("0") : paymentDraw < 0.35 ? QStringLiteral("1") : paymentDraw < 0.7 ? QStringLiteral("2") : QStringLiteral("0");
            const QString note = delivered && random.Chance(0.15) ? Utf8(random.Pick(DemoDeliveryNotes())) : QString();
            // The invoice number is the two-digit year and the padded counter: invoice 17 in a
            // year ending in 24 is "2400017". Packages hold six pieces, rounded up, so 7 pieces
            // need 2. The empty value after the tour code is the place of the stop number.
            pending.push_back({{QString::number(invoiceId),
                               QStringLiteral("%1%2").arg(date.year() % 100, 2, 10, QLatin1Char('0')).arg(invoiceCount, 5, 10, QLatin1Char('0')),
                               DateText(date), QString::number(customer.number),
                               customer.firstName, customer.lastName, MoneyText(totalCents), QStringLiteral("19"),
                               QStringLiteral("0"), QStringLiteral("0"), customer.discount, customer.tourCode,
                               QString(), delivered ? QStringLiteral("-1") : QStringLiteral("0"), note, paid,
                               customer.phone, customer.phone2, customer.mobile, customer.email,
                               customer.street, customer.townLine, deliveryStreet, deliveryTown,
                               QString::number(std::max(1, (bottles + 5) / 6)), customer.routeDescription},
                               static_cast<std::size_t>(town.tour), isToday});
        }
    }
    // Zero-based position of TP in InvoiceColumns.
    constexpr int StopColumn = 12;
    std::vector<int> stopsPerTour(DemoTours().size(), 0);
    // Two passes over the same counters put today's stops first. A tour with an old, a current and
    // another old invoice gets the stops 2, 1 and 3.
    for (const bool today : {true, false}) {
        for (PendingInvoice& invoice : pending) {
            if (invoice.today == today)
                invoice.values[StopColumn] = QString::number(++stopsPerTour[invoice.tour]);
        }
    }
    // Rows keep the order of the customers; only the stop number carries the order of the tour.
    for (const PendingInvoice& invoice : pending)
        invoices.WriteRow(invoice.values);
    return {invoices.Finish(), lines.Finish(), WriteTours(folder.filePath(QStringLiteral("ALTAPP.txt")), keyBytes)};
}
