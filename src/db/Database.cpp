/*
 * Keeps one SQLite connection, opened on demand, and runs statements and queries on it. Commands
 * register with their Database when built, which lets CloseOpenResults and Disconnect finalise
 * their statements. A SqlDataSet goes through SetCommand and Open, then reads and Next until Eof;
 * a SqlQuery runs at once with ExecSQL, or repeatedly through Prepare and ExecPrepared.
 * m_inTransaction records an unfinished BEGIN, and Rollback, Disconnect and the Transaction guard
 * depend on it.
 */
#include "db/Database.h"

#include "db/SqlFunctions.h"
#include "platform/SafeFile.h"

#include <SQLiteCpp/Exception.h>
#include <sqlite3.h>

#include <QDir>
#include <QFileInfo>

#include <algorithm>

Database::~Database()
{
    Disconnect();
    // Commands still alive must not touch a destroyed connection.
    for (SqlCommand* command : m_commands)
        command->Close();
}

void Database::Connect()
{
    if (m_db)
        return;
    // Runs before DatabasePath and LockingMode are read, so it can still set both. It must not
    // call Handle: m_db is still null, and Connect would call the handler again without end.
    if (BeforeConnect)
        BeforeConnect();
    // SQLite creates a missing file but not a missing folder.
    QDir().mkpath(QFileInfo(DatabasePath).absolutePath());
    // The customers' data is for the user's eyes only; SQLite would create the file
    // readable by everyone.
    if (!QFileInfo::exists(DatabasePath))
        CreateEmptyPrivateFile(DatabasePath);
    // The connection lives on the interface thread alone, so SQLite need not lock it
    // on every call.
    m_db = std::make_unique<SQLite::Database>(DatabasePath.toStdString(),
                                              SQLite::OPEN_READWRITE | SQLite::OPEN_CREATE | SQLite::OPEN_NOMUTEX);
    // The telephone and name rules of the app's queries (SqlFunctions.h).
    RegisterSqlFunctions(m_db->getHandle());
    m_db->exec(QStringLiteral("PRAGMA locking_mode=%1;").arg(LockingMode.toUpper()).toStdString());
    // Another process (the command-line tool, a second app) may hold a write lock for a
    // moment; wait for it instead of failing at once.
    m_db->setBusyTimeout(BusyTimeoutMs);
    m_inTransaction = false;
}

// Prepared statements are closed too, so a SqlQuery needs a new Prepare before its next
// ExecPrepared. The commands stay registered and can be used again.
void Database::CloseOpenResults()
{
    for (SqlCommand* command : m_commands)
        command->Close();
}

void Database::Disconnect()
{
    if (!m_db)
        return;
    // SQLite does not fully close a connection while statements on it are unfinalised, so they go
    // first.
    CloseOpenResults();
    if (m_inTransaction) {
        try {
            // A failure can be ignored here, since closing the connection rolls back an unfinished
            // transaction anyway.
            m_db->exec("ROLLBACK;");
        } catch (const SQLite::Exception&) {
        }
    }
    m_inTransaction = false;
    m_db.reset();
}

SQLite::Database& Database::Handle()
{
    Connect();
    return *m_db;
}

void Database::StartTransaction()
{
    Handle().exec("BEGIN TRANSACTION;");
    // Set only once BEGIN has succeeded. SQLite refuses a BEGIN inside a transaction, so a nested
    // call throws and the flag still describes the outer one.
    m_inTransaction = true;
}

void Database::Commit()
{
    Handle().exec("COMMIT;");
    // If COMMIT throws, for instance because the database is busy, the flag stays true and
    // Rollback can still end the transaction.
    m_inTransaction = false;
}

void Database::FlushWrittenPages()
{
    if (!m_db)
        return;
    // The journal needs nothing: the engine puts it on the disk itself before it writes
    // pages of a transaction into the database file.
    sqlite3_file* file = nullptr;
    // pMethods is null while the file is not open, and then there is nothing to flush.
    if (sqlite3_file_control(m_db->getHandle(), "main", SQLITE_FCNTL_FILE_POINTER, &file) == SQLITE_OK && file &&
        file->pMethods)
        file->pMethods->xSync(file, SQLITE_SYNC_NORMAL);
}

