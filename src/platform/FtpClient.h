#pragma once

#include <QObject>
#include <QString>
#include <QStringList>

#include <memory>
#include <utility>
#include <stdexcept>

class EventPump;

// A SHA-256 fingerprint as people compare it: AB:CD:…, 32 pairs.
inline QString FingerprintText(const QByteArray& sha256)
{
    return QString::fromLatin1(sha256.toHex(':').toUpper());
}

// How the client protects the login and the files with explicit TLS ("AUTH TLS").
struct FtpTls {
    enum class Mode {
        Try,     // TLS on the login and the data connections where the server offers it,
                 // plain FTP where it does not. The first certificate a server shows is
                 // remembered (knownServersFile); from then on that server must show it
                 // again and offer TLS, or nothing is sent, the login included
        Require, // TLS or no transfer; the certificate is checked
        Off,     // plain FTP, TLS is never asked for
    };
    Mode mode = Mode::Try;
    // With Require: the SHA-256 of the one certificate (its DER bytes, 32 bytes) that is
    // accepted instead of a certificate the system's store vouches for.
    QByteArray fingerprint;
    // With Try: where the certificates met on first contact are remembered.
    QString knownServersFile;
    // Shown in the status list before each login: the configuration was not taken as
    // written (German).
    QString note;
    // When set, every operation is refused with this text before anything goes out: the
    // configuration cannot be used safely (German).
    QString refusal;
};

// A failed FTP operation. The text is what the user sees in the status list: a German
// hint where the user can act on it, followed by the library's own message.
class FtpError : public std::runtime_error {
public:
    explicit FtpError(const QString& text) : std::runtime_error(text.toStdString()), m_text(text) {}
    QString Text() const { return m_text; }

private:
    QString m_text;
};

// FTP in passive mode over IPv4, binary transfers, login by user and password, always
// straight to the server: proxy settings of the environment are ignored. Tls says
// whether the login and the files go encrypted; Encrypted() tells what the server
// agreed to.
// One connection is kept from one file to the next until Disconnect or an error.
// While a file's bytes move (Get, Put), Work reports the bytes moved so far; login,
// Delete and the like raise no Work. Pending interface events run throughout, so the
// screen repaints. An operation that moves no byte for the stall limit (120 s) is
// given up with "Übertragung abgebrochen: seit 120 s keine Daten". The password
// never appears in any text.
class FtpClient : public QObject {
    Q_OBJECT
public:
    explicit FtpClient(EventPump* pump = nullptr, FtpTls tls = {}, QObject* parent = nullptr);
    ~FtpClient() override;
    FtpClient(const FtpClient&) = delete;
    FtpClient& operator=(const FtpClient&) = delete;

    void SetEventPump(EventPump* pump) { m_pump = pump; }

    // "host" or "host:port" (port 21 by default).
    QString Host;
    QString Username;
    QString Password;
    FtpTls Tls;

    bool Connected() const { return m_connected; }
    // Whether the current login protects the commands and the files with TLS: the
    // server accepted AUTH TLS and then "PROT P" for the data connections.
    bool Encrypted() const { return m_encrypted; }
    // The fingerprint of a certificate remembered on this client's last first contact
    // with a server, once; empty otherwise. For the status list.
    QString TakeNewlyRemembered() { return std::exchange(m_newlyRemembered, QString()); }
    // Logs in (or checks the kept connection).
    void Connect();
    void Disconnect();
    // Fetches a file of the login folder into localPath. The bytes go to a private
    // temporary file beside it (see AtomicFile), which replaces localPath only once the
    // whole file has arrived: a failed or broken-off download leaves localPath as it
    // was, and a link planted under its name is replaced, never written through.
    void Get(const QString& remoteName, const QString& localPath);
    // Stores localPath under remoteName, replacing a file of that name. Where the server
    // answers SIZE, a file that did not arrive whole fails.
    void Put(const QString& localPath, const QString& remoteName);
    void Delete(const QString& remoteName);
    // Renames a file of the login folder (RNFR/RNTO), replacing a file named `to`
    // where the server allows it.
    void Rename(const QString& from, const QString& to);
    // The size the server gives for a file of the login folder (SIZE); -1 where it gives none.
    qint64 RemoteSize(const QString& remoteName);
    // What SIZE tells of a file of the login folder, which needs no right to list the
    // folder: there (with its size), not there ("550"), or unknown (a server without
    // SIZE). A lost connection throws.
    struct Presence {
        enum class State { Absent, Present, Unknown };
        State state = State::Unknown;
        qint64 size = -1;
    };
    Presence Probe(const QString& remoteName);
    // The bytes of a small file of the login folder, read into memory.
    QByteArray Fetch(const QString& remoteName);
    // The names of the files in the login folder (NLST). Only a well-formed answer counts:
    // an empty listing (or "450 no files found") is an empty folder; any other error
    // reply ("550 Permission denied") throws, since it says nothing about the folder.
    QStringList ListNames();

