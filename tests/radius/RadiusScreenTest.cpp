/*
 * Drives the radius search screen through its handlers, as a user or a location sensor would, and
 * reads the results back from labels, grid and recorded dialogs and links. The fixture writes
 * customers and configuration first, then builds the app and opens the screen, because a test may
 * still swap settings or the sensor in between. Customers lie due north of the centre, so each
 * expected distance can be worked out from the latitude alone.
 */
#include "RadiusData.h"

#include "platform/PositionSensor.h"
#include "radius/RadiusScreen.h"
#include "shell/IniFile.h"

#include <QFile>
#include <QNmeaPositionInfoSource>
#include <QTest>
#include <gtest/gtest.h>

#include <functional>

using namespace radius;

namespace {

// The radius search on customers around 50.1 north, 8.2 east, the centre set there as
// traminor.conf sets it.
struct RadiusFixture {
    explicit RadiusFixture(
        const QStringList& rows, bool withTable = true, const std::function<void(TestApp&)>& prepare = {})
    {
        // Without the table the rows are left out as well, which gives the search a database that
        // has no Kunden.
        if (withTable)
            app.ExecSql(QStringList{CreateCustomers()} + rows);
        {
            // The block ends this IniFile before prepare runs, which may open the same file again
            // to override a value. The two coordinates use a point and a comma on purpose: both
            // spellings must be read as numbers.
            IniFile conf(app.DocumentsPath("traminor.conf"));
            conf.WriteString("traminor", "default_latitude", "50.1");
            conf.WriteString("traminor", "default_longitude", "8,2");
            conf.WriteString("traminor", "map_url", "https://karten.example/maps");
        }
        // This has to come before Build, so that a changed setting or another sensor is in place
        // when the screen is created.
        if (prepare)
            prepare(app);
        main = &app.Build();
        screen = qobject_cast<RadiusScreen*>(main->OpenTileScreen(TileId::Umkreissuche));
    }
    // Reads one grid column from top to bottom, so a comparison checks the order and the number of
    // rows too. Column 0 holds whole kilometres, column 1 the customer id.
    QStringList Column(int column) const
    {
        QStringList cells;
        for (int row = 0; row < screen->resultGrid->rowCount(); ++row)
            cells.append(screen->resultGrid->cell(row, column));
        return cells;
    }
    TestApp app;
    MainScreen* main = nullptr;
    RadiusScreen* screen = nullptr;
};

} // namespace

TEST(RadiusScreen, OpensOnTheWarningPanelEveryTime)
{
    RadiusFixture s({Customer("1", "Mustermann", GxNorth(2))});
    ASSERT_NE(s.screen, nullptr);
    EXPECT_EQ(s.screen->latitudeLabel->text(), "50,100000");
    EXPECT_EQ(s.screen->longitudeLabel->text(), "8,200000");
    EXPECT_EQ(s.screen->radiusEdit->text(), "10");
    EXPECT_TRUE(s.screen->warningLabel->text().startsWith("ACHTUNG\r\n\r\nEs wird versucht ihren genauen Standort"));
    EXPECT_TRUE(s.screen->warningLabel->text().endsWith(
        "Hier kann die Umkreissuche nur rund um den eingestellten Mittelpunkt erfolgen."));
    EXPECT_TRUE(s.screen->warningPanel->visible());
    EXPECT_FALSE(s.screen->resultGrid->visible());

    s.screen->search();
    EXPECT_FALSE(s.screen->warningPanel->visible());
    EXPECT_TRUE(s.screen->resultGrid->visible());
    EXPECT_EQ(s.Column(0), QStringList({"2"}));

    // Closed and opened again: the warning panel, the switch off, the list kept behind it.
    s.screen->gpsSwitch->setChecked(true);
    s.screen->gpsSwitched();
    s.screen->Close();
    EXPECT_FALSE(s.app.location->active);
    // The same screen object comes back, so whatever Close or reopening does not reset is still
    // there from before.
    EXPECT_EQ(s.main->OpenTileScreen(TileId::Umkreissuche), s.screen);
    EXPECT_TRUE(s.screen->warningPanel->visible());
    EXPECT_FALSE(s.screen->resultGrid->visible());
    EXPECT_FALSE(s.screen->gpsSwitch->checked());
    EXPECT_FALSE(s.screen->gpsIndicator->running());
    EXPECT_EQ(s.screen->resultGrid->rowCount(), 1);
}

