#include "db/LocalDatabase.h"

void CloseDatabase(Database& connection)
{
    connection.Disconnect();
}
