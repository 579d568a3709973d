#include "exchange/FullLoad.h"

#include "db/LocalDatabase.h"
#include "exchange/ExchangeFiles.h"
#include "exchange/FtpTransfer.h"
#include "exchange/TransferFiles.h"
#include "exchange/TransferLock.h"
#include "platform/FtpClient.h"
#include "platform/ReportSink.h"
#include "shell/ActivityLog.h"
#include "shell/AppContext.h"

#include <SQLiteCpp/Exception.h>
#include <sqlite3.h>

#include <QDir>
#include <QScopeGuard>
#include <QFileInfo>

#include <algorithm>
#include <map>
#include <optional>

const QString UnreturnedChangesQuestion = QStringLiteral(
    "Es gibt noch nicht zurückgegebene Änderungen auf diesem Gerät. Sie gehen beim Laden verloren. Trotzdem laden?");

namespace {

void Pump(AppContext& context)
{
    context.platform.eventPump->ProcessMessages();
}

// The statement with its values for an error line, shortened so a runaway line
// cannot flood the status list and the log.
QString RenderInsert(const QString& sql, const std::string& buffer, const std::vector<size_t>& ends)
{
    QString rendered = sql + QStringLiteral(" [");
    size_t start = 0;
    for (size_t i = 0; i < ends.size(); ++i) {
        if (i)
            rendered += QLatin1Char(',');
        rendered += QLatin1Char('\'') + QString::fromUtf8(buffer.data() + start, qsizetype(ends[i] - start)) +
                    QLatin1Char('\'');
        start = ends[i];
        if (rendered.size() > 400)
            break;
    }
    if (rendered.size() > 400) {
        rendered.truncate(400);
        rendered += QStringLiteral("...");
    }
    return rendered + QLatin1Char(']');
}

struct StatementDeleter {
    void operator()(sqlite3_stmt* statement) const { sqlite3_finalize(statement); }
};
using StatementPtr = std::unique_ptr<sqlite3_stmt, StatementDeleter>;

// A statement or value quoted in a status or log line: a runaway header or value must
// not flood the status list and the log.
QString ShortForLine(const QString& text)
{
    constexpr qsizetype Limit = 300;
    return text.size() <= Limit ? text : text.left(Limit) + QStringLiteral("...");
}

bool NamesColumn(const QStringList& header, const QString& column)
{
    return std::any_of(header.begin(), header.end(), [&column](const QString& field) {
        return HeaderColumnName(field).compare(column, Qt::CaseInsensitive) == 0;
    });
}

// The rows a return still has to carry are counted at every start and after every
// change; without an index each count reads the whole table. The index holds only the
// flagged rows, so it costs next to nothing while the office's rows go in, and a full
// load drops it with its table.
void IndexUnreturnedRows(AppContext& context, const QString& table)
{
    const bool tracked = std::any_of(ChangeTrackedTables.begin(), ChangeTrackedTables.end(), [&table](const char* name) {
        return table.compare(QLatin1String(name), Qt::CaseInsensitive) == 0;
    });
    if (!tracked)
        return;
    try {
        SqlQuery(context.database)
            .ExecSQL(QStringLiteral("CREATE INDEX IF NOT EXISTS ") + QuoteIdentifier(table + QStringLiteral("_unreturned")) +
                     QStringLiteral(" ON ") + table + QStringLiteral(" (App_Change) WHERE App_Change=-1"));
    } catch (const SQLite::Exception& error) {
        // Counting works without it, only slower.
        WriteLog(context,
            QStringLiteral("Index nicht angelegt: ") + table + QLatin1Char(' ') + QString::fromUtf8(error.what()));
    }
}

} // namespace

bool EndsWithClosingLine(qsizetype lineCount, qsizetype headerFields, bool lastLineEnded, qsizetype lastLineFields)
{
    // The office program ends every file with a closing line; whatever it holds („~“
    // too), it is never a data row. What a cut leaves is told apart from it: a file cut
    // after its header; a last line broken off inside a row (no line end, a separator);
    // a last line that is a whole row, the closing line lost behind it. With a single
    // column no line tells, and the file is taken as it is.
    if (lineCount < 2)
        return false;
    if (headerFields < 2)
        return true;
    const bool brokenOffRow = !lastLineEnded && lastLineFields >= 2;
    const bool wholeRow = lastLineEnded && lastLineFields == headerFields;
    return !brokenOffRow && !wholeRow;
}

