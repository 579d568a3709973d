#include "radius/RadiusScreen.h"

#include "radius/RadiusSearch.h"
#include "shell/AppContext.h"
#include "shell/MoneyText.h"
#include "shell/SharedRoutines.h"

#include <QPointer>

#include <optional>

namespace {

// What the sensor is asked for.
constexpr double DesiredAccuracyMeters = 100;
constexpr double DistanceFilterMeters = 1;

// A centre coordinate as the labels show it: six decimals, decimal comma.
QString CoordinateText(double degrees)
{
    return ToCommaDecimal(QString::number(degrees, 'f', 6));
}

// A centre coordinate of the configuration as the labels show it. A value that is no
// number gives the built-in default.
QString CentreText(const QString& configured, const QString& builtIn)
{
    std::optional<double> degrees = ParseNumberText(configured);
    if (!degrees)
        degrees = ParseNumberText(builtIn);
    return CoordinateText(degrees.value_or(0));
}

LocationSensor* Sensor(AppContext& context)
{
    return context.platform.locationSensor.get();
}

} // namespace

const QString RadiusScreen::WarningText = QStringLiteral(
    "ACHTUNG\r\n\r\nEs wird versucht ihren genauen Standort zu ermitteln! Hierzu muss Ihr GPS-Sensor eingeschaltet "
    "sein.\r\n\r\nWarten Sie bitte bis Ihr Standort auf der Karte angezeigt wird!\r\n\r\nAuf Windows-Geräten "
    "funktioniert das leider nicht. Hier kann die Umkreissuche nur rund um den eingestellten Mittelpunkt erfolgen.");

const QString RadiusScreen::NoLocationSourceText = QStringLiteral("Dieses Gerät kann den Standort nicht ermitteln.");

RadiusScreen::RadiusScreen(AppContext& context, QObject* parent)
    : Screen(*context.platform.navigation, QStringLiteral("radius/RadiusView.qml"), parent), context(context)
{
    setCaption(QStringLiteral("Umkreissuche"));
    Header = new Label(QStringLiteral("Umkreissuche"), this);
    radiusEdit = new Edit(Edit::Number, false, this);
    radiusEdit->setText(QStringLiteral("10"));
    radiusChoices = {QStringLiteral("1"),  QStringLiteral("5"),  QStringLiteral("10"), QStringLiteral("15"),
                   QStringLiteral("20"), QStringLiteral("30"), QStringLiteral("40"), QStringLiteral("50"),
                   QStringLiteral("60"), QStringLiteral("70"), QStringLiteral("80"), QStringLiteral("90"),
                   QStringLiteral("100")};
    searchButton = new Label(QStringLiteral("suchen"), this);
    latitudeCaption = new Label(QStringLiteral("Lat.:"), this);
    longitudeCaption = new Label(QStringLiteral("Lon.:"), this);
    const AppConfig defaults = AppConfig::Defaults();
    m_configuredLatitude = CentreText(context.config.defaultLatitude, defaults.defaultLatitude);
    m_configuredLongitude = CentreText(context.config.defaultLongitude, defaults.defaultLongitude);
    latitudeLabel = new Label(m_configuredLatitude, this);
    longitudeLabel = new Label(m_configuredLongitude, this);
    resultGrid = new StringGrid({QStringLiteral("StringColumn1"), QStringLiteral("StringColumn2"),
                                QStringLiteral("StringColumn3")},
                               this);
    resultGrid->HideColumn(1);
    warningPanel = new Panel(this);
    warningLabel = new Label({}, this);
    gpsCaption = new Label(QStringLiteral("GPS einschalten:"), this);
    gpsSwitch = new CheckBox({}, this);
    gpsIndicator = new ActivityIndicator(this);
    gpsNote = new Label({}, this);
    mapPanel = new Panel(this);
    closeMapButton = new Label(QStringLiteral("Karte Schliessen"), this);
    mapBrowser = new Label({}, this);
    if (LocationSensor* sensor = Sensor(context)) {
        // Like every event from outside, a position waits while long work runs.
        connect(sensor, &LocationSensor::LocationChanged, this,
                [this](double oldLat, double oldLon, double newLat, double newLon) {
                    this->context.WhenIdle([self = QPointer<RadiusScreen>(this), oldLat, oldLon, newLat, newLon] {
                        if (self)
                            self->locationChanged(oldLat, oldLon, newLat, newLon);
                    });
                });
        // A sensor that gives up stops the spinner; nothing more is said.
        connect(sensor, &LocationSensor::Failed, this, [this] { gpsIndicator->setRunning(false); });
    }
    connect(this, &Screen::shownChanged, this, [this] {
        if (shown())
            aboutToShow();
    });
    setUp();
}

RadiusScreen::~RadiusScreen()
{
    if (LocationSensor* sensor = Sensor(context))
        sensor->Deactivate();
}

