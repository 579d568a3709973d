#include "exchange/ReturnFiles.h"

#include "exchange/ExchangeFiles.h"
#include "exchange/FtpTransfer.h"
#include "platform/FtpClient.h"
#include "platform/ReportSink.h"
#include "shell/ActivityLog.h"
#include "shell/AppContext.h"

#include <SQLiteCpp/Exception.h>

#include <QDir>
#include <QFile>
#include <QSaveFile>

const QString ReturnDoneMessage = QStringLiteral("Daten an TRAMINOR zurückgespielt.");

namespace {

QString SharedPath(AppContext& main, const QString& name)
{
    return QDir(main.platform.folders->SharedDocuments()).filePath(name);
}

QString Quoted(const QString& value)
{
    return QLatin1Char('"') + value + QLatin1Char('"');
}

} // namespace

bool WriteReturnFile(AppContext& main, const QString& table, bool cashRegisterAid, WrittenRows* written)
{
    SqlDataSet data(main.SQLConnection1);
    QDir().mkpath(main.platform.folders->SharedDocuments());
    // Written beside the old file and put in its place only when complete, so a failure
    // halfway never leaves a truncated file that could travel.
    QSaveFile file(SharedPath(main, ReturnFileName(table, cashRegisterAid)));
    try {
        data.SetCommand(QStringLiteral("Select * from ") + table + QStringLiteral(" where APP_Change=-1;"));
        data.Open();
        if (!file.open(QIODevice::WriteOnly)) {
            WriteLog(main, QStringLiteral("ERROR :") + file.errorString());
            data.Close();
            return false;
        }
        file.write("\xEF\xBB\xBF");
        QStringList fields;
        for (int i = 0; i < data.FieldCount(); ++i)
            fields.append(Quoted(data.FieldName(i)));
        file.write(fields.join(QLatin1Char(',')).toUtf8() + "\r\n");
        if (written) {
            written->columns.clear();
            for (int i = 0; i < data.FieldCount(); ++i)
                written->columns.append(data.FieldName(i));
            written->rows.clear();
        }
        while (!data.Eof()) {
            QStringList values;
            QVariantList asRead;
            for (int i = 0; i < data.FieldCount(); ++i) {
                const QString read = data.AsString(i);
                asRead.append(read.isNull() ? QVariant() : QVariant(read));
                QString value = read;
                value.replace(QStringLiteral("\r\n"), QStringLiteral("|"));
                values.append(Quoted(value));
            }
            file.write(values.join(QLatin1Char(',')).toUtf8() + "\r\n");
            if (written)
                written->rows.push_back(asRead);
            data.Next();
        }
        data.Close();
    } catch (const SQLite::Exception& error) {
        data.Close();
        file.cancelWriting();
        WriteLog(main, QStringLiteral("ERROR :") + QString::fromUtf8(error.what()));
        return false;
    }
    if (!file.commit()) {
        WriteLog(main, QStringLiteral("ERROR :") + file.errorString());
        return false;
    }
    return true;
}

bool UploadReturnFile(AppContext& main, FtpClient& client, const QString& table, const FtpAccount& account,
                      bool cashRegisterAid, ReportSink& status)
{
    const QString name = ReturnFileName(table, cashRegisterAid);
    const QString localPath = SharedPath(main, name);
    AssignServer(client, account);
    if (NoServer(account.host))
        return false;
    main.platform.eventPump->ProcessMessages();
    // A fresh login for every return file, as the office program expects them one by one.
    if (client.Connected()) {
        try {
            client.Disconnect();
        } catch (const FtpError&) {
        }
    }
    try {
        client.Connect();
    } catch (const FtpError&) {
        // shows in the store below
    }
    try {
        const BytesReported bytes(client, status);
        client.Put(localPath, name);
    } catch (const FtpError& error) {
        const QString text = QStringLiteral("Fehler bei schreiben auf FTP: ") + error.Text();
        status.Append(text);
        WriteLog(main, text);
        return false;
    }
    return true;
}