namespace {

// The old table could not be removed: logged, and added at the end of the status list.
void ReportDropFailure(AppContext& context, const QString& table, const QString& statement,
                       const SQLite::Exception& error, ReportSink& status)
{
    const QString text = QStringLiteral("Error ") + table + QStringLiteral(" kann nicht gelöscht werden : ") + statement +
                         QLatin1Char(' ') + ShortForLine(QString::fromUtf8(error.what()));
    WriteLog(context, text);
    status.Append(text);
}

bool TableExists(AppContext& context, const QString& table)
{
    return TableExists(context.database, table);
}

} // namespace

bool DropTable(AppContext& context, const QString& table, ReportSink& status)
{
    const QString statement = QStringLiteral("Drop Table ") + table + QLatin1Char(';');
    try {
        SqlQuery(context.database).ExecSQL(statement);
    } catch (const SQLite::Exception& error) {
        ReportDropFailure(context, table, statement, error, status);
        return false;
    }
    return true;
}

namespace {

// The old table's name while its replacement is filled.
QString SetAsideName(const QString& table)
{
    return table + QStringLiteral("__alt");
}

// Renames the old table out of the way instead of dropping it: the new rows then go into
// pages that were free before the transaction began (or at the file's end), which the
// engine need not copy into its rollback journal, while rows going into the pages of a
// table dropped in the same transaction would have every one of those pages copied
// first. Replacing a table costs about as much as filling a new one.
bool SetOldTableAside(AppContext& context, const QString& table, ReportSink& status)
{
    const QString statement = QStringLiteral("ALTER TABLE ") + table + QStringLiteral(" RENAME TO ") +
                              QuoteIdentifier(SetAsideName(table));
    try {
        // Its indexes keep their names; they must make way for the new table's.
        SqlDataSet indexes(context.database);
        indexes.SetCommand(QStringLiteral("select name from sqlite_master where type='index' and sql is not null and "
                                          "tbl_name=? collate nocase"),
                           {table});
        QStringList names;
        for (indexes.Open(); !indexes.Eof(); indexes.Next())
            names.append(indexes.AsString(QStringLiteral("name")));
        indexes.Close();
        for (const QString& name : names)
            SqlQuery(context.database).ExecSQL(QStringLiteral("DROP INDEX ") + QuoteIdentifier(name));
        if (TableExists(context, SetAsideName(table))) // never left behind by a load, but made by hand
            SqlQuery(context.database).ExecSQL(QStringLiteral("DROP TABLE ") + QuoteIdentifier(SetAsideName(table)));
        SqlQuery(context.database).ExecSQL(statement);
    } catch (const SQLite::Exception& error) {
        ReportDropFailure(context, table, statement, error, status);
        return false;
    }
    return true;
}

} // namespace

bool CreateTableFromHeader(AppContext& context, const QString& table, const QStringList& lines, ReportSink& status)
{
    std::optional<bool> exists;
    try {
        exists = TableExists(context, table);
    } catch (const SQLite::Exception&) {
        // The drop below meets the same trouble and says so.
    }
    // A table the device does not have yet (the first load) is simply made.
    if (!exists)
        DropTable(context, table, status);
    else if (*exists && !SetOldTableAside(context, table, status))
        return false;
    QString statement = QStringLiteral("CREATE TABLE ") + table + QStringLiteral(" (APPID_") + table +
                        QStringLiteral(" INTEGER PRIMARY KEY AUTOINCREMENT NOT NULL UNIQUE");
    for (const QString& field : SplitTransferLine(lines.value(0))) {
        const bool longNote = field == QLatin1String("\"noti\"");
        statement += QStringLiteral(", ") + QuoteIdentifier(HeaderColumnName(field)) +
                     (longNote ? QStringLiteral(" VARCHAR(2055) ") : QStringLiteral(" VARCHAR(255) "));
    }
    statement += QStringLiteral(", App_Change VARCHAR(5) )");
    try {
        SqlQuery(context.database).ExecSQL(statement);
    } catch (const SQLite::Exception& error) {
        const QString text = QStringLiteral("Error Kundentabelle nicht angelegt: ") + ShortForLine(statement) + QLatin1Char(' ') +
                             QString::fromUtf8(error.what());
        WriteLog(context, text);
        // The user learns why the table could not be loaded; the old one stays.
        status.InsertFirst(text);
        return false;
    }
    // Made on the empty table: the office's rows are never flagged, so filling it costs
    // the index nothing, where indexing afterwards would read the whole table once more.
    IndexUnreturnedRows(context, table);
    return true;
}

