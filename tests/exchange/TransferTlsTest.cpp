#include "ExchangeFixture.h"

#include "exchange/DatenUetraU.h"
#include "exchange/ReturnFiles.h"
#include "shell/StammdatenU.h"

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
    TTRAPPMain& main = f.app.Build();
    TUetra& screen = *main.Uetra;
    main.Button12Click();

    for (int load = 1; load <= 2; ++load) {
        screen.Button2Click();
        EXPECT_EQ(f.app.dialogs->text(), QStringLiteral("Daten geladen.")) << load;
        f.app.dialogs->Answer(true);
        EXPECT_EQ(f.Column("select count(*) from Kunden"), QStringList{"5"}) << load;
        // The second load goes on over the login the first one kept.
        EXPECT_EQ(screen.Mstatus->lines().count(QStringLiteral("Verbindung verschlüsselt")), 1) << load;
        EXPECT_FALSE(screen.Mstatus->lines().contains(QStringLiteral("Verbindung unverschlüsselt"))) << load;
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
    TTRAPPMain& main = f.app.Build(); // ftp_tls not set: try
    main.Button14Click();
    auto* settings = qobject_cast<TStammdatenF*>(f.app.screens->top());
    ASSERT_NE(settings, nullptr);
    settings->Button1Click();

    EXPECT_EQ(f.app.dialogs->text(), ReturnDoneMessage);
    EXPECT_TRUE(f.server.Read("DeziziVIDFROM.txt").contains("\"-1\",\"-1\""));
    EXPECT_TRUE(f.server.Has("rechnungenAPPFROM.txt") && f.server.Has("rechnungendetAPPFROM.txt"));
    EXPECT_EQ(settings->Mstatus->lines().count(QStringLiteral("Verbindung verschlüsselt")), 1)
        << settings->Mstatus->lines().join(" | ").toStdString();
    // A fresh login for every file, each of them under TLS.
    const QStringList journal = f.server.Journal();
    EXPECT_GE(journal.filter("login tls").size(), 4);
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
    TTRAPPMain& main = f.app.Build();
    main.Button12Click();
    main.Uetra->Button2Click();

    EXPECT_EQ(f.app.dialogs->text(), QStringLiteral("Fehler beim Laden der Daten."));
    const QStringList refusals = main.Uetra->Mstatus->lines().filter(QStringLiteral("ftp_tls=require"));
    ASSERT_EQ(refusals.size(), 1) << main.Uetra->Mstatus->lines().join(" | ").toStdString();
    EXPECT_TRUE(refusals.first().startsWith(
        QStringLiteral("Fehler bei  FTP Übertragung: Der FTP-Server bietet keine Verschlüsselung (TLS) an")));
    EXPECT_EQ(f.Column("select count(*) from Kunden"), QStringList{"1"});
    EXPECT_TRUE(f.server.Has("DeziziVID.txt"));
    EXPECT_FALSE(f.server.Journal().contains("cmd USER"));
    EXPECT_FALSE(f.server.Journal().contains("cmd PASS"));
}
