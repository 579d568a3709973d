#include "exchange/ReturnProtocol.h"

#include "exchange/ExchangeFiles.h"
#include "exchange/FtpTransfer.h"
#include "exchange/ReturnFiles.h"
#include "exchange/ReturnJournal.h"
#include "exchange/ReturnReceipts.h"
#include "platform/FtpClient.h"
#include "platform/ReportSink.h"
#include "shell/ActivityLog.h"
#include "shell/AppContext.h"

#include <SQLiteCpp/Exception.h>

#include <QDir>

const QString ServerCannotTellLine
    = QStringLiteral("Der FTP-Server gibt weder eine Dateiliste noch Dateigrößen heraus: ob die letzte Rückgabe "
                     "abgeholt wurde, ist nicht festzustellen. Die Änderungen bleiben markiert.");
const QString AppointmentsWaitLine = QStringLiteral("Termine nicht übertragen: die letzte Rückgabe der Termine wurde "
                                                    "von TRAMINOR noch nicht abgeholt, sie bleiben markiert.");

namespace
{

void Say(AppContext& context, ReportSink& status, const QString& line)
{
    status.Append(line);
    WriteLog(context, line);
}

void DeleteQuietly(FtpClient& client, const QString& name)
{
    try {
        client.Delete(name);
    } catch (const FtpError&) {
        // A server without the right to delete keeps the temporary file; the office
        // program reads only the real names.
    }
}

// Whether the server holds exactly the noted bytes under the file's real name. Where
// the server will not hand the file out, its size must do.
bool HoldsNotedBytes(FtpClient& client, const NotedFile& file)
{
    try {
        return client.Fetch(file.realName) == file.bytes;
    } catch (const FtpError&) {
        const FtpClient::Presence presence = client.Probe(file.realName);
        return presence.state == FtpClient::Presence::State::Present && presence.size == file.Size();
    }
}

enum class Settled { Returned, Withdrawn, Open };

// Step: settle one noted file from what the server holds.
Settled SettleFile(AppContext& context, FtpClient& client, NotedFile& file, ReportSink& status)
{
    QStringList names { file.realName };
    if (!file.temporaryName.isEmpty())
        names.append(file.temporaryName);
    QList<OnServer> found;
    try {
        found = LookForFiles(client, names);
    } catch (const FtpError&) {
        return Settled::Open;
    }
    const OnServer real = found[0];
    const OnServer temporary = found.value(1, OnServer::Absent);
    if (real == OnServer::Unknown || temporary == OnServer::Unknown)
        return Settled::Open;
    try {
        if (real == OnServer::Present && HoldsNotedBytes(client, file)) {
            QString problem;
            if (!MarkFileReturned(context, file, context.platform.clock->Now(), &problem)) {
                Say(context, status, QStringLiteral("ERROR :") + problem);
                return Settled::Open;
            }
            return Settled::Returned;
        }
        // Put complete under its temporary name and gone from there since: only a rename
        // takes it away (the app notes a withdrawal before it deletes), so it reached its
        // real name and the office has collected it already.
        if (real == OnServer::Absent && temporary == OnServer::Absent && file.state == ReturnFileState::Uploaded) {
            QString problem;
            if (!MarkFileReturned(context, file, context.platform.clock->Now(), &problem)) {
                Say(context, status, QStringLiteral("ERROR :") + problem);
                return Settled::Open;
            }
            return Settled::Returned;
        }
    } catch (const FtpError&) {
        return Settled::Open;
    }
    MarkFileState(context, file, ReturnFileState::Withdrawn);
    file.state = ReturnFileState::Withdrawn;
    if (temporary == OnServer::Present)
        DeleteQuietly(client, file.temporaryName);
    // Stored straight under its real name and broken off: the name was free when the
    // return was noted, and no other return of it starts while the note is open, so
    // the stump there is this file's and must not reach the office.
    if (file.temporaryName.isEmpty() && real == OnServer::Present)
        DeleteQuietly(client, file.realName);
    return Settled::Withdrawn;
}

QString LocalReturnPath(AppContext& context, const QString& realName)
{
    return QDir(context.platform.folders->SharedDocuments()).filePath(realName);
}

// Step: decide what goes. The real names of the parts the office still has to collect.
// Empty with cannotTell set when the server gives no answer.
QStringList UncollectedNames(
    AppContext& context, FtpClient& client, const std::vector<ReturnPart>& parts, bool& cannotTell)
{
    QStringList names;
    for (const ReturnPart& part : parts)
        names.append(ReturnFileName(part.table, part.tillName));
    QList<OnServer> found;
    try {
        found = LookForFiles(client, names);
    } catch (const FtpError&) {
        cannotTell = true;
        return {};
    }
    QStringList uncollected;
    for (qsizetype i = 0; i < names.size(); ++i) {
        if (found[i] == OnServer::Unknown)
            cannotTell = true;
        else if (found[i] == OnServer::Present)
            uncollected.append(names[i]);
    }
    (void)context;
    return uncollected;
}

// Step: write each table's flagged rows and note the return, before anything goes out.
bool NoteFiles(AppContext& context, ReportSink& status, const QString& kind, const std::vector<ReturnPart>& parts,
    bool sendEmpty, std::vector<NotedFile>& files, NotedReturn& noted)
{
    const QString stamp = QString::number(context.platform.clock->Now().toMSecsSinceEpoch());
    for (const ReturnPart& part : parts) {
        WrittenRows rows;
        if (!WriteReturnFile(context, part.table, part.tillName, &rows)) {
            // An older file of this table would carry rows the office program already has.
            status.Append(part.label + QStringLiteral(" nicht übertragen: Daten nicht lesbar."));
            return false;
        }
        if (rows.rows.empty() && !sendEmpty)
            continue;
        NotedFile file;
        file.table = part.table;
        file.realName = ReturnFileName(part.table, part.tillName);
        file.temporaryName = file.realName + QLatin1Char('.') + stamp + QStringLiteral(".tmp");
        file.bytes = rows.fileBytes;
        file.rows = std::move(rows);
        files.push_back(std::move(file));
    }
    if (files.empty())
        return true;
    try {
        noted.id = NoteReturn(context, kind, files);
    } catch (const SQLite::Exception& error) {
        Say(context, status, QStringLiteral("ERROR :") + QString::fromUtf8(error.what()));
        return false;
    }
    noted.kind = kind;
    noted.files = files;
    return true;
}

// Step: upload under the temporary names. False at the first file that did not arrive whole.
bool UploadTemporaries(AppContext& context, FtpClient& client, ReportSink& status, NotedReturn& noted,
    const std::vector<ReturnPart>& parts)
{
    for (NotedFile& file : noted.files) {
        QString label = file.table;
        for (const ReturnPart& part : parts) {
            if (part.table == file.table)
                label = part.label;
        }
        try {
            const BytesReported bytes(client, status);
            client.Put(LocalReturnPath(context, file.realName), file.temporaryName);
            MarkFileState(context, file, ReturnFileState::Uploaded);
            file.state = ReturnFileState::Uploaded;
        } catch (const FtpError& error) {
            Say(context, status, QStringLiteral("Fehler bei schreiben auf FTP: ") + error.Text());
            status.Append(label + QStringLiteral(" nicht übertragen."));
            return false;
        } catch (const SQLite::Exception& error) {
            Say(context, status, QStringLiteral("ERROR :") + QString::fromUtf8(error.what()));
            return false;
        }
        status.Append(label + QStringLiteral(" übertragen"));
    }
    return true;
}

// Whether the server renames at all; some keep no renames, and the files then go
// straight under their real names.
bool ServerRenames(FtpClient& client, const QString& temporaryName)
{
    const QString probe = temporaryName + QStringLiteral("2");
    try {
        client.Rename(temporaryName, probe);
    } catch (const FtpError&) {
        return false;
    }
    try {
        client.Rename(probe, temporaryName);
    } catch (const FtpError&) {
        // The file keeps the probe's name; it is withdrawn below with the others.
    }
    return true;
}

// Stores the files straight under their real names, one after the other, for a server
// that keeps no renames. Each goes only once it is noted to do so.
bool UploadDirectly(AppContext& context, FtpClient& client, ReportSink& status, NotedReturn& noted)
{
    status.Append(QStringLiteral("Der Server erlaubt kein Umbenennen: die Dateien werden direkt geschrieben."));
    for (NotedFile& file : noted.files) {
        if (file.state == ReturnFileState::Returned)
            continue;
        try {
            // Noted as a direct store before its temporary file goes: a file gone from
            // both names is then never taken for one the office collected.
            SqlQuery(context.database)
                .ExecSQL(QStringLiteral("UPDATE AppReturnFiles SET temporary_name='', state='noted' WHERE id=?"),
                    { file.id });
            DeleteQuietly(client, file.temporaryName);
            file.temporaryName.clear();
            file.state = ReturnFileState::Noted;
            const BytesReported bytes(client, status);
            client.Put(LocalReturnPath(context, file.realName), file.realName);
        } catch (const FtpError& error) {
            Say(context, status, QStringLiteral("Fehler bei schreiben auf FTP: ") + error.Text());
            return false;
        } catch (const SQLite::Exception& error) {
            Say(context, status, QStringLiteral("ERROR :") + QString::fromUtf8(error.what()));
            return false;
        }
        QString problem;
        if (!MarkFileReturned(context, file, context.platform.clock->Now(), &problem)) {
            Say(context, status, QStringLiteral("ERROR :") + problem);
            return false;
        }
    }
    return true;
}

// Step: rename into place, the last noted file first (order lines before orders before
// customers), so the office never finds orders without their lines. Each file's rows
// are marked as returned as soon as it has its real name.
bool RenameIntoPlace(AppContext& context, FtpClient& client, ReportSink& status, NotedReturn& noted)
{
    bool first = true;
    for (auto file = noted.files.rbegin(); file != noted.files.rend(); ++file) {
        try {
            file->renameAsked = true;
            client.Rename(file->temporaryName, file->realName);
        } catch (const FtpError& error) {
            // Did it happen all the same (a reply lost), or does the server keep no renames?
            if (SettleFile(context, client, *file, status) == Settled::Returned) {
                first = false;
                continue;
            }
            if (first && file->state == ReturnFileState::Withdrawn) {
                // The first rename failed: whether renames work at all, the other
                // temporary file tells (this one's is gone with its withdrawal).
                const auto other = std::find_if(noted.files.begin(), noted.files.end(),
                    [](const NotedFile& candidate) { return candidate.state == ReturnFileState::Uploaded; });
                const QString probe = other != noted.files.end() ? other->temporaryName : QString();
                if (!probe.isEmpty() && !ServerRenames(client, probe))
                    return UploadDirectly(context, client, status, noted);
                if (probe.isEmpty()) {
                    // One file only: put it back under a temporary name to ask.
                    try {
                        client.Put(LocalReturnPath(context, file->realName), file->temporaryName);
                        const bool renames = ServerRenames(client, file->temporaryName);
                        DeleteQuietly(client, file->temporaryName);
                        if (!renames)
                            return UploadDirectly(context, client, status, noted);
                    } catch (const FtpError&) {
                    }
                }
            }
            Say(context, status, QStringLiteral("Fehler bei schreiben auf FTP: ") + error.Text());
            return false;
        }
        QString problem;
        if (!MarkFileReturned(context, *file, context.platform.clock->Now(), &problem)) {
            Say(context, status, QStringLiteral("ERROR :") + problem);
            return false;
        }
        first = false;
    }
    return true;
}

// Step: after a failure, what did not reach its real name is withdrawn (its temporary
// file removed, its rows left flagged); a file whose fate the server cannot tell now
// stays noted and is settled before the next return.
void SettleAfterFailure(AppContext& context, FtpClient& client, ReportSink& status, NotedReturn& noted)
{
    for (NotedFile& file : noted.files) {
        if (file.state == ReturnFileState::Returned || file.state == ReturnFileState::Withdrawn)
            continue;
        if (file.state == ReturnFileState::Uploaded && !file.temporaryName.isEmpty() && !file.renameAsked) {
            // Complete under its temporary name, not renamed: withdrawn before it is
            // removed, so it is never taken for a file the office collected.
            try {
                MarkFileState(context, file, ReturnFileState::Withdrawn);
                file.state = ReturnFileState::Withdrawn;
            } catch (const SQLite::Exception&) {
                continue;
            }
            DeleteQuietly(client, file.temporaryName);
            continue;
        }
        SettleFile(context, client, file, status);
    }
    try {
        CloseReturnIfSettled(context, noted);
    } catch (const SQLite::Exception&) {
    }
}

void ReportFiles(AppContext& context, ReportSink& status, const NotedReturn& noted, ReturnRun& run)
{
    for (const NotedFile& file : noted.files)
        (file.state == ReturnFileState::Returned ? run.returnedFiles : run.notReturnedFiles).append(file.realName);
    if (!run.notReturnedFiles.isEmpty()) {
        if (!run.returnedFiles.isEmpty())
            Say(context, status, QStringLiteral("Übertragen: ") + run.returnedFiles.join(QStringLiteral(", ")));
        Say(context, status, QStringLiteral("Nicht übertragen: ") + run.notReturnedFiles.join(QStringLiteral(", ")));
    }
}

} // namespace

