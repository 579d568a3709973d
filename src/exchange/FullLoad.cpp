#include "FullLoad.h"

#include "ActivityLog.h"
#include "Controls.h"
#include "ExchangeFiles.h"
#include "FtpClient.h"
#include "FtpTransfer.h"
#include "LocalDatabase.h"
#include "Traminor7AppMainU.h"
#include "TransferFiles.h"

#include <SQLiteCpp/Exception.h>

#include <QDir>
#include <QFileInfo>

#include <map>

const QString UnreturnedChangesQuestion = QStringLiteral(
    "Es gibt noch nicht zurückgegebene Änderungen auf diesem Gerät. Sie gehen beim Laden verloren. Trotzdem laden?");

namespace {

void Pump(TTRAPPMain& main)
{
    main.platform.eventPump->ProcessMessages();
}

QString QuoteIdentifier(const QString& name)
{
    QString quoted = name;
    quoted.replace(QLatin1Char('"'), QStringLiteral("\"\""));
    return QLatin1Char('"') + quoted + QLatin1Char('"');
}

// The statement with its values for an error line, shortened so a runaway line
// cannot flood the status list and the log.
QString RenderInsert(const QString& sql, const std::vector<std::string>& values)
{
    QString rendered = sql + QStringLiteral(" [");
    for (size_t i = 0; i < values.size(); ++i) {
        if (i)
            rendered += QLatin1Char(',');
        rendered += QLatin1Char('\'') + QString::fromUtf8(values[i]) + QLatin1Char('\'');
        if (rendered.size() > 400)
            break;
    }
    if (rendered.size() > 400) {
        rendered.truncate(400);
        rendered += QStringLiteral("...");
    }
    return rendered + QLatin1Char(']');
}

// Rolls back the table's replacement unless it was committed.
struct TransactionGuard {
    Database& db;
    bool done = false;
    ~TransactionGuard()
    {
        if (!done) {
            try {
                db.Rollback();
            } catch (const SQLite::Exception&) {
            }
        }
    }
};

} // namespace

bool DropTable(TTRAPPMain& main, const QString& table, Memo& status)
{
    main.SQLConnection1.CloseOpenResults();
    main.SQLDataSet1.Close();
    const QString statement = QStringLiteral("Drop Table ") + table + QLatin1Char(';');
    try {
        main.SQLDataSet1.SetCommand(statement);
        main.SQLDataSet1.ExecSQL();
    } catch (const SQLite::Exception& error) {
        const QString text = QStringLiteral("Error ") + table + QStringLiteral(" kann nicht gelöscht werden : ") +
                             statement + QLatin1Char(' ') + QString::fromUtf8(error.what());
        WriteLog(main, text);
        status.Append(text);
        return false;
    }
    return true;
}

bool CreateTableFromHeader(TTRAPPMain& main, const QString& table, const QStringList& lines, Memo& status)
{
    DropTable(main, table, status);
    QString statement = QStringLiteral("CREATE TABLE ") + table + QStringLiteral(" (APPID_") + table +
                        QStringLiteral(" INTEGER PRIMARY KEY AUTOINCREMENT NOT NULL UNIQUE");
    for (const QString& field : SplitTransferLine(lines.value(0))) {
        const bool longNote = field == QLatin1String("\"noti\"");
        statement += QStringLiteral(", ") + QuoteIdentifier(HeaderColumnName(field)) +
                     (longNote ? QStringLiteral(" VARCHAR(2055) ") : QStringLiteral(" VARCHAR(255) "));
    }
    statement += QStringLiteral(", App_Change VARCHAR(5) )");
    try {
        main.SQLDataSet1.Close();
        main.SQLDataSet1.SetCommand(statement);
        main.SQLDataSet1.ExecSQL();
    } catch (const SQLite::Exception& error) {
        const QString text = QStringLiteral("Error Kundentabelle nicht angelegt: ") + statement + QLatin1Char(' ') +
                             QString::fromUtf8(error.what());
        WriteLog(main, text);
        // The user learns why the table could not be loaded; the old one stays.
        status.InsertFirst(text);
        return false;
    }
    main.SQLDataSet1.Close();
    return true;
}

