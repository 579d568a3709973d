#pragma once

#include <QDate>
#include <QString>

// What shapes a demo data set. The same options always give the same bytes: every
// random choice is drawn from the seed, and "today" is fixed before generation.
struct DemoOptions {
    int customers = 300;
    quint64 seed = 1;
    QDate today;          // appointments, deliveries and follow-ups are placed around it
    QString transferKey;  // scrambles the full-load files; unused for difference files
};