bool FinishTableReplacement(AppContext& context, const QString& table, ReportSink& status)
{
    try {
        if (TableExists(context, SetAsideName(table))
            && !DropTable(context, QuoteIdentifier(SetAsideName(table)), status))
            return false;
    } catch (const SQLite::Exception& error) {
        status.InsertFirst(QStringLiteral("ERROR :") + QString::fromUtf8(error.what()));
        return false;
    }
    return true;
}

InsertOutcome InsertTransferRows(AppContext& context, TransferLineReader& lines, const QString& header,
    const QString& table, ReportSink& status, const std::function<void()>& betweenBatches)
{
    InsertOutcome outcome;
    const qsizetype n = lines.LineCount();
    const TransferEncoding encoding = lines.Encoding();
    status.InsertFirst(QString());
    QString columnList;
    for (const QString& field : SplitTransferLine(header))
        columnList += QuoteIdentifier(HeaderColumnName(field)) + QLatin1Char(',');
    columnList += QStringLiteral("App_Change");

    sqlite3* db = context.database.Handle().getHandle();
    // One prepared statement per number of values; a count that does not match the
    // columns fails to prepare, and that failure is kept for the next such row.
    struct Prepared {
        StatementPtr statement;
        QString sql;
        QString error;
    };
    std::map<size_t, Prepared> prepared;
    std::string buffer;
    std::vector<size_t> ends;

    PacedPageFlush flush(context.database);
    QByteArrayView line;
    for (qsizetype i = 1; i <= n - 2; ++i) {
        if (!lines.NextLine(line))
            return outcome; // the caller finds the file shorter than it was
        SplitTransferValuesUtf8(line, encoding, buffer, ends);
        const size_t fieldCount = ends.size();
        auto found = prepared.find(fieldCount);
        if (found == prepared.end()) {
            Prepared entry;
            entry.sql = QStringLiteral("insert into ") + table + QStringLiteral(" (") + columnList +
                        QStringLiteral(") values (");
            for (size_t v = 0; v < fieldCount; ++v)
                entry.sql += QStringLiteral("?,");
            entry.sql += QStringLiteral("0)");
            const QByteArray sql = entry.sql.toUtf8();
            sqlite3_stmt* statement = nullptr;
            if (sqlite3_prepare_v2(db, sql.constData(), int(sql.size()), &statement, nullptr) != SQLITE_OK) {
                entry.error = QString::fromUtf8(sqlite3_errmsg(db));
                sqlite3_finalize(statement);
            } else {
                entry.statement.reset(statement);
            }
            found = prepared.emplace(fieldCount, std::move(entry)).first;
        }
        Prepared& entry = found->second;
        QString error = entry.error;
        if (sqlite3_stmt* statement = entry.statement.get()) {
            size_t start = 0;
            for (size_t v = 0; v < fieldCount; ++v) {
                sqlite3_bind_text(statement, int(v) + 1, buffer.data() + start, int(ends[v] - start), SQLITE_STATIC);
                start = ends[v];
            }
            const int result = sqlite3_step(statement);
            if (result != SQLITE_DONE)
                error = QString::fromUtf8(sqlite3_errmsg(db));
            sqlite3_reset(statement);
            // A full disk or a broken file ends the table, not just the row.
            if (result == SQLITE_FULL || result == SQLITE_IOERR || result == SQLITE_CORRUPT)
                throw SQLite::Exception(error.toStdString());
        }
        if (error.isEmpty()) {
            ++outcome.inserted;
            if (i % 100 == 0) {
                flush.Tick();
                if (betweenBatches)
                    betweenBatches();
                Pump(context);
                status.ReplaceFirst(table + QStringLiteral(": ") + QString::number(i) + QStringLiteral(" von ") +
                                    QString::number(n));
                Pump(context);
                Pump(context);
            }
        } else {
            ++outcome.rejected;
            const QString text = QStringLiteral("Error Daten nicht angelegt: ") + RenderInsert(entry.sql, buffer, ends) +
                                 QLatin1Char(' ') + error;
            WriteLog(context, text);
            status.InsertFirst(text);
            Pump(context);
        }
    }
    lines.NextLine(line); // the closing line
    context.database.FlushWrittenPages();
    return outcome;
}

