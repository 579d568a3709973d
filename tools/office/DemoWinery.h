#pragma once

#include "office/DemoOptions.h"
#include "office/TransferFileWriter.h"

#include <span>
#include <vector>

struct TransferTable {
    const char* table;
    const char* fileName;
};

// The twelve tables of the full load, in load order, with their file names.
std::span<const TransferTable> TransferTables();

// Writes the twelve scrambled transfer files of a demo winery into directory
// (created if needed). Returns the files in load order with their data row counts.
// Throws OfficeError.
std::vector<WrittenFile> WriteDemoTransferFiles(const QString& directory, const DemoOptions& options);
