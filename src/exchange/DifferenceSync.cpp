#include "exchange/DifferenceSync.h"

#include "db/LocalDatabase.h"
#include "exchange/ExchangeFiles.h"
#include "exchange/FtpTransfer.h"
#include "exchange/FullLoad.h"
#include "exchange/ReturnFiles.h"
#include "exchange/ReturnProtocol.h"
#include "exchange/ReturnReceipts.h"
#include "exchange/TransferLock.h"
#include "platform/FtpClient.h"
#include "platform/ReportSink.h"
#include "platform/Timer.h"
#include "shell/ActivityLog.h"
#include "shell/AppContext.h"

#include <SQLiteCpp/Exception.h>
#include <sqlite3.h>

#include <QDir>
#include <QFile>

#include <algorithm>
#include <limits>
#include <memory>
#include <stdexcept>

namespace {

// A failure that ends a whole merge; its text goes to the activity log.
class MergeError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

struct StatementDeleter {
    void operator()(sqlite3_stmt* statement) const { sqlite3_finalize(statement); }
};
using Statement = std::unique_ptr<sqlite3_stmt, StatementDeleter>;

Statement Prepare(sqlite3* db, const QString& sql)
{
    const QByteArray text = sql.toUtf8();
    sqlite3_stmt* statement = nullptr;
    if (sqlite3_prepare_v2(db, text.constData(), int(text.size()), &statement, nullptr) != SQLITE_OK) {
        sqlite3_finalize(statement);
        throw MergeError(sqlite3_errmsg(db));
    }
    return Statement(statement);
}

QString ColumnText(sqlite3_stmt* statement, int column)
{
    const auto* text = reinterpret_cast<const char*>(sqlite3_column_text(statement, column));
    return text ? QString::fromUtf8(text, sqlite3_column_bytes(statement, column)) : QString();
}

// Binds a column of the walked row as text, without a copy: the row stays put until
// the statement that uses it has run.
void BindColumn(sqlite3_stmt* target, int place, sqlite3_stmt* row, int column)
{
    const auto* text = reinterpret_cast<const char*>(sqlite3_column_text(row, column));
    if (text)
        sqlite3_bind_text(target, place, text, sqlite3_column_bytes(row, column), SQLITE_STATIC);
    else
        sqlite3_bind_null(target, place);
}

// A row the engine refuses (a constraint, a value too big) is skipped; anything else
// (a full disk, a lock, a broken file) ends the merge.
bool RowLevelFailure(int result)
{
    switch (result & 0xFF) {
    case SQLITE_CONSTRAINT:
    case SQLITE_MISMATCH:
    case SQLITE_TOOBIG:
    case SQLITE_RANGE:
        return true;
    default:
        return false;
    }
}

// The statement as the log shows it: the values in the places of their parameters,
// no longer than the log keeps of it.
QString RenderStatement(const QString& sql, sqlite3_stmt* row, const QList<int>& columns, int keyColumn)
{
    constexpr qsizetype Kept = 100;
    QString rendered;
    qsizetype value = 0;
    for (const QChar c : sql) {
        if (rendered.size() >= Kept)
            break;
        if (c != QLatin1Char('?')) {
            rendered += c;
            continue;
        }
        const int column = value < columns.size() ? columns[value] : keyColumn;
        ++value;
        rendered += QLatin1Char('\'') + ColumnText(row, column) + QLatin1Char('\'');
    }
    return rendered.left(Kept);
}

void Say(AppContext& context, ReportSink& status, const QString& line)
{
    WriteLog(context, line);
    status.InsertFirst(line);
}

QString LocalCopy(AppContext& context, const QString& table)
{
    return QDir(context.platform.folders->SharedDocuments()).filePath(TransferFileName(table));
}

// Which difference files have the table of a full load to go into: the appointments,
// the history, the customers. Before the first load there is none, and a file taken
// then would be gone when the load comes (and the office's newer appointments with it).
std::array<bool, 3> LoadedTargets(AppContext& context)
{
    std::array<bool, 3> loaded { false, false, false };
    const QString dbPath
        = QDir(context.platform.folders->SharedDocuments()).filePath(QString::fromLatin1(DatabaseFileName));
    if (!QFile::exists(dbPath))
        return loaded;
    try {
        for (size_t i = 0; i < DifferenceFiles.size(); ++i) {
            const char* target = DifferenceFiles[i].target ? DifferenceFiles[i].target : DifferenceFiles[i].table;
            loaded[i] = TableExists(context.database, QString::fromLatin1(target));
        }
    } catch (const SQLite::Exception&) {
        return { false, false, false };
    }
    return loaded;
}


// Deletes a file on the server once its content is committed. A failure leaves the
// file there, and its merge on record, so the next pass does not merge it again.
void DeleteOnServer(AppContext& context, FtpClient& client, const QString& fileName, ReportSink& status)
{
    try {
        client.Delete(fileName);
        ForgetMerged(context, fileName);
    } catch (const SQLite::Exception& error) {
        WriteLog(context, QStringLiteral("ERROR :") + QString::fromUtf8(error.what()));
    } catch (const FtpError& error) {
        const QString text = fileName + QStringLiteral(" auf dem Server nicht gelöscht: ") + error.Text();
        WriteLog(context, text);
        status.InsertFirst(text);
    }
}

} // namespace

