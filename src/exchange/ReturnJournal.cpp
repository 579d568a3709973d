/*
 * Stores returns and their files in two tables and moves them through their states. NoteReturn
 * writes a return with its files; MarkFileState and MarkFileReturned then record what became of
 * each file, and CloseReturnIfSettled closes the return when none is waiting. OpenReturns and
 * ReturnReceipts both load through ReadReturns, which rebuilds the bytes and row values from text
 * columns. Several functions change the database and the passed object together, while
 * MarkFileState changes the database alone, so callers must keep the two in step.
 */
#include "exchange/ReturnJournal.h"

#include "db/LocalDatabase.h"
#include "shell/AppContext.h"

#include <SQLiteCpp/Exception.h>

#include <QCryptographicHash>
#include <QDir>
#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>

const QString AppointmentReturnedFlag = QStringLiteral("-2");

namespace
{

constexpr int KeptReceipts = 50;
constexpr int KeptDays = 30;

const char* StateName(ReturnFileState state)
{
    switch (state) {
    case ReturnFileState::Noted:
        return "noted";
    case ReturnFileState::Uploaded:
        return "uploaded";
    case ReturnFileState::Returned:
        return "returned";
    case ReturnFileState::Withdrawn:
        break;
    }
    return "withdrawn";
}

// Text other than the three names reads as Withdrawn, which counts as settled and does not hold a
// return open.
ReturnFileState StateFromName(const QString& name)
{
    if (name == QLatin1String("noted"))
        return ReturnFileState::Noted;
    if (name == QLatin1String("uploaded"))
        return ReturnFileState::Uploaded;
    if (name == QLatin1String("returned"))
        return ReturnFileState::Returned;
    return ReturnFileState::Withdrawn;
}

// The largest unit comes first in this format, so SQL can compare stored times with a cutoff as
// plain strings, provided they are all written in the same time zone form. An invalid time becomes
// a null string.
QString TimeText(const QDateTime& time)
{
    return time.isValid() ? time.toString(Qt::ISODateWithMs) : QString();
}

QDateTime TimeFromText(const QString& text)
{
    return text.isEmpty() ? QDateTime() : QDateTime::fromString(text, Qt::ISODateWithMs);
}

bool DatabaseFileExists(AppContext& context)
{
    return QFile::exists(
        QDir(context.platform.folders->SharedDocuments()).filePath(QString::fromLatin1(DatabaseFileName)));
}

// NoteReturn calls this inside its transaction, so the tables and the first entry are committed
// together. AUTOINCREMENT keeps ids of pruned returns from being used again, so ordering by id
// remains the order of noting.
void EnsureJournal(AppContext& context)
{
    SqlQuery create(context.database);
    create.ExecSQL(QStringLiteral("CREATE TABLE IF NOT EXISTS AppReturns (id INTEGER PRIMARY KEY AUTOINCREMENT, kind "
                                  "TEXT, noted_at TEXT, sent_at TEXT, collected_at TEXT, foreign_file TEXT, open "
                                  "INTEGER NOT NULL DEFAULT 1)"));
    create.ExecSQL(QStringLiteral("CREATE TABLE IF NOT EXISTS AppReturnFiles (id INTEGER PRIMARY KEY AUTOINCREMENT, "
                                  "return_id INTEGER NOT NULL, table_name TEXT, real_name TEXT, temporary_name TEXT, "
                                  "bytes TEXT, sha256 TEXT, columns TEXT, rows TEXT, row_count INTEGER, state TEXT)"));
}

bool JournalExists(AppContext& context)
{
    // The file is checked first: without it, the database connection is not asked at all.
    return DatabaseFileExists(context) && TableExists(context.database, QStringLiteral("AppReturnFiles"));
}

// NULL is kept apart from text, because MarkFileReturned later compares these values with the
// table. One row of 7, NULL and Ulm is stored as [["7",null,"Ulm"]].
QString RowsAsJson(const WrittenRows& rows)
{
    QJsonArray all;
    for (const QVariantList& row : rows.rows) {
        QJsonArray values;
        for (const QVariant& value : row)
            values.append(value.isNull() ? QJsonValue() : QJsonValue(value.toString()));
        all.append(values);
    }
    return QString::fromUtf8(QJsonDocument(all).toJson(QJsonDocument::Compact));
}

// Reverses RowsAsJson and the newline-joined column list. The fileBytes member stays empty here;
// the stored bytes are loaded into NotedFile::bytes instead.
WrittenRows RowsFromJson(const QString& columns, const QString& rows)
{
    WrittenRows written;
    written.columns = columns.split(QLatin1Char('\n'));
    for (const QJsonValue& row : QJsonDocument::fromJson(rows.toUtf8()).array()) {
        QVariantList values;
        for (const QJsonValue& value : row.toArray())
            values.append(value.isNull() ? QVariant() : QVariant(value.toString()));
        written.rows.push_back(values);
    }
    return written;
}

// The where text is appended to the SQL unchanged, so it must be fixed text with its values passed
// as params. It may also carry the ORDER BY. Without a journal the result is empty, not an error.
std::vector<NotedReturn> ReadReturns(AppContext& context, const QString& where, const QVariantList& params = {})
{
    std::vector<NotedReturn> returns;
    if (!JournalExists(context))
        return returns;
    // Read whole before the files are read: no result stays open across another statement.
    {
        SqlDataSet list(context.database);
        list.SetCommand(
            QStringLiteral("SELECT id, kind, noted_at, sent_at, collected_at, foreign_file, open FROM AppReturns ")
                + where,
            params);
        for (list.Open(); !list.Eof(); list.Next()) {
            NotedReturn noted;
            noted.id = list.AsInteger(0);
            noted.kind = list.AsString(1);
            noted.notedAt = TimeFromText(list.AsString(2));
            noted.sentAt = TimeFromText(list.AsString(3));
            noted.collectedAt = TimeFromText(list.AsString(4));
            noted.foreignFile = list.AsString(5);
            noted.open = list.AsInteger(6) != 0;
            returns.push_back(noted);
        }
    }
    for (NotedReturn& noted : returns) {
        SqlDataSet files(context.database);
        files.SetCommand(QStringLiteral("SELECT id, table_name, real_name, temporary_name, bytes, sha256, columns, "
                                        "rows, state FROM AppReturnFiles WHERE return_id=? ORDER BY id"),
            { noted.id });
        for (files.Open(); !files.Eof(); files.Next()) {
            NotedFile file;
            file.id = files.AsInteger(0);
            file.table = files.AsString(1);
            file.realName = files.AsString(2);
            file.temporaryName = files.AsString(3);
            file.bytes = QByteArray::fromBase64(files.AsString(4).toLatin1());
            file.sha256 = QByteArray::fromHex(files.AsString(5).toLatin1());
            file.rows = RowsFromJson(files.AsString(6), files.AsString(7));
            file.state = StateFromName(files.AsString(8));
            noted.files.push_back(std::move(file));
        }
    }
    return returns;
}

} // namespace

