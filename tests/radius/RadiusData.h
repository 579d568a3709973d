#pragma once

#include "TableRows.h"

#include <cmath>

// Customers around a search centre at 50.1 north, 8.2 east, placed due north of it at
// a chosen distance: along a meridian the distance is the latitude difference alone,
// so a position a whole millionth of a degree off moves it by 0.1 m at most.
namespace radius {

constexpr double CentreLat = 50.1;
constexpr double CentreLon = 8.2;

inline QString GxNorth(double km)
{
    return QString::number(std::llround((CentreLat + km / 6371 / (3.14159 / 180)) * 1000000));
}

inline QString Gy()
{
    return QString::number(std::llround(CentreLon * 1000000));
}

inline QString CreateCustomers()
{
    return CreateTable("Kunden", {"kundennr", "vorname", "nachname", "straße", "ort", "gx", "gy"});
}

inline QString Customer(const QString& id, const QString& surname, const QString& gx, const QString& gy = Gy(),
                        const QString& town = QStringLiteral("Musterstadt"),
                        const QString& street = QStringLiteral("Hauptstraße 1"))
{
    return InsertRow("Kunden", {{"APPID_Kunden", id}, {"vorname", "Max"}, {"nachname", surname}, {"straße", street},
                                {"ort", town}, {"gx", gx}, {"gy", gy}});
}

} // namespace radius
