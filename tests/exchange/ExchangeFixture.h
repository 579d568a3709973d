#pragma once

#include "FtpServer.h"
#include "TestApp.h"
#include "TransferData.h"

#include "exchange/TransferScreen.h"
#include "office/OfficeCommand.h"
#include "shell/Settings.h"

#include <QTextStream>

#include <SQLiteCpp/Database.h>

#include <QDir>

// A test app whose settings point at a real local FTP server, with the tests' own
// transfer key.
struct ExchangeFixture {
    explicit ExchangeFixture(FtpServer::Options options = {}) : server(options)
    {
        started = server.Start();
        IniFile(app.DocumentsPath(QStringLiteral("traminor.conf"))).WriteString("traminor", "transfer_key", TestTransferKey);
        app.WriteSetting("FTP", "host", server.Host());
        app.WriteSetting("FTP", "user", server.options().user);
        app.WriteSetting("FTP", "pass", server.options().password);
        app.WriteSetting("FTP", "del", "1");
    }

    // The twelve transfer files on the server: Kunden with `customers` rows, the
    // other tables with two rows each.
    void PutTwelveFiles(int customers = 3, const QString& tag = QStringLiteral("neu"))
    {
        QList<QStringList> rows;
        for (int i = 1; i <= customers; ++i)
            rows.append({QString::number(1000 + i), QStringLiteral("Müller ") + tag, QStringLiteral("0,00")});
        server.Put(QStringLiteral("DeziziVID.txt"),
                   Scramble(TransferFile({"kundennr", "nachname", "UmsatzAktJ"}, rows), TestTransferKey));
        for (const char* table : {"FlLager", "HauptKats", "KHist", "Flaschenweinkonto", "preise", "preislisten",
                                  "Rechnungen", "Rechnungendet", "ALT", "ArtikelAuswahl", "termine"}) {
            server.Put(QString::fromLatin1(table) + QStringLiteral("APP.txt"),
                       Scramble(TransferFile({"id", "noti", "wert"}, {{"1", tag, "a"}, {"2", tag, "b"}}), TestTransferKey));
        }
    }

    // The office stand-in's demo winery on the server, scrambled with the tests' key.
    // Returns the stand-in's error output; empty when the export was made.
    QString PutDemoExport(int customers, int seed)
    {
        qputenv("TRAMINOR_TRANSFER_KEY", TestTransferKey.toLatin1());
        QString out, err;
        QTextStream outStream(&out), errStream(&err);
        const int made = RunOfficeCommand({"demo", "--out", server.Path(""), "--customers", QString::number(customers),
                                           "--seed", QString::number(seed)},
                                          outStream, errStream);
        qunsetenv("TRAMINOR_TRANSFER_KEY");
        return made == 0 ? QString() : QStringLiteral("traminor-office demo: ") + err;
    }

    // „Daten von TRAMINOR laden“ on the transfer screen, as the user taps it, and the
    // closing message answered. Returns what went wrong; empty when the data loaded.
    QString LoadOnTransferScreen(MainScreen& main)
    {
        main.transferScreen->loadData();
        const QString shown = app.dialogs->text();
        if (shown != QStringLiteral("Daten geladen."))
            return QStringLiteral("load ended with „%1“: %2").arg(shown, main.transferScreen->statusList->text());
        app.dialogs->Answer(true);
        return {};
    }

    // The fixture server's account.
    FtpAccount Account(bool deleteAfterLoad) const
    {
        return {server.Host(), server.options().user, server.options().password, deleteAfterLoad};
    }

    QStringList Column(const QString& sql)
    {
        QStringList values;
        SQLite::Database db(app.SharedPath(QStringLiteral("DeziziVID.db")).toStdString(), SQLite::OPEN_READONLY);
        SQLite::Statement query(db, sql.toStdString());
        while (query.executeStep())
            values.append(QString::fromUtf8(query.getColumn(0).getText(), query.getColumn(0).getBytes()));
        return values;
    }

    TestApp app;
    FtpServer server;
    bool started = false;
};