int NotedReturn::ReturnedRows(const QString& table) const
{
    int count = 0;
    for (const NotedFile& file : files) {
        if (file.state == ReturnFileState::Returned && file.table.compare(table, Qt::CaseInsensitive) == 0)
            count += int(file.rows.rows.size());
    }
    return count;
}

// Inserts the return first, because its id links the file rows to it. Each file gets its hash and
// id in the caller's vector along the way, but nothing is committed until all files are inserted;
// after an exception those ids must not be used.
qint64 NoteReturn(AppContext& context, const QString& kind, std::vector<NotedFile>& files)
{
    Transaction transaction(context.database);
    EnsureJournal(context);
    SqlQuery insert(context.database);
    insert.ExecSQL(QStringLiteral("INSERT INTO AppReturns (kind, noted_at, open) VALUES (?, ?, 1)"),
        { kind, TimeText(context.platform.clock->Now()) });
    // Read before the file inserts below, which replace the last insert id.
    const qint64 returnId = insert.LastInsertId();
    for (NotedFile& file : files) {
        file.sha256 = QCryptographicHash::hash(file.bytes, QCryptographicHash::Sha256);
        insert.ExecSQL(QStringLiteral("INSERT INTO AppReturnFiles (return_id, table_name, real_name, temporary_name, "
                                      "bytes, sha256, columns, rows, row_count, state) VALUES (?,?,?,?,?,?,?,?,?,?)"),
            { returnId, file.table, file.realName, file.temporaryName, QString::fromLatin1(file.bytes.toBase64()),
                QString::fromLatin1(file.sha256.toHex()), file.rows.columns.join(QLatin1Char('\n')),
                RowsAsJson(file.rows), qint64(file.rows.rows.size()), QString::fromLatin1(StateName(file.state)) });
        file.id = insert.LastInsertId();
    }
    transaction.Commit();
    return returnId;
}

// The passed file keeps its old state. A caller that goes on to CloseReturnIfSettled must set
// file.state itself, since that function looks at the objects and not at the table.
void MarkFileState(AppContext& context, const NotedFile& file, ReturnFileState state)
{
    SqlQuery(context.database)
        .ExecSQL(QStringLiteral("UPDATE AppReturnFiles SET state=? WHERE id=?"),
            { QString::fromLatin1(StateName(state)), file.id });
}

