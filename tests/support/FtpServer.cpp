/*
 * Runs a pyftpdlib server in a Python child process and lets a test steer and watch it through two
 * temporary folders. The served folder holds the files clients transfer; the state folder holds
 * the journal the script writes and the fault plan and client pid it reads. Start passes the
 * options as arguments and learns the port from the script's first output line, so Host, Port and
 * Fingerprint mean something only after it returned true. The file helpers work on disk directly
 * and therefore leave no trace in the journal or the command count.
 */
#include "FtpServer.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

namespace {

// The fifteen arguments are unpacked by position, so a new one must be added here, in the slice
// and in Start's list alike. Each command raises the fault counter, planned fault or not. The
// "after" faults wait in _after until a reply that does not begin with 1: a RETR under "dropafter"
// still gets its 150, then the connection closes in place of the 226. "cut" halves the stored file
// at that moment, 1000 bytes becoming 500. The hold handler is assigned last, so holding wins over
// a throttle when both are set.
const char* ServerScript = R"(
import logging, os, sys, time
from pyftpdlib.authorizers import DummyAuthorizer
from pyftpdlib.handlers import DTPHandler, FTPHandler, ThrottledDTPHandler
from pyftpdlib.servers import FTPServer

logging.basicConfig(level=logging.CRITICAL)
root, user, password, rate, perm, hold, state, tls, scripts, loses, keepnames, nolisting, anycase, nosize, port = sys.argv[1:16]
from pyftpdlib.filesystems import AbstractedFS
import signal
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

class AnyCaseFS(AbstractedFS):
    """Names compared without regard to case, as on a Windows server."""
    def ftp2fs(self, ftppath):
        path = super().ftp2fs(ftppath)
        if not os.path.exists(path):
            folder, name = os.path.split(path)
            try:
                for entry in os.listdir(folder):
                    if entry.lower() == name.lower():
                        return os.path.join(folder, entry)
            except OSError:
                pass
        return path

commands = [0]

def fault_now():
    """The fault planned for this command: the file 'fault' holds 'N kind', N counting
    every command the server received since it started."""
    commands[0] += 1
    try:
        with open(os.path.join(state, "fault")) as planned:
            number, kind = planned.read().split()
    except (OSError, ValueError):
        return None
    return kind if int(number) == commands[0] else None

def kill_client():
    try:
        with open(os.path.join(state, "client.pid")) as pid:
            os.kill(int(pid.read().strip()), signal.SIGKILL)
    except (OSError, ValueError):
        pass

class Handler(BaseHandler):
    _after = None
    _stored = None
    def pre_process_command(self, line, cmd, arg):
        note("cmd " + cmd)
        kind = fault_now()
        if kind:
            note("fault " + kind + " " + cmd)
        if kind in ("drop", "kill"):
            if kind == "kill":
                kill_client()
            self.close()
            return
        if kind == "refuse":
            self.respond("550 Injected fault.")
            return
        if kind == "pause":
            time.sleep(0.3)
        if cmd in ("NLST", "LIST", "MLSD") and nolisting == "1":
            self.respond("550 Permission denied.")
            return
        if cmd == "SIZE" and nosize == "1":
            self.respond("502 Command not implemented.")
            return
        if kind in ("dropafter", "killafter", "cut"):
            self._after = kind
        return super().pre_process_command(line, cmd, arg)
    def ftp_STOR(self, file, mode="w"):
        self._stored = file
        return super().ftp_STOR(file, mode)
    def respond(self, resp, logfun=None):
        if self._after and not resp.startswith("1"):
            kind, self._after = self._after, None
            if kind == "cut" and self._stored and resp.startswith("226"):
                os.truncate(self._stored, os.path.getsize(self._stored) // 2)
            if kind == "killafter":
                kill_client()
            # Closed from the loop, not from inside the reply: the data channel may be
            # the one answering, and closing both from within it re-enters its close.
            self.ioloop.call_later(0, self.close)
            return
        return super().respond(resp) if logfun is None else super().respond(resp, logfun)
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
if anycase == "1":
    Handler.abstracted_fs = AnyCaseFS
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

server = FTPServer(("127.0.0.1", int(port)), Handler)
print(server.socket.getsockname()[1], fingerprint, flush=True)
server.serve_forever()
)";

} // namespace

// Delegates, so a default server takes the same path as one with every option at its default.
FtpServer::FtpServer() : FtpServer(Options{}) {}

FtpServer::FtpServer(Options options) : m_options(std::move(options)) {}

FtpServer::~FtpServer()
{
    // The process has to end before the members go, because the temporary folders it serves and
    // writes to are deleted with them.
    Stop();
}

