#include "ExchangeFixture.h"

#include "exchange/TransferScreen.h"
#include "exchange/ReturnFiles.h"
#include "home/SettingsScreen.h"

#include <gtest/gtest.h>

// Every FTP client of the app follows ftp_tls of traminor.conf: the transfer screen's,
// the settings screen's and the one of the context (background sync, traminor-cli).
// What the status list says is checked against the server's journal.

namespace {

FtpServer::Options TlsServer()
{
    FtpServer::Options options;
    options.tls = true;
    return options;
}

void SetTls(ExchangeFixture& f, const QString& mode, const QString& fingerprint = {})
{
    IniFile conf(f.app.DocumentsPath(QStringLiteral("traminor.conf")));
    conf.WriteString("traminor", "ftp_tls", mode);
    if (!fingerprint.isEmpty())
        conf.WriteString("traminor", "ftp_tls_fingerprint", fingerprint);
    ASSERT_TRUE(conf.UpdateFile()) << conf.LastError().toStdString();
}

} // namespace

TEST(TransferTls, FullLoadOverThePinnedCertificateSaysEncryptedOncePerLoad)
{
    ExchangeFixture f(TlsServer());
    ASSERT_TRUE(f.started);
    SetTls(f, "require", f.server.Fingerprint());
    f.app.WriteSetting("FTP", "del", "0");
    f.PutTwelveFiles(5);
    MainScreen& main = f.app.Build();
    TransferScreen& screen = *main.transferScreen;
    main.openTransfer();

    for (int load = 1; load <= 2; ++load) {
        screen.loadData();
        EXPECT_EQ(f.app.dialogs->text(), QStringLiteral("Daten geladen.")) << load;
        f.app.dialogs->Answer(true);
        EXPECT_EQ(f.Column("select count(*) from Kunden"), QStringList{"5"}) << load;
        // The second load goes on over the login the first one kept.
        EXPECT_EQ(screen.statusList->lines().count(QStringLiteral("Verbindung verschlüsselt")), 1) << load;
        EXPECT_FALSE(screen.statusList->lines().contains(QStringLiteral("Verbindung unverschlüsselt"))) << load;
    }
    const QStringList journal = f.server.Journal();
    EXPECT_EQ(journal.filter("login ").join(","), QStringLiteral("login tls"));
    EXPECT_EQ(journal.filter("data tls").size(), 24);
    EXPECT_TRUE(journal.filter("data plain").isEmpty());
}

TEST(TransferTls, ReturnFromTheSettingsScreenGoesEncryptedWhereTheServerOffersIt)
{
    ExchangeFixture f(TlsServer());
    ASSERT_TRUE(f.started);
    f.app.ExecSql({"CREATE TABLE Kunden (APPID_Kunden INTEGER PRIMARY KEY AUTOINCREMENT, \"kundennr\" VARCHAR(255), "
                   "App_Change VARCHAR(5))",
                   "INSERT INTO Kunden (kundennr, App_Change) VALUES ('-1', '-1')",
                   "CREATE TABLE Rechnungen (APPID_Rechnungen INTEGER PRIMARY KEY AUTOINCREMENT, App_Change VARCHAR(5))",
                   "CREATE TABLE Rechnungendet (APPID_Rechnungendet INTEGER PRIMARY KEY AUTOINCREMENT, "
                   "App_Change VARCHAR(5))"});
    MainScreen& main = f.app.Build(); // ftp_tls not set: try
    main.openSettings();
    auto* settings = qobject_cast<SettingsScreen*>(f.app.screens->top());
    ASSERT_NE(settings, nullptr);
    settings->returnData();

    EXPECT_EQ(f.app.dialogs->text(), ReturnDoneMessage);
    EXPECT_TRUE(f.server.Read("DeziziVIDFROM.txt").contains("\"-1\",\"-1\""));
    EXPECT_TRUE(f.server.Has("rechnungenAPPFROM.txt") && f.server.Has("rechnungendetAPPFROM.txt"));
    EXPECT_EQ(settings->statusList->lines().count(QStringLiteral("Verbindung verschlüsselt")), 1)
        << settings->statusList->lines().join(" | ").toStdString();
    // One login for the whole return, under TLS.
    const QStringList journal = f.server.Journal();
    EXPECT_GE(journal.filter("login tls").size(), 1);
    EXPECT_TRUE(journal.filter("login plain").isEmpty());
    // The three files and the listing that looks for a return not yet collected.
    EXPECT_EQ(journal.filter("data tls").size(), 4);
    EXPECT_TRUE(journal.filter("data plain").isEmpty());
}

// require against a server without TLS: the load stops at its first file with the one
// line that names the setting, before the password leaves the device, and the tables
// stay as they were.
TEST(TransferTls, RequireRefusesAPlainServerBeforeTheLogin)
{
    ExchangeFixture f;
    ASSERT_TRUE(f.started);
    SetTls(f, "require");
    f.PutTwelveFiles(3);
    f.app.ExecSql({"CREATE TABLE Kunden (APPID_Kunden INTEGER PRIMARY KEY AUTOINCREMENT, App_Change VARCHAR(5))",
                   "INSERT INTO Kunden (App_Change) VALUES ('0')"});
    MainScreen& main = f.app.Build();
    main.openTransfer();
    main.transferScreen->loadData();

    EXPECT_EQ(f.app.dialogs->text(), QStringLiteral("Fehler beim Laden der Daten."));
    const QStringList refusals = main.transferScreen->statusList->lines().filter(QStringLiteral("ftp_tls=require"));
    ASSERT_EQ(refusals.size(), 1) << main.transferScreen->statusList->lines().join(" | ").toStdString();
    EXPECT_TRUE(refusals.first().startsWith(
        QStringLiteral("Fehler bei  FTP Übertragung: Der FTP-Server bietet keine Verschlüsselung (TLS) an")));
    EXPECT_EQ(f.Column("select count(*) from Kunden"), QStringList{"1"});
    EXPECT_TRUE(f.server.Has("DeziziVID.txt"));
    EXPECT_FALSE(f.server.Journal().contains("cmd USER"));
    EXPECT_FALSE(f.server.Journal().contains("cmd PASS"));
}
