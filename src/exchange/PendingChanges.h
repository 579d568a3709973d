#pragma once

#include <QString>

class AppContext;

// What the device still holds for the office program: the rows the manual return
// carries back, as the transfer screen and the context screen's tile show them and as
// `traminor-cli status` prints them.
struct PendingChanges {
    int customers = 0;
    int orders = 0;
    int orderLines = 0;
    int appointments = 0;
    QString problem; // why the counts could not be read; empty when they could

    int Total() const { return customers + orders + orderLines + appointments; }
    // "Noch nicht zurückgegeben: 3 Kunden, 2 Aufträge, 5 Auftragszeilen, 1 Termin" or
    // "Alles zurückgegeben."
    QString Text() const;
};

PendingChanges CountPendingChanges(AppContext& context);
