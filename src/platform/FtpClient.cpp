#include "platform/FtpClient.h"

#include "platform/KnownServers.h"
#include "platform/Platform.h"
#include "platform/SafeFile.h"

#include <curl/curl.h>
#include <openssl/evp.h>
#include <openssl/ssl.h>
#include <openssl/x509.h>

#include <QDateTime>
#include <QFile>

#include <cctype>
#include <cstdio>
#include <optional>

namespace {

// What went wrong, in German, for the errors an FTP transfer meets; empty for others.
QString CurlErrorText(CURLcode code)
{
    switch (code) {
    case CURLE_COULDNT_RESOLVE_HOST:
        return QStringLiteral("Servername nicht gefunden");
    case CURLE_COULDNT_CONNECT:
        return QStringLiteral("Keine Verbindung zum Server möglich");
    case CURLE_OPERATION_TIMEDOUT:
        return QStringLiteral("Zeitüberschreitung, der Server antwortet nicht");
    case CURLE_URL_MALFORMAT:
        return QStringLiteral("Ungültige Serveradresse");
    case CURLE_ABORTED_BY_CALLBACK:
        return QStringLiteral("Übertragung abgebrochen");
    case CURLE_LOGIN_DENIED:
        return QStringLiteral("Benutzername oder Passwort falsch");
    case CURLE_REMOTE_FILE_NOT_FOUND:
        return QStringLiteral("Datei nicht auf dem Server gefunden");
    case CURLE_REMOTE_ACCESS_DENIED:
        return QStringLiteral("Zugriff auf dem Server verweigert");
    case CURLE_REMOTE_DISK_FULL:
        return QStringLiteral("Kein Platz mehr auf dem Server");
    case CURLE_UPLOAD_FAILED:
        return QStringLiteral("Hochladen vom Server abgelehnt");
    case CURLE_QUOTE_ERROR:
        return QStringLiteral("Befehl vom Server abgelehnt");
    case CURLE_PARTIAL_FILE:
        return QStringLiteral("Datei nur teilweise übertragen");
    case CURLE_WRITE_ERROR:
        return QStringLiteral("Fehler beim Schreiben der Datei auf dem Gerät");
    case CURLE_READ_ERROR:
        return QStringLiteral("Fehler beim Lesen der Datei auf dem Gerät");
    case CURLE_SEND_ERROR:
        return QStringLiteral("Fehler beim Senden an den Server");
    case CURLE_RECV_ERROR:
        return QStringLiteral("Fehler beim Empfangen vom Server");
    case CURLE_GOT_NOTHING:
        return QStringLiteral("Keine Antwort vom Server");
    case CURLE_WEIRD_SERVER_REPLY:
        return QStringLiteral("Unerwartete Antwort des Servers");
    case CURLE_FTP_WEIRD_PASV_REPLY:
    case CURLE_FTP_WEIRD_227_FORMAT:
    case CURLE_FTP_CANT_GET_HOST:
    case CURLE_FTP_PORT_FAILED:
    case CURLE_FTP_ACCEPT_FAILED:
    case CURLE_FTP_ACCEPT_TIMEOUT:
        return QStringLiteral("Datenverbindung zum Server gescheitert");
    case CURLE_FTP_COULDNT_SET_TYPE:
    case CURLE_FTP_COULDNT_RETR_FILE:
        return QStringLiteral("Der Server gibt die Datei nicht heraus");
    case CURLE_OUT_OF_MEMORY:
    case CURLE_FAILED_INIT:
        return QStringLiteral("FTP-Zugriff konnte nicht gestartet werden");
    default:
        return {};
    }
}

struct CurlGlobal {
    CurlGlobal() { curl_global_init(CURL_GLOBAL_DEFAULT); }
};

void EnsureCurlGlobal()
{
    static CurlGlobal global;
}

QString EscapeName(CURL* curl, const QString& name)
{
    const QByteArray utf8 = name.toUtf8();
    char* escaped = curl_easy_escape(curl, utf8.constData(), int(utf8.size()));
    const QString result = QString::fromUtf8(escaped);
    curl_free(escaped);
    return result;
}

} // namespace