QList<OnServer> LookForFiles(FtpClient& client, const QStringList& names)
{
    QList<OnServer> found;
    try {
        const QStringList listing = client.ListNames();
        for (const QString& name : names)
            found.append(listing.contains(name, Qt::CaseInsensitive) ? OnServer::Present : OnServer::Absent);
        return found;
    } catch (const FtpError&) {
        // A refused or broken listing tells nothing; SIZE may.
    }
    for (const QString& name : names) {
        try {
            switch (client.Probe(name).state) {
            case FtpClient::Presence::State::Present:
                found.append(OnServer::Present);
                break;
            case FtpClient::Presence::State::Absent:
                found.append(OnServer::Absent);
                break;
            case FtpClient::Presence::State::Unknown:
                found.append(OnServer::Unknown);
                break;
            }
        } catch (const FtpError&) {
            found.append(OnServer::Unknown);
        }
    }
    return found;
}

bool SettleOpenReturns(AppContext& context, FtpClient& client, ReportSink& status)
{
    std::vector<NotedReturn> open;
    try {
        open = OpenReturns(context);
    } catch (const SQLite::Exception& error) {
        Say(context, status, QStringLiteral("ERROR :") + QString::fromUtf8(error.what()));
        return false;
    }
    bool allSettled = true;
    for (NotedReturn& noted : open) {
        for (NotedFile& file : noted.files) {
            if (file.state != ReturnFileState::Noted && file.state != ReturnFileState::Uploaded)
                continue;
            const Settled settled = SettleFile(context, client, file, status);
            if (settled == Settled::Open)
                allSettled = false;
            else
                WriteLog(context,
                    file.realName
                        + (settled == Settled::Returned ? QStringLiteral(": frühere Rückgabe angekommen")
                                                        : QStringLiteral(": frühere Rückgabe nicht angekommen, "
                                                                         "die Änderungen bleiben markiert")));
        }
        try {
            CloseReturnIfSettled(context, noted);
        } catch (const SQLite::Exception&) {
            allSettled = false;
        }
    }
    if (!allSettled)
        Say(context, status, ServerCannotTellLine);
    return allSettled;
}

