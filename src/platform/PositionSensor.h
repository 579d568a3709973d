#pragma once

#include "platform/Platform.h"

#include <QGeoCoordinate>

class QGeoPositionInfo;
class QGeoPositionInfoSource;

// The location sensor over Qt Positioning. Without a source of its own it asks Qt for
// the platform's default one when activated; a machine without any (no plugin, no
// positioning service) gives none, and Activate says false. A source that fails later
// (service gone, permission refused) stops quietly: the sensor reports nothing more.
//
// Qt Positioning takes no accuracy request; the sensor asks for every positioning
// method and reports whatever the source delivers. The distance filter is applied
// here: a position less than that far from the last reported one is dropped.
class QtLocationSensor : public LocationSensor {
    Q_OBJECT
public:
    // source: a source to read instead of the default one (taken over); null for the
    // platform's default.
    explicit QtLocationSensor(QGeoPositionInfoSource* source = nullptr, QObject* parent = nullptr);
    ~QtLocationSensor() override;

    bool Activate(double desiredAccuracyMeters, double distanceFilterMeters) override;
    void Deactivate() override;

private:
    void Attach(QGeoPositionInfoSource* source);
    void PositionUpdated(const QGeoPositionInfo& info);

    QGeoPositionInfoSource* m_source;
    bool m_active = false;
    double m_distanceFilter = 0;
    QGeoCoordinate m_last;
};
