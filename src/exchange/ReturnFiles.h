#pragma once

#include <QString>
#include <QStringList>

#include <vector>

class FtpClient;
class Memo;
class ProgressBar;
class TTRAPPMain;

// Keys of the rows written into a return file, so that exactly those rows are marked
// as returned once the file reached the server.
struct WrittenRows {
    QString keyColumn;
    std::vector<qint64> keys;
};

// Writes the table's flagged rows into its return file (UTF-8 with byte-order mark,
// CR LF). False when the rows cannot be read or the file cannot be written; an older
// file of that name is then left alone and must not be uploaded.
bool WriteReturnFile(TTRAPPMain& main, const QString& table, bool cashRegisterAid, WrittenRows* written = nullptr);

bool UploadReturnFile(TTRAPPMain& main, FtpClient& client, const QString& table, const QString& server,
                      bool cashRegisterAid, Memo& status, const QString& password, const QString& user);

struct ReturnOutcome {
    bool complete = false;       // all three files uploaded and their rows marked returned
    QStringList uploadedFiles;
};

// Returns customers, orders and order lines; on success shows the closing message and
// marks the returned rows as in step with the office program.
ReturnOutcome ReturnAllChanges(TTRAPPMain& main, Memo& status, ProgressBar& pb, const QString& server,
                               bool cashRegisterAid, FtpClient& client, const QString& password, const QString& user);

// Returns one table with the stored FTP access; no flag is reset.
void ReturnTableChanges(TTRAPPMain& main, const QString& table, FtpClient& client, Memo& scratch);

extern const QString ReturnDoneMessage;
