/*
 * Runs FtpClient against FtpServer instances started inside the tests and compares what arrives on
 * both sides byte for byte. A test starts the server, puts files on it, copies its address and
 * account into a client, and then checks the target file, the Work and Status signals and the text
 * of any FtpError. The same promise is checked on several paths: a target name holds either a
 * whole file or what was there before, whether the transfer succeeds, fails, stalls or is
 * cancelled. The server has to be started before the client is given its address. Limits on the
 * server's sending and handlers on Work bring failures about in the middle of a transfer.
 */
#include "FtpServer.h"
#include "TestFiles.h"

#include "platform/FtpClient.h"

#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QRandomGenerator>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QThread>
#include <gtest/gtest.h>

#include <optional>
#include <sys/stat.h>

namespace {

// Fills the buffer from the global random generator, so the content differs from run to run and
// can only be compared with the returned copy. All 256 byte values may occur, including NUL and
// line-end bytes that a text conversion would alter.
QByteArray RandomBytes(int size)
{
    QByteArray bytes(size, Qt::Uninitialized);
    for (char& c : bytes)
        c = char(QRandomGenerator::global()->bounded(256));
    return bytes;
}

// Only fills in the client's fields; no connection is opened here. A test then calls Connect
// itself or leaves the login to the first command, as Get does on a fresh client.
void Login(FtpClient& client, const FtpServer& server)
{
    client.Host = server.Host();
    client.Username = server.options().user;
    client.Password = server.options().password;
}

} // namespace

TEST(FtpClient, FetchesStoresReplacesAndDeletesByteForByte)
{
    FtpServer server;
    ASSERT_TRUE(server.Start());
    QTemporaryDir local;
    // The tail mixes CR, LF, NUL and 0x1A, which a text-mode transfer could change. The explicit
    // length 6 is needed because the literal holds a NUL: without it the array would end after
    // four bytes. The whole payload is 300 * 1024 + 6 = 307206 bytes.
    const QByteArray payload = RandomBytes(300 * 1024) + QByteArray("\r\n\n\r\0\x1a", 6);
    server.Put("DeziziVID.txt", payload);

    FtpClient client;
    Login(client, server);
    QSignalSpy work(&client, &FtpClient::Work);
    client.Connect();
    EXPECT_TRUE(client.Connected());
    client.Get("DeziziVID.txt", local.filePath("DeziziVID.txt"));
    EXPECT_EQ(ReadFile(local.filePath("DeziziVID.txt")), payload);
    ASSERT_FALSE(work.isEmpty());
    // Work carries the running total of the file, not the size of the latest block, so its last
    // value equals the file size.
    EXPECT_EQ(work.last().first().toLongLong(), payload.size());

    QFile(local.filePath("up.txt")).open(QIODevice::WriteOnly);
    // The old content has 43 bytes and its replacement 5. A store that wrote over the start
    // without truncating would leave 38 old bytes behind, and the comparison below would show
    // them.
    server.Put("rechnungenAPPFROM.txt", "old content that is longer than the new one");
    {
        // The inner block closes the file, and so flushes it, before the client opens it for the
        // upload.
        QFile up(local.filePath("up.txt"));
        up.open(QIODevice::WriteOnly);
        up.write("neu\r\n");
    }
    client.Put(local.filePath("up.txt"), "rechnungenAPPFROM.txt");
    EXPECT_EQ(server.Read("rechnungenAPPFROM.txt"), QByteArray("neu\r\n"));

    client.Delete("DeziziVID.txt");
    EXPECT_FALSE(server.Has("DeziziVID.txt"));
    // The connection outlives single commands; only the Disconnect below ends it.
    EXPECT_TRUE(client.Connected());
    client.Disconnect();
    EXPECT_FALSE(client.Connected());
}

