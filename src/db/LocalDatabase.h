#pragma once

#include "db/Database.h"

// The database file lives in the shared documents folder under this name.
inline constexpr const char* DatabaseFileName = "DeziziVID.db";

// Closes every command object and open result of the connection and disconnects; the
// next operation connects again.
void CloseDatabase(Database& connection);

// Whether the database holds a table of that name, compared without regard to case as
// the engine compares table names. Throws when the catalogue cannot be read.
bool TableExists(Database& connection, const QString& table);