namespace {

QString LocalTransferPath(AppContext& context, const QString& table)
{
    return QDir(context.platform.folders->SharedDocuments()).filePath(TransferFileName(table));
}

// Pages freed by dropping the old table are left as they are instead of overwritten with
// zeros for as long as a table is replaced: zeroing them would copy every page of the old
// table into the rollback journal and write it again, and the next tables' rows take
// those pages over anyway. Rows deleted one by one are still zeroed in place, which
// costs no extra writing. The connection's setting is restored afterwards.
class FastSecureDelete {
public:
    explicit FastSecureDelete(Database& connection) : m_connection(connection)
    {
        try {
            SqlDataSet current(m_connection);
            current.SetCommand(QStringLiteral("PRAGMA secure_delete"));
            current.Open();
            m_previous = current.AsInteger(0);
            current.Close();
            SqlQuery(m_connection).ExecSQL(QStringLiteral("PRAGMA secure_delete=FAST"));
        } catch (const SQLite::Exception&) {
            m_previous = -1; // left as it was: only slower
        }
    }
    ~FastSecureDelete()
    {
        static const char* const Names[] = {"OFF", "ON", "FAST"};
        if (m_previous < 0 || m_previous > 2 || !m_connection.Connected())
            return;
        try {
            SqlQuery(m_connection).ExecSQL(QStringLiteral("PRAGMA secure_delete=") + QLatin1String(Names[m_previous]));
        } catch (const SQLite::Exception&) {
        }
    }
    FastSecureDelete(const FastSecureDelete&) = delete;
    FastSecureDelete& operator=(const FastSecureDelete&) = delete;

private:
    Database& m_connection;
    qint64 m_previous = -1;
};

// LoadTable, and with a next table, that table's file is fetched while this one's rows go
// in: the network and the disk work at the same time instead of waiting for each other.
bool LoadTableFetchingNext(AppContext& context, const QString& table, bool unscramble, const FtpAccount& account,
    FtpClient& client, ReportSink& status, const QString& requiredColumn, const QString& nextTable, CarryOver carry,
    const std::function<bool(const QString& localPath)>& acceptFetched = {})
{
    const QString fileName = TransferFileName(table);
    const QString localPath = LocalTransferPath(context, table);
    QDir().mkpath(context.platform.folders->SharedDocuments());
    status.InsertFirst(QStringLiteral("Lese: ") + table);
    WriteLog(context, QStringLiteral("Lese von FTP: ") + table);
    Pump(context);

    // The server's copy is deleted only once the table is safely replaced, so a file
    // that fails to load can be fetched again.
    if (!FtpDownload(context, client, localPath, account, unscramble, false, status)) {
        WriteLog(context, table + QStringLiteral(" nicht gefunden."));
        return false;
    }
    if (acceptFetched && !acceptFetched(localPath))
        return false;
    if (!nextTable.isEmpty())
        StartFetching(context, client, LocalTransferPath(context, nextTable), account);
    // The file is read line by line as the rows go in: only one line of it is ever
    // held, whatever its size. Opening it looks at it once for its encoding, its line
    // count (the progress line names it) and its closing line.
    TransferLineReader lines(context.platform.eventPump.get());
    const bool hasLines = lines.Open(localPath);
    WriteLog(context, fileName + QStringLiteral(" gelesen als ") + TransferEncodingName(lines.Encoding()));
    Pump(context);
    QByteArrayView headerBytes;
    if (!hasLines || !lines.NextLine(headerBytes)) {
        status.InsertFirst(QStringLiteral("Fehler: ") + fileName + QStringLiteral(" ist leer, ") + table +
                           QStringLiteral(" bleibt unverändert."));
        WriteLog(context, fileName + QStringLiteral(" ist leer."));
        return false;
    }
    const QString header = DecodeTransferLine(headerBytes, lines.Encoding());
    const QStringList fields = SplitTransferLine(header);
    const QString problem = HeaderProblem(fields);
    if (!problem.isEmpty()) {
        status.InsertFirst(QStringLiteral("Fehler: Kopfzeile von ") + fileName + QStringLiteral(" ungültig (") + problem +
                           QStringLiteral("), ") + table + QStringLiteral(" bleibt unverändert."));
        WriteLog(context, QStringLiteral("Kopfzeile ungültig: ") + fileName);
        return false;
    }
    if (!requiredColumn.isEmpty() && !NamesColumn(fields, requiredColumn)) {
        const QString text = QStringLiteral("Kopfzeile von ") + fileName + QStringLiteral(" ohne Spalte ") +
                             requiredColumn + QStringLiteral(", ") + fileName +
                             QStringLiteral(" bleibt auf dem Server.");
        status.InsertFirst(text);
        WriteLog(context, text);
        return false;
    }
    const QString incomplete = QStringLiteral("Datei unvollständig: ") + fileName + QStringLiteral(", ") + table +
                               QStringLiteral(" bleibt unverändert.");
    if (!EndsWithClosingLine(lines.LineCount(), fields.size(), lines.LastLineEnded(), lines.LastLineFieldCount())) {
        status.InsertFirst(incomplete);
        WriteLog(context, incomplete);
        return false;
    }
    const qsizetype dataRows = std::max<qsizetype>(0, lines.LineCount() - 2);

    const FastSecureDelete fastDrop(context.database);
    // The table's replacement is rolled back unless it was committed.
    std::optional<Transaction> transaction;
    try {
        transaction.emplace(context.database);
    } catch (const SQLite::Exception& error) {
        status.InsertFirst(QStringLiteral("ERROR :") + QString::fromUtf8(error.what()));
        return false;
    }
    if (!CreateTableFromHeader(context, table, {header}, status))
        return false;
    InsertOutcome outcome;
    try {
        outcome = InsertTransferRows(context, lines, header, table, status, [&client] { client.Poll(); });
        // The rows went in as they were read; a file that is not, to its last line,
        // the one looked at on opening (cut or changed meanwhile, unreadable) takes its
        // table back with it.
        QByteArrayView beyond;
        if (lines.LinesRead() != lines.LineCount() || lines.NextLine(beyond) || !lines.Error().isEmpty()) {
            const QString text = lines.Error().isEmpty() ? incomplete : incomplete + QLatin1Char(' ') + lines.Error();
            status.InsertFirst(text);
            WriteLog(context, text);
            return false;
        }
        if (dataRows > 0 && outcome.inserted == 0) {
            status.InsertFirst(QStringLiteral("Fehler: keine Zeile aus ") + fileName + QStringLiteral(" lesbar, ") +
                               table + QStringLiteral(" bleibt unverändert."));
            return false;
        }
        if (!CarryDeviceRows(context, table, SetAsideName(table), carry, status))
            return false;
        // The drop and the commit each wait for the disk; the screen is served between.
        Pump(context);
        if (!FinishTableReplacement(context, table, status))
            return false;
        Pump(context);
        transaction->Commit();
    } catch (const SQLite::Exception& error) {
        const QString text = QStringLiteral("Error Daten nicht angelegt: ") + table + QLatin1Char(' ') +
                             QString::fromUtf8(error.what()) + QStringLiteral(", ") + table +
                             QStringLiteral(" bleibt unverändert.");
        WriteLog(context, text);
        status.InsertFirst(text);
        return false;
    }
    context.database.CloseOpenResults();
    // (The next file's fetch ends before the command: they share the connection.)
    if (account.deleteAfterLoad && !NoServer(account.host))
        client.Delete(fileName);
    return true;
}

} // namespace