void RadiusScreen::setUp()
{
    PosFound = false;
    warningLabel->setText(WarningText);
    warningPanel->setVisible(true);
    mapPanel->setVisible(false);
    resultGrid->setVisible(false);
    mapBrowser->setVisible(false);
}

void RadiusScreen::aboutToShow()
{
    // The screen always opens on the warning panel; the last list shows again only
    // after the next search.
    mapPanel->setVisible(false);
    warningPanel->setVisible(true);
    resultGrid->setVisible(false);
    mapBrowser->setVisible(false);
    gpsIndicator->setRunning(false);
    gpsSwitch->setChecked(false);
    ReturnToConfiguredCentre();
}

bool RadiusScreen::mayClose()
{
    if (LocationSensor* sensor = Sensor(context))
        sensor->Deactivate();
    mapBrowser->setVisible(false);
    gpsIndicator->setRunning(false);
    gpsSwitch->setChecked(false);
    return true;
}

bool RadiusScreen::keyReleased(int key)
{
    if (key != HardwareBackKey || !mapPanel->visible())
        return false;
    closeMap();
    return true;
}

void RadiusScreen::search()
{
    Search(false);
}

void RadiusScreen::Search(bool quiet)
{
    // Each text is read as a number of its own; the first that is none ends the search
    // and the list keeps its rows.
    double values[3] = {};
    const Label* fields[3] = {latitudeLabel, longitudeLabel, radiusEdit};
    for (int i = 0; i < 3; ++i) {
        const std::optional<double> value = ParseNumberText(fields[i]->text());
        if (!value) {
            if (!quiet)
                context.platform.dialogs->ShowMessage(
                    QStringLiteral("'%1' ist kein gültiger Gleitkommawert").arg(fields[i]->text()));
            return;
        }
        values[i] = *value;
    }
    tab = CustomersWithinRadius(context, values[2], values[0], values[1]);
    m_searchedLatitude = values[0];
    m_searchedLongitude = values[1];
    resultGrid->setSelectedRow(-1);
    resultGrid->SetRows(RadiusGridRows(tab));
    mapPanel->setVisible(false);
    warningPanel->setVisible(false);
    mapBrowser->setVisible(false);
    resultGrid->setVisible(true);
}

void RadiusScreen::MoveCentre(const QString& latitude, const QString& longitude)
{
    latitudeLabel->setText(latitude);
    longitudeLabel->setText(longitude);
    if (!resultGrid->visible())
        return;
    const std::optional<double> lat = ParseNumberText(latitude);
    const std::optional<double> lon = ParseNumberText(longitude);
    if (!lat || !lon)
        return;
    // A distance without a value (NaN) counts as moved.
    const double moved = DistanceKm(*lat, *lon, m_searchedLatitude, m_searchedLongitude);
    if (!(moved <= ResearchDistanceKm))
        Search(true);
}

void RadiusScreen::ReturnToConfiguredCentre()
{
    PosFound = false;
    MoveCentre(m_configuredLatitude, m_configuredLongitude);
}

void RadiusScreen::resultRowSelected(int row)
{
    if (row < 0 || row >= resultGrid->rowCount())
        return;
    resultGrid->setSelectedRow(row);
    mapBrowser->setText(QStringLiteral("about:blank"));
    OpenExternalUrl(context, RouteAddress(context.config.mapUrl, resultGrid->cell(row, 2), latitudeLabel->text(),
                                       longitudeLabel->text()));
}

void RadiusScreen::gpsSwitched()
{
    PosFound = false;
    gpsNote->setText(QString());
    LocationSensor* sensor = Sensor(context);
    if (!gpsSwitch->checked()) {
        if (sensor)
            sensor->Deactivate();
        gpsIndicator->setRunning(false);
        ReturnToConfiguredCentre();
        return;
    }
    // Turned on, the sensor starts where the device has a location source, and the
    // spinner runs until the first position, which may come while the sensor starts.
    // Without a source the switch goes back off and says why in one line.
    gpsIndicator->setRunning(true);
    if (!sensor || !sensor->Activate(DesiredAccuracyMeters, DistanceFilterMeters)) {
        gpsSwitch->setChecked(false);
        gpsIndicator->setRunning(false);
        gpsNote->setText(NoLocationSourceText);
    }
}

void RadiusScreen::locationChanged(double, double, double newLatitude, double newLongitude)
{
    // A position still under way when the switch went off changes nothing.
    if (!gpsSwitch->checked())
        return;
    PosFound = true;
    gpsIndicator->setRunning(false);
    ENUSLat = CoordinateText(newLatitude);
    ENUSLong = CoordinateText(newLongitude);
    MoveCentre(ENUSLat, ENUSLong);
}

void RadiusScreen::closeMap()
{
    mapPanel->setVisible(false);
    mapBrowser->setVisible(false);
    resultGrid->setVisible(true);
}
