/*
 * Drops the connection, and looks a table up in sqlite_master with its name bound as a parameter,
 * so it needs no quoting.
 */
#include "db/LocalDatabase.h"

void CloseDatabase(Database& connection)
{
    connection.Disconnect();
}

bool TableExists(Database& connection, const QString& table)
{
    SqlDataSet exists(connection);
    exists.SetCommand(QStringLiteral("select count(*) as n from sqlite_master where type='table' and name=? collate nocase"),
                      {table});
    exists.Open();
    return exists.AsInteger(QStringLiteral("n")) > 0;
}