bool LoadTable(AppContext& context, const QString& table, bool unscramble, const FtpAccount& account, FtpClient& client,
    ReportSink& status, const QString& requiredColumn, CarryOver carry,
    const std::function<bool(const QString& localPath)>& acceptFetched)
{
    return LoadTableFetchingNext(
        context, table, unscramble, account, client, status, requiredColumn, QString(), carry, acceptFetched);
}

bool LoadAllTables(AppContext& context, ReportSink& status, const FtpAccount& account, FtpClient& client)
{
    const TransferLock lock(context.platform.folders->SharedDocuments());
    if (!lock.Acquired()) {
        status.InsertFirst(lock.Problem());
        return false;
    }
    // A wrong key would unscramble every file into junk: no load at all.
    if (const QString problem = TransferKeyProblem(context.config.transferKey); !problem.isEmpty()) {
        status.InsertFirst(problem);
        WriteLog(context, problem);
        return false;
    }
    context.AnnounceTablesReplaced();
    CloseDatabase(context.database);
    try {
        context.database.Connect();
    } catch (const SQLite::Exception&) {
        CloseDatabase(context.database);
        return false;
    }
    QString trial;
    try {
        // An empty device has no customers yet; only a table that is there and cannot
        // be read is worth a line.
        if (TableExists(context, QStringLiteral("Kunden"))) {
            SqlDataSet probe(context.database);
            probe.SetCommand(QStringLiteral("select * from Kunden;"));
            probe.Open();
        }
    } catch (const SQLite::Exception& error) {
        trial = QStringLiteral("ERROR :") + QString::fromUtf8(error.what());
    }
    status.SetProgress(0);
    Pump(context);
    status.InsertFirst(trial);
    Pump(context);
    // A login kept from an earlier load is not reported again by the first download.
    if (client.Connected())
        ReportEncryption(client, status);
    // A fetch begun for a table that is not reached (a table before it failed, an error
    // escaped) is dropped.
    const auto dropFetch = qScopeGuard([&client] { client.CancelGet(); });
    for (size_t i = 0; i < FullLoadSteps.size(); ++i) {
        const FullLoadStep& step = FullLoadSteps[i];
        const QString next = i + 1 < FullLoadSteps.size() ? QString::fromLatin1(FullLoadSteps[i + 1].table) : QString();
        // The office never learns of a follow-up ticked off on the device.
        const QLatin1String name(step.table);
        const CarryOver carry = name == QLatin1String("KHist") ? CarryOver::DoneMarks
            : name == QLatin1String("termine")                 ? CarryOver::ReturnedAppointments
                                                               : CarryOver::None;
        const bool loaded = LoadTableFetchingNext(
            context, QString::fromLatin1(step.table), true, account, client, status, QString(), next, carry);
        status.SetProgress(step.progressAfter);
        Pump(context);
        if (!loaded) {
            CloseDatabase(context.database);
            return false;
        }
    }
    Pump(context);
    CloseDatabase(context.database);
    return true;
}

