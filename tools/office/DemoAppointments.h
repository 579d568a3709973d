#pragma once

#include "office/DemoOptions.h"

#include <QDateTime>
#include <QString>
#include <QStringList>

#include <vector>

struct DemoAppointment {
    int id = 0;                 // t_id
    QDateTime begin;
    QDateTime end;              // same day as begin
    QString subject;            // betreff
    qint64 customerNumber = 0;  // knr; 0 = no customer
    bool reported = false;      // gemeldet
};

// Appointments of the month around today, some of them today, sorted by begin
// and numbered in that order.
std::vector<DemoAppointment> MakeDemoAppointments(const DemoOptions& options);

QStringList AppointmentColumns();
QStringList AppointmentValues(const DemoAppointment& appointment);
