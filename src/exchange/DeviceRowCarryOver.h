#pragma once

#include <QString>

class AppContext;
class ReportSink;

// What a replaced table must keep of the device's own work. The office program's file
// knows nothing of it yet: its rows are moved from the old table, set aside while the
// new one fills, into the new one inside the replacement's transaction.
enum class CarryOver {
    None,
    // Appointments flagged -1 (entered or changed on the device, not yet returned):
    // one the file lacks is added, one the file also holds (same t_id) keeps the
    // device's values. Both stay flagged.
    FlaggedAppointments,
    // Follow-ups the device marked done (flagged -1): the new row with the same h_id
    // takes the device's done mark and flag, so the reminder does not come back.
    DoneMarks,
};

// Moves the rows of `carry` from oldTable into table. True when there was nothing to
// move or everything moved; false (with a status line) when the move failed, and the
// caller must then roll the replacement back.
bool CarryDeviceRows(
    AppContext& context, const QString& table, const QString& oldTable, CarryOver carry, ReportSink& status);
