/*
 * Turns the counts of unreturned rows per table into four numbers and one German sentence for
 * display. CountPendingChanges fills the counts and the problem text; Text gives the problem
 * precedence over the counts, so unread counts never show as "Alles zurückgegeben."
 */
#include "exchange/PendingChanges.h"

#include "exchange/FullLoad.h"

#include <QStringList>

QString PendingChanges::Text() const
{
    if (!problem.isEmpty())
        return problem;
    if (Total() == 0)
        return QStringLiteral("Alles zurückgegeben.");
    QStringList parts;
    // Zero counts are left out and 1 takes the singular: 3 customers and 1 order read "3 Kunden, 1
    // Auftrag".
    if (customers)
        parts.append(QStringLiteral("%1 %2").arg(customers).arg(customers == 1 ? "Kunde" : "Kunden"));
    if (orders)
        parts.append(QStringLiteral("%1 %2").arg(orders).arg(orders == 1 ? "Auftrag" : "Aufträge"));
    if (orderLines)
        parts.append(QStringLiteral("%1 %2").arg(orderLines).arg(orderLines == 1 ? "Auftragszeile" : "Auftragszeilen"));
    if (appointments)
        parts.append(QStringLiteral("%1 %2").arg(appointments).arg(appointments == 1 ? "Termin" : "Termine"));
    return QStringLiteral("Noch nicht zurückgegeben: ") + parts.join(QStringLiteral(", "));
}

PendingChanges CountPendingChanges(AppContext& context)
{
    PendingChanges pending;
    for (const auto& [table, count] : UnreturnedChanges(context, &pending.problem)) {
        // Names are compared case-sensitively; a table outside these four adds to no count.
        if (table == QLatin1String("Kunden"))
            pending.customers = count;
        else if (table == QLatin1String("Rechnungen"))
            pending.orders = count;
        else if (table == QLatin1String("Rechnungendet"))
            pending.orderLines = count;
        else if (table == QLatin1String("termine"))
            pending.appointments = count;
    }
    return pending;
}