struct FtpCallbacks {
    static size_t Write(char* data, size_t size, size_t count, void* user)
    {
        auto* file = static_cast<AtomicFile*>(user);
        const qint64 wanted = qint64(size * count);
        // A failed write (full disk) makes curl stop with a write error.
        return file->Write(data, wanted) ? size_t(wanted) : 0;
    }
    static size_t Collect(char* data, size_t size, size_t count, void* user)
    {
        static_cast<QByteArray*>(user)->append(data, qsizetype(size * count));
        return size * count;
    }
    // What libcurl would otherwise print to stdout: the reply lines of SIZE and the
    // like, for operations that fetch no file.
    static size_t Discard(char*, size_t size, size_t count, void*) { return size * count; }
    static size_t Read(char* buffer, size_t size, size_t count, void* user)
    {
        auto* file = static_cast<QFile*>(user);
        const qint64 got = file->read(buffer, qint64(size * count));
        return got < 0 ? CURL_READFUNC_ABORT : size_t(got);
    }
    static int Debug(CURL*, curl_infotype type, char* data, size_t size, void* user)
    {
        // Only the control connection's commands and replies are looked at, and only
        // their first bytes; the PASS line is never kept.
        if (type == CURLINFO_HEADER_OUT || type == CURLINFO_HEADER_IN)
            static_cast<FtpClient*>(user)->OnControlLine(type == CURLINFO_HEADER_OUT,
                                                         QByteArray::fromRawData(data, qsizetype(size)));
        return 0;
    }
    // libcurl hands over the OpenSSL context of each connection (control and data) before
    // its handshake; the pinned certificate replaces the check against the store there.
    static CURLcode SslContext(CURL*, void* context, void* user)
    {
        SSL_CTX_set_cert_verify_callback(static_cast<SSL_CTX*>(context), &FtpCallbacks::VerifyPinned, user);
        return CURLE_OK;
    }
    static int VerifyPinned(X509_STORE_CTX* store, void* user)
    {
        auto* client = static_cast<FtpClient*>(user);
        X509* certificate = X509_STORE_CTX_get0_cert(store);
        unsigned char digest[EVP_MAX_MD_SIZE];
        unsigned int length = 0;
        if (!certificate || !X509_digest(certificate, EVP_sha256(), digest, &length)) {
            X509_STORE_CTX_set_error(store, X509_V_ERR_UNSPECIFIED);
            return 0;
        }
        const QByteArray seen(reinterpret_cast<const char*>(digest), int(length));
        client->m_seenFingerprint = seen;
        // No pin (a first contact under Try): any certificate is taken, and noted.
        if (client->m_pin.isEmpty() || seen == client->m_pin)
            return 1;
        client->m_refusedFingerprint = seen;
        X509_STORE_CTX_set_error(store, X509_V_ERR_CERT_REJECTED);
        return 0;
    }
    static int Progress(void* user, curl_off_t, curl_off_t downloaded, curl_off_t, curl_off_t uploaded)
    {
        return static_cast<FtpClient*>(user)->OnProgress(qint64(downloaded > uploaded ? downloaded : uploaded)) ? 0 : 1;
    }
};

FtpClient::FtpClient(EventPump* pump, FtpTls tls, QObject* parent) : QObject(parent), Tls(std::move(tls)), m_pump(pump)
{
    EnsureCurlGlobal();
}

struct FtpClient::BackgroundGet {
    // The server keeps its copy until the file has been loaded.
    BackgroundGet(const QString& remote, const QString& local)
        : remoteName(remote), localPath(local), file(local, AtomicFile::Durability::Cache)
    {
    }
    QString remoteName;
    QString localPath;
    AtomicFile file;
    bool done = false;
    std::optional<FtpError> error;
    qint64 total = 0;
};

FtpClient::~FtpClient()
{
    CancelGet();
    DropHandles();
}

void FtpClient::DropHandles()
{
    if (m_multi) {
        curl_multi_cleanup(static_cast<CURLM*>(m_multi));
        m_multi = nullptr;
    }
    if (m_curl) {
        curl_easy_cleanup(static_cast<CURL*>(m_curl));
        m_curl = nullptr;
    }
    m_encrypted = false;
    m_protectionAsked = false;
}

QString FtpClient::BaseUrl() const
{
    QString host = Host.trimmed();
    int port = 21;
    const int colon = host.lastIndexOf(QLatin1Char(':'));
    if (colon > 0) {
        bool isNumber = false;
        const int parsed = host.mid(colon + 1).toInt(&isNumber);
        if (isNumber) {
            port = parsed;
            host.truncate(colon);
        }
    }
    return QStringLiteral("ftp://%1:%2/").arg(host).arg(port);
}