TEST(RadiusScreen, TypedRadiusIsAGermanNumberAndAWrongOneKeepsTheList)
{
    // 7.4 and 7.6 km lie on either side of a radius of 7.5. 12.5 and 13.5 km show the rounding of
    // halves to even: they appear as 12 and 14.
    RadiusFixture s({Customer("1", "Innen", GxNorth(7.4)), Customer("2", "Aussen", GxNorth(7.6)),
                    Customer("3", "Mitte", GxNorth(12.5)), Customer("4", "Weiter", GxNorth(13.5))});
    s.screen->radiusEdit->setText("7,5");
    s.screen->search();
    EXPECT_EQ(s.Column(1), QStringList({"1"}));
    EXPECT_EQ(s.Column(0), QStringList({"7"}));

    s.screen->radiusEdit->setText("100");
    // Closing the choice list searches by itself; no call to search() is needed.
    s.screen->radiusChoiceClosed();
    EXPECT_EQ(s.Column(1), QStringList({"1", "2", "3", "4"}));
    EXPECT_EQ(s.Column(0), QStringList({"7", "8", "12", "14"}));

    // Each bad text must be quoted in the message. The dialog is answered before the next round,
    // and the four rows of the last good search stay.
    for (const QString& wrong : {QStringLiteral("zehn"), QStringLiteral(""), QStringLiteral("7,5,1")}) {
        s.screen->radiusEdit->setText(wrong);
        s.screen->search();
        EXPECT_EQ(s.app.dialogs->text(), QStringLiteral("'%1' ist kein gültiger Gleitkommawert").arg(wrong));
        s.app.dialogs->Answer(true);
        EXPECT_EQ(s.screen->resultGrid->rowCount(), 4);
    }
}

TEST(RadiusScreen, ARowOpensTheRouteFromTheCentre)
{
    RadiusFixture s({Customer("1", "Mustermann", GxNorth(3))});
    // The labels are overwritten with shorter texts than the screen writes itself. The link then
    // carries 50.1 and not 50.100000, which shows that the route starts from the label text, with
    // the decimal comma turned into a point.
    s.screen->latitudeLabel->setText("50,1");
    s.screen->longitudeLabel->setText("8,2");
    s.screen->search();
    s.screen->resultRowSelected(0);
    EXPECT_EQ(s.app.shell->opened,
              QStringList({"https://karten.example/maps?daddr=Musterstadt,+Hauptstraße+1+&saddr=50.1,8.2"}));
    EXPECT_EQ(s.screen->mapBrowser->text(), "about:blank");
    // The grid has one row, so index 1 is just past the end and must open nothing.
    s.screen->resultRowSelected(1); // no such row
    EXPECT_EQ(s.app.shell->opened.size(), 1);
}

TEST(RadiusScreen, AMissingCustomerTableGivesAnEmptyListQuietly)
{
    RadiusFixture s({}, false);
    s.screen->search();
    EXPECT_TRUE(s.screen->resultGrid->visible());
    EXPECT_EQ(s.screen->resultGrid->rowCount(), 0);
    EXPECT_FALSE(s.app.dialogs->pending());
}