TEST(FtpClient, FailuresNameTheCauseNeverThePasswordAndLeaveNoPartialFile)
{
    FtpServer server;
    ASSERT_TRUE(server.Start());
    FtpServer stopped;
    ASSERT_TRUE(stopped.Start());
    // Taking the address of a server that ran and was then stopped gives one of the right form at
    // which nothing listens any more.
    const QString deadHost = stopped.Host();
    stopped.Stop();
    QTemporaryDir local;
    const QString target = local.filePath("termineAPP.txt");

    struct Case {
        const char* name;
        QString host, password, remote;
        // Only the start of the message is fixed; the rest may name details such as the file.
        QString expectedStart;
    };
    // Each case fails at a different stage: at the login, at the file after a good login, and
    // before any login. The passwords are distinctive, so finding one in a message can only mean
    // that it leaked.
    const Case cases[] = {
        {"wrong password", server.Host(), "Falsch-Geheim-77", "termineAPP.txt", "Anmeldung abgelehnt"},
        {"missing file", server.Host(), server.options().password, "termineAPP.txt", "Datei nicht gefunden"},
        {"no server", deadHost, "Geheim-Tot-99", "termineAPP.txt", "Server nicht erreichbar"},
    };
    for (const Case& c : cases) {
        FtpClient client;
        client.Host = c.host;
        client.Username = server.options().user;
        client.Password = c.password;
        QStringList statusTexts;
        // Connected before Get, so the status lines of the implicit login are collected and
        // searched for the password too.
        QObject::connect(&client, &FtpClient::Status, [&](const QString& text) { statusTexts.append(text); });
        try {
            client.Get(c.remote, target);
            ADD_FAILURE() << c.name << ": no error";
        } catch (const FtpError& error) {
            EXPECT_TRUE(error.Text().startsWith(c.expectedStart)) << c.name << ": " << error.Text().toStdString();
            EXPECT_FALSE(error.Text().contains(c.password)) << c.name;
            for (const QString& text : statusTexts)
                EXPECT_FALSE(text.contains(c.password)) << c.name;
        }
        // This holds for the missing file as well, although its login had succeeded: a failed Get
        // drops the connection.
        EXPECT_FALSE(client.Connected()) << c.name;
        EXPECT_FALSE(QFile::exists(target)) << c.name;
    }
}

TEST(FtpClient, ServerThatVanishesMidDownloadEndsInAnErrorWithoutPartialFile)
{
    FtpServer::Options options;
    // At 64 KiB per second the 2 MiB file would take 32 seconds, so the stop below falls well
    // inside the download.
    options.bytesPerSecond = 64 * 1024;
    FtpServer server(options);
    ASSERT_TRUE(server.Start());
    server.Put("KHistAPP.txt", RandomBytes(2 * 1024 * 1024));
    QTemporaryDir local;

    FtpClient client;
    Login(client, server);
    // The server is stopped from within Get, on the first report of received bytes. The Running
    // check keeps later reports from stopping it a second time.
    QObject::connect(&client, &FtpClient::Work, [&](qint64 bytes) {
        if (bytes > 0 && server.Running())
            server.Stop();
    });
    EXPECT_THROW(client.Get("KHistAPP.txt", local.filePath("KHistAPP.txt")), FtpError);
    EXPECT_FALSE(client.Connected());
    EXPECT_FALSE(QFile::exists(local.filePath("KHistAPP.txt")));
}

