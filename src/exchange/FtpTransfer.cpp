#include "exchange/FtpTransfer.h"

#include "exchange/TransferScramble.h"
#include "platform/FtpClient.h"
#include "platform/ReportSink.h"
#include "shell/AppContext.h"

#include <QFile>
#include <QFileInfo>

#include <stdexcept>

namespace {

const QString TransferError = QStringLiteral("Fehler bei  FTP Übertragung: ");

QString EncryptionLine(const FtpClient& client)
{
    return client.Encrypted() ? QStringLiteral("Verbindung verschlüsselt") : QStringLiteral("Verbindung unverschlüsselt");
}

// Connects; a failure is appended to the status list, the other lines go where the
// caller's list puts its newest.
bool LogIn(FtpClient& client, ReportSink& status, bool newestFirst)
{
    const auto put = [&](const QString& line) { newestFirst ? status.InsertFirst(line) : status.Append(line); };
    if (!client.Tls.note.isEmpty())
        put(client.Tls.note);
    try {
        client.Connect();
    } catch (const FtpError& error) {
        status.Append(TransferError + error.Text());
        return false;
    }
    put(EncryptionLine(client));
    if (const QString remembered = client.TakeNewlyRemembered(); !remembered.isEmpty())
        put(QStringLiteral("Zertifikat des FTP-Servers gespeichert: ") + remembered);
    return true;
}

} // namespace

BytesReported::BytesReported(FtpClient& client, ReportSink& status)
    : m_connection(QObject::connect(&client, &FtpClient::Work, &client, [&status](qint64 bytes) { status.Bytes(bytes); }))
{
}

BytesReported::~BytesReported()
{
    QObject::disconnect(m_connection);
}

void AssignServer(FtpClient& client, const FtpAccount& account)
{
    client.Host = account.host;
    client.Username = account.user;
    client.Password = account.password;
}

bool FtpConnect(FtpClient& client, const FtpAccount& account, ReportSink& status)
{
    AssignServer(client, account);
    if (NoServer(account.host))
        return true;
    return LogIn(client, status, false);
}

void ReportEncryption(const FtpClient& client, ReportSink& status)
{
    status.InsertFirst(EncryptionLine(client));
}

bool FtpDisconnect(FtpClient& client, const FtpAccount& account, ReportSink& status)
{
    AssignServer(client, account);
    if (!NoServer(account.host) && client.Connected()) {
        try {
            client.Disconnect();
        } catch (const FtpError& error) {
            status.Append(TransferError + error.Text());
            return false;
        }
    }
    return true;
}

bool FtpDownload(AppContext& context, FtpClient& client, const QString& localPath, const FtpAccount& account,
                 bool unscramble, bool deleteOnServer, ReportSink& status)
{
    AssignServer(client, account);
    if (NoServer(account.host))
        return false;
    context.platform.eventPump->ProcessMessages();
    if (!client.Connected() && !LogIn(client, status, true))
        return false;
    const QString remoteName = QFileInfo(localPath).fileName();
    // A fetch of this file started earlier (StartFetching) is finished, not begun anew;
    // its bytes go to localPath only once all arrived, so no old copy is loaded either.
    const bool fetching = client.Fetching(remoteName, localPath);
    if (!fetching && QFile::exists(localPath))
        QFile::remove(localPath);
    status.InsertFirst(QString());
    try {
        const BytesReported bytes(client, status);
        if (fetching)
            client.FinishGet();
        else
            client.Get(remoteName, localPath);
    } catch (const FtpError& error) {
        status.InsertFirst(TransferError + error.Text());
        return false;
    }
    if (unscramble)
        UnscrambleFile(localPath, context.config.transferKey, context.platform.eventPump.get());
    if (deleteOnServer)
        client.Delete(remoteName);
    return true;
}

void StartFetching(AppContext& context, FtpClient& client, const QString& localPath, const FtpAccount& account)
{
    AssignServer(client, account);
    if (NoServer(account.host) || !client.Connected())
        return;
    // The old copy goes first, as before every download. Freeing a large file takes the
    // file system a while, which is better spent here than when the fetched file takes
    // its name, in the middle of the next table's wait.
    QFile::remove(localPath);
    try {
        client.StartGet(QFileInfo(localPath).fileName(), localPath);
    } catch (const FtpError&) {
        // Not begun: FtpDownload fetches the file the usual way and reports why it fails.
    }
    context.platform.eventPump->ProcessMessages();
}

void UnscrambleFile(const QString& path, const QString& key, EventPump* pump)
{
    if (path.isEmpty())
        return;
    const QByteArray keyBytes = KeyBytes(key);
    const qsizetype k = keyBytes.size();
    QFile file(path);
    if (!file.open(QIODevice::ReadWrite))
        throw std::runtime_error(
            QStringLiteral("Datei %1 kann nicht entschlüsselt werden: %2").arg(path, file.errorString()).toStdString());
    if (k == 0)
        return;
    const qint64 length = file.size();
    const qint64 wholeBlocks = length / k * k;
    // Work in chunks of whole key blocks, so memory stays small for large files and the
    // key position restarts at every multiple of its length.
    const qint64 chunk = k * 9362;
    QByteArray buffer;
    for (qint64 offset = 0; offset < wholeBlocks; offset += chunk) {
        const qint64 size = std::min(chunk, wholeBlocks - offset);
        file.seek(offset);
        buffer = file.read(size);
        if (buffer.size() != size)
            throw std::runtime_error(QStringLiteral("Datei %1 kann nicht gelesen werden").arg(path).toStdString());
        UnscrambleBytes(buffer, keyBytes);
        file.seek(offset);
        if (file.write(buffer) != size)
            throw std::runtime_error(
                QStringLiteral("Datei %1 kann nicht geschrieben werden: %2").arg(path, file.errorString()).toStdString());
        if (pump)
            pump->ProcessMessages();
    }
    if (!file.flush())
        throw std::runtime_error(QStringLiteral("Datei %1 kann nicht geschrieben werden").arg(path).toStdString());
}
