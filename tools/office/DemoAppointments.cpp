/*
 * Generates calendar entries for the demo data and turns them into table rows. Entries are drawn
 * one index at a time from the seed in the options, then sorted, and only then numbered, so ids
 * follow the begin time. A subject with a placeholder is tied to a customer that is rebuilt from
 * its index rather than looked up in a list. Column names and row values are two parallel lists
 * that must keep the same order.
 */
#include "office/DemoAppointments.h"

#include "office/DemoCustomer.h"
#include "office/DemoFormat.h"
#include "office/DemoRandom.h"
#include "office/DemoVocabulary.h"

#include <algorithm>

namespace {

// "Herrn Müller (Deidesheim)", "Gasthaus Zur Traube (Bad Dürkheim)"; the subjects
// put the name after "bei" or "an".
QString CustomerLabel(const DemoCustomer& customer)
{
    // Drops the first word, the postal code, and keeps the rest, so a town name of two words stays
    // whole.
    const QString town = customer.townLine.section(u' ', 1);
    if (customer.firstName.isEmpty())
        return QStringLiteral("%1 (%2)").arg(customer.lastName, town);
    const QString salutation = customer.salutation == QStringLiteral("Herr") ? QStringLiteral("Herrn") : customer.salutation;
    return QStringLiteral("%1 %2 (%3)").arg(salutation, customer.lastName, town);
}

QDate AppointmentDay(DemoRandom& random, QDate today, bool forceToday)
{
    if (forceToday)
        return today;
    const double draw = random.Unit();
    QDate month(today.year(), today.month(), 1);
    // 10 % of the draws go to the previous month, 20 % to the next and 70 % stay in this one.
    // Stepping from the first of the month also crosses the year correctly: January minus one
    // gives 1 December.
    if (draw >= 0.9)
        month = month.addMonths(-1);
    else if (draw >= 0.7)
        month = month.addMonths(1);
    return month.addDays(random.Between(0, month.daysInMonth() - 1));
}

} // namespace

std::vector<DemoAppointment> MakeDemoAppointments(const DemoOptions& options)
{
    // 1200 customers give 200 appointments, 8 of them forced to today; the minimums of 24 and 4
    // keep the calendar filled for small data sets.
    const int count = std::max(24, options.customers / 6);
    const int todayCount = std::max(4, count / 25);
    constexpr int Durations[] = {30, 45, 60, 90, 120, 180};

    std::vector<DemoAppointment> appointments;
    appointments.reserve(static_cast<std::size_t>(count));
    for (int index = 0; index < count; ++index) {
        DemoRandom random(options.seed, DemoStream::Appointment, static_cast<quint64>(index));
        DemoAppointment appointment;
        const QDate day = AppointmentDay(random, options.today, index < todayCount);
        // Today's appointments spread over the whole working day, so whenever the
        // demo starts some are already due and some are still ahead.
        const QTime start(random.Between(7, 19), random.Between(0, 3) * 15);
        // UTC keeps the arithmetic free of the machine's daylight-saving rules.
        appointment.begin = QDateTime(day, start, Qt::UTC);
        // The latest start is 19:45 and the longest duration 180 minutes, which ends at 22:45 on
        // the same day.
        QDateTime end = appointment.begin.addSecs(60 * Durations[random.Between(0, static_cast<int>(std::size(Durations)) - 1)]);
        if (end.date() != day)
            end = QDateTime(day, QTime(23, 45), Qt::UTC);
        appointment.end = end;

        const QString subject = Utf8(random.Pick(DemoAppointmentSubjects()));
        if (subject.contains(QStringLiteral("%1"))) {
            // The upper bound is held at index 0 when there are no customers, so the range never
            // turns negative.
            const DemoCustomer customer = MakeDemoCustomer(options, random.Between(0, std::max(options.customers, 1) - 1));
            appointment.subject = subject.arg(CustomerLabel(customer));
            appointment.customerNumber = customer.number;
        } else {
            appointment.subject = subject;
        }
        appointments.push_back(appointment);
    }
    std::stable_sort(appointments.begin(), appointments.end(),
                     [](const DemoAppointment& a, const DemoAppointment& b) { return a.begin < b.begin; });
    // Ids start at 1 and must be given after the sort; the stable sort leaves entries with equal
    // begin in creation order.
    for (std::size_t i = 0; i < appointments.size(); ++i)
        appointments[i].id = static_cast<int>(i) + 1;
    return appointments;
}

QStringList AppointmentColumns()
{
    return {QStringLiteral("t_id"), QStringLiteral("beginn"), QStringLiteral("ende"), QStringLiteral("betreff"),
            QStringLiteral("yb"), QStringLiteral("mb"), QStringLiteral("db"), QStringLiteral("ye"),
            QStringLiteral("me"), QStringLiteral("de"), QStringLiteral("gemeldet"), QStringLiteral("knr")};
}

// Must match AppointmentColumns position by position. Customer number 0 becomes an empty field,
// not "0".
QStringList AppointmentValues(const DemoAppointment& appointment)
{
    const QDate begin = appointment.begin.date();
    const QDate end = appointment.end.date();
    return {QString::number(appointment.id),
            DateTimeText(begin, appointment.begin.time()),
            DateTimeText(end, appointment.end.time()),
            appointment.subject,
            QString::number(begin.year()), QString::number(begin.month()), QString::number(begin.day()),
            QString::number(end.year()), QString::number(end.month()), QString::number(end.day()),
            appointment.reported ? QStringLiteral("1") : QStringLiteral("0"),
            appointment.customerNumber == 0 ? QString() : QString::number(appointment.customerNumber)};
}
