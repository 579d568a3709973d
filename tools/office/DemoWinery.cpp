/*
 * Writes the full load of a demo winery, one scrambled file per table. WriteDemoTransferFiles
 * checks its options, creates the folder and then runs the writers one after another, handing each
 * the same options and key bytes. Customers, history and appointments are written by helpers here,
 * while the catalogue and invoice tables come from functions that share one article list. The
 * table list fixes the load order by which the results are sorted at the end.
 */
#include "office/DemoWinery.h"

#include "office/DemoAppointments.h"
#include "office/DemoCatalogue.h"
#include "office/DemoCustomer.h"
#include "office/DemoHistory.h"
#include "office/DemoInvoices.h"
#include "office/OfficeError.h"
#include "office/TransferScrambler.h"

#include <QDir>

#include <algorithm>

namespace {

// The position in this array is the sort key LoadOrderOf returns, so moving an entry changes the
// order of the files WriteDemoTransferFiles reports.
constexpr TransferTable Tables[] = {
    {"Kunden", "DeziziVID.txt"},
    {"FlLager", "FlLagerAPP.txt"},
    {"HauptKats", "HauptKatsAPP.txt"},
    {"KHist", "KHistAPP.txt"},
    {"Flaschenweinkonto", "FlaschenweinkontoAPP.txt"},
    {"preise", "preiseAPP.txt"},
    {"preislisten", "preislistenAPP.txt"},
    {"Rechnungen", "RechnungenAPP.txt"},
    {"Rechnungendet", "RechnungendetAPP.txt"},
    {"ALT", "ALTAPP.txt"},
    {"ArtikelAuswahl", "ArtikelAuswahlAPP.txt"},
    {"termine", "termineAPP.txt"},
};

// Makes and writes one customer at a time, so a large count needs no customer list here. The
// indexes run from 0 to options.customers - 1, the same range WriteHistory walks.
WrittenFile WriteCustomers(const QString& path, const DemoOptions& options, const QByteArray& keyBytes)
{
    TransferFileWriter writer(path, CustomerColumns(), keyBytes);
    for (int index = 0; index < options.customers; ++index)
        writer.WriteRow(CustomerValues(MakeDemoCustomer(options, index)));
    return writer.Finish();
}

WrittenFile WriteHistory(const QString& path, const DemoOptions& options, const QByteArray& keyBytes)
{
    TransferFileWriter writer(path, HistoryColumns(), keyBytes);
    for (int index = 0; index < options.customers; ++index) {
        for (const DemoHistoryEntry& entry : MakeCustomerHistory(options, index))
            writer.WriteRow(HistoryValues(entry));
    }
    return writer.Finish();
}

WrittenFile WriteAppointments(const QString& path, const DemoOptions& options, const QByteArray& keyBytes)
{
    TransferFileWriter writer(path, AppointmentColumns(), keyBytes);
    for (const DemoAppointment& appointment : MakeDemoAppointments(options))
        writer.WriteRow(AppointmentValues(appointment));
    return writer.Finish();
}

// The comparison is case-sensitive: termineAPP.txt gives 11, TermineAPP.txt is not found. A name
// outside the table gets 12 and so sorts behind the listed files.
int LoadOrderOf(const QString& fileName)
{
    for (std::size_t i = 0; i < std::size(Tables); ++i) {
        if (fileName == QString::fromUtf8(Tables[i].fileName))
            return static_cast<int>(i);
    }
    return static_cast<int>(std::size(Tables));
}

} // namespace

std::span<const TransferTable> TransferTables() { return Tables; }

std::vector<WrittenFile> WriteDemoTransferFiles(const QString& directory, const DemoOptions& options)
{
    // Both option checks come before mkpath, so a rejected call leaves no new folder behind.
    if (options.customers < 1)
        throw OfficeError(QStringLiteral("Es muss mindestens einen Kunden geben."));
    if (!options.today.isValid())
        throw OfficeError(QStringLiteral("Kein gültiges Tagesdatum."));
    if (!QDir().mkpath(directory))
        throw OfficeError(QStringLiteral("Ordner %1 kann nicht angelegt werden.").arg(directory));
    const QByteArray keyBytes = TransferKeyBytes(options.transferKey);
    const QDir folder(directory);

    std::vector<WrittenFile> written{
        WriteCustomers(folder.filePath(QStringLiteral("DeziziVID.txt")), options, keyBytes),
        WriteHistory(folder.filePath(QStringLiteral("KHistAPP.txt")), options, keyBytes),
        WriteAppointments(folder.filePath(QStringLiteral("termineAPP.txt")), options, keyBytes),
    };
    // Built once and passed to both writers below, so the article tables and the invoices rest on
    // the same articles.
    const std::vector<DemoArticle> catalogue = MakeDemoCatalogue(options);
    for (const WrittenFile& file : WriteCatalogueTables(directory, options, catalogue, keyBytes))
        written.push_back(file);
    for (const WrittenFile& file : WriteInvoiceTables(directory, options, catalogue, keyBytes))
        written.push_back(file);
    // The files were collected in writing order, which differs from load order: KHistAPP.txt is
    // written second but has position 3.
    std::sort(written.begin(), written.end(),
              [](const WrittenFile& a, const WrittenFile& b) { return LoadOrderOf(a.fileName) < LoadOrderOf(b.fileName); });
    return written;
}
