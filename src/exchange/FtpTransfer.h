#pragma once

#include "shell/Settings.h"

#include <QObject>
#include <QString>

class AppContext;
class EventPump;
class FtpClient;
class ReportSink;

// The server value that means "no FTP server".
inline bool NoServer(const QString& server)
{
    return server == QLatin1String("-");
}

// While it lives, the client's byte counts of the file being moved go to the report.
class BytesReported {
public:
    BytesReported(FtpClient& client, ReportSink& status);
    ~BytesReported();
    BytesReported(const BytesReported&) = delete;
    BytesReported& operator=(const BytesReported&) = delete;

private:
    QMetaObject::Connection m_connection;
};

// Assigns the access data anew, as before every operation.
void AssignServer(FtpClient& client, const FtpAccount& account);

// Logs in. Once the login stands, the status list says whether it is encrypted
// ("Verbindung verschlüsselt" / "Verbindung unverschlüsselt"), after a note on a TLS
// setting that was not taken as written.
bool FtpConnect(FtpClient& client, const FtpAccount& account, ReportSink& status);
bool FtpDisconnect(FtpClient& client, const FtpAccount& account, ReportSink& status);

// Puts at the top of the status list whether the client's login is encrypted, for work
// that goes on over a login kept from before.
void ReportEncryption(const FtpClient& client, ReportSink& status);

// Fetches the file named like localPath's file name into localPath. Unscrambling and
// deleting on the server raise their errors to the caller. A login made here is
// reported like FtpConnect's, at the top of the status list.
bool FtpDownload(AppContext& context, FtpClient& client, const QString& localPath, const FtpAccount& account,
                 bool unscramble, bool deleteOnServer, ReportSink& status);

// Begins fetching the file named like localPath's file name in the background of other
// work on this thread, when the client is connected (FtpClient::StartGet); the caller
// lets the bytes move with client.Poll(). FtpDownload of the same path then finishes it.
void StartFetching(AppContext& context, FtpClient& client, const QString& localPath, const FtpAccount& account);

// Subtracts the key bytes block by block (modulo 256) in place; the tail shorter than
// the key stays as it is. Throws std::runtime_error when the file cannot be rewritten.
// Pending interface events run between its chunks when a pump is given.
void UnscrambleFile(const QString& path, const QString& key, EventPump* pump = nullptr);