QString FtpClient::Scrub(QString text) const
{
    if (!Password.isEmpty())
        text.replace(Password, QStringLiteral("***"));
    return text;
}

void FtpClient::PrepareHandle(bool reportsWork)
{
    if (!Tls.refusal.isEmpty())
        throw FtpError(Tls.refusal);
    WaitGet(); // the handle and its connection are the background fetch's until it ends
    if (!m_curl)
        m_curl = curl_easy_init();
    CURL* curl = static_cast<CURL*>(m_curl);
    // A reset keeps the live connection, so the login is reused from file to file.
    curl_easy_reset(curl);
    curl_easy_setopt(curl, CURLOPT_WRITEFUNCTION, &FtpCallbacks::Discard);
    curl_easy_setopt(curl, CURLOPT_HEADERFUNCTION, &FtpCallbacks::Discard);
    const QByteArray user = Username.toUtf8();
    const QByteArray pass = Password.toUtf8();
    curl_easy_setopt(curl, CURLOPT_USERNAME, user.constData());
    curl_easy_setopt(curl, CURLOPT_PASSWORD, pass.constData());
    curl_easy_setopt(curl, CURLOPT_IPRESOLVE, CURL_IPRESOLVE_V4);
    // The office account is reached directly. curl would otherwise take all_proxy or
    // ftp_proxy from the environment, meant for a browser, and send the login there.
    curl_easy_setopt(curl, CURLOPT_PROXY, "");
    curl_easy_setopt(curl, CURLOPT_NOPROXY, "*");
    // Passive mode, EPSV first: its answer carries only a port, so the data connection
    // goes to the control connection's address even behind NAT. Servers without EPSV
    // get PASV automatically, whose address is ignored for the same reason.
    curl_easy_setopt(curl, CURLOPT_FTP_USE_EPSV, 1L);
    curl_easy_setopt(curl, CURLOPT_FTP_SKIP_PASV_IP, 1L);
    curl_easy_setopt(curl, CURLOPT_TRANSFERTEXT, 0L);
    curl_easy_setopt(curl, CURLOPT_FTP_FILEMETHOD, long(CURLFTPMETHOD_NOCWD));
    curl_easy_setopt(curl, CURLOPT_NOSIGNAL, 1L);
    curl_easy_setopt(curl, CURLOPT_ERRORBUFFER, m_errorBuffer);
    curl_easy_setopt(curl, CURLOPT_NOPROGRESS, 0L);
    curl_easy_setopt(curl, CURLOPT_XFERINFOFUNCTION, &FtpCallbacks::Progress);
    curl_easy_setopt(curl, CURLOPT_XFERINFODATA, this);
    ApplyTls();
    m_errorBuffer[0] = 0;
    m_lastReplyCode = 0;
    m_lastReported = -1;
    m_stallBytes = -1;
    m_stallSinceMs = QDateTime::currentMSecsSinceEpoch();
    m_stalled = false;
    m_reportsWork = reportsWork;
}