// The screens write Work into the status line their transfer opened; a login or a DELE
// must not overwrite it.
TEST(FtpClient, OnlyTheBytesOfAFileRaiseWork)
{
    FtpServer server;
    ASSERT_TRUE(server.Start());
    const QByteArray payload = RandomBytes(200 * 1024);
    server.Put("KHistDIFFAPP.txt", payload);
    server.Put("TermineAPP.txt", "ENDE\r\n");
    QTemporaryDir local;
    FtpClient client;
    Login(client, server);
    QList<qint64> work;
    QObject::connect(&client, &FtpClient::Work, [&](qint64 bytes) { work.append(bytes); });

    client.Connect();
    EXPECT_TRUE(work.isEmpty()) << "login";
    client.Delete("TermineAPP.txt");
    EXPECT_TRUE(work.isEmpty()) << "DELE";
    // A Get on a fresh client logs in first; that part reports nothing either.
    client.Disconnect();
    client.Get("KHistDIFFAPP.txt", local.filePath("KHistDIFFAPP.txt"));
    ASSERT_FALSE(work.isEmpty());
    // Not even a starting value of 0 is reported, so a screen can take each value as real
    // progress.
    for (qint64 bytes : work)
        EXPECT_GT(bytes, 0);
    EXPECT_EQ(work.last(), payload.size());
    // The upload has the same size as the download. Without clearing, the download's last value
    // would satisfy the check even if Put reported nothing.
    work.clear();
    client.Put(local.filePath("KHistDIFFAPP.txt"), "DeziziVIDFROM.txt");
    ASSERT_FALSE(work.isEmpty());
    EXPECT_EQ(work.last(), payload.size());
    work.clear();
    client.Delete("KHistDIFFAPP.txt");
    EXPECT_TRUE(work.isEmpty()) << "DELE";
}

TEST(FtpClient, StalledDownloadIsGivenUpWithAGermanReason)
{
    FtpServer::Options options;
    options.holdDownloads = true;
    FtpServer server(options);
    ASSERT_TRUE(server.Start());
    server.Put("KHistAPP.txt", RandomBytes(1024 * 1024));
    QTemporaryDir local;

    FtpClient client;
    // Pins the default of two minutes before lowering it; one second keeps the test short, and the
    // same number must reappear in the message.
    EXPECT_EQ(client.StallLimitSeconds(), 120);
    client.SetStallLimitSeconds(1);
    Login(client, server);
    qint64 moved = 0;
    QObject::connect(&client, &FtpClient::Work, [&](qint64 bytes) { moved = bytes; });
    try {
        client.Get("KHistAPP.txt", local.filePath("KHistAPP.txt"));
        ADD_FAILURE() << "no error";
    } catch (const FtpError& error) {
        EXPECT_EQ(error.Text(), QStringLiteral("Übertragung abgebrochen: seit 1 s keine Daten"));
    }
    // Some bytes did arrive, so it was the pause after them that ended the transfer, not a failed
    // start.
    EXPECT_GT(moved, 0) << "the transfer had begun";
    EXPECT_FALSE(client.Connected());
    // Hidden files are listed too, so a temporary file under a dotted name would be found.
    EXPECT_TRUE(QDir(local.path()).entryList(QDir::Files | QDir::Hidden).isEmpty());
}

// The office account is reached directly, whatever proxy the environment names.
TEST(FtpClient, ProxyOfTheEnvironmentIsNotUsed)
{
    FtpServer server;
    ASSERT_TRUE(server.Start());
    server.Put("preiseAPP.txt", "\"a\"\r\nENDE\r\n");
    FtpServer stopped;
    ASSERT_TRUE(stopped.Start());
    // Nothing listens at this proxy address, so a client that obeyed the environment would fail.
    // The successful Get below is therefore proof of a direct connection.
    const QByteArray deadProxy = QStringLiteral("http://%1").arg(stopped.Host()).toUtf8();
    stopped.Stop();

    const char* proxyVariables[] = {"ftp_proxy", "FTP_PROXY", "all_proxy", "ALL_PROXY"};
    const char* noProxyVariables[] = {"no_proxy", "NO_PROXY"};
    // The optional keeps an unset variable apart from one set to an empty value, so that the loop
    // at the end can restore either state exactly.
    std::vector<std::pair<const char*, std::optional<QByteArray>>> saved;
    for (const char* name : proxyVariables) {
        saved.emplace_back(name, qEnvironmentVariableIsSet(name) ? std::optional(qgetenv(name)) : std::nullopt);
        qputenv(name, deadProxy);
    }
    // An exception list that covers the local host would bypass the proxy by itself, and the test
    // would then pass for the wrong reason.
    for (const char* name : noProxyVariables) {
        saved.emplace_back(name, qEnvironmentVariableIsSet(name) ? std::optional(qgetenv(name)) : std::nullopt);
        qunsetenv(name);
    }

    QTemporaryDir local;
    FtpClient client;
    Login(client, server);
    // Catching a throw here lets the test run on to the loop that restores the environment, which
    // later tests in the same process share.
    EXPECT_NO_THROW(client.Get("preiseAPP.txt", local.filePath("preiseAPP.txt")));
    EXPECT_EQ(ReadFile(local.filePath("preiseAPP.txt")), "\"a\"\r\nENDE\r\n");

    for (const auto& [name, value] : saved) {
        if (value)
            qputenv(name, *value);
        else
            qunsetenv(name);
    }
}

