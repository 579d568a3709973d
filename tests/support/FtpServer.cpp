#include "FtpServer.h"

#include <QFile>
#include <QFileInfo>

namespace {

const char* ServerScript = R"(
import logging, sys
from pyftpdlib.authorizers import DummyAuthorizer
from pyftpdlib.handlers import DTPHandler, FTPHandler, ThrottledDTPHandler
from pyftpdlib.servers import FTPServer

logging.basicConfig(level=logging.CRITICAL)
root, user, password, rate, perm, hold = sys.argv[1:7]
authorizer = DummyAuthorizer()
authorizer.add_user(user, password, root, perm=perm)

class Handler(FTPHandler):
    pass

Handler.authorizer = authorizer
if int(rate) > 0:
    class Throttled(ThrottledDTPHandler):
        pass
    Throttled.read_limit = int(rate)
    Throttled.write_limit = int(rate)
    Handler.dtp_handler = Throttled
if hold == "1":
    class Holding(DTPHandler):
        def use_sendfile(self):
            return False
        def send(self, data):
            sent = super().send(data)
            # Off the event loop: nothing more is sent, the socket stays open.
            self.del_channel()
            return sent
    Handler.dtp_handler = Holding

server = FTPServer(("127.0.0.1", 0), Handler)
print(server.socket.getsockname()[1], flush=True)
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
                     m_options.holdDownloads ? QStringLiteral("1") : QStringLiteral("0")});
    if (!m_process.waitForStarted(10000))
        return false;
    // The script prints its port once the socket listens.
    while (!m_process.canReadLine()) {
        if (!m_process.waitForReadyRead(15000))
            return false;
    }
    m_port = m_process.readLine().trimmed().toInt();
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