void FtpClient::ApplyTls()
{
    CURL* curl = static_cast<CURL*>(m_curl);
    // The control connection's commands and replies tell whether the server agreed.
    curl_easy_setopt(curl, CURLOPT_VERBOSE, 1L);
    curl_easy_setopt(curl, CURLOPT_DEBUGFUNCTION, &FtpCallbacks::Debug);
    curl_easy_setopt(curl, CURLOPT_DEBUGDATA, this);
    m_refusedFingerprint.clear();
    m_pin.clear();
    m_pinRemembered = false;
    switch (Tls.mode) {
    case FtpTls::Mode::Off:
        curl_easy_setopt(curl, CURLOPT_USE_SSL, long(CURLUSESSL_NONE));
        return;
    case FtpTls::Mode::Try:
        m_pin = Tls.knownServersFile.isEmpty() ? QByteArray() : KnownServers(Tls.knownServersFile).Fingerprint(Host);
        m_pinRemembered = !m_pin.isEmpty();
        if (m_pin.isEmpty()) {
            // First contact: any certificate is taken (an office server with its own or
            // an expired one keeps working) and remembered once the login stands.
            // PROT P follows for the data connections (only CURLUSESSL_CONTROL keeps
            // them plain).
            curl_easy_setopt(curl, CURLOPT_USE_SSL, long(CURLUSESSL_TRY));
            curl_easy_setopt(curl, CURLOPT_SSL_VERIFYPEER, 0L);
            curl_easy_setopt(curl, CURLOPT_SSL_VERIFYHOST, 0L);
            if (curl_easy_setopt(curl, CURLOPT_SSL_CTX_FUNCTION, &FtpCallbacks::SslContext) == CURLE_OK)
                curl_easy_setopt(curl, CURLOPT_SSL_CTX_DATA, this);
            break;
        }
        // Met before: TLS or nothing, and exactly the remembered certificate, checked
        // inside the handshake, before the login is sent.
        curl_easy_setopt(curl, CURLOPT_USE_SSL, long(CURLUSESSL_ALL));
        curl_easy_setopt(curl, CURLOPT_SSL_VERIFYPEER, 1L);
        curl_easy_setopt(curl, CURLOPT_SSL_VERIFYHOST, 0L);
        if (curl_easy_setopt(curl, CURLOPT_SSL_CTX_FUNCTION, &FtpCallbacks::SslContext) != CURLE_OK ||
            curl_easy_setopt(curl, CURLOPT_SSL_CTX_DATA, this) != CURLE_OK)
            throw FtpError(QStringLiteral("Diese curl-Bibliothek kann keinen Zertifikatsfingerabdruck prüfen."));
        break;
    case FtpTls::Mode::Require:
        curl_easy_setopt(curl, CURLOPT_USE_SSL, long(CURLUSESSL_ALL));
        curl_easy_setopt(curl, CURLOPT_SSL_VERIFYPEER, 1L);
        m_pin = Tls.fingerprint;
        m_pinRemembered = false;
        if (Tls.fingerprint.isEmpty()) {
            curl_easy_setopt(curl, CURLOPT_SSL_VERIFYHOST, 2L);
            break;
        }
        // Exactly the pinned certificate, whatever its name or issuer. The check runs
        // inside the handshake, so a server that is not the office's never sees the login.
        curl_easy_setopt(curl, CURLOPT_SSL_VERIFYHOST, 0L);
        if (curl_easy_setopt(curl, CURLOPT_SSL_CTX_FUNCTION, &FtpCallbacks::SslContext) != CURLE_OK ||
            curl_easy_setopt(curl, CURLOPT_SSL_CTX_DATA, this) != CURLE_OK)
            throw FtpError(QStringLiteral("Diese curl-Bibliothek kann keinen Zertifikatsfingerabdruck prüfen "
                                          "(ftp_tls_fingerprint in traminor.conf)."));
        break;
    }
    // RFC 4217's AUTH TLS first; libcurl falls back to AUTH SSL for old servers.
    curl_easy_setopt(curl, CURLOPT_FTPSSLAUTH, long(CURLFTPAUTH_TLS));
    // At most TLS 1.2: under TLS 1.3 the server sends session tickets on each data
    // connection after the handshake; an upload never reads them, so closing the
    // connection resets it, and the server may lose the file's last bytes.
    curl_easy_setopt(curl, CURLOPT_SSLVERSION, long(CURL_SSLVERSION_DEFAULT) | long(CURL_SSLVERSION_MAX_TLSv1_2));
}

void FtpClient::OnControlLine(bool sent, const QByteArray& line)
{
    if (sent) {
        if (line.startsWith("USER ")) {
            // A new login: whatever the last one agreed no longer counts.
            m_encrypted = false;
            m_protectionAsked = false;
        } else if (line.startsWith("PROT P")) {
            m_protectionAsked = true;
        }
        return;
    }
    if (line.size() >= 3 && std::isdigit(uchar(line[0])) && std::isdigit(uchar(line[1])) && std::isdigit(uchar(line[2])))
        m_lastReplyCode = line.left(3).toInt();
    if (m_protectionAsked) {
        // libcurl asks for protected data connections only once the control connection
        // runs under TLS; a 2xx reply puts the data connections under TLS as well.
        m_encrypted = line.startsWith('2');
        m_protectionAsked = false;
    }
}

