#pragma once

#include <QString>
#include <QStringList>
#include <QVector>

class AppContext;

// A customer without a position (gx 0) lies this far away: outside every radius but
// one typed that large.
inline constexpr double NoPositionKm = 999999;
// A distance that could not be computed: outside every radius the list offers.
inline constexpr double FailedDistanceKm = 9999;

// Great-circle distance in kilometres from the search centre (latS, lonS) to a
// customer (latC, lonC), all in degrees, by the haversine formula on a sphere of
// 6371 km, with pi taken as 3.14159 as the office program's figures are. A customer at
// latitude 0 has no position: NoPositionKm. NaN when the formula has no value (the two
// points opposite each other, or input that is no number).
double DistanceKm(double latS, double lonS, double latC, double lonC);

// The key a distance sorts by: hundredths of a kilometre, halves to even, at least
// nine digits ("000001234" for 12.34 km).
QString DistanceKey(double km);

// Every customer within radius km of (lat, lon), nearest first, as result entries
//   key|appid_kunden|ort, straße : \r\nnachname vorname
// sorted as text without regard to case: the zero-padded key orders by distance and
// the rest of the entry breaks ties. A table that cannot be read gives no entries.
QStringList CustomersWithinRadius(AppContext& context, double radius, double lat, double lon);

// The grid rows of result entries: whole kilometres (halves to even), appid_kunden,
// then address and name.
QVector<QStringList> RadiusGridRows(const QStringList& entries);

// The map service's directions from the search centre to a customer. The address is
// the grid cell's text up to its first ":" (town, street), blanks as "+"; the centre's
// texts get a decimal point. "&", "#" and "+" in the address are escaped, so the
// destination arrives whole and "&saddr" stays the start.
QString RouteAddress(const QString& mapUrl, const QString& addressCell, const QString& latitudeText,
                     const QString& longitudeText);
