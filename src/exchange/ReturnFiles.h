#pragma once

#include <QString>
#include <QStringList>
#include <QVariantList>

#include <vector>

class AppContext;
class FtpClient;
class ReportSink;
struct FtpAccount;

// The rows written into a return file with every value as read, so that exactly those
// rows are marked as returned once the file reached the server, and only while they
// still hold what was written: a row changed again meanwhile stays flagged.
struct WrittenRows {
    QStringList columns; // the key column first
    std::vector<QVariantList> rows; // NULL as a null QVariant
    QByteArray fileBytes; // the return file as written
};

// Writes the table's flagged rows into its return file (UTF-8 with byte-order mark,
// CR LF), readable by the user only, and reads it back. False when the rows cannot be
// read or the file did not reach the disk whole; an older file of that name is then
// left alone and must not be uploaded.
bool WriteReturnFile(AppContext& context, const QString& table, bool cashRegisterAid, WrittenRows* written = nullptr);

struct ReturnOutcome {
    bool complete = false;       // all three files uploaded and their rows marked returned
    QStringList uploadedFiles;   // under their real names on the server
    QStringList notUploadedFiles;
};

// Returns customers, orders and order lines; on success shows the closing message and
// marks the returned rows as in step with the office program.
ReturnOutcome ReturnAllChanges(AppContext& context, ReportSink& status, const FtpAccount& account, bool cashRegisterAid,
                               FtpClient& client);

// Returns one table with the stored FTP access. True when its file is on the server;
// the rows that went out are then marked as returned, so they do not travel twice.
bool ReturnTableChanges(AppContext& context, const QString& table, FtpClient& client, ReportSink& scratch);

// Whether appointments entered or changed on the device wait for their return.
bool HasUnreturnedAppointments(AppContext& context);

inline bool IsAppointmentTable(const QString& table)
{
    return table.compare(QLatin1String("termine"), Qt::CaseInsensitive) == 0;
}

// ReturnTableChanges for a caller that holds the transfer lock already (a sync pass).
bool ReturnSingleTable(
    AppContext& context, FtpClient& client, const QString& table, const FtpAccount& account, ReportSink& status);

// The return a screen's button starts (data transfer screen, settings screen): its lines
// newest first, as a load shows them; an error that escapes it on top; the progress bar
// back at 0 when it did not complete, so a refused return never looks half done.
void ReturnAllChangesOnScreen(
    AppContext& context, ReportSink& status, const FtpAccount& account, bool cashRegisterAid, FtpClient& client);

extern const QString ReturnDoneMessage;
extern const QString UncollectedReturnLine;
// The closing status line of a return after which changes stay flagged for the next one.
extern const QString ReturnIncompleteLine;
