#pragma once

#include "office/DemoOptions.h"

#include <QDate>
#include <QString>
#include <QStringList>

#include <vector>

struct DemoHistoryEntry {
    qint64 id = 0;              // h_id
    qint64 customerNumber = 0;  // knr
    QDate date;                 // yb/mb/db and the date part of datum
    QString time;               // uhrzeit; empty = due from the start of the day
    QString kind;               // IArt
    QString note;               // noti; a double blank or "|" breaks the line on screen
    bool done = true;           // erl
    QString clerk;
};

// h_id leaves room for ten entries per customer, so any entry can be recreated
// from its customer alone, and new office entries get ids above all demo ones.
qint64 DemoHistoryId(int customerIndex, int entry);

// Past contacts (done), and for some customers one open follow-up around today.
std::vector<DemoHistoryEntry> MakeCustomerHistory(const DemoOptions& options, int customerIndex);

QStringList HistoryColumns();
QStringList HistoryValues(const DemoHistoryEntry& entry);