int SyncIntervalMs(int minutes)
{
    if (minutes <= 0)
        return 0;
    return int(std::min<qint64>(qint64(minutes) * 60000, std::numeric_limits<int>::max()));
}

bool DifferenceSyncOutcome::ChangedTables() const
{
    return files[0] == DifferenceFileResult::Done || history.updated + history.inserted > 0 ||
           customers.updated + customers.inserted > 0;
}

MergeOutcome MergeDifferenceTable(AppContext& context, const QString& differenceTable, const QString& targetTable,
    const QString& keyColumn, const MergedFile* file)
{
    MergeOutcome outcome;
    Database& database = context.database;
    try {
        // Declared first, so the statements below are finalised before it rolls back.
        Transaction transaction(database);
        sqlite3* db = database.Handle().getHandle();

        const QString select = QStringLiteral("SELECT * FROM ") + differenceTable + QLatin1Char(';');
        Statement rows = Prepare(db, select);
        // The difference table's own key first, then the file's columns, App_Change last.
        const int columnCount = sqlite3_column_count(rows.get());
        int keyIndex = -1;
        QList<int> updated;
        QList<int> inserted;
        QStringList updateNames;
        QStringList insertNames;
        // The office never learns of a follow-up ticked off on the device: its done mark
        // and the flag that lets a full load carry it over both stay.
        const bool keepDoneMark = targetTable.compare(QLatin1String("KHist"), Qt::CaseInsensitive) == 0;
        for (int i = 1; i < columnCount; ++i) {
            const QString name = QString::fromUtf8(sqlite3_column_name(rows.get(), i));
            if (keyIndex < 0 && name.compare(keyColumn, Qt::CaseInsensitive) == 0)
                keyIndex = i;
            inserted.append(i);
            insertNames.append(QuoteIdentifier(name));
            if (keepDoneMark
                && (name == QLatin1String("erl")
                    || name.compare(QLatin1String("App_Change"), Qt::CaseInsensitive) == 0))
                continue;
            updated.append(i);
            updateNames.append(QuoteIdentifier(name) + QStringLiteral("=?"));
        }
        if (keyIndex < 0)
            throw MergeError(QStringLiteral("Spalte %1 fehlt in %2").arg(keyColumn, differenceTable).toStdString());

        const QString key = QuoteIdentifier(keyColumn);
        // Without an index every key lookup would read the whole target table.
        const QByteArray index = (QStringLiteral("CREATE INDEX IF NOT EXISTS ") +
                                  QuoteIdentifier(targetTable + u'_' + keyColumn) + QStringLiteral(" ON ") +
                                  targetTable + QStringLiteral(" (") + key + QStringLiteral(");"))
                                     .toUtf8();
        if (sqlite3_exec(db, index.constData(), nullptr, nullptr, nullptr) != SQLITE_OK)
            throw MergeError(sqlite3_errmsg(db));

        Statement lookup = Prepare(db, QStringLiteral("SELECT App_Change FROM ") + targetTable +
                                           QStringLiteral(" WHERE ") + key + QStringLiteral("=?;"));
        const QString updateSql = QStringLiteral("UPDATE ") + targetTable + QStringLiteral(" SET ") +
                                  updateNames.join(QLatin1Char(',')) + QStringLiteral(" WHERE ") + key +
                                  QStringLiteral("=?;");
        QString insertSql = QStringLiteral("INSERT INTO ") + targetTable + QStringLiteral(" (") +
                            insertNames.join(QLatin1Char(',')) + QStringLiteral(") VALUES (");
        for (qsizetype i = 0; i < inserted.size(); ++i)
            insertSql += i ? QStringLiteral(",?") : QStringLiteral("?");
        insertSql += QStringLiteral(");");
        Statement update = Prepare(db, updateSql);
        Statement insert = Prepare(db, insertSql);

        int result = SQLITE_OK;
        while ((result = sqlite3_step(rows.get())) == SQLITE_ROW) {
            sqlite3_stmt* row = rows.get();
            BindColumn(lookup.get(), 1, row, keyIndex);
            bool found = false;
            int looked = SQLITE_OK;
            while ((looked = sqlite3_step(lookup.get())) == SQLITE_ROW) {
                found = true;
                // Office values win over a device change not yet returned; the log keeps
                // a trace of each one lost.
                if (!keepDoneMark && ColumnText(lookup.get(), 0) == QLatin1String("-1")) {
                    ++outcome.overwritten;
                    WriteLog(context, QStringLiteral("Geräteänderung überschrieben: ") + targetTable +
                                          QLatin1Char(' ') + ColumnText(row, keyIndex));
                }
            }
            sqlite3_reset(lookup.get());
            if (looked != SQLITE_DONE)
                throw MergeError(sqlite3_errmsg(db));

            sqlite3_stmt* statement = found ? update.get() : insert.get();
            const QList<int>& columns = found ? updated : inserted;
            for (qsizetype i = 0; i < columns.size(); ++i)
                BindColumn(statement, int(i) + 1, row, columns[i]);
            if (found)
                BindColumn(statement, int(columns.size()) + 1, row, keyIndex);
            if (context.writeLog) {
                const QString rendered = RenderStatement(found ? updateSql : insertSql, row, columns, keyIndex);
                WriteLog(
                    context,
                    found ? QStringLiteral("Ändern ") + targetTable + QStringLiteral("   von TraminorDIFF--") + rendered
                          : QStringLiteral("neuer ") + targetTable + QStringLiteral(" von TraminorDIFF--") + rendered);
            }
            const int written = sqlite3_step(statement);
            const QString error = written == SQLITE_DONE ? QString() : QString::fromUtf8(sqlite3_errmsg(db));
            sqlite3_reset(statement);
            sqlite3_clear_bindings(statement);
            if (written == SQLITE_DONE) {
                ++(found ? outcome.updated : outcome.inserted);
            } else if (RowLevelFailure(written)) {
                ++outcome.rejected;
                WriteLog(context, QStringLiteral("ERROR :") + error);
            } else {
                throw MergeError(error.toStdString());
            }
        }
        if (result != SQLITE_DONE)
            throw MergeError(sqlite3_errmsg(db));
        rows.reset();
        lookup.reset();
        update.reset();
        insert.reset();
        if (file)
            RecordMerged(context, *file);
        transaction.Commit();
        outcome.merged = true;
    } catch (const std::exception& error) {
        // Rolled back whole: the target is as it was, and no later write of the app
        // runs inside a transaction left open.
        outcome = MergeOutcome{};
        outcome.problem = QString::fromUtf8(error.what());
        WriteLog(context,
                 QStringLiteral("ERROR :") + targetTable + QStringLiteral(" nicht abgeglichen: ") + outcome.problem);
    }
    return outcome;
}