// A download appears whole under its name or not at all, only its owner can read it,
// and a link planted under the name is replaced instead of written through.
TEST(FtpClient, DownloadLandsWholeUnderItsNameAndNeverThroughALink)
{
    FtpServer server;
    ASSERT_TRUE(server.Start());
    const QByteArray payload = RandomBytes(100 * 1024);
    server.Put("FlLagerAPP.txt", payload);
    // LinkToFile points at an existing file outside the target folder, DanglingLink at a name
    // there that does not exist.
    enum class Before { Nothing, OldCopy, LinkToFile, DanglingLink };
    const struct {
        const char* name;
        QString remote;
        Before before;
    } cases[] = {
        {"first download", "FlLagerAPP.txt", Before::Nothing},
        {"over an old copy", "FlLagerAPP.txt", Before::OldCopy},
        {"link to another file", "FlLagerAPP.txt", Before::LinkToFile},
        {"dangling link", "FlLagerAPP.txt", Before::DanglingLink},
        {"failed download keeps the old copy", "fehlt.txt", Before::OldCopy},
    };
    for (const auto& c : cases) {
        QTemporaryDir local;
        QTemporaryDir outside;
        const QString target = local.filePath("FlLagerAPP.txt");
        const QString elsewhere = outside.filePath("anderswo.txt");
        if (c.before == Before::OldCopy) {
            QFile old(target);
            ASSERT_TRUE(old.open(QIODevice::WriteOnly));
            old.write("alt");
        }
        if (c.before == Before::LinkToFile) {
            QFile other(elsewhere);
            ASSERT_TRUE(other.open(QIODevice::WriteOnly));
            other.write("fremd");
        }
        if (c.before == Before::LinkToFile || c.before == Before::DanglingLink) {
            ASSERT_TRUE(QFile::link(elsewhere, target));
        }

        FtpClient client;
        Login(client, server);
        // The server holds only FlLagerAPP.txt, so any other remote name has to fail.
        const bool fails = c.remote != "FlLagerAPP.txt";
        if (fails) {
            EXPECT_THROW(client.Get(c.remote, target), FtpError) << c.name;
        } else {
            client.Get(c.remote, target);
        }

        // Reading follows links, so this comparison alone would also pass if the bytes had gone
        // through the link. The checks below on the link, the mode and the outside file rule that
        // out.
        EXPECT_EQ(ReadFile(target), fails ? QByteArray("alt") : payload) << c.name;
        if (!fails) {
            EXPECT_FALSE(QFileInfo(target).isSymLink()) << c.name;
            struct stat info {};
            // lstat looks at the entry itself, where stat would follow a link; 0600 is reading and
            // writing for the owner alone.
            EXPECT_EQ(::lstat(QFile::encodeName(target).constData(), &info), 0) << c.name;
            EXPECT_EQ(info.st_mode & 0777, 0600u) << c.name;
        }
        if (c.before == Before::LinkToFile) {
            EXPECT_EQ(ReadFile(elsewhere), "fremd") << c.name;
        }
        if (c.before == Before::DanglingLink) {
            // A write through the dangling link would have created this file.
            EXPECT_FALSE(QFileInfo::exists(elsewhere)) << c.name;
        }
        // The one entry is the target. The System filter is there because Qt lists broken links
        // only with it, and Hidden would show a leftover temporary file.
        EXPECT_EQ(QDir(local.path()).entryList(QDir::Files | QDir::Hidden | QDir::System).size(), 1) << c.name;
    }
}

