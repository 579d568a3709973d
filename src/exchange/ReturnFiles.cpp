#include "exchange/ReturnFiles.h"

#include "db/LocalDatabase.h"
#include "exchange/ExchangeFiles.h"
#include "exchange/FtpTransfer.h"
#include "exchange/ReturnFileFormat.h"
#include "exchange/ReturnProtocol.h"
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
    if (written) {
        rows.fileBytes = content;
        *written = std::move(rows);
    }
    return true;
}

// Customers, orders and order lines, and appointments not yet returned, go together
// through the one return protocol. The manual return always sends its three files
// (a file of the header alone where nothing changed), as the office program expects.
ReturnOutcome ReturnAllChanges(AppContext& context, ReportSink& status, const FtpAccount& account, bool cashRegisterAid,
                               FtpClient& client)
{
    const auto announce = qScopeGuard([&context] { context.AnnounceDeviceChanges(); });
    std::vector<ReturnPart> parts { { QStringLiteral("Kunden"), QStringLiteral("Kunden"), cashRegisterAid },
        { QStringLiteral("rechnungen"), QStringLiteral("Rechnungen"), cashRegisterAid },
        { QStringLiteral("rechnungendet"), QStringLiteral("Rechnungsdetails"), cashRegisterAid } };
    // Appointments whose own return failed (no network when they were entered) go
    // with the others, always under the appointments' one file name.
    const bool appointments = HasUnreturnedAppointments(context);
    if (appointments)
        parts.push_back({ QStringLiteral("termine"), QStringLiteral("Termine"), false });
    ReturnOutcome outcome;

    status.SetProgress(3);
    status.Clear();
    const TransferLock lock(context.platform.folders->SharedDocuments());
    if (!lock.Acquired()) {
        status.Append(lock.Problem());
        return outcome;
    }
    const auto giveUp = [&] {
        status.Append(ReturnIncompleteLine);
        return outcome;
    };
    status.SetProgress(10);
    if (NoServer(account.host)) {
        // No server: the files are written for the office to take by other means, and
        // every change stays flagged.
        for (const ReturnPart& part : parts)
            WriteReturnFile(context, part.table, part.tillName);
        return giveUp();
    }
    status.Append(QStringLiteral("Verbinden"));
    if (!FtpConnect(client, account, status))
        return giveUp();
    status.Append(QStringLiteral("Verbunden"));
    status.SetProgress(25);

    const ReturnRun run = RunReturn(context, client, status, cashRegisterAid ? QStringLiteral("Kasse")
                                                                             : QStringLiteral("manuell"),
        parts, true, true);
    outcome.uploadedFiles = run.returnedFiles;
    outcome.notUploadedFiles = run.notReturnedFiles;
    if (run.refused || !run.notReturnedFiles.isEmpty())
        return giveUp();
    status.SetProgress(100);
    FtpDisconnect(client, account, status);
    status.Append(QStringLiteral("Fertig"));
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

bool ReturnSingleTable(
    AppContext& context, FtpClient& client, const QString& table, const FtpAccount& account, ReportSink& status)
{
    if (NoServer(account.host) || !FtpConnect(client, account, status))
        return false;
    // Nothing to return goes as nothing: a file of the header alone would only stand in
    // the way of the next return until the office program collected it.
    const ReturnRun run = RunReturn(context, client, status,
        IsAppointmentTable(table) ? QStringLiteral("Termine") : table, { { table, table, false } }, false, false);
    return run.Complete();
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