QString FtpClient::TlsProblem(int code) const
{
    const QString detail = QString::fromUtf8(m_errorBuffer).trimmed();
    const QString inBrackets = detail.isEmpty() ? QString() : QStringLiteral(" (") + detail + QLatin1Char(')');
    const QString acceptAnew = QStringLiteral(" Wenn das Büro den Server neu eingerichtet hat, in den Stammdaten "
                                              "„Zertifikat neu annehmen“ tippen.");
    if (!m_refusedFingerprint.isEmpty() && m_pinRemembered)
        return QStringLiteral("Das Zertifikat des FTP-Servers hat sich geändert.") + acceptAnew;
    if (code == CURLE_USE_SSL_FAILED && m_pinRemembered)
        return QStringLiteral("Der FTP-Server bietet keine Verschlüsselung mehr an, die er früher angeboten hat.")
            + acceptAnew;
    if (!m_refusedFingerprint.isEmpty())
        return QStringLiteral("Zertifikat des FTP-Servers abgelehnt: sein SHA-256-Fingerabdruck %1 ist nicht der in "
                              "ftp_tls_fingerprint (traminor.conf) eingetragene.")
            .arg(FingerprintText(m_refusedFingerprint));
    switch (code) {
    case CURLE_USE_SSL_FAILED:
        return QStringLiteral("Der FTP-Server bietet keine Verschlüsselung (TLS) an, ftp_tls=require in traminor.conf "
                              "verlangt sie.");
    case CURLE_PEER_FAILED_VERIFICATION:
        return QStringLiteral("Zertifikat des FTP-Servers nicht vertrauenswürdig%1; für ein eigenes Zertifikat des "
                              "Servers dessen SHA-256-Fingerabdruck als ftp_tls_fingerprint in traminor.conf eintragen.")
            .arg(inBrackets);
    case CURLE_SSL_CONNECT_ERROR:
    case CURLE_SSL_CERTPROBLEM:
    case CURLE_SSL_CIPHER:
    case CURLE_SSL_ISSUER_ERROR:
    case CURLE_SSL_SHUTDOWN_FAILED:
        return Tls.mode == FtpTls::Mode::Try
                   ? QStringLiteral("Verschlüsselte Verbindung gescheitert%1; ein Server ohne funktionierendes TLS "
                                    "geht nur mit ftp_tls=off in traminor.conf.")
                         .arg(inBrackets)
                   : QStringLiteral("Verschlüsselte Verbindung gescheitert%1.").arg(inBrackets);
    default:
        return {};
    }
}

bool FtpClient::OnProgress(qint64 bytes)
{
    const qint64 nowMs = QDateTime::currentMSecsSinceEpoch();
    // No time-out of our own for connecting, but an operation that moves no byte for
    // two minutes is given up, so a vanished server never freezes the app for good.
    // (curl's own low-speed check would delay every data connection by a second.)
    if (bytes != m_stallBytes) {
        m_stallBytes = bytes;
        m_stallSinceMs = nowMs;
    } else if (nowMs - m_stallSinceMs > m_stallLimitMs) {
        m_stalled = true;
        return false;
    }
    if (m_inCallback)
        return true;
    m_inCallback = true;
    // Reporting and repainting on every packet would cost more than the transfer. The
    // screens write Work into the status line their transfer opened; the login before
    // the first byte has nothing to report there.
    if (m_reportsWork && bytes > 0 && bytes != m_lastReported && (nowMs - m_lastPumpMs >= PumpEveryMs || m_lastReported < 0)) {
        m_lastReported = bytes;
        emit Work(bytes);
    }
    if (m_pump && nowMs - m_lastPumpMs >= PumpEveryMs) {
        m_lastPumpMs = nowMs;
        m_pump->ProcessMessages();
    }
    m_inCallback = false;
    return true;
}

