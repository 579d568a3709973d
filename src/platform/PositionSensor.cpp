/*
 * Turns the updates of a Qt Positioning source into LocationChanged while the sensor is active. A
 * source is attached in the constructor or on the first Activate and kept through Deactivate, so a
 * later Activate only restarts it. m_active gates updates and errors alike.
 */
#include "platform/PositionSensor.h"

#include <QGeoPositionInfo>
#include <QGeoPositionInfoSource>

QtLocationSensor::QtLocationSensor(QGeoPositionInfoSource* source, QObject* parent)
    : LocationSensor(parent), m_source(nullptr)
{
    if (source)
        Attach(source);
}

void QtLocationSensor::Attach(QGeoPositionInfoSource* source)
{
    m_source = source;
    m_source->setParent(this);
    connect(m_source, &QGeoPositionInfoSource::positionUpdated, this, &QtLocationSensor::PositionUpdated);
    // A source that fails (no service, no permission) ends the updates; nothing is shown.
    connect(m_source, &QGeoPositionInfoSource::errorOccurred, this, [this](QGeoPositionInfoSource::Error error) {
        // A timeout keeps the sensor running, since the source may still deliver a position later.
        if (error == QGeoPositionInfoSource::NoError || error == QGeoPositionInfoSource::UpdateTimeoutError || !m_active)
            return;
        // Stopping first leaves m_active false, so a Failed handler can call Activate again and
        // really restart the source.
        Deactivate();
        emit Failed();
    });
    m_source->setPreferredPositioningMethods(QGeoPositionInfoSource::AllPositioningMethods);
}

QtLocationSensor::~QtLocationSensor()
{
    Deactivate();
}

bool QtLocationSensor::Activate(double desiredAccuracyMeters, double distanceFilterMeters)
{
    (void)desiredAccuracyMeters; // see the class comment
    // Stored before the m_active check, so calling Activate on a running sensor changes the filter
    // without a restart.
    m_distanceFilter = distanceFilterMeters;
    if (!m_source) {
        QGeoPositionInfoSource* source = QGeoPositionInfoSource::createDefaultSource(this);
        if (!source)
            return false;
        Attach(source);
    }
    if (m_active)
        return true;
    m_active = true;
    m_source->startUpdates();
    return true;
}

void QtLocationSensor::Deactivate()
{
    if (!m_active)
        return;
    m_active = false;
    if (m_source)
        m_source->stopUpdates();
}

void QtLocationSensor::PositionUpdated(const QGeoPositionInfo& info)
{
    const QGeoCoordinate position = info.coordinate();
    if (!m_active || !position.isValid())
        return;
    // Measured from the last reported position, so small moves add up: with a filter of 50, 30 m
    // away is dropped and 60 m away is reported.
    if (m_last.isValid() && m_last.distanceTo(position) < m_distanceFilter)
        return;
    const QGeoCoordinate previous = m_last;
    m_last = position;
    emit LocationChanged(previous.isValid() ? previous.latitude() : 0, previous.isValid() ? previous.longitude() : 0,
                         position.latitude(), position.longitude());
}
