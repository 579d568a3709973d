#pragma once

#include <QObject>
#include <QString>
#include <QStringList>

#include <stdexcept>

class EventPump;

// A failed FTP operation. The text is what the user sees in the status list: a German
// hint where the user can act on it, followed by the library's own message.
class FtpError : public std::runtime_error {
public:
    explicit FtpError(const QString& text) : std::runtime_error(text.toStdString()), m_text(text) {}
    QString Text() const { return m_text; }

private:
    QString m_text;
};

// Plain FTP in passive mode over IPv4, binary transfers, login by user and password.
// One connection is kept from one file to the next until Disconnect or an error.
// While a transfer runs, Work reports the bytes moved so far and pending interface
// events run, so the screen repaints. The password never appears in any text.
class FtpClient : public QObject {
    Q_OBJECT
public:
    explicit FtpClient(EventPump* pump = nullptr, QObject* parent = nullptr);
    ~FtpClient() override;
    FtpClient(const FtpClient&) = delete;
    FtpClient& operator=(const FtpClient&) = delete;

    void SetEventPump(EventPump* pump) { m_pump = pump; }

    // "host" or "host:port" (port 21 by default).
    QString Host;
    QString Username;
    QString Password;

    bool Connected() const { return m_connected; }
    // Logs in (or checks the kept connection).
    void Connect();
    void Disconnect();
    // Fetches a file of the login folder into localPath, writing as the bytes arrive.
    // A partial local file is removed on failure.
    void Get(const QString& remoteName, const QString& localPath);
    // Stores localPath under remoteName, replacing a file of that name.
    void Put(const QString& localPath, const QString& remoteName);
    void Delete(const QString& remoteName);
    // Renames a file of the login folder (RNFR/RNTO), replacing a file named `to`
    // where the server allows it.
    void Rename(const QString& from, const QString& to);

signals:
    void Work(qint64 bytesSoFar);
    void Status(const QString& text);

private:
    friend struct FtpCallbacks;
    QString BaseUrl() const;
    void PrepareHandle();
    // Runs FTP commands on the control connection, e.g. DELE or RNFR + RNTO.
    void RunCommands(const QStringList& commands, const QString& what);
    // Runs the prepared transfer; throws FtpError and marks the client disconnected on failure.
    void Perform(const QString& what);
    // False stops the operation (nothing moved for too long).
    bool OnProgress(qint64 bytes);
    QString Scrub(QString text) const;

    void DropHandles();
    void* m_curl = nullptr;
    void* m_multi = nullptr;
    EventPump* m_pump = nullptr;
    bool m_connected = false;
    char m_errorBuffer[256 + 1] = {};
    qint64 m_lastReported = -1;
    qint64 m_lastPumpMs = 0;
    bool m_inCallback = false;
    qint64 m_stallBytes = -1;
    qint64 m_stallSinceMs = 0;
    static constexpr qint64 StallLimitMs = 120000;
};