TEST(RadiusScreen, TheGpsSwitchMovesTheCentreToTheDevicesPosition)
{
    RadiusFixture s({});
    RecordingLocationSensor& sensor = *s.app.location;
    s.screen->gpsSwitch->setChecked(true);
    s.screen->gpsSwitched();
    EXPECT_TRUE(sensor.active);
    EXPECT_EQ(sensor.accuracy, 100);
    EXPECT_EQ(sensor.distanceFilter, 1);
    EXPECT_TRUE(s.screen->gpsIndicator->running());

    // A position arrives: the centre is there, the spinner stops.
    sensor.Report(49.0, 8.0);
    EXPECT_EQ(s.screen->latitudeLabel->text(), "49,000000");
    EXPECT_EQ(s.screen->longitudeLabel->text(), "8,000000");
    EXPECT_TRUE(s.screen->PosFound);
    EXPECT_FALSE(s.screen->gpsIndicator->running());

    // A sensor that gives up stops the spinner, quietly.
    s.screen->gpsSwitched();
    // Calling the handler again with the switch still on starts another wait for a position, which
    // gives Fail a running spinner to stop.
    EXPECT_TRUE(s.screen->gpsIndicator->running());
    sensor.Fail();
    EXPECT_FALSE(s.screen->gpsIndicator->running());
    EXPECT_FALSE(s.app.dialogs->pending());

    // Off: the sensor stops, the configured centre is back, and a late position is
    // ignored.
    s.screen->gpsSwitch->setChecked(false);
    s.screen->gpsSwitched();
    EXPECT_FALSE(sensor.active);
    EXPECT_FALSE(s.screen->gpsIndicator->running());
    EXPECT_EQ(s.screen->latitudeLabel->text(), "50,100000");
    EXPECT_EQ(s.screen->longitudeLabel->text(), "8,200000");
    // The sensor can still deliver after it was stopped, so the screen itself has to drop this
    // position.
    sensor.Report(48.0, 7.0);
    EXPECT_EQ(s.screen->latitudeLabel->text(), "50,100000");
    EXPECT_TRUE(s.screen->gpsNote->text().isEmpty());

    // Closed with the centre at the device: opened again, it is the configured one.
    s.screen->gpsSwitch->setChecked(true);
    s.screen->gpsSwitched();
    sensor.Report(49.0, 8.0);
    s.screen->Close();
    s.main->OpenTileScreen(TileId::Umkreissuche);
    EXPECT_EQ(s.screen->latitudeLabel->text(), "50,100000");
}

TEST(RadiusScreen, WithoutALocationSourceTheSwitchSaysSo)
{
    // Covers both ways of having no source: a sensor that reports itself unavailable, and no
    // sensor object at all.
    for (const bool sensorExists : { true, false }) {
        RadiusFixture s({}, true, [sensorExists](TestApp& app) {
            if (sensorExists) {
                app.location->available = false;
            } else {
                // The fixture's own pointer is cleared together with the sensor, so that it does
                // not outlive the object.
                app.platform.locationSensor.reset();
                app.location = nullptr;
            }
        });
        s.screen->gpsSwitch->setChecked(true);
        s.screen->gpsSwitched();
        // The handler has put the switch back to off by itself, which is why the second round
        // below must check it again.
        EXPECT_FALSE(s.screen->gpsSwitch->checked()) << sensorExists;
        EXPECT_FALSE(s.screen->gpsIndicator->running()) << sensorExists;
        EXPECT_EQ(s.screen->gpsNote->text(), RadiusScreen::NoLocationSourceText) << sensorExists;
        EXPECT_FALSE(s.screen->gpsNote->text().contains('\n')) << sensorExists;
        EXPECT_EQ(s.screen->latitudeLabel->text(), "50,100000") << sensorExists;
        EXPECT_FALSE(s.app.dialogs->pending()) << sensorExists;
        // Each try says it once more; switched off, the line goes.
        s.screen->gpsSwitch->setChecked(true);
        s.screen->gpsSwitched();
        EXPECT_EQ(s.screen->gpsNote->text(), RadiusScreen::NoLocationSourceText) << sensorExists;
        // The failed try left the switch off, so this call takes the path for switching off and
        // clears the note.
        s.screen->gpsSwitched();
        EXPECT_TRUE(s.screen->gpsNote->text().isEmpty()) << sensorExists;
    }
}

