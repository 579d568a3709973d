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
};

// Writes the table's flagged rows into its return file (UTF-8 with byte-order mark,
// CR LF), readable by the user only, and reads it back. False when the rows cannot be
// read or the file did not reach the disk whole; an older file of that name is then
// left alone and must not be uploaded.
bool WriteReturnFile(AppContext& context, const QString& table, bool cashRegisterAid, WrittenRows* written = nullptr);

// Stores the table's return file on the server, under remoteName when one is given.
bool UploadReturnFile(AppContext& context, FtpClient& client, const QString& table, const FtpAccount& account,
                      bool cashRegisterAid, ReportSink& status, const QString& remoteName = QString());

struct ReturnOutcome {
    bool complete = false;       // all three files uploaded and their rows marked returned
    QStringList uploadedFiles;
};

// Returns customers, orders and order lines; on success shows the closing message and
// marks the returned rows as in step with the office program.
ReturnOutcome ReturnAllChanges(AppContext& context, ReportSink& status, const FtpAccount& account, bool cashRegisterAid,
                               FtpClient& client);

// Returns one table with the stored FTP access; no flag is reset. False when the file
// did not reach the server (another transfer held the folder, writing or upload failed).
bool ReturnTableChanges(AppContext& context, const QString& table, FtpClient& client, ReportSink& scratch);

extern const QString ReturnDoneMessage;
// The last status line of a return that changed nothing on the server's real names.
extern const QString ReturnIncompleteLine;
