#pragma once

#include "office/DemoCatalogue.h"
#include "office/DemoOptions.h"
#include "office/TransferFileWriter.h"

#include <vector>

// Writes the delivery tours (ALT) and the invoices of the last two weeks
// (Rechnungen) with their lines (Rechnungendet). Today's invoices are the first, open
// stops of their customer's tour; older ones follow and are mostly delivered.
std::vector<WrittenFile> WriteInvoiceTables(const QString& directory, const DemoOptions& options,
                                            const std::vector<DemoArticle>& catalogue, const QByteArray& keyBytes);