void Database::Rollback()
{
    if (!m_db || !m_inTransaction)
        return;
    // Cleared before the statement runs: SQLite may already have rolled back by itself after a
    // serious error, and ROLLBACK then throws. A second attempt would gain nothing.
    m_inTransaction = false;
    m_db->exec("ROLLBACK;");
}

Transaction::~Transaction()
{
    if (!m_open)
        return;
    // A destructor may run while another exception is unwinding, and a second one leaving it would
    // end the program.
    try {
        m_database.Rollback();
    } catch (const SQLite::Exception&) {
    }
}

void Transaction::Commit()
{
    m_database.Commit();
    // Reached only when the commit succeeded; after a failed one the destructor still rolls back.
    m_open = false;
}

int Database::OpenResults() const
{
    return int(std::count_if(m_commands.begin(), m_commands.end(), [](const SqlCommand* c) { return c->IsOpen(); }));
}

void Database::Unregister(SqlCommand* command)
{
    m_commands.erase(std::remove(m_commands.begin(), m_commands.end(), command), m_commands.end());
}

// Doubling the inner quotes keeps them from ending the identifier: a"b becomes "a""b".
QString QuoteIdentifier(const QString& name)
{
    QString quoted = name;
    quoted.replace(QLatin1Char('"'), QStringLiteral("\"\""));
    return QLatin1Char('"') + quoted + QLatin1Char('"');
}

void BindParameters(SQLite::Statement& statement, const QVariantList& values)
{
    for (int i = 0; i < values.size(); ++i) {
        const QVariant& value = values[i];
        // SQLite counts parameters from 1, so values[0] goes to place 1. Placeholders beyond the
        // end of the list stay unbound and read as NULL.
        const int place = i + 1;
        if (value.isNull()) {
            statement.bind(place);
            continue;
        }
        switch (value.typeId()) {
        case QMetaType::Int:
        case QMetaType::LongLong:
        case QMetaType::UInt:
        case QMetaType::Bool:
            statement.bind(place, static_cast<int64_t>(value.toLongLong()));
            break;
        case QMetaType::Double:
            statement.bind(place, value.toDouble());
            break;
        default:
            // bind copies the text, so the temporary string may go right after the call.
            statement.bind(place, value.toString().toStdString());
            break;
        }
    }
}

SqlCommand::SqlCommand(Database& database) : m_database(database)
{
    m_database.Register(this);
}

SqlCommand::~SqlCommand()
{
    // Close is not used here: the derived part is already destroyed, so its Closed would no longer
    // be reached.
    m_statement.reset();
    m_database.Unregister(this);
}

void SqlCommand::Close()
{
    m_statement.reset();
    Closed();
}

int SqlQuery::ExecSQL(const QString& sql, const QVariantList& params)
{
    Close();
    // A local statement, finalised on return, so the command does not count as open afterwards.
    SQLite::Statement statement(m_database.Handle(), sql.toStdString());
    BindParameters(statement, params);
    return statement.exec();
}

void SqlQuery::Prepare(const QString& sql)
{
    Close();
    m_statement = std::make_unique<SQLite::Statement>(m_database.Handle(), sql.toStdString());
}

int SqlQuery::ExecPrepared(const QVariantList& params)
{
    // Needs an earlier Prepare. A statement that has run must be reset before it takes new values,
    // and clearing the bindings keeps values of the previous run out of a shorter list.
    m_statement->reset();
    m_statement->clearBindings();
    BindParameters(*m_statement, params);
    return m_statement->exec();
}

qint64 SqlQuery::LastInsertId()
{
    // The row id belongs to the whole connection, so read it before any other command inserts a
    // row.
    return m_database.Handle().getLastInsertRowid();
}

void SqlDataSet::SetCommand(const QString& sql, const QVariantList& params)
{
    Close();
    CommandText = sql;
    Params = params;
}

