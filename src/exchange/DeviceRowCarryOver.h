#pragma once

#include <QString>

class AppContext;
class ReportSink;

// What a replaced table must keep of the device's own work. The office program's file
// knows nothing of it yet: its rows are moved from the old table, set aside while the
// new one fills, into the new one inside the replacement's transaction.
enum class CarryOver {
    None,
    // Appointments of the device the office's file may not hold yet. One flagged -1
    // (not yet returned) keeps the device's values over the office's row, or is added
    // where the file lacks it; both stay flagged. One returned and not yet in the
    // office's file (flag -2) is added again until the file holds it, and then the
    // office's row wins. The office's row is the one with the same t_id where both
    // have one, else the one with the same start, end, subject and customer.
    FlaggedAppointments,
    // As above, for the returned ones (-2) alone: a full load drops the device's
    // unreturned work only after asking, but a returned appointment is no loss to ask about.
    ReturnedAppointments,
    // Follow-ups the device marked done (flagged -1): the new row with the same h_id
    // takes the device's done mark and flag, so the reminder does not come back, as
    // long as the office's row is the one that was ticked (same day and text). One the
    // office has rescheduled meanwhile comes back as the office wrote it.
    DoneMarks,
};

// Moves the rows of `carry` from oldTable into table. True when there was nothing to
// move or everything moved; false (with a status line) when the move failed, and the
// caller must then roll the replacement back.
bool CarryDeviceRows(
    AppContext& context, const QString& table, const QString& oldTable, CarryOver carry, ReportSink& status);
