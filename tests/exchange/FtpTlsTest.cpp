#include "FtpServer.h"
#include "TestFiles.h"

#include "platform/FtpClient.h"

#include <QTemporaryDir>
#include <gtest/gtest.h>

// What the client claims about encryption is checked against the server's own journal:
// whether the login and each data connection really ran under TLS.

namespace {

FtpTls Rule(FtpTls::Mode mode, const QString& fingerprint = {})
{
    FtpTls tls;
    tls.mode = mode;
    tls.fingerprint = QByteArray::fromHex(QString(fingerprint).remove(QLatin1Char(':')).toLatin1());
    return tls;
}

void Login(FtpClient& client, const FtpServer& server, FtpTls tls)
{
    client.Host = server.Host();
    client.Username = server.options().user;
    client.Password = server.options().password;
    client.Tls = std::move(tls);
}

FtpServer::Options WithTls(bool tls)
{
    FtpServer::Options options;
    options.tls = tls;
    return options;
}

// A download, an upload, a rename and a delete, each checked byte for byte.
void MoveFiles(FtpClient& client, FtpServer& server, const QTemporaryDir& local, const char* what)
{
    const QByteArray payload = QByteArray(200 * 1024, 'x') + "\r\nENDE\r\n";
    server.Put("KHistAPP.txt", payload);
    client.Get("KHistAPP.txt", local.filePath("KHistAPP.txt"));
    EXPECT_EQ(ReadFile(local.filePath("KHistAPP.txt")), payload) << what;
    client.Put(local.filePath("KHistAPP.txt"), "DeziziVIDFROM.txt.tmp");
    client.Rename("DeziziVIDFROM.txt.tmp", "DeziziVIDFROM.txt");
    const QByteArray arrived = server.Read("DeziziVIDFROM.txt");
    EXPECT_TRUE(arrived == payload) << what << ": " << arrived.size() << " of " << payload.size() << " bytes arrived";
    client.Delete("KHistAPP.txt");
    EXPECT_FALSE(server.Has("KHistAPP.txt")) << what;
}

} // namespace

// try asks every server for TLS; where it is offered, the login and every file go
// encrypted, elsewhere the transfer goes on in plain FTP. off never asks.
TEST(FtpTls, TryEncryptsWhereOfferedAndOffNeverAsks)
{
    struct Case {
        const char* name;
        bool serverTls;
        FtpTls::Mode mode;
        bool asks;
        bool encrypted;
    };
    const Case cases[] = {
        {"try, server with TLS", true, FtpTls::Mode::Try, true, true},
        {"try, plain server", false, FtpTls::Mode::Try, true, false},
        {"off, server with TLS", true, FtpTls::Mode::Off, false, false},
    };
    for (const Case& c : cases) {
        FtpServer server(WithTls(c.serverTls));
        ASSERT_TRUE(server.Start()) << c.name;
        QTemporaryDir local;
        FtpClient client;
        Login(client, server, Rule(c.mode));
        client.Connect();
        EXPECT_EQ(client.Encrypted(), c.encrypted) << c.name;
        MoveFiles(client, server, local, c.name);
        EXPECT_EQ(client.Encrypted(), c.encrypted) << c.name;

        const QStringList journal = server.Journal();
        const QString kind = c.encrypted ? QStringLiteral("tls") : QStringLiteral("plain");
        EXPECT_EQ(journal.contains("cmd AUTH"), c.asks) << c.name << ": " << journal.join(", ").toStdString();
        EXPECT_EQ(journal.filter("login ").join(","), QStringLiteral("login ") + kind) << c.name;
        const QStringList data = journal.filter("data ");
        EXPECT_EQ(data.size(), 2) << c.name; // the download and the upload
        for (const QString& line : data)
            EXPECT_EQ(line, QStringLiteral("data ") + kind) << c.name;

        client.Disconnect();
        EXPECT_FALSE(client.Encrypted()) << c.name;
    }
}

// require never lets the password reach a server that offers no TLS, shows a certificate
// nobody vouches for, or shows another certificate than the pinned one; each refusal is
// one German line naming the setting to change.
TEST(FtpTls, RequireRefusesBeforeTheLogin)
{
    FtpServer other(WithTls(true));
    ASSERT_TRUE(other.Start());
    const QString otherFingerprint = other.Fingerprint();
    other.Stop();
    FtpTls unusable = Rule(FtpTls::Mode::Require);
    unusable.refusal = QStringLiteral("ftp_tls_fingerprint in traminor.conf ist kein SHA-256-Fingerabdruck");

    struct Case {
        const char* name;
        bool serverTls;
        FtpTls tls;
        QString expectedStart;
        QString names;
    };
    const Case cases[] = {
        {"plain server", false, Rule(FtpTls::Mode::Require), "Der FTP-Server bietet keine Verschlüsselung",
         "ftp_tls=require"},
        {"certificate of its own, no fingerprint", true, Rule(FtpTls::Mode::Require),
         "Zertifikat des FTP-Servers nicht vertrauenswürdig", "ftp_tls_fingerprint"},
        {"wrong fingerprint", true, Rule(FtpTls::Mode::Require, otherFingerprint),
         "Zertifikat des FTP-Servers abgelehnt", "ftp_tls_fingerprint"},
        {"unusable configuration", true, unusable, unusable.refusal, "ftp_tls_fingerprint"},
    };
    for (const Case& c : cases) {
        FtpServer server(WithTls(c.serverTls));
        ASSERT_TRUE(server.Start()) << c.name;
        server.Put("KHistAPP.txt", "\"a\"\r\nENDE\r\n");
        QTemporaryDir local;
        FtpClient client;
        Login(client, server, c.tls);
        for (int attempt = 0; attempt < 2; ++attempt) {
            try {
                attempt == 0 ? client.Connect() : client.Get("KHistAPP.txt", local.filePath("KHistAPP.txt"));
                ADD_FAILURE() << c.name << ": no error";
            } catch (const FtpError& error) {
                EXPECT_TRUE(error.Text().startsWith(c.expectedStart)) << c.name << ": " << error.Text().toStdString();
                EXPECT_TRUE(error.Text().contains(c.names)) << c.name;
                EXPECT_FALSE(error.Text().contains('\n')) << c.name;
                EXPECT_FALSE(error.Text().contains(server.options().password)) << c.name;
            }
            EXPECT_FALSE(client.Connected()) << c.name;
        }
        EXPECT_FALSE(QFile::exists(local.filePath("KHistAPP.txt"))) << c.name;
        const QStringList journal = server.Journal();
        EXPECT_FALSE(journal.contains("cmd USER") || journal.contains("cmd PASS"))
            << c.name << ": " << journal.join(", ").toStdString();
    }
}

// The server's own certificate, pinned by its fingerprint as openssl prints it, is
// accepted under require: everything moves, all of it encrypted.
TEST(FtpTls, RequireWithThePinnedCertificateMovesEverythingEncrypted)
{
    FtpServer server(WithTls(true));
    ASSERT_TRUE(server.Start());
    ASSERT_EQ(server.Fingerprint().size(), 95) << server.Fingerprint().toStdString();
    QTemporaryDir local;
    FtpClient client;
    Login(client, server, Rule(FtpTls::Mode::Require, server.Fingerprint()));
    client.Connect();
    EXPECT_TRUE(client.Encrypted());
    MoveFiles(client, server, local, "pinned");

    const QStringList journal = server.Journal();
    EXPECT_EQ(journal.filter("login ").join(","), QStringLiteral("login tls"));
    EXPECT_EQ(journal.filter("data ").join(","), QStringLiteral("data tls,data tls"));
}
