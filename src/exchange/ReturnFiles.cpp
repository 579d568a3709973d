#include "exchange/ReturnFiles.h"

#include "db/LocalDatabase.h"
#include "exchange/ExchangeFiles.h"
#include "exchange/FtpTransfer.h"
#include "exchange/ReturnFileFormat.h"
#include "exchange/TransferLock.h"
#include "platform/FtpClient.h"
#include "platform/ReportSink.h"
#include "platform/SafeFile.h"
#include "shell/ActivityLog.h"
#include "shell/AppContext.h"

#include <SQLiteCpp/Exception.h>

#include <QDir>
#include <QFile>
#include <QScopeGuard>

#include <exception>

const QString ReturnDoneMessage = QStringLiteral("Daten an TRAMINOR zurückgespielt.");
const QString ReturnIncompleteLine = QStringLiteral("Nicht alle Daten übertragen, die Änderungen bleiben markiert.");
const QString UncollectedReturnLine = QStringLiteral("Die letzte Rückgabe wurde von TRAMINOR noch nicht abgeholt.");

namespace {

QString SharedPath(AppContext& context, const QString& name)
{
    return QDir(context.platform.folders->SharedDocuments()).filePath(name);
}

// Reads the written file back: a file that lost bytes on the way to the disk, or lacks
// its header line, must never travel as a return.
bool WrittenWhole(const QString& path, const QByteArray& expected, QString& problem)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) {
        problem = file.errorString();
        return false;
    }
    const QByteArray content = file.readAll();
    if (content != expected) {
        problem = QStringLiteral("Datei %1 ist nach dem Schreiben unvollständig (%2 statt %3 Bytes)")
                      .arg(path)
                      .arg(content.size())
                      .arg(expected.size());
        return false;
    }
    return true;
}

} // namespace

bool WriteReturnFile(AppContext& context, const QString& table, bool cashRegisterAid, WrittenRows* written)
{
    SqlDataSet data(context.database);
    QDir().mkpath(context.platform.folders->SharedDocuments());
    QList<QStringList> lines;
    WrittenRows rows;
    try {
        data.SetCommand(QStringLiteral("Select * from ") + table + QStringLiteral(" where APP_Change=-1;"));
        data.Open();
        for (int i = 0; i < data.FieldCount(); ++i)
            rows.columns.append(data.FieldName(i));
        for (; !data.Eof(); data.Next()) {
            QStringList values;
            QVariantList asRead;
            for (int i = 0; i < data.FieldCount(); ++i) {
                const QString read = data.AsString(i);
                asRead.append(read.isNull() ? QVariant() : QVariant(read));
                values.append(read);
            }
            lines.append(values);
            rows.rows.push_back(asRead);
        }
    } catch (const SQLite::Exception& error) {
        WriteLog(context, QStringLiteral("ERROR :") + QString::fromUtf8(error.what()));
        return false;
    }
    if (rows.columns.isEmpty())
        return false;
    const QByteArray content = ReturnFileBytes(rows.columns, lines);
    // Written beside the old file and put in its place only when complete, so a failure
    // halfway never leaves a truncated file that could travel.
    const QString path = SharedPath(context, ReturnFileName(table, cashRegisterAid));
    QString problem;
    if (!WriteFileAtomically(path, content, &problem) || !WrittenWhole(path, content, problem)) {
        WriteLog(context, QStringLiteral("ERROR :") + problem);
        return false;
    }
    if (written)
        *written = std::move(rows);
    return true;
}

bool UploadReturnFile(AppContext& context, FtpClient& client, const QString& table, const FtpAccount& account,
                      bool cashRegisterAid, ReportSink& status, const QString& remoteName)
{
    const QString localPath = SharedPath(context, ReturnFileName(table, cashRegisterAid));
    const QString name = remoteName.isEmpty() ? ReturnFileName(table, cashRegisterAid) : remoteName;
    AssignServer(client, account);
    if (NoServer(account.host))
        return false;
    context.platform.eventPump->ProcessMessages();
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
        WriteLog(context, text);
        return false;
    }
    return true;
}

