#pragma once

#include "exchange/DeviceRowCarryOver.h"

#include <QString>
#include <QStringList>

#include <functional>

class AppContext;
class FtpClient;
class ReportSink;
class TransferLineReader;
struct FtpAccount;

struct InsertOutcome {
    int inserted = 0;
    int rejected = 0;
};

// Loads all twelve tables; true when every one was loaded. Stops at the first table
// that fails; the tables not reached keep their content.
// Announces tablesReplaced on the context first, so screens built on the old data go.
bool LoadAllTables(AppContext& context, ReportSink& status, const FtpAccount& account, FtpClient& client);

// A full load started by hand: runs LoadAllTables and ends with "Daten geladen." or
// "Fehler beim Laden der Daten."; an error that escapes the load (unscrambling, deleting
// on the server) is shown with its own text instead.
void LoadAllTablesWithClosingMessage(AppContext& context, ReportSink& status, const FtpAccount& account,
                                     FtpClient& client);

// Fetches the table's transfer file and replaces the table with its content. The old
// table is replaced in one transaction: when the file is empty, unreadable or cannot
// create the table, or every data row is rejected, the old table stays as it was.
// With the account's deleteAfterLoad the server's file is deleted once the table is in place.
// With a requiredColumn, a file whose header does not name that column (without regard
// to case) is not loaded either, and stays on the server. `carry` names the device's
// work that the new table takes over from the old one. acceptFetched, when given, looks
// at the fetched file first; false leaves the table as it is (and the result false).
bool LoadTable(AppContext& context, const QString& table, bool unscramble, const FtpAccount& account, FtpClient& client,
    ReportSink& status, const QString& requiredColumn = QString(), CarryOver carry = CarryOver::None,
    const std::function<bool(const QString& localPath)>& acceptFetched = {});

bool DropTable(AppContext& context, const QString& table, ReportSink& status);
// Creates the table anew from the header (the first of lines), inside the caller's
// transaction. An old table of the name is set aside, not dropped: FinishTableReplacement
// drops it once the new rows are in.
bool CreateTableFromHeader(AppContext& context, const QString& table, const QStringList& lines, ReportSink& status);
// Drops the set-aside old table; after the new rows, before the commit.
bool FinishTableReplacement(AppContext& context, const QString& table, ReportSink& status);
// Inserts the rows of a transfer file whose header line was read (and given decoded as
// header): every further line the reader yields but the last, which it reads too. The
// caller holds the transaction and checks that the reader reached the file's end.
// betweenBatches runs every 100 rows, beside the event pump (e.g. to move a fetch on).
InsertOutcome InsertTransferRows(AppContext& context, TransferLineReader& lines, const QString& header,
                                 const QString& table, ReportSink& status,
                                 const std::function<void()>& betweenBatches = {});

// Rows changed on the device and not yet returned, per table the manual return carries
// back; tables that do not exist count 0. Does not create a missing database file.
// When the counts cannot be read (a locked or damaged database) the list is empty,
// the count -1, and error says why.
QList<QPair<QString, int>> UnreturnedChanges(AppContext& context, QString* error = nullptr);
int CountUnreturnedChanges(AppContext& context, QString* error = nullptr);

// Whether a file ends with the office program's closing line, whatever that line holds:
// at least a header and one more line, the last neither a row broken off (no line end,
// a "~") nor a whole row of the header's width.
bool EndsWithClosingLine(qsizetype lineCount, qsizetype headerFields, bool lastLineEnded, qsizetype lastLineFields);

extern const QString UnreturnedChangesQuestion;

// Runs `load` at once when the device holds no unreturned changes and no kept screen
// holds unsaved input; otherwise asks about each first and runs it only on yes.
void ConfirmFullLoad(AppContext& context, std::function<void()> load);
