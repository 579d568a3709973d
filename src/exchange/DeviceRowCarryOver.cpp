/*
 * Copies the device's own work from a table set aside into the table that replaces it.
 * CarryDeviceRows picks the way: appointments are read into memory and then updated or inserted
 * one by one, while done marks are carried by a single UPDATE that looks into the old table. Both
 * ways compare the columns of the two tables first and use only what both have, so the office's
 * file may gain or lose columns. No transaction is opened here: a failure can leave some rows
 * written, and the false result tells the caller to roll them back.
 */
#include "exchange/DeviceRowCarryOver.h"

#include "db/LocalDatabase.h"
#include "exchange/ReturnJournal.h"
#include "platform/ReportSink.h"
#include "shell/ActivityLog.h"
#include "shell/AppContext.h"

#include <SQLiteCpp/Exception.h>

#include <QStringList>

namespace
{

// Column names in table order, without the row key and the change flag.
QStringList DataColumns(AppContext& context, const QString& table)
{
    SqlDataSet info(context.database);
    info.SetCommand(QStringLiteral("PRAGMA table_info(") + QuoteIdentifier(table) + QLatin1Char(')'));
    QStringList names;
    for (info.Open(); !info.Eof(); info.Next()) {
        const QString name = info.AsString(QStringLiteral("name"));
        // The row key belongs to its own table and must not be copied, and the change flag is
        // written separately by the statements below.
        if (!name.startsWith(QLatin1String("APPID_"), Qt::CaseInsensitive)
            && name.compare(QLatin1String("App_Change"), Qt::CaseInsensitive) != 0)
            names.append(name);
    }
    return names;
}

// The name as the other table spells it, or empty.
QString Find(const QStringList& columns, const QString& name)
{
    for (const QString& column : columns) {
        if (column.compare(name, Qt::CaseInsensitive) == 0)
            return column;
    }
    return {};
}

QStringList Quoted(const QStringList& names)
{
    // Keeps the order of the names, because values are bound by position.
    QStringList quoted;
    for (const QString& name : names)
        quoted.append(QuoteIdentifier(name));
    return quoted;
}

// The columns by which an appointment of the device is found in the office's file when
// either lacks a t_id: start, end, subject and customer, as far as both tables have them.
QStringList MatchColumns(const QStringList& shared)
{
    QStringList match;
    // A column missing from either table is left out, which makes the match looser instead of
    // failing.
    for (const char* name : { "beginn", "ende", "betreff", "knr" }) {
        const QString column = Find(shared, QString::fromLatin1(name));
        if (!column.isEmpty())
            match.append(column);
    }
    return match;
}

// Each kept device row is looked up in the new table. A returned one that is found is dropped, an
// unreturned one that is found overwrites the office's values, and one that is not found is
// inserted with its flag.
void CarryAppointments(AppContext& context, const QString& table, const QString& oldTable, bool unreturnedToo)
{
    // The shared names keep the old table's spelling. SQLite compares column names without regard
    // to case, so the same list serves both tables.
    const QStringList newColumns = DataColumns(context, table);
    QStringList shared;
    for (const QString& column : DataColumns(context, oldTable)) {
        if (!Find(newColumns, column).isEmpty())
            shared.append(column);
    }
    if (shared.isEmpty())
        return;
    const QString idColumn = Find(shared, QStringLiteral("t_id"));
    const QStringList matchColumns = MatchColumns(shared);

    struct Row {
        QVariantList values;
        QString flag;
    };
    // Read whole before anything is written: no result stays open across the writes.
    QList<Row> kept;
    {
        SqlDataSet rows(context.database);
        // The flag is selected after the shared columns, so its index is shared.size(). With
        // unreturnedToo the list holds '-1' and the returned flag, otherwise the returned flag
        // alone.
        rows.SetCommand(QStringLiteral("SELECT ") + Quoted(shared).join(QLatin1Char(',')) + QStringLiteral(", App_Change FROM ")
                + QuoteIdentifier(oldTable) + QStringLiteral(" WHERE App_Change IN ")
                + (unreturnedToo ? QStringLiteral("('-1', '") : QStringLiteral("('"))
                + AppointmentReturnedFlag + QStringLiteral("') ORDER BY rowid"));
        for (rows.Open(); !rows.Eof(); rows.Next()) {
            Row row;
            for (int i = 0; i < shared.size(); ++i) {
                // NULL is kept apart from empty text, because the IS comparison in officeRow tells
                // them apart.
                const QString value = rows.AsString(i);
                row.values.append(value.isNull() ? QVariant() : QVariant(value));
            }
            row.flag = rows.AsString(int(shared.size()));
            kept.append(row);
        }
    }
    // The column must be spelled as in shared, or indexOf gives -1 and the access is out of range.
    // The callers pass only names that Find took from shared.
    const auto valueOf = [&shared](const Row& row, const QString& column) {
        return row.values[shared.indexOf(column)];
    };
    // The office's row for a device row, or 0.
    const auto officeRow = [&](const Row& row) -> qint64 {
        // A device row with a t_id is looked up by that alone; the other columns count only when
        // it has none.
        QStringList conditions;
        QVariantList values;
        const QString id = idColumn.isEmpty() ? QString() : valueOf(row, idColumn).toString().trimmed();
        if (!id.isEmpty()) {
            conditions.append(QuoteIdentifier(idColumn) + QStringLiteral("=?"));
            values.append(id);
        } else {
            // With nothing to compare, the row counts as not found; the WHERE clause would
            // otherwise be empty.
            if (matchColumns.isEmpty())
                return 0;
            for (const QString& column : matchColumns) {
                // IS also matches NULL with NULL, where = would not: an appointment without a
                // customer still finds its counterpart.
                conditions.append(QuoteIdentifier(column) + QStringLiteral(" IS ?"));
                values.append(valueOf(row, column));
            }
        }
        SqlDataSet found(context.database);
        found.SetCommand(QStringLiteral("SELECT rowid FROM ") + table + QStringLiteral(" WHERE ")
                + conditions.join(QStringLiteral(" AND ")) + QStringLiteral(" LIMIT 1"),
            values);
        found.Open();
        return found.Eof() ? 0 : found.AsInteger(0);
    };
    // With the shared columns t_id and betreff this gives SET t_id=?,betreff=?, App_Change='-1'
    // WHERE rowid=?, so the bound values are the row's own and then the office's rowid.
    QStringList assignments;
    for (const QString& column : Quoted(shared))
        assignments.append(column + QStringLiteral("=?"));
    // The trailing comma is wanted: two shared columns give "?,?," and the closing "?)" adds the
    // place for App_Change.
    QString places;
    for (int i = 0; i < shared.size(); ++i)
        places += QStringLiteral("?,");
    const QString update = QStringLiteral("UPDATE ") + table + QStringLiteral(" SET ")
        + assignments.join(QLatin1Char(',')) + QStringLiteral(", App_Change='-1' WHERE rowid=?");
    const QString insert = QStringLiteral("INSERT INTO ") + table + QStringLiteral(" (")
        + Quoted(shared).join(QLatin1Char(',')) + QStringLiteral(", App_Change) VALUES (") + places
        + QStringLiteral("?)");
    for (const Row& row : std::as_const(kept)) {
        // Looked up at the row's own turn, so rows inserted earlier in this loop can be found too.
        const qint64 office = officeRow(row);
        // Named by the office's t_id where it has one, else by its subject.
        const QString subjectColumn = Find(shared, QStringLiteral("betreff"));
        const QString id = idColumn.isEmpty() ? QString() : valueOf(row, idColumn).toString().trimmed();
        const QString subject = !id.isEmpty() ? id
            : subjectColumn.isEmpty()         ? QString()
                                              : valueOf(row, subjectColumn).toString();
        if (row.flag == AppointmentReturnedFlag) {
            if (office != 0) {
                WriteLog(context, QStringLiteral("Termin %1: vom Büro übernommen").arg(subject));
                continue; // the office's file holds it now: its row wins
            }
        } else if (office != 0) {
            QVariantList values = row.values;
            values.append(office);
            SqlQuery(context.database).ExecSQL(update, values);
            WriteLog(context, QStringLiteral("Termin %1: Änderung des Geräts behalten, noch nicht zurückgegeben").arg(subject));
            continue;
        }
        QVariantList values = row.values;
        // Fills the last place, so a returned appointment stays marked as returned and an
        // unreturned one as unreturned.
        values.append(row.flag);
        SqlQuery(context.database).ExecSQL(insert, values);
    }
}

// Sets the done mark and the flag on the new table's rows whose h_id was ticked on the device; the
// other columns keep the office's values.
void CarryDoneMarks(AppContext& context, const QString& table, const QString& oldTable)
{
    const QStringList newColumns = DataColumns(context, table);
    const QStringList oldColumns = DataColumns(context, oldTable);
    const QString newId = Find(newColumns, QStringLiteral("h_id"));
    const QString oldId = Find(oldColumns, QStringLiteral("h_id"));
    const QString newDone = Find(newColumns, QStringLiteral("erl"));
    const QString oldDone = Find(oldColumns, QStringLiteral("erl"));
    // Without the key and the done mark in both tables nothing can be carried, which is no
    // failure.
    if (newId.isEmpty() || oldId.isEmpty() || newDone.isEmpty() || oldDone.isEmpty())
        return;
    // The ticked entry is the office's row only while its day and text are the same.
    QString sameEntry;
    // Only columns present in both tables are compared; if none is, h_id alone decides. IS lets
    // two NULLs count as the same.
    for (const char* name : { "yb", "mb", "db", "noti" }) {
        const QString newColumn = Find(newColumns, QString::fromLatin1(name));
        const QString oldColumn = Find(oldColumns, QString::fromLatin1(name));
        if (!newColumn.isEmpty() && !oldColumn.isEmpty())
            sameEntry += QStringLiteral(" AND old.") + QuoteIdentifier(oldColumn) + QStringLiteral(" IS ")
                + table + QLatin1Char('.') + QuoteIdentifier(newColumn);
    }
    // Starts at FROM so that it can follow each SELECT 1 below. The new table's name refers to the
    // row of the outer statement. Entries with an empty or NULL h_id drop out, since they identify
    // nothing.
    const QString ticked = QStringLiteral(" FROM ") + QuoteIdentifier(oldTable) + QStringLiteral(" AS old WHERE old.App_Change=-1 AND old.")
        + QuoteIdentifier(oldDone) + QStringLiteral("=1 AND old.") + QuoteIdentifier(oldId) + QStringLiteral("<>'' AND old.")
        + QuoteIdentifier(oldId) + QStringLiteral("=") + table + QLatin1Char('.') + QuoteIdentifier(newId);
    // Counts the rows whose h_id was ticked but whose entry differs. If the device ticked an entry
    // with db 3 and the office now has db 10 under that h_id, the first EXISTS holds and the
    // second does not: the row is counted here and the UPDATE passes it by.
    SqlDataSet rescheduled(context.database);
    rescheduled.SetCommand(QStringLiteral("SELECT count(*) FROM ") + table + QStringLiteral(" WHERE EXISTS (SELECT 1")
        + ticked + QStringLiteral(") AND NOT EXISTS (SELECT 1") + ticked + sameEntry + QLatin1Char(')'));
    rescheduled.Open();
    const qint64 replaced = rescheduled.AsInteger(0);
    // Closed before the UPDATE, so no open result spans the write.
    rescheduled.Close();
    const int carried = SqlQuery(context.database)
                            .ExecSQL(QStringLiteral("UPDATE ") + table + QStringLiteral(" SET ")
                                + QuoteIdentifier(newDone) + QStringLiteral("='1', App_Change='-1' WHERE EXISTS (SELECT 1")
                                + ticked + sameEntry + QLatin1Char(')'));
    if (carried > 0)
        WriteLog(context, QStringLiteral("%1: %2 erledigte Einträge des Geräts behalten").arg(table).arg(carried));
    if (replaced > 0)
        WriteLog(context,
            QStringLiteral("%1: %2 erledigte Einträge vom Büro neu angesetzt, die Einträge des Büros gelten")
                .arg(table)
                .arg(replaced));
}

} // namespace

bool CarryDeviceRows(
    AppContext& context, const QString& table, const QString& oldTable, CarryOver carry, ReportSink& status)
{
    if (carry == CarryOver::None)
        return true;
    try {
        // Inside the try, because an unreadable catalogue throws and must stop the replacement
        // like a failed copy.
        if (!TableExists(context.database, oldTable))
            return true; // the first load: nothing of the device's yet
        // None has returned above, so the else branch is left with DoneMarks.
        if (carry == CarryOver::FlaggedAppointments || carry == CarryOver::ReturnedAppointments)
            CarryAppointments(context, table, oldTable, carry == CarryOver::FlaggedAppointments);
        else
            CarryDoneMarks(context, table, oldTable);
    } catch (const SQLite::Exception& error) {
        // The text says the table stays unchanged, which becomes true once the caller rolls back
        // on false.
        const QString text = QStringLiteral("ERROR :Änderungen des Geräts nicht übernommen, ") + table
            + QStringLiteral(" bleibt unverändert: ") + QString::fromUtf8(error.what());
        WriteLog(context, text);
        status.InsertFirst(text);
        return false;
    }
    return true;
}
