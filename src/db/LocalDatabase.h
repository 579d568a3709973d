#pragma once

#include "db/Database.h"

// The database file lives in the shared documents folder under this name.
inline constexpr const char* DatabaseFileName = "DeziziVID.db";

// Closes every command object and open result of the connection and disconnects; the
// next operation connects again.
void CloseDatabase(Database& connection);
