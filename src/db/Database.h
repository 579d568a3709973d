#pragma once

#include <SQLiteCpp/Database.h>
#include <SQLiteCpp/Statement.h>

#include <QElapsedTimer>
#include <QHash>
#include <QString>
#include <QUtf8StringView>
#include <QVariantList>

#include <functional>
#include <memory>
#include <vector>

class SqlCommand;

// The one connection to the local database file. It connects on first use and runs
// its before-connect handler each time, so the file path is applied anew at every
// connect. Errors are SQLite::Exception; their text is the engine's message.
class Database {
public:
    explicit Database(QString connectionName) : ConnectionName(std::move(connectionName)) {}
    ~Database();
    Database(const Database&) = delete;
    Database& operator=(const Database&) = delete;

    const QString ConnectionName;
    // How long a statement waits for another process's lock before it fails.
    int BusyTimeoutMs = 5000;
    // Parameters applied at connect time; the before-connect handler sets them.
    QString DatabasePath;
    QString LockingMode = QStringLiteral("Normal");
    std::function<void()> BeforeConnect;

    void Connect();
    bool Connected() const { return bool(m_db); }
    // Closes every open result and statement of the connection, then disconnects.
    void Disconnect();
    // Closes every open result but stays connected.
    void CloseOpenResults();
    SQLite::Database& Handle();

    void StartTransaction();
    void Commit();
    void Rollback();
    bool InTransaction() const { return m_inTransaction; }
    // Puts the pages the connection has written into the database file so far onto the
    // disk. A commit waits until every page it wrote is on the disk; after a long run of
    // writes that wait holds the screen for tens of milliseconds, so long writes call
    // this now and then and leave the commit little to wait for. Safety never depends on
    // it; a flush that fails is left for the commit to report.
    void FlushWrittenPages();

    // Statements of the connection that hold an open result or prepared statement.
    int OpenResults() const;

    void Register(SqlCommand* command) { m_commands.push_back(command); }
    void Unregister(SqlCommand* command);

private:
    std::unique_ptr<SQLite::Database> m_db;
    std::vector<SqlCommand*> m_commands;
    bool m_inTransaction = false;
};

// A transaction for the length of a scope: rolled back when the scope is left without
// Commit, by an exception included, so nothing half-written ever stays.
class Transaction {
public:
    explicit Transaction(Database& database) : m_database(database) { m_database.StartTransaction(); }
    ~Transaction();
    Transaction(const Transaction&) = delete;
    Transaction& operator=(const Transaction&) = delete;
    void Commit();

private:
    Database& m_database;
    bool m_open = true;
};

// Flushes the written pages of a long run of writes at a steady pace: often enough that
// no single flush (nor the commit's) waits long, seldom enough that the fixed cost of
// each flush stays small against the writing.
class PacedPageFlush {
public:
    explicit PacedPageFlush(Database& database) : m_database(database) { m_since.start(); }
    // Flushes when IntervalMs have passed since the last flush.
    void Tick()
    {
        if (m_since.elapsed() >= IntervalMs) {
            m_database.FlushWrittenPages();
            m_since.start();
        }
    }
    static constexpr qint64 IntervalMs = 100;

private:
    Database& m_database;
    QElapsedTimer m_since;
};

// Binds the values in order; strings (and anything else) as text, integers as
// integers, doubles as reals, null variants as NULL.
void BindParameters(SQLite::Statement& statement, const QVariantList& values);

// A column or other identifier for SQL text: in double quotes, inner quotes doubled.
QString QuoteIdentifier(const QString& name);

// A command object on the connection: holds at most one open statement. Each routine
// makes its own for the length of its call; none is shared between screens or held
// while pending events run, since another handler could reuse it midway.
class SqlCommand {
public:
    explicit SqlCommand(Database& database);
    virtual ~SqlCommand();
    SqlCommand(const SqlCommand&) = delete;
    SqlCommand& operator=(const SqlCommand&) = delete;
    void Close();
    bool IsOpen() const { return bool(m_statement); }
    Database& Connection() { return m_database; }

protected:
    virtual void Closed() {}
    Database& m_database;
    std::unique_ptr<SQLite::Statement> m_statement;
};

// A statement without a result (INSERT, UPDATE, DELETE, DDL). A prepared statement can
// be executed many times with new values.
class SqlQuery : public SqlCommand {
public:
    using SqlCommand::SqlCommand;
    // Executes one statement; returns the number of changed rows.
    int ExecSQL(const QString& sql, const QVariantList& params = {});
    void Prepare(const QString& sql);
    int ExecPrepared(const QVariantList& params);
    qint64 LastInsertId();
};

// A result set that walks the rows of a query and reads columns by name (without
// regard to case) as text, integer or float.
class SqlDataSet : public SqlCommand {
public:
    using SqlCommand::SqlCommand;

    QString CommandText;
    QVariantList Params;

    void SetCommand(const QString& sql, const QVariantList& params = {});
    void Open();
    // Executes the command text as a statement without a result (DROP, CREATE ...).
    void ExecSQL();
    bool Active() const { return bool(m_statement); }
    bool Eof() const { return !m_hasRow; }
    void Next();
    // Number of rows the open query delivers in all.
    int RecordCount();

    int FieldCount() const { return int(m_fieldNames.size()); }
    QString FieldName(int index) const { return m_fieldNames.value(index); }
    bool HasField(const QString& name) const;
    // Position of a column (without regard to case), -1 when the result has none. Walks
    // over many rows look their columns up once with it.
    int FieldIndex(const QString& name) const;
    // Columns of the current row; a missing column throws SQLite::Exception, while a
    // missing position (-1) reads as empty text.
    QString AsString(const QString& name) const;
    QString AsString(int index) const;
    // The column's text as stored, without a copy; valid until the next row. List
    // fills build their texts from it in one allocation each.
    QUtf8StringView TextView(int index) const;
    qint64 AsInteger(const QString& name) const;
    qint64 AsInteger(int index) const;
    double AsFloat(const QString& name) const;

protected:
    // A closed result has no row: a loop over it ends.
    void Closed() override;

private:
    int IndexOf(const QString& name) const;
    bool m_hasRow = false;
    QStringList m_fieldNames;
    QHash<QString, int> m_fieldIndex;
};