void FtpClient::Perform(const QString& what)
{
    CURL* curl = static_cast<CURL*>(m_curl);
    // Our own multi loop instead of curl_easy_perform: this curl waits up to a second
    // before opening each data connection unless it is polled again soon. The multi
    // handle also keeps the logged-in control connection from one file to the next.
    if (!m_multi)
        m_multi = curl_multi_init();
    CURLM* multi = static_cast<CURLM*>(m_multi);
    CURLcode code = CURLE_OK;
    curl_multi_add_handle(multi, curl);
    int running = 1;
    while (running) {
        if (curl_multi_perform(multi, &running) != CURLM_OK) {
            code = CURLE_FAILED_INIT;
            break;
        }
        if (running)
            curl_multi_poll(multi, nullptr, 0, 10, nullptr);
    }
    int left = 0;
    while (CURLMsg* message = curl_multi_info_read(multi, &left)) {
        if (message->msg == CURLMSG_DONE && message->easy_handle == curl)
            code = message->data.result;
    }
    curl_multi_remove_handle(multi, curl);
    m_lastCode = int(code);
    if (code == CURLE_OK) {
        m_connected = true;
        RememberFirstContact();
        return;
    }
    m_connected = false;
    if (code == CURLE_ABORTED_BY_CALLBACK && m_stalled) {
        DropHandles();
        emit Status(QStringLiteral("Getrennt"));
        throw FtpError(QStringLiteral("Übertragung abgebrochen: seit %1 s keine Daten").arg(m_stallLimitMs / 1000));
    }
    if (const QString problem = TlsProblem(code); !problem.isEmpty()) {
        DropHandles();
        emit Status(QStringLiteral("Getrennt"));
        throw FtpError(Scrub(problem));
    }
    // The user reads German: curl's own words only where there is no German text, and
    // then with its number, so the log still tells what happened.
    QString message = CurlErrorText(code);
    if (message.isEmpty()) {
        message = QStringLiteral("FTP-Fehler %1 (%2").arg(int(code)).arg(QString::fromUtf8(curl_easy_strerror(code)));
        if (m_errorBuffer[0] && QString::fromUtf8(m_errorBuffer) != QString::fromUtf8(curl_easy_strerror(code)))
            message += QStringLiteral(": ") + QString::fromUtf8(m_errorBuffer).trimmed();
        message += QLatin1Char(')');
    }
    QString hint;
    switch (code) {
    case CURLE_COULDNT_CONNECT:
    case CURLE_COULDNT_RESOLVE_HOST:
    case CURLE_OPERATION_TIMEDOUT:
    case CURLE_ABORTED_BY_CALLBACK:
    case CURLE_URL_MALFORMAT:
        hint = QStringLiteral("Server nicht erreichbar: ");
        break;
    case CURLE_LOGIN_DENIED:
        hint = QStringLiteral("Anmeldung abgelehnt: ");
        break;
    case CURLE_REMOTE_FILE_NOT_FOUND:
        hint = QStringLiteral("Datei nicht gefunden: ") + what + QStringLiteral(": ");
        break;
    default:
        hint = what.isEmpty() ? QString() : what + QStringLiteral(": ");
        break;
    }
    // A plain refusal of one command ("550 No such file" to SIZE, "550 Permission
    // denied." to a listing) leaves curl's connection as it was, so the next question
    // needs no new login (curl itself closes one it cannot reuse); the client still
    // counts as disconnected, as after every failure. After any other error the
    // connection's state is unknown and it is dropped.
    const bool refusedCommand = m_lastReplyCode >= 400 && m_lastReplyCode < 600
        && (code == CURLE_REMOTE_FILE_NOT_FOUND || code == CURLE_FTP_COULDNT_RETR_FILE || code == CURLE_QUOTE_ERROR);
    if (refusedCommand)
        throw FtpError(Scrub(hint + message));
    DropHandles();
    emit Status(QStringLiteral("Getrennt"));
    throw FtpError(Scrub(hint + message));
}

void FtpClient::RememberFirstContact()
{
    if (Tls.mode != FtpTls::Mode::Try || !m_pin.isEmpty() || !m_encrypted || m_seenFingerprint.size() != 32
        || Tls.knownServersFile.isEmpty())
        return;
    const KnownServers known(Tls.knownServersFile);
    if (!known.Fingerprint(Host).isEmpty())
        return;
    QString problem;
    if (known.Remember(Host, m_seenFingerprint, &problem)) {
        m_pin = m_seenFingerprint;
        m_newlyRemembered = FingerprintText(m_seenFingerprint);
    } else {
        emit Status(QStringLiteral("Zertifikat des FTP-Servers nicht gespeichert: ") + problem);
    }
}

void FtpClient::Connect()
{
    PrepareHandle();
    CURL* curl = static_cast<CURL*>(m_curl);
    const QByteArray url = BaseUrl().toUtf8();
    emit Status(QStringLiteral("Verbinde mit ") + Host);
    curl_easy_setopt(curl, CURLOPT_URL, url.constData());
    // Log in and look at the login folder without listing it.
    curl_easy_setopt(curl, CURLOPT_NOBODY, 1L);
    Perform(QString());
    emit Status(QStringLiteral("Verbunden"));
}

void FtpClient::Disconnect()
{
    CancelGet();
    const bool wasConnected = m_connected;
    m_connected = false;
    DropHandles(); // sends QUIT on a live connection
    if (wasConnected)
        emit Status(QStringLiteral("Getrennt"));
}

void FtpClient::Get(const QString& remoteName, const QString& localPath)
{
    StartGet(remoteName, localPath);
    FinishGet();
}

