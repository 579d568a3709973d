#pragma once

#include "exchange/MergedFiles.h"
#include "shell/Settings.h"

#include <QString>

#include <array>
#include <optional>

class AppContext;
class ReportSink;
class Timer;

// The plain files the office program hands out between full loads, fetched by the
// background sync: the table each is loaded into, the table it is then merged into
// and by which key, and the column its header must name before it is loaded at all.
// On a server that ignores case, TermineAPP.txt is also the full load's scrambled
// termineAPP.txt: its header then names no column, and it is left alone.
struct DifferenceFile {
    const char* table;          // loaded into this table; the file is <table>APP.txt
    const char* target;         // merged into this table; nullptr: the table is replaced whole
    const char* keyColumn;      // the merge key
    const char* requiredColumn; // the header must name it
};

inline constexpr std::array<DifferenceFile, 3> DifferenceFiles{{
    {"Termine", nullptr, nullptr, "beginn"},
    {"KHistDIFF", "KHist", "h_id", "h_id"},
    {"KundenDIFF", "Kunden", "KUNDENNR", "KUNDENNR"},
}};

// Milliseconds of the sync timer for an interval in minutes: 0 (no sync) for 0 or
// less, and never more than a timer can hold, so a huge setting cannot wrap into a
// negative or tiny interval.
int SyncIntervalMs(int minutes);

struct MergeOutcome {
    bool merged = false; // committed; false: nothing of the file reached the target
    int updated = 0;
    int inserted = 0;
    int rejected = 0;    // rows whose update or insert the engine refused
    int overwritten = 0; // target rows that held a change of the device not yet returned
    QString problem;     // why nothing was merged
};

// Merges every row of the difference table into the target table in one transaction:
// rows whose key the target has are updated (all of them, if several), the others are
// inserted. The office program's values win and the change flag goes to 0; only the
// done mark `erl` of a KHist row survives an update, with its flag. A device change that is
// overwritten gets an activity-log line. Any failure but a refused row rolls the whole
// merge back (a difference table without its key column, a missing target table or
// column, a full disk), so a merge is either complete or absent.
// With a file, that it was merged is recorded in the merge's own transaction.
MergeOutcome MergeDifferenceTable(AppContext& context, const QString& differenceTable, const QString& targetTable,
    const QString& keyColumn, const MergedFile* file = nullptr);

enum class DifferenceFileResult {
    NotFetched, // not on the server, no connection, or its table not loaded yet
    Failed, // fetched, but not loaded or not merged: it stays on the server
    Done, // loaded (and merged); deleted on the server
    MergedBefore, // merged by an earlier pass whose delete failed: not merged again
};

struct DifferenceSyncOutcome {
    bool ran = false;       // the busy guard and the transfer lock let the pass run
    bool nothingLoaded = false; // skipped: no full load has filled the tables yet
    bool connected = false; // the FTP server took the login
    std::array<DifferenceFileResult, 3> files{DifferenceFileResult::NotFetched, DifferenceFileResult::NotFetched,
                                              DifferenceFileResult::NotFetched};
    MergeOutcome history;
    MergeOutcome customers;

    // Whether the appointments were replaced or a merge changed rows.
    bool ChangedTables() const;
};

struct SyncPassOptions {
    // The sync timer, whose interval the pass sets from the settings (and stops at 0).
    // Without one (the command line) the interval is not looked at.
    Timer* syncTimer = nullptr;
    // The FTP account to use instead of the saved one (the command line's overrides).
    std::optional<FtpAccount> account;
};

// One pass of the background sync: returns the appointments not yet returned, replaces
// the appointments with TermineAPP.txt (keeping those still not returned) and merges
// KHistDIFFAPP.txt into KHist and KundenDIFFAPP.txt into Kunden. Ends at once
// ("Abbruch Sync") while the busy guard is off or other long work runs, and takes
// nothing before the first full load. A file is
// deleted on the server only once its content is committed; a file whose header does
// not name its column is left there. Progress lines go to the status list and the
// activity log.
DifferenceSyncOutcome RunDifferenceSync(AppContext& context, ReportSink& status, const SyncPassOptions& options = {});
