#pragma once

#include <QString>
#include <QStringList>

#include <functional>

class FtpClient;
class Memo;
class ProgressBar;
class TTRAPPMain;

struct InsertOutcome {
    int inserted = 0;
    int rejected = 0;
};

// Loads all twelve tables; true when every one was loaded. Stops at the first table
// that fails; the tables not reached keep their content.
bool LoadAllTables(TTRAPPMain& main, Memo& status, ProgressBar& pb, const QString& server, FtpClient& client,
                   bool deleteAfterLoad, const QString& password, const QString& user);

// A full load started by hand: runs LoadAllTables and ends with "Daten geladen." or
// "Fehler beim Laden der Daten."; an error that escapes the load (unscrambling, deleting
// on the server) is shown with its own text instead.
void LoadAllTablesWithClosingMessage(TTRAPPMain& main, Memo& status, ProgressBar& pb, const QString& server,
                                     FtpClient& client, bool deleteAfterLoad, const QString& password,
                                     const QString& user);

// Fetches the table's transfer file and replaces the table with its content. The old
// table is replaced in one transaction: when the file is empty, unreadable or cannot
// create the table, or every data row is rejected, the old table stays as it was.
// With deleteAfterLoad the server's file is deleted once the table is in place.
bool LoadTable(TTRAPPMain& main, const QString& table, bool unscramble, bool deleteAfterLoad, Memo& status,
               const QString& password, const QString& user, const QString& server, FtpClient& client);

bool DropTable(TTRAPPMain& main, const QString& table, Memo& status);
bool CreateTableFromHeader(TTRAPPMain& main, const QString& table, const QStringList& lines, Memo& status);
// Inserts every line but the header and the last one; the caller holds the transaction.
InsertOutcome InsertTransferRows(TTRAPPMain& main, const QStringList& lines, const QString& table, Memo& status);

// Rows changed on the device and not yet returned, per change-tracked table; tables
// that do not exist count 0. Does not create a missing database file.
QList<QPair<QString, int>> UnreturnedChanges(TTRAPPMain& main);
int CountUnreturnedChanges(TTRAPPMain& main);

extern const QString UnreturnedChangesQuestion;

// Runs `load` at once when the device holds no unreturned changes; otherwise asks
// whether to load anyway and runs it only on yes.
void ConfirmFullLoad(TTRAPPMain& main, std::function<void()> load);