    // A fetch in the background of other work on this thread, so the network and the
    // disk need not wait for each other (the full load inserts one table while the next
    // one's file arrives). StartGet begins fetching like Get and returns at once; the
    // bytes move whenever Poll is called. FinishGet waits for the rest and ends as Get
    // would, its FtpError included. WaitGet lets the fetch end and keeps its outcome for
    // FinishGet; every other operation of the client does that first, since they share
    // the connection. CancelGet drops an unfinished fetch with the connection (its state
    // is unknown then) and leaves localPath as it was; so does Disconnect. FinishGet with
    // no fetch under way throws „Übertragung abgebrochen“.
    void StartGet(const QString& remoteName, const QString& localPath);
    bool Fetching(const QString& remoteName, const QString& localPath) const;
    void Poll();
    void WaitGet();
    void FinishGet();
    void CancelGet();

    // Seconds without a byte after which an operation is given up (default 120).
    int StallLimitSeconds() const { return int(m_stallLimitMs / 1000); }
    void SetStallLimitSeconds(int seconds) { m_stallLimitMs = qint64(seconds) * 1000; }

signals:
    void Work(qint64 bytesSoFar);
    void Status(const QString& text);

private:
    friend struct FtpCallbacks;
    QString BaseUrl() const;
    // The TLS rule of Tls, applied to every operation alike.
    void ApplyTls();
    // A command the client sent or a reply line it received on the control connection.
    void OnControlLine(bool sent, const QByteArray& line);
    // Why a failed operation failed, where TLS was the cause; empty otherwise.
    QString TlsProblem(int code) const;
    // Work is raised only for the operations that move a file's bytes.
    void PrepareHandle(bool reportsWork = false);
    // Runs FTP commands on the control connection, e.g. DELE or RNFR + RNTO.
    void RunCommands(const QStringList& commands, const QString& what);
    // Runs the prepared transfer; throws FtpError and marks the client disconnected on failure.
    void Perform(const QString& what);
    // False stops the operation (nothing moved for too long).
    bool OnProgress(qint64 bytes);
    QString Scrub(QString text) const;

    void DropHandles();
    struct BackgroundGet;
    std::unique_ptr<BackgroundGet> m_background;
    void* m_curl = nullptr;
    void* m_multi = nullptr;
    EventPump* m_pump = nullptr;
    bool m_connected = false;
    char m_errorBuffer[256 + 1] = {};
    qint64 m_lastReported = -1;
    qint64 m_lastPumpMs = 0;
    // How often a transfer lets the screen repaint and answer taps; more seldom and a
    // finger's tap is felt to lag.
    static constexpr qint64 PumpEveryMs = 20;
    static constexpr qint64 DownloadBufferBytes = 512 * 1024;
    bool m_inCallback = false;
    qint64 m_stallBytes = -1;
    qint64 m_stallSinceMs = 0;
    qint64 m_stallLimitMs = 120000;
    bool m_stalled = false;
    int m_lastCode = 0; // libcurl's result of the last operation
    int m_lastReplyCode = 0; // the last reply code the server sent on the control connection
    bool m_reportsWork = false;
    bool m_encrypted = false;
    bool m_protectionAsked = false;
    // The SHA-256 of a certificate refused because it was not the pinned one.
    QByteArray m_refusedFingerprint;
    // The certificate that must be shown: the configured one, or the one remembered for
    // this server under Try; empty when any certificate is taken.
    QByteArray m_pin;
    bool m_pinRemembered = false;
    // The SHA-256 of the certificate the server showed on the last handshake.
    QByteArray m_seenFingerprint;
    QString m_newlyRemembered;
    // Under Try, remembers the certificate of an encrypted login to a server met for
    // the first time.
    void RememberFirstContact();
};