ReturnRun RunReturn(AppContext& context, FtpClient& client, ReportSink& status, const QString& kind,
    const std::vector<ReturnPart>& parts, bool sendEmpty, bool holdBackAppointments)
{
    ReturnRun run;
    if (!SettleOpenReturns(context, client, status)) {
        run.refused = true;
        return run;
    }
    CheckReceiptsCollected(context, client);
    bool cannotTell = false;
    const QStringList uncollected = UncollectedNames(context, client, parts, cannotTell);
    if (cannotTell) {
        Say(context, status, ServerCannotTellLine);
        run.refused = true;
        return run;
    }
    std::vector<ReturnPart> going;
    for (const ReturnPart& part : parts) {
        const bool waits = uncollected.contains(ReturnFileName(part.table, part.tillName));
        if (!waits) {
            going.push_back(part);
        } else if (holdBackAppointments && IsAppointmentTable(part.table)) {
            run.waitingTables.append(part.table);
            Say(context, status, AppointmentsWaitLine);
        } else {
            const QString line = UncollectedLineFor(context, ReturnFileName(part.table, part.tillName));
            status.Append(line);
            WriteLog(context, line + QLatin1Char(' ') + uncollected.join(QStringLiteral(", ")));
            run.refused = true;
            return run;
        }
    }

    std::vector<NotedFile> files;
    NotedReturn noted;
    if (!NoteFiles(context, status, kind, going, sendEmpty, files, noted)) {
        run.refused = true;
        return run;
    }
    if (noted.files.empty())
        return run;
    // The screen catches up between writing and uploading.
    for (int i = 0; i < 200; ++i)
        context.platform.eventPump->ProcessMessages();
    const bool sent
        = UploadTemporaries(context, client, status, noted, going) && RenameIntoPlace(context, client, status, noted);
    if (!sent)
        SettleAfterFailure(context, client, status, noted);
    else
        CloseReturnIfSettled(context, noted);
    ReportFiles(context, status, noted, run);
    return run;
}
