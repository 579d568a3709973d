#include "FtpServer.h"

#include <QFile>
#include <QFileInfo>

namespace {

const char* ServerScript = R"(
import logging, os, sys
from pyftpdlib.authorizers import DummyAuthorizer
from pyftpdlib.handlers import DTPHandler, FTPHandler, ThrottledDTPHandler
from pyftpdlib.servers import FTPServer

logging.basicConfig(level=logging.CRITICAL)
root, user, password, rate, perm, hold, state, tls, scripts, loses, keepnames = sys.argv[1:12]
authorizer = DummyAuthorizer()
authorizer.add_user(user, password, root, perm=perm)
journal = open(os.path.join(state, "journal"), "a")

def note(line):
    journal.write(line + "\n")
    journal.flush()

fingerprint = ""
if tls == "1":
    from OpenSSL import SSL
    from pyftpdlib.handlers import TLS_FTPHandler
    sys.path.insert(0, scripts)
    from ftp_tls import EarlyTlsDtpHandler, make_certificate
    certfile, fingerprint = make_certificate(state)
    BaseHandler, BaseDtp = TLS_FTPHandler, EarlyTlsDtpHandler
    def secured(sock):
        return isinstance(sock, SSL.Connection)
else:
    BaseHandler, BaseDtp = FTPHandler, DTPHandler
    def secured(sock):
        return False

class Journaled:
    def __init__(self, sock, cmd_channel):
        super().__init__(sock, cmd_channel)
        note("data " + ("tls" if secured(self.socket) else "plain"))

class Handler(BaseHandler):
    def pre_process_command(self, line, cmd, arg):
        note("cmd " + cmd)
        return super().pre_process_command(line, cmd, arg)
    def on_login(self, username):
        note("login " + ("tls" if secured(self.socket) else "plain"))
    def on_file_received(self, file):
        if loses == "1":
            os.truncate(file, max(0, os.path.getsize(file) - 5))
    def ftp_RNTO(self, path):
        if keepnames == "1" and self._rnfr and os.path.exists(path):
            self._rnfr = None
            self.respond("553 Destination file exists.")
            return
        return super().ftp_RNTO(path)

Handler.authorizer = authorizer
if tls == "1":
    Handler.certfile = certfile
class Dtp(Journaled, BaseDtp):
    pass
Handler.dtp_handler = Dtp
if int(rate) > 0:
    class Throttled(Journaled, ThrottledDTPHandler):
        pass
    Throttled.read_limit = int(rate)
    Throttled.write_limit = int(rate)
    Handler.dtp_handler = Throttled
if hold == "1":
    class Holding(Journaled, BaseDtp):
        def use_sendfile(self):
            return False
        def send(self, data):
            sent = super().send(data)
            # Off the event loop: nothing more is sent, the socket stays open.
            self.del_channel()
            return sent
    Handler.dtp_handler = Holding

server = FTPServer(("127.0.0.1", 0), Handler)
print(server.socket.getsockname()[1], fingerprint, flush=True)
server.serve_forever()
)";

} // namespace

FtpServer::FtpServer() : FtpServer(Options{}) {}

FtpServer::FtpServer(Options options) : m_options(std::move(options)) {}

FtpServer::~FtpServer()
{
    Stop();
}

bool FtpServer::Start()
{
    m_process.setProcessChannelMode(QProcess::SeparateChannels);
    m_process.start(QStringLiteral("/usr/bin/python3"),
                    {QStringLiteral("-c"), QString::fromUtf8(ServerScript), m_root.path(), m_options.user,
                     m_options.password, QString::number(m_options.bytesPerSecond), m_options.permissions,
                     m_options.holdDownloads ? QStringLiteral("1") : QStringLiteral("0"), m_state.path(),
                     m_options.tls ? QStringLiteral("1") : QStringLiteral("0"),
                     QString::fromUtf8(TRAMINOR_SCRIPTS_DIR),
                     m_options.losesUploadTail ? QStringLiteral("1") : QStringLiteral("0"),
                     m_options.renamesOntoFreeNamesOnly ? QStringLiteral("1") : QStringLiteral("0")});
    if (!m_process.waitForStarted(10000))
        return false;
    // The script prints its port once the socket listens.
    while (!m_process.canReadLine()) {
        if (!m_process.waitForReadyRead(15000))
            return false;
    }
    // "port" or "port fingerprint"
    const QStringList words = QString::fromLatin1(m_process.readLine()).simplified().split(QLatin1Char(' '));
    m_port = words.first().toInt();
    m_fingerprint = words.value(1);
    return m_port > 0;
}

void FtpServer::Stop()
{
    if (m_process.state() == QProcess::NotRunning)
        return;
    m_process.kill();
    m_process.waitForFinished(5000);
}

bool FtpServer::Has(const QString& name) const
{
    return QFileInfo::exists(Path(name));
}

void FtpServer::Put(const QString& name, const QByteArray& bytes) const
{
    QFile file(Path(name));
    file.open(QIODevice::WriteOnly | QIODevice::Truncate);
    file.write(bytes);
}

QByteArray FtpServer::Read(const QString& name) const
{
    QFile file(Path(name));
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

QStringList FtpServer::Journal() const
{
    QFile file(m_state.filePath(QStringLiteral("journal")));
    if (!file.open(QIODevice::ReadOnly))
        return {};
    return QString::fromUtf8(file.readAll()).split(QLatin1Char('\n'), Qt::SkipEmptyParts);
}
