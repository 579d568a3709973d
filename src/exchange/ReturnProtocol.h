#pragma once

#include <QList>
#include <QString>
#include <QStringList>

#include <vector>

class AppContext;
class FtpClient;
class ReportSink;
struct FtpAccount;

// Every return (by hand, from the till, one table, a sync pass) runs the same short
// steps, each its own routine below: settle what an earlier return left open, decide
// what goes, note it on the device, upload under temporary names, rename into place,
// and settle the flags from what is on the server. What it keeps: after any fault at
// any step and one run without fault, every device change is at the office once.

// Whether a file is in the login folder. Unknown is never read as "not there".
enum class OnServer { Absent, Present, Unknown };

// Looks for the names in the login folder, without regard to case (a server may ignore
// it): one listing, and where the listing is refused or broken off, SIZE for each name,
// which needs no right to list. A name neither can tell about is Unknown.
QList<OnServer> LookForFiles(FtpClient& client, const QStringList& names);

// One table of a return.
struct ReturnPart {
    QString table;
    QString label; // how the status list names it ("Rechnungen")
    bool tillName = false; // the till's file name ("…ANKASSE.txt")
};

struct ReturnRun {
    bool refused = false; // nothing went: an earlier return waits, or the server cannot tell
    QStringList returnedFiles; // under their real names, their rows marked as returned
    QStringList notReturnedFiles; // their rows stay flagged
    QStringList waitingTables; // held back while the office has not collected their last file

    bool Complete() const { return !refused && notReturnedFiles.isEmpty() && waitingTables.isEmpty(); }
};

// Settles the returns a fault or the end of the process left open, by asking the server
// for each noted file: there under its real name with the noted bytes → returned (its
// rows are marked); otherwise it did not go and its rows stay flagged (a temporary
// file is removed). True when nothing stays open; false when the server could not
// tell, and no new return may start (its rows would go twice).
bool SettleOpenReturns(AppContext& context, FtpClient& client, ReportSink& status);

// Runs a return of the parts over a login that stands. Tables without flagged rows go
// as a file of the header alone when sendEmpty is set, else not at all. Where the
// office has not collected the last file of a table, the whole return is refused, but
// with holdBackAppointments the appointments alone wait and the rest goes.
ReturnRun RunReturn(AppContext& context, FtpClient& client, ReportSink& status, const QString& kind,
    const std::vector<ReturnPart>& parts, bool sendEmpty, bool holdBackAppointments);

extern const QString ServerCannotTellLine;
extern const QString AppointmentsWaitLine;
