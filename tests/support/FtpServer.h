#pragma once

#include <QByteArray>
#include <QProcess>
#include <QString>
#include <QTemporaryDir>

// A real FTP server (pyftpdlib under the system's python) on a free loopback port,
// serving a temporary folder. Optionally throttled, so a test can stop it while a
// download is under way, or holding downloads, so a test can watch a transfer stall.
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

private:
    Options m_options;
    QTemporaryDir m_root;
    QProcess m_process;
    int m_port = 0;
};
