#pragma once

#include <QByteArray>
#include <QProcess>
#include <QString>
#include <QStringList>
#include <QTemporaryDir>

// A real FTP server (pyftpdlib under the system's python) on a free loopback port,
// serving a temporary folder. Optionally throttled, so a test can stop it while a
// download is under way, or holding downloads, so a test can watch a transfer stall,
// or offering TLS with a certificate made at its start. Its journal tells what really
// reached it: each command's name, whether a login and each data connection ran under
// TLS.
class FtpServer {
public:
    struct Options {
        QString user = QStringLiteral("winzer");
        QString password = QStringLiteral("Rebe-2024");
        int bytesPerSecond = 0;                      // 0 = unthrottled
        // A download sends its first chunk (64 KiB at most) and then nothing more,
        // keeping the data connection open: a server that hangs mid-transfer.
        bool holdDownloads = false;
        QString permissions = QStringLiteral("elradfmwMT");
        // Offers AUTH TLS (pyftpdlib's TLS_FTPHandler) and still serves plain logins.
        bool tls = false;
        // Cuts the last bytes off every stored file and still reports success, as a
        // server does whose data connection was reset.
        bool losesUploadTail = false;
        // Renames only onto a free name (553 when the target exists), as some Windows
        // servers do; pyftpdlib, vsftpd and most Unix servers replace the target.
        bool renamesOntoFreeNamesOnly = false;
        // Answers every listing with "550 Permission denied.", as vsftpd does with
        // dirlist_enable=NO; SIZE, RETR and the rest still work.
        bool refusesListing = false;
        // Finds files without regard to case, as a Windows server does.
        bool namesIgnoreCase = false;
        // Answers SIZE with "502 Command not implemented.", as old servers do.
        bool refusesSize = false;
        // Listens on this port (0: a free one), so a second server can stand in for a
        // first one at the same address.
        int port = 0;
    };
    FtpServer();
    explicit FtpServer(Options options);
    ~FtpServer();

    // Starts the server and waits until it accepts connections; false on failure.
    bool Start();
    void Stop();
    bool Running() const { return m_process.state() == QProcess::Running; }

    QString Host() const { return QStringLiteral("127.0.0.1:%1").arg(m_port); }
    int Port() const { return m_port; }
    const Options& options() const { return m_options; }

    QString Path(const QString& name) const { return m_root.filePath(name); }
    bool Has(const QString& name) const;
    void Put(const QString& name, const QByteArray& bytes) const;
    QByteArray Read(const QString& name) const;

    // The server's certificate's SHA-256 as AB:CD:… (empty without TLS).
    QString Fingerprint() const { return m_fingerprint; }
    // Commands received since the start.
    int CommandCount() const;
    // A fault at the command with this number (counting from the start, 1 first):
    // "refuse" answers 550 without running it, "drop" closes the connection instead,
    // "dropafter" runs it and closes the connection instead of the final reply, "cut"
    // (a STOR) keeps half of the file and closes without a reply, "kill" and
    // "killafter" are drop and dropafter that first SIGKILL the client process whose
    // pid SetClientPid gave; "pause" runs it after 0.3 s, a slow server's answer.
    void PlanFault(int command, const QString& kind) const;
    void ClearFault() const;
    void SetClientPid(qint64 pid) const;
    // The files in the served folder, by name.
    QStringList Files() const;
    // One line per event, oldest first: "cmd AUTH", "login tls", "login plain",
    // "data tls", "data plain". Commands by name only, so no password is in it.
    QStringList Journal() const;

private:
    Options m_options;
    QTemporaryDir m_root;
    QTemporaryDir m_state; // journal and certificate, outside the served folder
    QProcess m_process;
    QString m_fingerprint;
    int m_port = 0;
};
