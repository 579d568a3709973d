#pragma once

#include <QByteArray>
#include <QString>

// The certificates of FTP servers this device has met, one per server, remembered on
// first contact (trust on first use, as Secure Shell does with host keys). A later
// connection to the same server must show the same certificate. The file lies beside
// the settings, one line per server: "host:port SHA-256 in hex". It is rewritten whole
// (temporary name, checked, renamed), never edited in place.
class KnownServers
{
public:
    explicit KnownServers(QString path)
        : m_path(std::move(path))
    {
    }

    const QString& Path() const { return m_path; }
    // "host" and "host:port" name the same server when the port is 21.
    static QString Key(const QString& host);
    // The remembered SHA-256 (32 bytes) of the server's certificate; empty when none.
    QByteArray Fingerprint(const QString& host) const;
    bool Remember(const QString& host, const QByteArray& fingerprint, QString* problem = nullptr) const;
    // Drops what is remembered of the server, so the next connection is a first contact.
    bool Forget(const QString& host, QString* problem = nullptr) const;

private:
    QString m_path;
};