QList<QPair<QString, int>> UnreturnedChanges(AppContext& context, QString* error)
{
    QList<QPair<QString, int>> counts;
    const QString dbPath
        = QDir(context.platform.folders->SharedDocuments()).filePath(QString::fromLatin1(DatabaseFileName));
    if (!QFileInfo::exists(dbPath))
        return counts;
    for (const char* table : ChangeTrackedTables) {
        const QString name = QString::fromLatin1(table);
        int count = 0;
        try {
            if (TableExists(context, name)) {
                SqlDataSet result(context.database);
                // The flag as a literal, so the count can use the index of flagged rows.
                result.SetCommand(QStringLiteral("select count(*) as n from ") + name +
                                  QStringLiteral(" where App_Change=-1"));
                result.Open();
                count = int(result.AsInteger(QStringLiteral("n")));
            }
        } catch (const SQLite::Exception& failure) {
            // A locked or damaged database must never read as "nothing to lose".
            if (error)
                *error = QStringLiteral("Nicht zurückgegebene Änderungen nicht lesbar: ") +
                         QString::fromUtf8(failure.what());
            return {};
        }
        counts.append({name, count});
    }
    return counts;
}

int CountUnreturnedChanges(AppContext& context, QString* error)
{
    QString problem;
    const auto counts = UnreturnedChanges(context, &problem);
    if (!problem.isEmpty()) {
        if (error)
            *error = problem;
        return -1;
    }
    int total = 0;
    for (const auto& entry : counts)
        total += entry.second;
    return total;
}

namespace {

void ConfirmUnreturnedChanges(AppContext& context, std::function<void()> load)
{
    // Asked also when the count cannot be read: losing changes needs a yes.
    if (CountUnreturnedChanges(context) == 0) {
        load();
        return;
    }
    context.platform.dialogs->AskYesNo(UnreturnedChangesQuestion, [load = std::move(load)](bool yes) {
        if (yes)
            load();
    });
}

} // namespace

void ConfirmFullLoad(AppContext& context, std::function<void()> load)
{
    // The load frees the kept screens: input typed there and not saved goes with them.
    const QString unsaved = context.UnsavedInputQuestion();
    if (unsaved.isEmpty()) {
        ConfirmUnreturnedChanges(context, std::move(load));
        return;
    }
    context.platform.dialogs->AskYesNo(unsaved, [&context, load = std::move(load)](bool yes) {
        if (yes)
            ConfirmUnreturnedChanges(context, load);
    });
}

void LoadAllTablesWithClosingMessage(AppContext& context, ReportSink& status, const FtpAccount& account,
                                     FtpClient& client)
{
    const auto announce = qScopeGuard([&context] { context.AnnounceDeviceChanges(); });
    bool ok = false;
    QString escaped;
    try {
        ok = LoadAllTables(context, status, account, client);
    } catch (const FtpError& error) {
        escaped = error.Text();
    } catch (const std::exception& error) {
        escaped = QString::fromUtf8(error.what());
    }
    if (!escaped.isEmpty())
        context.platform.dialogs->ShowMessage(escaped);
    else
        context.platform.dialogs->ShowMessage(ok ? QStringLiteral("Daten geladen.")
                                              : QStringLiteral("Fehler beim Laden der Daten."));
}
