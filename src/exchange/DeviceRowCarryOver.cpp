#include "exchange/DeviceRowCarryOver.h"

#include "db/LocalDatabase.h"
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
    QStringList quoted;
    for (const QString& name : names)
        quoted.append(QuoteIdentifier(name));
    return quoted;
}

void CarryFlaggedAppointments(AppContext& context, const QString& table, const QString& oldTable)
{
    const QStringList newColumns = DataColumns(context, table);
    QStringList shared;
    for (const QString& column : DataColumns(context, oldTable)) {
        if (!Find(newColumns, column).isEmpty())
            shared.append(column);
    }
    if (shared.isEmpty())
        return;
    const int idIndex = int(shared.indexOf(Find(shared, QStringLiteral("t_id"))));

    struct Row {
        QVariantList values;
    };
    // Read whole before anything is written: no result stays open across the writes.
    QList<Row> flagged;
    {
        SqlDataSet rows(context.database);
        rows.SetCommand(QStringLiteral("SELECT ") + Quoted(shared).join(QLatin1Char(',')) + QStringLiteral(" FROM ")
            + QuoteIdentifier(oldTable) + QStringLiteral(" WHERE App_Change=-1 ORDER BY rowid"));
        for (rows.Open(); !rows.Eof(); rows.Next()) {
            Row row;
            for (int i = 0; i < shared.size(); ++i) {
                const QString value = rows.AsString(i);
                row.values.append(value.isNull() ? QVariant() : QVariant(value));
            }
            flagged.append(row);
        }
    }
    QStringList assignments;
    for (const QString& column : Quoted(shared))
        assignments.append(column + QStringLiteral("=?"));
    QString places;
    for (int i = 0; i < shared.size(); ++i)
        places += QStringLiteral("?,");
    const QString update = QStringLiteral("UPDATE ") + table + QStringLiteral(" SET ")
        + assignments.join(QLatin1Char(',')) + QStringLiteral(", App_Change='-1' WHERE ")
        + (idIndex >= 0 ? QuoteIdentifier(shared[idIndex]) : QString()) + QStringLiteral("=?");
    const QString insert = QStringLiteral("INSERT INTO ") + table + QStringLiteral(" (")
        + Quoted(shared).join(QLatin1Char(',')) + QStringLiteral(", App_Change) VALUES (") + places
        + QStringLiteral("'-1')");
    for (const Row& row : std::as_const(flagged)) {
        const QString id = idIndex >= 0 ? row.values[idIndex].toString() : QString();
        if (!id.trimmed().isEmpty()) {
            QVariantList values = row.values;
            values.append(id);
            if (SqlQuery(context.database).ExecSQL(update, values) > 0) {
                WriteLog(context,
                    QStringLiteral("Termin %1: Änderung des Geräts behalten, noch nicht zurückgegeben").arg(id));
                continue;
            }
        }
        SqlQuery(context.database).ExecSQL(insert, row.values);
    }
}

void CarryDoneMarks(AppContext& context, const QString& table, const QString& oldTable)
{
    const QStringList newColumns = DataColumns(context, table);
    const QStringList oldColumns = DataColumns(context, oldTable);
    const QString newId = Find(newColumns, QStringLiteral("h_id"));
    const QString oldId = Find(oldColumns, QStringLiteral("h_id"));
    const QString newDone = Find(newColumns, QStringLiteral("erl"));
    const QString oldDone = Find(oldColumns, QStringLiteral("erl"));
    if (newId.isEmpty() || oldId.isEmpty() || newDone.isEmpty() || oldDone.isEmpty())
        return;
    const QString marked = QStringLiteral("SELECT ") + QuoteIdentifier(oldId) + QStringLiteral(" FROM ")
        + QuoteIdentifier(oldTable) + QStringLiteral(" WHERE App_Change=-1 AND ") + QuoteIdentifier(oldDone)
        + QStringLiteral("=1 AND ") + QuoteIdentifier(oldId) + QStringLiteral("<>''");
    const int carried = SqlQuery(context.database)
                            .ExecSQL(QStringLiteral("UPDATE ") + table + QStringLiteral(" SET ")
                                + QuoteIdentifier(newDone) + QStringLiteral("='1', App_Change='-1' WHERE ")
                                + QuoteIdentifier(newId) + QStringLiteral(" IN (") + marked + QLatin1Char(')'));
    if (carried > 0)
        WriteLog(context, QStringLiteral("%1: %2 erledigte Einträge des Geräts behalten").arg(table).arg(carried));
}

} // namespace

bool CarryDeviceRows(
    AppContext& context, const QString& table, const QString& oldTable, CarryOver carry, ReportSink& status)
{
    if (carry == CarryOver::None)
        return true;
    try {
        if (!TableExists(context.database, oldTable))
            return true; // the first load: nothing of the device's yet
        if (carry == CarryOver::FlaggedAppointments)
            CarryFlaggedAppointments(context, table, oldTable);
        else
            CarryDoneMarks(context, table, oldTable);
    } catch (const SQLite::Exception& error) {
        const QString text = QStringLiteral("ERROR :Änderungen des Geräts nicht übernommen, ") + table
            + QStringLiteral(" bleibt unverändert: ") + QString::fromUtf8(error.what());
        WriteLog(context, text);
        status.InsertFirst(text);
        return false;
    }
    return true;
}