InsertOutcome InsertTransferRows(TTRAPPMain& main, const QStringList& lines, const QString& table, Memo& status)
{
    InsertOutcome outcome;
    const qsizetype n = lines.size();
    status.InsertFirst(QString());
    QString columnList;
    for (const QString& field : SplitTransferLine(lines.value(0)))
        columnList += QuoteIdentifier(HeaderColumnName(field)) + QLatin1Char(',');
    columnList += QStringLiteral("App_Change");

    SQLite::Database& db = main.SQLConnection1.Handle();
    // One prepared statement per number of values; a count that does not match the
    // columns fails to prepare, and that failure is kept for the next such row.
    struct Prepared {
        std::unique_ptr<SQLite::Statement> statement;
        QString sql;
        QString error;
    };
    std::map<qsizetype, Prepared> prepared;
    std::vector<std::string> values;

    for (qsizetype i = 1; i <= n - 2; ++i) {
        const QStringList fields = SplitTransferLine(lines[i]);
        values.clear();
        values.reserve(size_t(fields.size()));
        for (QString value : fields) {
            value.remove(QLatin1Char('"'));
            value.remove(QLatin1Char('\''));
            values.push_back(value.toStdString());
        }
        auto found = prepared.find(fields.size());
        if (found == prepared.end()) {
            Prepared entry;
            entry.sql = QStringLiteral("insert into ") + table + QStringLiteral(" (") + columnList +
                        QStringLiteral(") values (");
            for (qsizetype v = 0; v < fields.size(); ++v)
                entry.sql += QStringLiteral("?,");
            entry.sql += QStringLiteral("0)");
            try {
                entry.statement = std::make_unique<SQLite::Statement>(db, entry.sql.toStdString());
            } catch (const SQLite::Exception& error) {
                entry.error = QString::fromUtf8(error.what());
            }
            found = prepared.emplace(fields.size(), std::move(entry)).first;
        }
        Prepared& entry = found->second;
        QString error = entry.error;
        if (entry.statement) {
            try {
                entry.statement->reset();
                for (size_t v = 0; v < values.size(); ++v)
                    entry.statement->bindNoCopy(int(v) + 1, values[v]);
                entry.statement->exec();
            } catch (const SQLite::Exception& failure) {
                error = QString::fromUtf8(failure.what());
            }
        }
        if (error.isEmpty()) {
            ++outcome.inserted;
            if (i % 100 == 0) {
                Pump(main);
                status.ReplaceFirst(table + QStringLiteral(": ") + QString::number(i) + QStringLiteral(" von ") +
                                    QString::number(n));
                Pump(main);
                Pump(main);
            }
        } else {
            ++outcome.rejected;
            const QString text = QStringLiteral("Error Daten nicht angelegt: ") + RenderInsert(entry.sql, values) +
                                 QLatin1Char(' ') + error;
            WriteLog(main, text);
            status.InsertFirst(text);
            Pump(main);
        }
    }
    return outcome;
}

bool LoadTable(TTRAPPMain& main, const QString& table, bool unscramble, bool deleteAfterLoad, Memo& status,
               const QString& password, const QString& user, const QString& server, FtpClient& client)
{
    QStringList lines;
    const QString fileName = TransferFileName(table);
    const QString localPath = QDir(main.platform.folders->SharedDocuments()).filePath(fileName);
    QDir().mkpath(main.platform.folders->SharedDocuments());
    status.InsertFirst(QStringLiteral("Lese: ") + table);
    WriteLog(main, QStringLiteral("Lese von FTP: ") + table);
    Pump(main);

    // The server's copy is deleted only once the table is safely replaced, so a file
    // that fails to load can be fetched again.
    if (!FtpDownload(main, client, localPath, server, unscramble, false, status, password, user)) {
        WriteLog(main, table + QStringLiteral(" nicht gefunden."));
        return false;
    }
    ReadTransferLines(localPath, lines, main.platform.eventPump.get());
    Pump(main);
    if (lines.isEmpty()) {
        status.InsertFirst(QStringLiteral("Fehler: ") + fileName + QStringLiteral(" ist leer, ") + table +
                           QStringLiteral(" bleibt unverändert."));
        WriteLog(main, fileName + QStringLiteral(" ist leer."));
        return false;
    }
    const QString problem = HeaderProblem(SplitTransferLine(lines.first()));
    if (!problem.isEmpty()) {
        status.InsertFirst(QStringLiteral("Fehler: Kopfzeile von ") + fileName + QStringLiteral(" ungültig (") + problem +
                           QStringLiteral("), ") + table + QStringLiteral(" bleibt unverändert."));
        WriteLog(main, QStringLiteral("Kopfzeile ungültig: ") + fileName);
        return false;
    }
    const qsizetype dataRows = std::max<qsizetype>(0, lines.size() - 2);

    try {
        main.SQLConnection1.Connect();
        main.SQLConnection1.StartTransaction();
    } catch (const SQLite::Exception& error) {
        status.InsertFirst(QStringLiteral("ERROR :") + QString::fromUtf8(error.what()));
        return false;
    }
    TransactionGuard guard{main.SQLConnection1};
    if (!CreateTableFromHeader(main, table, lines, status))
        return false;
    InsertOutcome outcome;
    try {
        outcome = InsertTransferRows(main, lines, table, status);
        if (dataRows > 0 && outcome.inserted == 0) {
            status.InsertFirst(QStringLiteral("Fehler: keine Zeile aus ") + fileName + QStringLiteral(" lesbar, ") +
                               table + QStringLiteral(" bleibt unverändert."));
            return false;
        }
        main.SQLConnection1.Commit();
        guard.done = true;
    } catch (const SQLite::Exception& error) {
        const QString text = QStringLiteral("Error Daten nicht angelegt: ") + table + QLatin1Char(' ') +
                             QString::fromUtf8(error.what()) + QStringLiteral(", ") + table +
                             QStringLiteral(" bleibt unverändert.");
        WriteLog(main, text);
        status.InsertFirst(text);
        return false;
    }
    main.SQLConnection1.CloseOpenResults();
    if (lines.size() >= 2) {
        const QString& last = lines.last();
        if (!last.isEmpty() && SplitTransferLine(last).size() == SplitTransferLine(lines.first()).size() &&
            SplitTransferLine(lines.first()).size() > 1)
            status.InsertFirst(QStringLiteral("Hinweis: letzte Zeile von ") + fileName +
                               QStringLiteral(" nicht geladen (Schlusszeile fehlt?)"));
    }
    if (deleteAfterLoad && !NoServer(server))
        client.Delete(fileName);
    return true;
}