void SqlDataSet::Open()
{
    Close();
    m_fieldNames.clear();
    m_fieldIndex.clear();
    m_hasRow = false;
    auto statement = std::make_unique<SQLite::Statement>(m_database.Handle(), CommandText.toStdString());
    BindParameters(*statement, Params);
    const int columns = statement->getColumnCount();
    for (int i = 0; i < columns; ++i) {
        const QString name = QString::fromUtf8(statement->getColumnName(i));
        m_fieldNames.append(name);
        if (!m_fieldIndex.contains(name.toCaseFolded())) // the first of two equal names wins
            m_fieldIndex.insert(name.toCaseFolded(), i);
    }
    // The first step is taken here, so Eof is right straight after Open, even for an empty result.
    // If it throws, m_statement is still unset and the data set stays closed.
    m_hasRow = statement->executeStep();
    m_statement = std::move(statement);
}

void SqlDataSet::ExecSQL()
{
    Close();
    SQLite::Statement statement(m_database.Handle(), CommandText.toStdString());
    BindParameters(statement, Params);
    statement.exec();
}

void SqlDataSet::Closed()
{
    m_hasRow = false;
}

void SqlDataSet::Next()
{
    // At the end m_hasRow is false, so further calls do nothing instead of stepping a finished
    // statement.
    if (m_statement && m_hasRow)
        m_hasRow = m_statement->executeStep();
}

int SqlDataSet::RecordCount()
{
    // A semicolon cannot stand inside the subquery: "select a from t;" becomes "select count(*)
    // from (select a from t)". The count runs as its own statement and does not move the current
    // row.
    QString inner = CommandText.trimmed();
    while (inner.endsWith(QLatin1Char(';')))
        inner.chop(1);
    SQLite::Statement count(m_database.Handle(), QStringLiteral("select count(*) from (%1)").arg(inner).toStdString());
    BindParameters(count, Params);
    return count.executeStep() ? count.getColumn(0).getInt() : 0;
}

bool SqlDataSet::HasField(const QString& name) const
{
    return m_fieldIndex.contains(name.toCaseFolded());
}

int SqlDataSet::FieldIndex(const QString& name) const
{
    return m_fieldIndex.value(name.toCaseFolded(), -1);
}

int SqlDataSet::IndexOf(const QString& name) const
{
    const auto found = m_fieldIndex.constFind(name.toCaseFolded());
    if (found == m_fieldIndex.constEnd())
        throw SQLite::Exception(QStringLiteral("Feld '%1' nicht gefunden").arg(name).toStdString());
    return found.value();
}

QString SqlDataSet::AsString(int index) const
{
    if (!m_statement || !m_hasRow || index < 0 || index >= FieldCount())
        return {};
    const SQLite::Column column = m_statement->getColumn(index);
    // By length, so a text holding a NUL character comes back whole.
    return column.isNull() ? QString() : QString::fromUtf8(column.getText(), column.getBytes());
}

QString SqlDataSet::AsString(const QString& name) const
{
    // An unknown name throws even when there is no row; a known name without a row gives an empty
    // text.
    const int index = IndexOf(name);
    return AsString(index);
}

QUtf8StringView SqlDataSet::TextView(int index) const
{
    if (!m_statement || !m_hasRow || index < 0 || index >= FieldCount())
        return {};
    const SQLite::Column column = m_statement->getColumn(index);
    // With nullptr as the default, a NULL column gives a null view instead of an empty text. The
    // text is fetched before its length, so the byte count fits the UTF-8 form.
    const char* text = column.getText(nullptr);
    return text ? QUtf8StringView(text, column.getBytes()) : QUtf8StringView();
}

qint64 SqlDataSet::AsInteger(int index) const
{
    if (!m_statement || !m_hasRow || index < 0 || index >= FieldCount())
        return 0;
    return m_statement->getColumn(index).getInt64();
}

qint64 SqlDataSet::AsInteger(const QString& name) const
{
    const int index = IndexOf(name);
    if (!m_statement || !m_hasRow)
        return 0;
    // SQLite converts as it reads: NULL gives 0, and a text such as "12a" gives 12.
    return m_statement->getColumn(index).getInt64();
}

double SqlDataSet::AsFloat(const QString& name) const
{
    const int index = IndexOf(name);
    if (!m_statement || !m_hasRow)
        return 0;
    return m_statement->getColumn(index).getDouble();
}
