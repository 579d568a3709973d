#pragma once

#include <QString>

class AppContext;

inline constexpr const char* LogFileName = "TraminorAPPLOG.txt";

// Appends one line "date time: message" (CR LF) to the activity log in the shared
// documents folder while the log is switched on. A line that cannot be written is
// dropped: logging never breaks the operation that logs.
void WriteLog(const AppContext& context, const QString& message);