namespace {

struct ReturnPart {
    QString table;
    QString label;
    bool tillName = false; // the till's file name ("…ANKASSE.txt")
    QString name; // the return file's real name
    WrittenRows rows;
    bool uploaded = false;
};



void DeleteQuietly(FtpClient& client, const QString& name)
{
    try {
        client.Delete(name);
    } catch (const FtpError&) {
    }
}

// Marks exactly the rows that went out as returned, and only those that still hold
// what was written; a row changed again meanwhile stays flagged for the next return.
bool ResetReturnedRows(AppContext& context, const std::vector<ReturnPart>& parts, ReportSink& status)
{
    try {
        Transaction transaction(context.database);
        for (const ReturnPart& part : parts) {
            if (part.rows.rows.empty())
                continue;
            QStringList conditions;
            for (int i = 0; i < int(part.rows.columns.size()); ++i)
                conditions.append(QuoteIdentifier(part.rows.columns[i]) +
                                  (i == 0 ? QStringLiteral("=?") : QStringLiteral(" IS ?")));
            SqlQuery reset(context.database);
            reset.Prepare(QStringLiteral("UPDATE ") + part.table + QStringLiteral(" SET app_change=0 WHERE ") +
                          conditions.join(QStringLiteral(" AND ")));
            for (const QVariantList& row : part.rows.rows)
                reset.ExecPrepared(row);
        }
        transaction.Commit();
    } catch (const SQLite::Exception& error) {
        const QString text = QStringLiteral("ERROR :") + QString::fromUtf8(error.what());
        status.Append(text);
        WriteLog(context, text);
        return false;
    }
    return true;
}

// Where the server keeps no renames, each file goes straight under its real name, one
// after the other, as offices have always received them.
bool UploadDirectly(AppContext& context, FtpClient& client, std::vector<ReturnPart>& parts, const FtpAccount& account,
    ReportSink& status)
{
    status.Append(QStringLiteral("Der Server erlaubt kein Umbenennen: die Dateien werden direkt geschrieben."));
    for (ReturnPart& part : parts) {
        part.uploaded = UploadReturnFile(context, client, part.table, account, part.tillName, status);
        if (!part.uploaded)
            return false;
    }
    return true;
}

} // namespace

// The three files go up under temporary names first and get their real names only
// once all three arrived: order lines, then orders, then customers. The office program
// therefore never finds orders without their lines, and a failure leaves the real
// names as they were.
ReturnOutcome ReturnAllChanges(AppContext& context, ReportSink& status, const FtpAccount& account, bool cashRegisterAid,
                               FtpClient& client)
{
    const auto announce = qScopeGuard([&context] { context.AnnounceDeviceChanges(); });
    std::vector<ReturnPart> parts { { QStringLiteral("Kunden"), QStringLiteral("Kunden"), cashRegisterAid, {}, {},
                                        false },
        { QStringLiteral("rechnungen"), QStringLiteral("Rechnungen"), cashRegisterAid, {}, {}, false },
        { QStringLiteral("rechnungendet"), QStringLiteral("Rechnungsdetails"), cashRegisterAid, {}, {}, false } };
    // Appointments whose own return failed (no network when they were entered) go
    // with the others, always under the appointments' one file name.
    if (HasUnreturnedAppointments(context))
        parts.push_back({ QStringLiteral("termine"), QStringLiteral("Termine"), false, {}, {}, false });
    const int progressAfterWrite[4] = { 10, 20, 25, 25 };
    const int progressAfterUpload[4] = { 30, 70, 90, 90 };
    ReturnOutcome outcome;

    status.SetProgress(3);
    status.Clear();
    const TransferLock lock(context.platform.folders->SharedDocuments());
    if (!lock.Acquired()) {
        status.Append(lock.Problem());
        return outcome;
    }
    for (size_t i = 0; i < parts.size(); ++i) {
        ReturnPart& part = parts[i];
        part.name = ReturnFileName(part.table, part.tillName);
        if (!WriteReturnFile(context, part.table, part.tillName, &part.rows)) {
            // An older file of this table would carry rows the office program already has.
            status.Append(part.label + QStringLiteral(" nicht übertragen: Daten nicht lesbar."));
            status.Append(ReturnIncompleteLine);
            return outcome;
        }
        status.SetProgress(progressAfterWrite[i]);
    }
    for (int i = 0; i < 200; ++i)
        context.platform.eventPump->ProcessMessages();

    status.Append(QStringLiteral("Verbinden"));
    if (NoServer(account.host) || !FtpConnect(client, account, status)) {
        status.Append(ReturnIncompleteLine);
        return outcome;
    }
    status.Append(QStringLiteral("Verbunden"));
    QStringList realNames;
    for (const ReturnPart& part : parts)
        realNames.append(part.name);
    if (!EarlierReturnsCollected(context, client, realNames, status)) {
        status.Append(ReturnIncompleteLine);
        return outcome;
    }

    QStringList uploadedTemporaries;
    auto giveUp = [&] {
        for (const QString& name : std::as_const(uploadedTemporaries))
            DeleteQuietly(client, name);
        status.Append(ReturnIncompleteLine);
        return outcome;
    };
    for (size_t i = 0; i < parts.size(); ++i) {
        ReturnPart& part = parts[i];
        const QString temporary = part.name + QStringLiteral(".tmp");
        if (!UploadReturnFile(context, client, part.table, account, part.tillName, status, temporary)) {
            status.Append(part.label + QStringLiteral(" nicht übertragen."));
            return giveUp();
        }
        uploadedTemporaries.append(temporary);
        status.Append(part.label + QStringLiteral(" übertragen"));
        status.SetProgress(progressAfterUpload[i]);
    }

    bool direct = false;
    for (int i = int(parts.size()) - 1; i >= 0; --i) {
        ReturnPart& part = parts[size_t(i)];
        const QString temporary = part.name + QStringLiteral(".tmp");
        try {
            // A server that renames only onto a free name refuses while the office
            // program has not collected an earlier return: that return must not be
            // deleted, so this one fails and the rows stay flagged for a later try.
            client.Rename(temporary, part.name);
            uploadedTemporaries.removeAll(temporary);
            part.uploaded = true;
        } catch (const FtpError& error) {
            const bool noneRenamed = i == int(parts.size()) - 1;
            bool renamesWork = true;
            if (noneRenamed) {
                // Is it this name, or does the server keep no renames at all?
                try {
                    client.Rename(temporary, temporary + QStringLiteral("2"));
                    client.Rename(temporary + QStringLiteral("2"), temporary);
                } catch (const FtpError&) {
                    renamesWork = false;
                }
            }
            if (!renamesWork) {
                for (const QString& name : std::as_const(uploadedTemporaries))
                    DeleteQuietly(client, name);
                uploadedTemporaries.clear();
                direct = true;
                break;
            }
            const QString text = QStringLiteral("Fehler bei schreiben auf FTP: ") + error.Text();
            status.Append(text);
            WriteLog(context, text);
            return giveUp();
        }
    }
    if (direct && !UploadDirectly(context, client, parts, account, status)) {
        status.Append(ReturnIncompleteLine);
        return outcome;
    }
    for (const ReturnPart& part : parts)
        outcome.uploadedFiles.append(part.name);
    status.SetProgress(100);
    FtpDisconnect(client, account, status);
    status.Append(QStringLiteral("Fertig"));
    if (!ResetReturnedRows(context, parts, status))
        return outcome;
    outcome.complete = true;
    context.platform.dialogs->ShowMessage(ReturnDoneMessage);
    return outcome;
}