ReturnOutcome ReturnAllChanges(AppContext& main, ReportSink& status, const FtpAccount& account, bool cashRegisterAid,
                               FtpClient& client)
{
    struct Part {
        QString table;
        QString label;
        bool written = false;
        bool uploaded = false;
        WrittenRows rows;
    };
    Part parts[3];
    parts[0].table = parts[0].label = QStringLiteral("Kunden");
    parts[1].table = QStringLiteral("rechnungen");
    parts[1].label = QStringLiteral("Rechnungen");
    parts[2].table = QStringLiteral("rechnungendet");
    parts[2].label = QStringLiteral("Rechnungsdetails");
    const int progressAfterWrite[3] = {10, 20, 25};
    const int progressAfterUpload[3] = {30, 70, 100};
    ReturnOutcome outcome;

    status.SetProgress(3);
    status.Clear();
    for (int i = 0; i < 3; ++i) {
        parts[i].written = WriteReturnFile(main, parts[i].table, cashRegisterAid, &parts[i].rows);
        status.Clear();
        status.SetProgress(progressAfterWrite[i]);
    }
    for (int i = 0; i < 200; ++i)
        main.platform.eventPump->ProcessMessages();

    status.Append(QStringLiteral("Verbinden"));
    FtpConnect(client, account, status);
    status.Append(QStringLiteral("Verbunden"));

    for (int i = 0; i < 3; ++i) {
        Part& part = parts[i];
        if (!part.written) {
            // An older file of this table would carry rows the office program already has.
            status.Append(part.label + QStringLiteral(" nicht übertragen: Daten nicht lesbar."));
        } else {
            part.uploaded = UploadReturnFile(main, client, part.table, account, cashRegisterAid, status);
            if (part.uploaded) {
                outcome.uploadedFiles.append(ReturnFileName(part.table, cashRegisterAid));
                status.Append(part.label + QStringLiteral(" übertragen"));
            } else {
                status.Append(part.label + QStringLiteral(" nicht übertragen."));
                if (i < 2)
                    return outcome; // the order lines must not travel without their orders
            }
        }
        if (i < 2)
            status.SetProgress(progressAfterUpload[i]);
    }
    status.SetProgress(100);
    FtpDisconnect(client, account, status);
    status.Append(QStringLiteral("Fertig"));

    if (!parts[2].uploaded || !parts[1].uploaded) {
        status.Append(QStringLiteral("Nicht alle Daten übertragen, die Änderungen bleiben markiert."));
        return outcome;
    }
    // Only the rows that went out in an uploaded file are marked as returned; rows
    // flagged meanwhile stay flagged for the next return.
    try {
        main.SQLConnection1.StartTransaction();
        for (const Part& part : parts) {
            if (!part.uploaded)
                continue;
            if (part.rows.rows.empty())
                continue;
            QStringList conditions;
            for (int i = 0; i < int(part.rows.columns.size()); ++i)
                conditions.append(QuoteIdentifier(part.rows.columns[i]) + (i == 0 ? QStringLiteral("=?") : QStringLiteral(" IS ?")));
            const QString sql = QStringLiteral("UPDATE ") + part.table + QStringLiteral(" SET app_change=0 WHERE ") +
                                conditions.join(QStringLiteral(" AND "));
            SqlQuery reset(main.SQLConnection1);
            reset.Prepare(sql);
            for (const QVariantList& row : part.rows.rows)
                reset.ExecPrepared(row);
        }
        main.SQLConnection1.Commit();
    } catch (const SQLite::Exception& error) {
        try {
            main.SQLConnection1.Rollback();
        } catch (const SQLite::Exception&) {
        }
        const QString text = QStringLiteral("ERROR :") + QString::fromUtf8(error.what());
        status.Append(text);
        WriteLog(main, text);
        return outcome;
    }
    if (!parts[0].uploaded) {
        status.Append(QStringLiteral("Nicht alle Daten übertragen, die Kunden bleiben markiert."));
        return outcome;
    }
    outcome.complete = true;
    main.platform.dialogs->ShowMessage(ReturnDoneMessage);
    return outcome;
}

void ReturnTableChanges(AppContext& main, const QString& table, FtpClient& client, ReportSink& scratch)
{
    const FtpAccount account = main.SavedFtpAccount(QString(), false);
    scratch.Clear();
    const bool written = WriteReturnFile(main, table, false);
    scratch.Clear();
    for (int i = 0; i < 200; ++i)
        main.platform.eventPump->ProcessMessages();
    if (!written)
        return;
    UploadReturnFile(main, client, table, account, false, scratch);
}
