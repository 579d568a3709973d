#pragma once

#include <QString>

class FtpClient;
class Memo;
class TTRAPPMain;

// The server value that means "no FTP server".
inline bool NoServer(const QString& server)
{
    return server == QLatin1String("-");
}

// Assigns the access data anew, as before every operation.
void AssignServer(FtpClient& client, const QString& server, const QString& user, const QString& password);

bool FtpConnect(FtpClient& client, const QString& server, const QString& user, const QString& password, Memo& status);
bool FtpDisconnect(FtpClient& client, const QString& server, const QString& user, const QString& password, Memo& status);

// Fetches the file named like localPath's file name into localPath. Unscrambling and
// deleting on the server raise their errors to the caller.
bool FtpDownload(TTRAPPMain& main, FtpClient& client, const QString& localPath, const QString& server, bool unscramble,
                 bool deleteOnServer, Memo& status, const QString& password, const QString& user);

// Subtracts the key bytes block by block (modulo 256) in place; the tail shorter than
// the key stays as it is. Throws std::runtime_error when the file cannot be rewritten.
void UnscrambleFile(const QString& path, const QString& key);