void FtpClient::StartGet(const QString& remoteName, const QString& localPath)
{
    CancelGet();
    auto get = std::make_unique<BackgroundGet>(remoteName, localPath);
    if (!get->file.Open())
        throw FtpError(get->file.Error());
    PrepareHandle(true);
    CURL* curl = static_cast<CURL*>(m_curl);
    const QByteArray url = (BaseUrl() + EscapeName(curl, remoteName)).toUtf8();
    curl_easy_setopt(curl, CURLOPT_URL, url.constData());
    curl_easy_setopt(curl, CURLOPT_WRITEFUNCTION, &FtpCallbacks::Write);
    curl_easy_setopt(curl, CURLOPT_WRITEDATA, &get->file);
    // Each Poll moves at most one buffer: with curl's 16 KiB a fetch polled between
    // batches of rows would crawl behind what the network delivers.
    curl_easy_setopt(curl, CURLOPT_BUFFERSIZE, long(DownloadBufferBytes));
    emit Status(QStringLiteral("Lese ") + remoteName);
    if (!m_multi)
        m_multi = curl_multi_init();
    curl_multi_add_handle(static_cast<CURLM*>(m_multi), curl);
    m_background = std::move(get);
}

bool FtpClient::Fetching(const QString& remoteName, const QString& localPath) const
{
    return m_background && m_background->remoteName == remoteName && m_background->localPath == localPath;
}

void FtpClient::Poll()
{
    if (!m_background || m_background->done || m_inCallback)
        return;
    int running = 0;
    curl_multi_perform(static_cast<CURLM*>(m_multi), &running);
}

void FtpClient::WaitGet()
{
    if (!m_background || m_background->done)
        return;
    BackgroundGet& get = *m_background;
    get.done = true;
    try {
        // The handle is in the multi handle already; Perform runs it to its end.
        Perform(get.remoteName);
        if (!get.file.Commit())
            throw FtpError(get.file.Error());
        curl_off_t total = 0;
        curl_easy_getinfo(static_cast<CURL*>(m_curl), CURLINFO_SIZE_DOWNLOAD_T, &total);
        get.total = qint64(total);
    } catch (const FtpError& error) {
        // A local write that failed is the cause to name, not curl's "failed writing".
        get.error = get.file.Error().isEmpty() ? error : FtpError(get.file.Error());
    }
}

void FtpClient::FinishGet()
{
    // Nothing under way (never begun, or cancelled): there is no file to report as fetched.
    if (!m_background)
        throw FtpError(QStringLiteral("Übertragung abgebrochen"));
    WaitGet();
    const std::unique_ptr<BackgroundGet> get = std::move(m_background);
    if (get->error)
        throw *get->error;
    emit Work(get->total);
}

void FtpClient::CancelGet()
{
    if (!m_background)
        return;
    if (!m_background->done) {
        curl_multi_remove_handle(static_cast<CURLM*>(m_multi), static_cast<CURL*>(m_curl));
        const bool wasConnected = m_connected;
        m_connected = false;
        DropHandles();
        if (wasConnected)
            emit Status(QStringLiteral("Getrennt"));
    }
    m_background.reset();
}

void FtpClient::Put(const QString& localPath, const QString& remoteName)
{
    QFile file(localPath);
    if (!file.open(QIODevice::ReadOnly))
        throw FtpError(QStringLiteral("Datei nicht gefunden: ") + localPath + QStringLiteral(": ") + file.errorString());
    PrepareHandle(true);
    CURL* curl = static_cast<CURL*>(m_curl);
    const QByteArray url = (BaseUrl() + EscapeName(curl, remoteName)).toUtf8();
    curl_easy_setopt(curl, CURLOPT_URL, url.constData());
    curl_easy_setopt(curl, CURLOPT_UPLOAD, 1L);
    curl_easy_setopt(curl, CURLOPT_READFUNCTION, &FtpCallbacks::Read);
    curl_easy_setopt(curl, CURLOPT_READDATA, &file);
    curl_easy_setopt(curl, CURLOPT_INFILESIZE_LARGE, curl_off_t(file.size()));
    emit Status(QStringLiteral("Schreibe ") + remoteName);
    Perform(remoteName);
    // The server counts a closed data connection as the end of the file, whatever
    // closed it; its own count tells whether every byte arrived.
    const qint64 stored = RemoteSize(remoteName);
    if (stored >= 0 && stored != file.size()) {
        // Nobody must take the stump for the file.
        try {
            Delete(remoteName);
        } catch (const FtpError&) {
        }
        throw FtpError(QStringLiteral("Datei unvollständig auf dem Server: %1 (%2 von %3 Bytes)")
                           .arg(remoteName)
                           .arg(stored)
                           .arg(file.size()));
    }
    emit Work(file.size());
}

