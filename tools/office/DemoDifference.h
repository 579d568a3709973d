#pragma once

#include "office/DemoOptions.h"
#include "office/TransferFileWriter.h"

#include <vector>

// Writes the plain difference files that the office program hands out between
// full loads, matching the demo winery of the same options: TermineAPP.txt (the
// whole appointment table, a little changed), KHistDIFFAPP.txt and
// KundenDIFFAPP.txt (some changed existing rows and some new ones).
// Throws OfficeError.
std::vector<WrittenFile> WriteDemoDifferenceFiles(const QString& directory, const DemoOptions& options);
