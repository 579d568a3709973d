/*
 * Provokes three failures against a local FTP server, a missing file, a wrong password and a
 * server that is gone, and compares the text of the FtpError each one throws.
 */
#include "FtpServer.h"

#include "platform/FtpClient.h"

#include <QTemporaryDir>
#include <gtest/gtest.h>

// The status lines and the log show what the FTP client reports: the user reads it in
// German, whatever curl says in English.
TEST(FtpMessages, CommonFailuresReadInGerman)
{
    FtpServer server;
    ASSERT_TRUE(server.Start());
    FtpServer stopped;
    ASSERT_TRUE(stopped.Start());
    // The address is taken while the server runs; once it is stopped, nothing answers there and
    // the connection fails without leaving this machine.
    const QString deadHost = stopped.Host();
    stopped.Stop();
    QTemporaryDir local;

    struct Case {
        const char* name;
        QString host, password;
        QString text;
    };
    const Case cases[] = {
        {"missing file", server.Host(), server.options().password,
            "Datei nicht gefunden: fehlt.txt: Datei nicht auf dem Server gefunden"},
        {"wrong password", server.Host(), "Falsch-Geheim-77",
            "Anmeldung abgelehnt: Benutzername oder Passwort falsch"},
        {"no server", deadHost, server.options().password,
            "Server nicht erreichbar: Keine Verbindung zum Server möglich"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        FtpClient client;
        client.Host = c.host;
        client.Username = server.options().user;
        client.Password = c.password;
        try {
            client.Get("fehlt.txt", local.filePath("fehlt.txt"));
            // Reached only if Get() returns normally; without it, a download that wrongly succeeds
            // would pass unnoticed.
            ADD_FAILURE() << "no error";
        } catch (const FtpError& error) {
            EXPECT_EQ(error.Text(), c.text);
        }
    }
}
