#pragma once

#include "exchange/ReturnFiles.h"

#include <QByteArray>
#include <QDateTime>
#include <QString>

#include <optional>
#include <vector>

class AppContext;

// The device's own record of every return, kept in the database beside the tables and
// untouched by a full load (it describes the server, not the tables). A return is noted
// with the exact bytes of each file before the first byte goes out, so a return cut
// short by a fault or by the end of the process is settled later by asking the server,
// never by guessing; and it stays as the receipt the transfer screen shows.

// Where one file of a return stands.
enum class ReturnFileState {
    Noted, // written and noted; nothing of it confirmed on the server
    Uploaded, // complete under its temporary name (or, without renames, its real name)
    Returned, // under its real name: its rows are marked as returned
    Withdrawn, // did not go: its rows stay flagged for the next return
};

struct NotedFile {
    qint64 id = 0;
    QString table;
    QString realName;
    QString temporaryName; // empty: stored straight under the real name
    QByteArray bytes;
    QByteArray sha256;
    WrittenRows rows;
    ReturnFileState state = ReturnFileState::Noted;
    // This run asked the server to rename it and heard no clear answer: only the server
    // can tell whether it went (not stored).
    bool renameAsked = false;

    qint64 Size() const { return bytes.size(); }
};

struct NotedReturn {
    qint64 id = 0;
    QString kind; // "manuell", "Kasse", "Termine", "Sync"
    QDateTime notedAt;
    QDateTime sentAt; // when its first file got its real name; invalid until
    QDateTime collectedAt; // when its files were first seen gone from the server
    QString foreignFile; // a file of its name on the server that holds other bytes
    bool open = true; // not all of its files settled yet
    std::vector<NotedFile> files;

    // Rows that reached the office, per table as the receipt counts them.
    int ReturnedRows(const QString& table) const;
};

// Notes a return before anything goes to the server, in one transaction; the files get
// their ids. Throws SQLite::Exception when it cannot be written: nothing may go then.
qint64 NoteReturn(AppContext& context, const QString& kind, std::vector<NotedFile>& files);

void MarkFileState(AppContext& context, const NotedFile& file, ReturnFileState state);

// The file reached its real name: its rows that still hold what was written are marked
// as returned, in the same transaction that records it (appointments as "returned,
// not yet in the office's file", the others as in step). False with the engine's
// message when that transaction failed; the note then stays open and is settled again.
bool MarkFileReturned(AppContext& context, NotedFile& file, const QDateTime& now, QString* problem);

// Closes the return once no file of it is waiting any more.
void CloseReturnIfSettled(AppContext& context, NotedReturn& noted);

// Returns whose files are not all settled, oldest first.
std::vector<NotedReturn> OpenReturns(AppContext& context);

// The receipts of returns that put at least one file on the server, newest first: all
// of the last 30 days, and at least the last 50.
std::vector<NotedReturn> ReturnReceipts(AppContext& context, const QDateTime& now);

void MarkCollected(AppContext& context, NotedReturn& noted, const QDateTime& now);
void MarkForeignFile(AppContext& context, NotedReturn& noted, const QString& fileName);

// Drops receipts older than 30 days beyond the last 50.
void PruneReturnReceipts(AppContext& context, const QDateTime& now);

// The change flag of an appointment that went to the office and is kept on the device
// until the office's own file holds it: it never goes again, and no replacement of the
// table drops it.
extern const QString AppointmentReturnedFlag;
