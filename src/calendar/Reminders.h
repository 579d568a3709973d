#pragma once

#include "calendar/EntryTimes.h"

#include <QDateTime>
#include <QString>
#include <QStringList>
#include <QVariantList>

class AppContext;

// A reminder that is due: an appointment (termine, kind "T") or an open customer-
// history follow-up (khist, kind "H") of today, at most 15 minutes before its time or
// already past it.
struct DueReminder {
    QString Art; // "T" or "H"; empty when nothing is due
    int idt = 0; // APPID_termine or APPID_KHist
    QString text; // "|" in the stored text already turned into line breaks
    // What identified the row when it was found (begin and subject, or time and note).
    // Done and postpone change it only while it still holds them: a load or sync in
    // between renumbers the rows, and the id alone could then name another entry.
    QVariantList held;
    // An appointment's end minus its begin: a postponed appointment keeps its length.
    qint64 lengthSeconds = 0;
    // When it is: "14.03.2024, 10:05 – 11:00", a follow-up "14.03.2024, 9:00" (its day
    // alone when it has no time).
    QString when;

    bool Found() const { return !Art.isEmpty(); }
};

// The first due reminder of `now`'s day: appointments first, then follow-ups, each in
// the order the database returns them. An empty subject or note shows the customer's
// name, or "(ohne Betreff)" without one. An entry whose date or time cannot be read is
// skipped (and logged once); query errors give nothing, silently.
DueReminder FindDueReminder(AppContext& context, const QDateTime& now, UnreadableEntries& unreadable);

// The postpone choices as the list offers them, and the delay each adds to the current
// time: the caption plus the 15 minutes a reminder comes ahead of its time.
const QStringList& PostponeCaptions();
int PostponeSeconds(int choice);
// The moment a choice moves an entry to: "morgen", "übermorgen" and "1 Woche" are
// calendar days at the same local time, whatever a clock change does in between.
QDateTime PostponedUntil(const QDateTime& now, int choice);
inline constexpr int DefaultPostponeChoice = 1; // "15"

// "erledigt": the appointment as reported (gemeldet=1) or the follow-up as done (erl=1),
// each flagged for the office program. False, with an "ERROR :" line in the activity
// log, when nothing was changed.
bool MarkReminderDone(AppContext& context, const DueReminder& reminder);

// "später": the entry moves to now + the chosen delay, on the day that lands on.
bool PostponeReminder(AppContext& context, const DueReminder& reminder, int choice, const QDateTime& now);