// Returns true only once the script has reported a usable port. A false return can leave the
// process running; Stop or the destructor ends it.
bool FtpServer::Start()
{
    // Keeps Python's warnings and tracebacks on stderr out of the stdout line that is parsed for
    // the port.
    m_process.setProcessChannelMode(QProcess::SeparateChannels);
    // The order must match the script's unpacking. Flags travel as "1" or "0" because the script
    // compares them as strings.
    m_process.start(QStringLiteral("/usr/bin/python3"),
                    {QStringLiteral("-c"), QString::fromUtf8(ServerScript), m_root.path(), m_options.user,
                     m_options.password, QString::number(m_options.bytesPerSecond), m_options.permissions,
                     m_options.holdDownloads ? QStringLiteral("1") : QStringLiteral("0"), m_state.path(),
                     m_options.tls ? QStringLiteral("1") : QStringLiteral("0"),
                     QString::fromUtf8(TRAMINOR_SCRIPTS_DIR),
                     m_options.losesUploadTail ? QStringLiteral("1") : QStringLiteral("0"),
                     m_options.renamesOntoFreeNamesOnly ? QStringLiteral("1") : QStringLiteral("0"),
                     m_options.refusesListing ? QStringLiteral("1") : QStringLiteral("0"),
                     m_options.namesIgnoreCase ? QStringLiteral("1") : QStringLiteral("0"),
                     m_options.refusesSize ? QStringLiteral("1") : QStringLiteral("0"),
                     QString::number(m_options.port)});
    // Fails here when the interpreter itself cannot be started; errors inside the script show up
    // in the loop below.
    if (!m_process.waitForStarted(10000))
        return false;
    // The script prints its port once the socket listens.
    while (!m_process.canReadLine()) {
        // Output may arrive in pieces, hence the loop until a whole line is there. The 15 seconds
        // apply to each wait, not to the sum. A script that dies early, say on a failed import,
        // ends the wait with false.
        if (!m_process.waitForReadyRead(15000))
            return false;
    }
    // "port" or "port fingerprint"
    const QStringList words = QString::fromLatin1(m_process.readLine()).simplified().split(QLatin1Char(' '));
    // "40123 AB:CD" gives port 40123 and fingerprint "AB:CD".
    m_port = words.first().toInt();
    // Without TLS the line holds the port alone; value(1) then yields an empty string where an
    // index would be out of range.
    m_fingerprint = words.value(1);
    // Text that is no number converts to 0 and so counts as a failed start.
    return m_port > 0;
}

void FtpServer::Stop()
{
    // Makes a second call harmless, such as the destructor's after a test has already stopped the
    // server.
    if (m_process.state() == QProcess::NotRunning)
        return;
    // A hard kill, so running transfers break off at once. Journal lines survive it, since the
    // script flushes after each one.
    m_process.kill();
    m_process.waitForFinished(5000);
}

// Looks for the exact name on disk; namesIgnoreCase changes only what FTP clients find.
bool FtpServer::Has(const QString& name) const
{
    return QFileInfo::exists(Path(name));
}

void FtpServer::Put(const QString& name, const QByteArray& bytes) const
{
    // An existing file is replaced. The bytes are on disk when Put returns, as the local QFile
    // closes on leaving the function.
    QFile file(Path(name));
    file.open(QIODevice::WriteOnly | QIODevice::Truncate);
    file.write(bytes);
}

// A missing file and an empty one both give an empty array; Has tells them apart.
QByteArray FtpServer::Read(const QString& name) const
{
    QFile file(Path(name));
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// Counts the journal's "cmd " lines, which the script writes just before it raises its own fault
// counter. After "cmd USER", "cmd PASS" and "login plain" the result is 2, so a fault planned for
// 3 hits the next command.
int FtpServer::CommandCount() const
{
    int count = 0;
    for (const QString& line : Journal())
        count += line.startsWith(QLatin1String("cmd ")) ? 1 : 0;
    return count;
}

// Holds one plan at a time: a new one overwrites the last. The script rereads the file at every
// command, so a plan can be set while the server runs. A number already passed has no effect.
void FtpServer::PlanFault(int command, const QString& kind) const
{
    QFile file(m_state.filePath(QStringLiteral("fault")));
    file.open(QIODevice::WriteOnly | QIODevice::Truncate);
    file.write(QStringLiteral("%1 %2\n").arg(command).arg(kind).toUtf8());
}

// Without the file the script finds no fault, but its command counter keeps running.
void FtpServer::ClearFault() const
{
    QFile::remove(m_state.filePath(QStringLiteral("fault")));
}

// Read only when "kill" or "killafter" strikes. With no pid on file those two just close the
// connection.
void FtpServer::SetClientPid(qint64 pid) const
{
    QFile file(m_state.filePath(QStringLiteral("client.pid")));
    file.open(QIODevice::WriteOnly | QIODevice::Truncate);
    file.write(QByteArray::number(pid));
}

QStringList FtpServer::Files() const
{
    // Subfolders and hidden files are left out, as the filter names neither.
    return QDir(m_root.path()).entryList(QDir::Files, QDir::Name);
}

QStringList FtpServer::Journal() const
{
    // Read afresh on each call, so a test can poll it while the server works. Before the script
    // has created the file the list is empty.
    QFile file(m_state.filePath(QStringLiteral("journal")));
    if (!file.open(QIODevice::ReadOnly))
        return {};
    return QString::fromUtf8(file.readAll()).split(QLatin1Char('\n'), Qt::SkipEmptyParts);
}
