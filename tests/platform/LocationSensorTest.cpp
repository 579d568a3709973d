#include "platform/PositionSensor.h"

#include <QBuffer>
#include <QNmeaPositionInfoSource>
#include <QSignalSpy>
#include <gtest/gtest.h>

// The sensor over a real Qt Positioning source: a GPS receiver's NMEA sentences,
// replayed at the pace of their time stamps.
TEST(LocationSensor, ReportsPositionsOfTheSourceBeyondTheDistanceFilter)
{
    QBuffer nmea;
    nmea.setData("$GPRMC,120000.00,A,5006.0000,N,00812.0000,E,0.0,0.0,150324,,,A*54\r\n"
                 // 0.36 m further east: below the 1 m filter
                 "$GPRMC,120001.00,A,5006.0000,N,00812.0003,E,0.0,0.0,150324,,,A*56\r\n"
                 "$GPRMC,120002.00,A,4924.4500,N,00811.0640,E,0.0,0.0,150324,,,A*5E\r\n");
    ASSERT_TRUE(nmea.open(QIODevice::ReadOnly));
    auto* source = new QNmeaPositionInfoSource(QNmeaPositionInfoSource::SimulationMode);
    source->setDevice(&nmea);
    QtLocationSensor sensor(source);
    QSignalSpy positions(&sensor, &LocationSensor::LocationChanged);
    ASSERT_TRUE(sensor.Activate(100, 1));
    for (int wait = 0; wait < 10 && positions.size() < 2; ++wait)
        positions.wait(1000);
    ASSERT_EQ(positions.size(), 2);
    EXPECT_NEAR(positions[0][2].toDouble(), 50.1, 1e-9);
    EXPECT_NEAR(positions[0][3].toDouble(), 8.2, 1e-9);
    EXPECT_NEAR(positions[1][0].toDouble(), 50.1, 1e-9); // the previous one reported
    EXPECT_NEAR(positions[1][2].toDouble(), 49.4075, 1e-9);
    EXPECT_NEAR(positions[1][3].toDouble(), 8.1844, 1e-9);
    sensor.Deactivate();
}

// Whatever this machine offers (a positioning service, or none at all), switching the
// platform's own sensor on and off neither throws nor blocks.
TEST(LocationSensor, TheDefaultSourceFailsQuietlyWhereThereIsNone)
{
    QtLocationSensor sensor;
    QSignalSpy positions(&sensor, &LocationSensor::LocationChanged);
    const bool started = sensor.Activate(100, 1);
    sensor.Deactivate();
    if (!started) {
        EXPECT_TRUE(positions.isEmpty());
    }
}