// A GPS receiver's sentences, replayed from a file through Qt's NMEA source: the
// driver heads north from 50.1 N, 8.2 E, first 50 m, then 350 m from the start. The
// configured centre lies 111 km south, out of reach of the customer 2.52 km north of
// the start.
TEST(RadiusScreen, AShownListFollowsTheDeviceOnceItMovedMoreThan100m)
{
    // Runs after the fixture has written 50.1, so this latitude replaces it while the longitude
    // stays at 8.2.
    RadiusFixture s({ Customer("1", "Mustermann", GxNorth(2.52)) }, true, [](TestApp& app) {
        IniFile conf(app.DocumentsPath("traminor.conf"));
        conf.WriteString("traminor", "default_latitude", "49,1");
        auto* source = new QNmeaPositionInfoSource(QNmeaPositionInfoSource::SimulationMode);
        // The file is a child of the source, so it stays open for reading as long as the source
        // lives.
        auto* file = new QFile(QStringLiteral(TRAMINOR_TEST_DATA "/radius/northbound.nmea"), source);
        EXPECT_TRUE(file->open(QIODevice::ReadOnly));
        source->setDevice(file);
        app.platform.locationSensor = std::make_unique<QtLocationSensor>(source);
        app.location = nullptr;
    });
    // Searched before the GPS is switched on, because only a list already shown is expected to
    // follow the device. The customer is about 113.7 km from the configured centre, far outside
    // the 10 km preset.
    s.screen->search();
    EXPECT_TRUE(s.screen->resultGrid->visible());
    EXPECT_EQ(s.screen->resultGrid->rowCount(), 0);

    // Polls for at most 100 rounds of 50 ms, about 5 seconds. qWait keeps the event loop running,
    // which the replay needs to deliver positions. The last label text is returned so that a
    // failed assertion shows where the device got to.
    auto waitForLatitude = [&s](const QString& latitude) {
        for (int round = 0; round < 100 && s.screen->latitudeLabel->text() != latitude; ++round)
            QTest::qWait(50);
        return s.screen->latitudeLabel->text();
    };
    s.screen->gpsSwitch->setChecked(true);
    s.screen->gpsSwitched();

    // The first fix moves the centre 111 km: the list is searched around it.
    ASSERT_EQ(waitForLatitude("50,100000"), "50,100000");
    EXPECT_EQ(s.screen->longitudeLabel->text(), "8,200000");
    EXPECT_FALSE(s.screen->gpsIndicator->running());
    EXPECT_EQ(s.Column(0), QStringList { "3" });

    // 50 m on: the centre follows, the list stays as it was searched (2.47 km would show 2).
    ASSERT_EQ(waitForLatitude("50,100450"), "50,100450");
    EXPECT_EQ(s.Column(0), QStringList { "3" });

    // 350 m from where it was searched: searched again.
    ASSERT_EQ(waitForLatitude("50,103148"), "50,103148");
    // 2.52 km less 0.35 km leaves 2.17, shown as 2.
    EXPECT_EQ(s.Column(0), QStringList { "2" });

    // The route starts at the device.
    s.screen->resultRowSelected(0);
    EXPECT_EQ(s.app.shell->opened,
        QStringList({ "https://karten.example/maps?daddr=Musterstadt,+Hauptstraße+1+&saddr=50.103148,8.200000" }));

    // Off: back at the configured centre, and the list with it.
    s.screen->gpsSwitch->setChecked(false);
    s.screen->gpsSwitched();
    EXPECT_EQ(s.screen->latitudeLabel->text(), "49,100000");
    // The customer is out of reach again, so an empty grid proves that switching off searched anew
    // and did not merely reset the labels.
    EXPECT_EQ(s.screen->resultGrid->rowCount(), 0);
}

TEST(RadiusScreen, BackKeyClosesOnlyTheMapPanel)
{
    RadiusFixture s({Customer("1", "Mustermann", GxNorth(2))});
    // With no map open the key is not used up, so false leaves it to the caller.
    EXPECT_FALSE(s.screen->keyReleased(RadiusScreen::HardwareBackKey));
    s.screen->mapPanel->setVisible(true);
    EXPECT_TRUE(s.screen->keyReleased(RadiusScreen::HardwareBackKey));
    EXPECT_FALSE(s.screen->mapPanel->visible());
    // No search has run in this test and the screen opens with the grid hidden, yet after the map
    // closes the grid must be showing.
    EXPECT_TRUE(s.screen->resultGrid->visible());
}