bool MarkFileReturned(AppContext& context, NotedFile& file, const QDateTime& now, QString* problem)
{
    const bool appointments = file.table.compare(QLatin1String("termine"), Qt::CaseInsensitive) == 0;
    try {
        Transaction transaction(context.database);
        // A file of the header alone, or one whose table no longer exists, has no rows to reset
        // but is still recorded as returned.
        if (!file.rows.rows.empty() && TableExists(context.database, file.table)) {
            QStringList conditions;
            // IS lets a NULL that was written match a NULL in the table, which "=" would not. For
            // columns id and Name the condition amounts to id=? AND Name IS ?, with the values
            // bound in column order. The change flag is among the compared columns, so a row
            // already reset does not match a second time.
            for (int i = 0; i < int(file.rows.columns.size()); ++i)
                conditions.append(
                    QuoteIdentifier(file.rows.columns[i]) + (i == 0 ? QStringLiteral("=?") : QStringLiteral(" IS ?")));
            // Only rows that still hold what went out: one changed again meanwhile stays
            // flagged and goes with the next return.
            SqlQuery reset(context.database);
            reset.Prepare(QStringLiteral("UPDATE ") + file.table + QStringLiteral(" SET app_change=")
                + (appointments ? QStringLiteral("'") + AppointmentReturnedFlag + QStringLiteral("'")
                                : QStringLiteral("0"))
                + QStringLiteral(" WHERE ") + conditions.join(QStringLiteral(" AND ")));
            for (const QVariantList& row : file.rows.rows)
                reset.ExecPrepared(row);
        }
        SqlQuery mark(context.database);
        mark.ExecSQL(QStringLiteral("UPDATE AppReturnFiles SET state='returned' WHERE id=?"), { file.id });
        // Sets the time only while it is still unset, so the first file of a return fixes it and
        // later files leave it alone.
        mark.ExecSQL(QStringLiteral("UPDATE AppReturns SET sent_at=? WHERE id=(SELECT return_id FROM AppReturnFiles "
                                    "WHERE id=?) AND (sent_at IS NULL OR sent_at='')"),
            { TimeText(now), file.id });
        transaction.Commit();
    } catch (const SQLite::Exception& error) {
        if (problem)
            *problem = QString::fromUtf8(error.what());
        return false;
    }
    // Set only after the commit, so a failed transaction leaves the object in its former state,
    // still waiting to be settled.
    file.state = ReturnFileState::Returned;
    return true;
}

// Decides by the states in the passed object. A return without files counts as settled.
void CloseReturnIfSettled(AppContext& context, NotedReturn& noted)
{
    for (const NotedFile& file : noted.files) {
        if (file.state == ReturnFileState::Noted || file.state == ReturnFileState::Uploaded)
            return;
    }
    SqlQuery(context.database).ExecSQL(QStringLiteral("UPDATE AppReturns SET open=0 WHERE id=?"), { noted.id });
    noted.open = false;
}

std::vector<NotedReturn> OpenReturns(AppContext& context)
{
    return ReadReturns(context, QStringLiteral("WHERE open=1 ORDER BY id"));
}

std::vector<NotedReturn> ReturnReceipts(AppContext& context, const QDateTime& now)
{
    // Either condition is enough. With 60 returns sent in the last 30 days all 60 are listed; with
    // 80 sent and only the latest 3 that recent, the 50 with the highest ids are. Returns that
    // never got a sent_at are left out of both the list and the count of 50.
    std::vector<NotedReturn> receipts = ReadReturns(context,
        QStringLiteral("WHERE sent_at IS NOT NULL AND sent_at<>'' AND (sent_at>=? OR id IN (SELECT id FROM "
                       "AppReturns WHERE sent_at IS NOT NULL AND sent_at<>'' ORDER BY id DESC LIMIT ?)) ORDER BY id "
                       "DESC"),
        { TimeText(now.addDays(-KeptDays)), KeptReceipts });
    return receipts;
}

// Clears the foreign file name too, in the row and in the object, so a collected return no longer
// names one.
void MarkCollected(AppContext& context, NotedReturn& noted, const QDateTime& now)
{
    SqlQuery(context.database)
        .ExecSQL(QStringLiteral("UPDATE AppReturns SET collected_at=?, foreign_file=NULL WHERE id=?"),
            { TimeText(now), noted.id });
    noted.collectedAt = now;
    noted.foreignFile.clear();
}

void MarkForeignFile(AppContext& context, NotedReturn& noted, const QString& fileName)
{
    SqlQuery(context.database)
        .ExecSQL(QStringLiteral("UPDATE AppReturns SET foreign_file=? WHERE id=?"), { fileName, noted.id });
    noted.foreignFile = fileName;
}

void PruneReturnReceipts(AppContext& context, const QDateTime& now)
{
    if (!JournalExists(context))
        return;
    // A return must be closed, noted before the cutoff and outside the 50 highest ids to be
    // dropped, so with 50 returns or fewer nothing is deleted.
    const QString old = QStringLiteral("SELECT id FROM AppReturns WHERE open=0 AND (noted_at<?) AND id NOT IN (SELECT "
                                       "id FROM AppReturns ORDER BY id DESC LIMIT ?)");
    const QVariantList params { TimeText(now.addDays(-KeptDays)), KeptReceipts };
    Transaction transaction(context.database);
    SqlQuery prune(context.database);
    // File rows go first: the subquery finds them through AppReturns, and once those rows were
    // deleted it could no longer select them. Both deletes use the same cutoff and pick the same
    // returns.
    prune.ExecSQL(QStringLiteral("DELETE FROM AppReturnFiles WHERE return_id IN (") + old + QLatin1Char(')'), params);
    prune.ExecSQL(QStringLiteral("DELETE FROM AppReturns WHERE id IN (") + old + QLatin1Char(')'), params);
    transaction.Commit();
}