DifferenceSyncOutcome RunDifferenceSync(AppContext& context, ReportSink& status, const SyncPassOptions& options)
{
    DifferenceSyncOutcome outcome;
    Say(context, status, QStringLiteral("Starte Sync"));
    auto work = context.CanSync() ? context.BeginLongWork() : std::nullopt;
    if (!work) {
        Say(context, status, QStringLiteral("Abbruch Sync"));
        return outcome;
    }
    const FtpAccount account = options.account ? *options.account : context.SavedFtpAccount(QString(), false);
    if (options.syncTimer) {
        const int interval = SyncIntervalMs(context.Settings().ReadInteger("sync", "iv", 0));
        if (interval == 0) {
            options.syncTimer->setEnabled(false);
            return outcome;
        }
        options.syncTimer->setInterval(interval);
    }
    const TransferLock lock(context.platform.folders->SharedDocuments());
    if (!lock.Acquired()) {
        Say(context, status, lock.Problem());
        Say(context, status, QStringLiteral("Abbruch Sync"));
        return outcome;
    }
    const std::array<bool, 3> loaded = LoadedTargets(context);
    if (std::none_of(loaded.begin(), loaded.end(), [](bool table) { return table; })) {
        Say(context, status, QStringLiteral("Sync übersprungen: noch keine Daten geladen"));
        CloseDatabase(context.database);
        outcome.nothingLoaded = true;
        return outcome;
    }
    outcome.ran = true;
    Say(context, status, QStringLiteral("Sync Lesen von ftp"));
    CloseDatabase(context.database);

    FtpClient& client = context.ftp;
    // One login for the three files. Without it each download would try again, and on
    // an unreachable server the interface would wait out every attempt.
    if (!NoServer(account.host)) {
        outcome.connected = FtpConnect(client, account, status);
        if (!outcome.connected) {
            WriteLog(context, QStringLiteral("Sync: keine Verbindung mit ") + account.host);
            Say(context, status, QStringLiteral("Fertig Sync"));
            return outcome;
        }
    }
    // Files are deleted by this pass, once what they carry is committed.
    FtpAccount keep = account;
    keep.deleteAfterLoad = false;
    const auto fetchedButNotLoaded
        = [&context](const QString& table) { return QFile::exists(LocalCopy(context, table)); };
    // A return an earlier fault left open is settled first; then appointments whose own
    // return failed go now. Those that cannot stay flagged and are kept when the
    // appointments are replaced below.
    const bool settled = NoServer(account.host) || SettleOpenReturns(context, client, status);
    const bool receiptsChanged = !NoServer(account.host) && CheckReceiptsCollected(context, client);
    const bool appointmentsReturned = settled && !NoServer(account.host) && loaded[0]
        && HasUnreturnedAppointments(context)
        && ReturnSingleTable(context, client, QStringLiteral("termine"), account, status);

    for (size_t i = 0; i < DifferenceFiles.size(); ++i) {
        const DifferenceFile& file = DifferenceFiles[i];
        const QString table = QString::fromLatin1(file.table);
        DifferenceFileResult& result = outcome.files[i];
        if (!loaded[i])
            continue; // left on the server for a pass after the first full load
        const CarryOver carry = file.target ? CarryOver::None : CarryOver::FlaggedAppointments;
        MergedFile fetched;
        bool mergedBefore = false;
        const auto notMergedBefore = [&](const QString& localPath) {
            fetched = IdentifyFetchedFile(TransferFileName(table), localPath);
            mergedBefore = AlreadyMerged(context, fetched);
            return !mergedBefore;
        };
        if (!LoadTable(context, table, false, keep, client, status, QString::fromLatin1(file.requiredColumn), carry,
                notMergedBefore)) {
            if (mergedBefore) {
                Say(context, status,
                    TransferFileName(table) + QStringLiteral(" schon übernommen, wird nur vom Server gelöscht"));
                result = DifferenceFileResult::MergedBefore;
            } else {
                result = fetchedButNotLoaded(table) ? DifferenceFileResult::Failed : DifferenceFileResult::NotFetched;
            }
        } else if (!file.target) {
            result = DifferenceFileResult::Done;
            try {
                // The replacement is committed already; a second one of the same file
                // changes nothing, since the device's appointments are carried over.
                RecordMerged(context, fetched);
            } catch (const SQLite::Exception& error) {
                WriteLog(context, QStringLiteral("ERROR :") + QString::fromUtf8(error.what()));
            }
        } else {
            MergeOutcome& merge = i == 1 ? outcome.history : outcome.customers;
            merge = MergeDifferenceTable(context, table, QString::fromLatin1(file.target),
                QString::fromLatin1(file.keyColumn), &fetched);
            const QString target = QString::fromLatin1(file.target);
            status.InsertFirst(
                merge.merged ? target + QStringLiteral(": %1 geändert, %2 neu").arg(merge.updated).arg(merge.inserted)
                             : target + QStringLiteral(" nicht abgeglichen: ") + merge.problem);
            result = merge.merged ? DifferenceFileResult::Done : DifferenceFileResult::Failed;
        }
        if (result == DifferenceFileResult::Done || result == DifferenceFileResult::MergedBefore)
            DeleteOnServer(context, client, TransferFileName(table), status);
        CloseDatabase(context.database);
    }
    // The server would drop an idle login long before the next pass.
    FtpDisconnect(client, account, status);
    Say(context, status, QStringLiteral("Fertig Sync"));
    if (outcome.ChangedTables())
        context.AnnounceDifferencesMerged();
    if (outcome.ChangedTables() || appointmentsReturned || receiptsChanged)
        context.AnnounceDeviceChanges();
    return outcome;
}
