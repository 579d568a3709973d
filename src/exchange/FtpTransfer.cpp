#include "FtpTransfer.h"

#include "Controls.h"
#include "FtpClient.h"
#include "Traminor7AppMainU.h"

#include <QFile>
#include <QFileInfo>

#include <stdexcept>

namespace {
const QString TransferError = QStringLiteral("Fehler bei  FTP Übertragung: ");
}

void AssignServer(FtpClient& client, const QString& server, const QString& user, const QString& password)
{
    client.Host = server;
    client.Username = user;
    client.Password = password;
}

bool FtpConnect(FtpClient& client, const QString& server, const QString& user, const QString& password, Memo& status)
{
    AssignServer(client, server, user, password);
    if (NoServer(server))
        return true;
    try {
        client.Connect();
    } catch (const FtpError& error) {
        status.Append(TransferError + error.Text());
        return false;
    }
    return true;
}

bool FtpDisconnect(FtpClient& client, const QString& server, const QString& user, const QString& password, Memo& status)
{
    AssignServer(client, server, user, password);
    if (!NoServer(server) && client.Connected()) {
        try {
            client.Disconnect();
        } catch (const FtpError& error) {
            status.Append(TransferError + error.Text());
            return false;
        }
    }
    return true;
}

bool FtpDownload(TTRAPPMain& main, FtpClient& client, const QString& localPath, const QString& server, bool unscramble,
                 bool deleteOnServer, Memo& status, const QString& password, const QString& user)
{
    AssignServer(client, server, user, password);
    if (NoServer(server))
        return false;
    main.platform.eventPump->ProcessMessages();
    if (!client.Connected()) {
        try {
            client.Connect();
        } catch (const FtpError& error) {
            status.Append(TransferError + error.Text());
            return false;
        }
    }
    const QString remoteName = QFileInfo(localPath).fileName();
    if (QFile::exists(localPath))
        QFile::remove(localPath);
    status.InsertFirst(QString());
    try {
        client.Get(remoteName, localPath);
    } catch (const FtpError& error) {
        status.InsertFirst(TransferError + error.Text());
        return false;
    }
    if (unscramble)
        UnscrambleFile(localPath, main.config.transferKey);
    if (deleteOnServer)
        client.Delete(remoteName);
    return true;
}

void UnscrambleFile(const QString& path, const QString& key)
{
    if (path.isEmpty())
        return;
    const QByteArray keyBytes = key.toLatin1();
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
        char* data = buffer.data();
        for (qint64 i = 0; i < size; ++i)
            data[i] = char(quint8(data[i]) - quint8(keyBytes[i % k]));
        file.seek(offset);
        if (file.write(buffer) != size)
            throw std::runtime_error(
                QStringLiteral("Datei %1 kann nicht geschrieben werden: %2").arg(path, file.errorString()).toStdString());
    }
    if (!file.flush())
        throw std::runtime_error(QStringLiteral("Datei %1 kann nicht geschrieben werden").arg(path).toStdString());
}