bool LoadAllTables(TTRAPPMain& main, Memo& status, ProgressBar& pb, const QString& server, FtpClient& client,
                   bool deleteAfterLoad, const QString& password, const QString& user)
{
    main.FreeCachedScreens();
    CloseDatabase(main.SQLConnection1);
    try {
        main.SQLConnection1.Connect();
    } catch (const SQLite::Exception&) {
        CloseDatabase(main.SQLConnection1);
        return false;
    }
    QString trial;
    try {
        main.SQLDataSet1.SetCommand(QStringLiteral("select * from Kunden;"));
        main.SQLDataSet1.Open();
    } catch (const SQLite::Exception& error) {
        trial = QStringLiteral("ERROR :") + QString::fromUtf8(error.what());
    }
    main.SQLDataSet1.Close();
    pb.setValue(0);
    Pump(main);
    status.InsertFirst(trial);
    Pump(main);
    for (const FullLoadStep& step : FullLoadSteps) {
        const bool loaded = LoadTable(main, QString::fromLatin1(step.table), true, deleteAfterLoad, status, password,
                                      user, server, client);
        pb.setValue(step.progressAfter);
        Pump(main);
        if (!loaded) {
            CloseDatabase(main.SQLConnection1);
            return false;
        }
    }
    Pump(main);
    CloseDatabase(main.SQLConnection1);
    return true;
}

QList<QPair<QString, int>> UnreturnedChanges(TTRAPPMain& main)
{
    QList<QPair<QString, int>> counts;
    const QString dbPath = QDir(main.platform.folders->SharedDocuments()).filePath(QString::fromLatin1(DatabaseFileName));
    if (!QFileInfo::exists(dbPath))
        return counts;
    for (const char* table : ChangeTrackedTables) {
        int count = 0;
        try {
            main.SQLDataSet1.SetCommand(QStringLiteral("select count(*) as n from ") + QString::fromLatin1(table) +
                                            QStringLiteral(" where App_Change=?"),
                                        {-1});
            main.SQLDataSet1.Open();
            count = int(main.SQLDataSet1.AsInteger(QStringLiteral("n")));
        } catch (const SQLite::Exception&) {
            count = 0;
        }
        main.SQLDataSet1.Close();
        counts.append({QString::fromLatin1(table), count});
    }
    return counts;
}

int CountUnreturnedChanges(TTRAPPMain& main)
{
    int total = 0;
    for (const auto& entry : UnreturnedChanges(main))
        total += entry.second;
    return total;
}

void ConfirmFullLoad(TTRAPPMain& main, std::function<void()> load)
{
    if (CountUnreturnedChanges(main) == 0) {
        load();
        return;
    }
    main.platform.dialogs->AskYesNo(UnreturnedChangesQuestion, [load = std::move(load)](bool yes) {
        if (yes)
            load();
    });
}
