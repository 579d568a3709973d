// ftp_tls=try remembers the certificate a server shows on first contact and from then on
// accepts that server only with it, and only encrypted: an attacker on a hotel network
// who shows another certificate, or strips AUTH TLS, never gets the login.

#include "ExchangeFixture.h"

#include "exchange/DifferenceSync.h"
#include "exchange/FtpTransfer.h"
#include "home/SettingsScreen.h"
#include "platform/KnownServers.h"
#include "platform/ReportSink.h"

#include <gtest/gtest.h>

namespace
{

FtpServer::Options TlsServer(bool tls, int port = 0)
{
    FtpServer::Options options;
    options.tls = tls;
    options.port = port;
    return options;
}

struct Attempt {
    bool connected = false;
    QStringList lines;
};

Attempt Connect(AppContext& context, const FtpAccount& account)
{
    Memo memo;
    MemoReport status(memo, nullptr);
    Attempt attempt;
    attempt.connected = FtpConnect(context.ftp, account, status);
    attempt.lines = memo.lines();
    context.ftp.Disconnect();
    return attempt;
}

bool LoginArrived(const FtpServer& server)
{
    const QStringList journal = server.Journal();
    return journal.contains("cmd USER") || journal.contains("cmd PASS");
}

QByteArray Bytes(const QString& fingerprint)
{
    return QByteArray::fromHex(QString(fingerprint).remove(QLatin1Char(':')).toLatin1());
}

} // namespace

TEST(FtpFirstContact, TheFirstCertificateIsRememberedAndRequiredFromThenOn)
{
    ExchangeFixture f(TlsServer(true));
    ASSERT_TRUE(f.started);
    MainScreen& main = f.app.Build();
    AppContext& context = main.context;
    const KnownServers known(context.config.ftpTls.knownServersFile);
    const FtpAccount account = f.Account(false);
    const int port = f.server.Port();

    // First contact: remembered, and said once.
    Attempt first = Connect(context, account);
    ASSERT_TRUE(first.connected) << first.lines.join(" / ").toStdString();
    EXPECT_TRUE(first.lines.contains("Zertifikat des FTP-Servers gespeichert: " + f.server.Fingerprint()))
        << first.lines.join(" / ").toStdString();
    EXPECT_EQ(known.Fingerprint(account.host), Bytes(f.server.Fingerprint()));
    EXPECT_TRUE(QFile::exists(f.app.DocumentsPath("TraminorAPPZertifikate.txt")));

    // The same certificate again: connected, nothing said.
    const Attempt again = Connect(context, account);
    EXPECT_TRUE(again.connected);
    EXPECT_EQ(again.lines.filter("Zertifikat").size(), 0);

    // Another certificate at the same address: refused inside the handshake.
    f.server.Stop();
    FtpServer impostor(TlsServer(true, port));
    ASSERT_TRUE(impostor.Start());
    const Attempt refused = Connect(context, account);
    EXPECT_FALSE(refused.connected);
    EXPECT_EQ(refused.lines
                  .filter("Das Zertifikat des FTP-Servers hat sich geändert. Wenn das Büro den Server neu "
                          "eingerichtet hat, in den Stammdaten „Zertifikat neu annehmen“ tippen.")
                  .size(),
        1)
        << refused.lines.join(" / ").toStdString();
    EXPECT_FALSE(LoginArrived(impostor));
    // Every transfer takes the same rule: a sync pass sends nothing either.
    NullReport none;
    context.syncAllowed = true;
    f.app.ExecSql({ "CREATE TABLE termine (APPID_termine INTEGER PRIMARY KEY AUTOINCREMENT, \"betreff\" "
                    "VARCHAR(255), App_Change VARCHAR(5))",
        "INSERT INTO termine (betreff, App_Change) VALUES ('Besuch', '-1')" });
    RunDifferenceSync(context, none, { nullptr, account });
    EXPECT_FALSE(LoginArrived(impostor));
    EXPECT_FALSE(impostor.Has("termineAPPFROM.txt"));

    // A server at that address without TLS: refused before the login as well.
    impostor.Stop();
    FtpServer plain(TlsServer(false, port));
    ASSERT_TRUE(plain.Start());
    const Attempt stripped = Connect(context, account);
    EXPECT_FALSE(stripped.connected);
    EXPECT_EQ(stripped.lines.filter("Der FTP-Server bietet keine Verschlüsselung mehr an").size(), 1)
        << stripped.lines.join(" / ").toStdString();
    EXPECT_FALSE(LoginArrived(plain));
    plain.Stop();

    // The office set the server up anew: „Zertifikat neu annehmen“ in the settings, after
    // a question, and the next connection remembers the new certificate.
    FtpServer renewed(TlsServer(true, port));
    ASSERT_TRUE(renewed.Start());
    main.openSettings();
    auto* settings = qobject_cast<SettingsScreen*>(f.app.screens->top());
    ASSERT_NE(settings, nullptr);
    EXPECT_EQ(settings->certificateLabel->text(), "Zertifikat des FTP-Servers: " + f.server.Fingerprint());
    settings->acceptCertificateAnew();
    f.app.dialogs->Answer(false);
    EXPECT_EQ(known.Fingerprint(account.host), Bytes(f.server.Fingerprint()));
    settings->acceptCertificateAnew();
    f.app.dialogs->Answer(true);
    EXPECT_EQ(settings->certificateLabel->text(), "Zertifikat des FTP-Servers: noch keines gespeichert");
    EXPECT_FALSE(settings->acceptCertificateButton->enabled());
    settings->saveAndClose();
    const Attempt accepted = Connect(context, account);
    EXPECT_TRUE(accepted.connected) << accepted.lines.join(" / ").toStdString();
    EXPECT_EQ(known.Fingerprint(account.host), Bytes(renewed.Fingerprint()));

    // Another host is a first contact of its own; what is remembered of this one stays.
    FtpServer elsewhere(TlsServer(true));
    ASSERT_TRUE(elsewhere.Start());
    FtpAccount moved = account;
    moved.host = elsewhere.Host();
    const Attempt firstElsewhere = Connect(context, moved);
    EXPECT_TRUE(firstElsewhere.connected);
    EXPECT_EQ(known.Fingerprint(moved.host), Bytes(elsewhere.Fingerprint()));
    EXPECT_EQ(known.Fingerprint(account.host), Bytes(renewed.Fingerprint()));
}

// require and off keep their meaning: nothing is remembered under them.
TEST(FtpFirstContact, OnlyTryRemembers)
{
    for (const char* mode : { "off", "require" }) {
        SCOPED_TRACE(mode);
        ExchangeFixture f(TlsServer(true));
        ASSERT_TRUE(f.started);
        IniFile(f.app.DocumentsPath(QStringLiteral("traminor.conf"))).WriteString("traminor", "ftp_tls", mode);
        IniFile(f.app.DocumentsPath(QStringLiteral("traminor.conf")))
            .WriteString("traminor", "ftp_tls_fingerprint", f.server.Fingerprint());
        MainScreen& main = f.app.Build();
        const Attempt attempt = Connect(main.context, f.Account(false));
        EXPECT_TRUE(attempt.connected) << attempt.lines.join(" / ").toStdString();
        EXPECT_FALSE(QFile::exists(f.app.DocumentsPath("TraminorAPPZertifikate.txt")));
    }
}