// A fetch in the background moves its bytes while the caller works and polls; the file
// appears only once it is whole. A command on the shared connection waits for the fetch
// to end first, a failed fetch reports when it is finished, and a cancelled one leaves
// the old local file and a client that logs in again.
TEST(FtpClient, BackgroundFetchMovesWhenPolledAndEndsLikeGet)
{
    FtpServer server;
    ASSERT_TRUE(server.Start());
    QTemporaryDir local;
    const QByteArray payload = RandomBytes(2 * 1024 * 1024);
    server.Put("KHistAPP.txt", payload);
    server.Put("ALTAPP.txt", "x");
    const QString target = local.filePath("KHistAPP.txt");

    FtpClient client;
    Login(client, server);
    client.Connect();
    QSignalSpy work(&client, &FtpClient::Work);
    // Starts the fetch and returns; the bytes then move while Poll is called.
    client.StartGet("KHistAPP.txt", target);
    EXPECT_TRUE(client.Fetching("KHistAPP.txt", target));
    EXPECT_FALSE(client.Fetching("ALTAPP.txt", target));
    QElapsedTimer waited;
    waited.start();
    // Polls until the first report of bytes, for at most ten seconds, so a fetch that never moves
    // fails the check below instead of hanging the test.
    while (work.isEmpty() && waited.elapsed() < 10000) {
        client.Poll();
        QThread::msleep(1);
    }
    EXPECT_FALSE(work.isEmpty()) << "no byte moved while polled";
    EXPECT_FALSE(QFile::exists(target)); // not before it is whole
    client.Delete("ALTAPP.txt");           // waits for the fetch, then runs
    EXPECT_FALSE(server.Has("ALTAPP.txt"));
    // Delete has already waited for the fetch, yet FinishGet may still be called and returns
    // normally.
    client.FinishGet();
    EXPECT_EQ(ReadFile(target), payload);
    EXPECT_EQ(work.last().first().toLongLong(), payload.size());
    EXPECT_FALSE(client.Fetching("KHistAPP.txt", target));

    // StartGet stands outside the try block: the missing file must not throw here, only in
    // FinishGet.
    client.StartGet("fehlt.txt", local.filePath("fehlt.txt"));
    try {
        client.FinishGet();
        ADD_FAILURE() << "a missing file was fetched";
    } catch (const FtpError& error) {
        EXPECT_TRUE(error.Text().startsWith("Datei nicht gefunden: fehlt.txt")) << error.Text().toStdString();
    }

    {
        // Replaces the fetched payload by a short old copy, so that any bytes written by the
        // cancelled fetches below would show.
        QFile old(target);
        ASSERT_TRUE(old.open(QIODevice::WriteOnly | QIODevice::Truncate));
        old.write("alt");
    }
    client.StartGet("KHistAPP.txt", target);
    client.Poll();
    client.CancelGet();
    EXPECT_EQ(ReadFile(target), QByteArray("alt"));
    EXPECT_THROW(client.FinishGet(), FtpError); // nothing fetched must not read as fetched
    client.StartGet("KHistAPP.txt", target);
    // One Poll sets the fetch going without completing it; Disconnect then has to end it just as
    // CancelGet did.
    client.Poll();
    client.Disconnect();
    EXPECT_FALSE(client.Fetching("KHistAPP.txt", target));
    EXPECT_THROW(client.FinishGet(), FtpError);
    EXPECT_EQ(ReadFile(target), QByteArray("alt"));
    EXPECT_EQ(QDir(local.path()).entryList(QDir::Files), QStringList{"KHistAPP.txt"}); // no temporary left
    // After the Disconnect this Get logs in again by itself and replaces the old copy, so the
    // abandoned fetches have left nothing in its way.
    client.Get("KHistAPP.txt", target);
    EXPECT_EQ(ReadFile(target), payload);
}