qint64 FtpClient::RemoteSize(const QString& remoteName)
{
    PrepareHandle();
    CURL* curl = static_cast<CURL*>(m_curl);
    const QByteArray url = (BaseUrl() + EscapeName(curl, remoteName)).toUtf8();
    curl_easy_setopt(curl, CURLOPT_URL, url.constData());
    curl_easy_setopt(curl, CURLOPT_NOBODY, 1L);
    Perform(remoteName);
    curl_off_t size = -1;
    curl_easy_getinfo(curl, CURLINFO_CONTENT_LENGTH_DOWNLOAD_T, &size);
    return qint64(size);
}

FtpClient::Presence FtpClient::Probe(const QString& remoteName)
{
    try {
        const qint64 size = RemoteSize(remoteName);
        return size >= 0 ? Presence { Presence::State::Present, size } : Presence {};
    } catch (const FtpError&) {
        // SIZE's "550" is "no such file" (the next command logs in again).
        if (m_lastCode == CURLE_REMOTE_FILE_NOT_FOUND && m_lastReplyCode == 550)
            return { Presence::State::Absent, -1 };
        throw;
    }
}

QByteArray FtpClient::Fetch(const QString& remoteName)
{
    PrepareHandle();
    CURL* curl = static_cast<CURL*>(m_curl);
    const QByteArray url = (BaseUrl() + EscapeName(curl, remoteName)).toUtf8();
    QByteArray bytes;
    curl_easy_setopt(curl, CURLOPT_URL, url.constData());
    curl_easy_setopt(curl, CURLOPT_WRITEFUNCTION, &FtpCallbacks::Collect);
    curl_easy_setopt(curl, CURLOPT_WRITEDATA, &bytes);
    Perform(remoteName);
    return bytes;
}

QStringList FtpClient::ListNames()
{
    PrepareHandle();
    CURL* curl = static_cast<CURL*>(m_curl);
    const QByteArray url = BaseUrl().toUtf8();
    QByteArray listing;
    curl_easy_setopt(curl, CURLOPT_URL, url.constData());
    curl_easy_setopt(curl, CURLOPT_DIRLISTONLY, 1L);
    curl_easy_setopt(curl, CURLOPT_WRITEFUNCTION, &FtpCallbacks::Collect);
    curl_easy_setopt(curl, CURLOPT_WRITEDATA, &listing);
    // libcurl takes "450 no files found" for an empty listing itself; every other error
    // reply (vsftpd without the right to list answers "550 Permission denied.") is no
    // answer about the folder and is raised as the error it is.
    Perform(QStringLiteral("Verzeichnisliste"));
    QStringList names;
    for (const QByteArray& line : listing.split('\n')) {
        QString name = QString::fromUtf8(line.trimmed());
        // A few servers answer with paths.
        name = name.mid(name.lastIndexOf(QLatin1Char('/')) + 1);
        if (!name.isEmpty())
            names.append(name);
    }
    return names;
}

void FtpClient::Delete(const QString& remoteName)
{
    RunCommands({QStringLiteral("DELE ") + remoteName}, remoteName);
}

void FtpClient::Rename(const QString& from, const QString& to)
{
    RunCommands({QStringLiteral("RNFR ") + from, QStringLiteral("RNTO ") + to}, from);
}

void FtpClient::RunCommands(const QStringList& commands, const QString& what)
{
    PrepareHandle();
    CURL* curl = static_cast<CURL*>(m_curl);
    const QByteArray url = BaseUrl().toUtf8();
    curl_slist* list = nullptr;
    for (const QString& command : commands)
        list = curl_slist_append(list, command.toUtf8().constData());
    curl_easy_setopt(curl, CURLOPT_URL, url.constData());
    curl_easy_setopt(curl, CURLOPT_NOBODY, 1L);
    curl_easy_setopt(curl, CURLOPT_QUOTE, list);
    try {
        Perform(what);
    } catch (...) {
        curl_easy_setopt(curl, CURLOPT_QUOTE, nullptr);
        curl_slist_free_all(list);
        throw;
    }
    curl_easy_setopt(curl, CURLOPT_QUOTE, nullptr);
    curl_slist_free_all(list);
}