bool HasUnreturnedAppointments(AppContext& context)
{
    try {
        if (!TableExists(context.database, QStringLiteral("termine")))
            return false;
        SqlDataSet flagged(context.database);
        flagged.SetCommand(QStringLiteral("select count(*) from termine where App_Change=-1"));
        flagged.Open();
        return flagged.AsInteger(0) > 0;
    } catch (const SQLite::Exception&) {
        return false; // the return of termine then reports what is wrong with it
    }
}

bool EarlierReturnsCollected(AppContext& context, FtpClient& client, const QStringList& names, ReportSink& status)
{
    QStringList onServer;
    try {
        onServer = client.ListNames();
    } catch (const FtpError& error) {
        // Without the listing an uncollected return cannot be ruled out.
        const QString text = QStringLiteral("Fehler bei  FTP Übertragung: ") + error.Text();
        status.Append(text);
        WriteLog(context, text);
        return false;
    }
    for (const QString& name : names) {
        // A server that ignores case would replace the file whatever its spelling.
        if (onServer.contains(name, Qt::CaseInsensitive)) {
            status.Append(UncollectedReturnLine);
            WriteLog(context, UncollectedReturnLine + QLatin1Char(' ') + name);
            return false;
        }
    }
    return true;
}

bool ReturnSingleTable(
    AppContext& context, FtpClient& client, const QString& table, const FtpAccount& account, ReportSink& status)
{
    std::vector<ReturnPart> parts { { table, table, false, ReturnFileName(table, false), {}, false } };
    if (!WriteReturnFile(context, table, false, &parts[0].rows))
        return false;
    // Nothing to return: a file of the header alone would only stand in the way of the
    // next return until the office program collected it.
    if (parts[0].rows.rows.empty())
        return true;
    for (int i = 0; i < 200; ++i)
        context.platform.eventPump->ProcessMessages();
    if (NoServer(account.host) || !FtpConnect(client, account, status))
        return false;
    if (!EarlierReturnsCollected(context, client, { parts[0].name }, status))
        return false;
    if (!UploadReturnFile(context, client, table, account, false, status))
        return false;
    return ResetReturnedRows(context, parts, status);
}

bool ReturnTableChanges(AppContext& context, const QString& table, FtpClient& client, ReportSink& scratch)
{
    const auto announce = qScopeGuard([&context] { context.AnnounceDeviceChanges(); });
    const FtpAccount account = context.SavedFtpAccount(QString(), false);
    scratch.Clear();
    const TransferLock lock(context.platform.folders->SharedDocuments());
    if (!lock.Acquired())
        return false; // another transfer runs; the rows stay flagged and go with the next return
    return ReturnSingleTable(context, client, table, account, scratch);
}

void ReturnAllChangesOnScreen(
    AppContext& context, ReportSink& status, const FtpAccount& account, bool cashRegisterAid, FtpClient& client)
{
    NewestFirstReport newestFirst(status);
    bool complete = false;
    try {
        complete = ReturnAllChanges(context, newestFirst, account, cashRegisterAid, client).complete;
    } catch (const std::exception& error) {
        newestFirst.InsertFirst(QString::fromUtf8(error.what()));
    }
    if (!complete)
        status.SetProgress(0);
}
