#include "radius/UKSucheU.h"

#include "orders/MoneyText.h"
#include "radius/RadiusSearch.h"
#include "shell/AppContext.h"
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

const QString TUKSuche::WarningText = QStringLiteral(
    "ACHTUNG\r\n\r\nEs wird versucht ihren genauen Standort zu ermitteln! Hierzu muss Ihr GPS-Sensor eingeschaltet "
    "sein.\r\n\r\nWarten Sie bitte bis Ihr Standort auf der Karte angezeigt wird!\r\n\r\nAuf Windows-Geräten "
    "funktioniert das leider nicht. Hier kann die Umkreissuche nur rund um den eingestellten Mittelpunkt erfolgen.");

const QString TUKSuche::NoLocationSourceText = QStringLiteral("Dieses Gerät kann den Standort nicht ermitteln.");

TUKSuche::TUKSuche(AppContext& context, QObject* parent)
    : Screen(*context.platform.navigation, QStringLiteral("radius/UKSuche.qml"), parent), main(context)
{
    setCaption(QStringLiteral("Umkreissuche"));
    Header = new Label(QStringLiteral("Umkreissuche"), this);
    cbDist = new Edit(Edit::Number, false, this);
    cbDist->setText(QStringLiteral("10"));
    cbDistItems = {QStringLiteral("1"),  QStringLiteral("5"),  QStringLiteral("10"), QStringLiteral("15"),
                   QStringLiteral("20"), QStringLiteral("30"), QStringLiteral("40"), QStringLiteral("50"),
                   QStringLiteral("60"), QStringLiteral("70"), QStringLiteral("80"), QStringLiteral("90"),
                   QStringLiteral("100")};
    Button1 = new Label(QStringLiteral("suchen"), this);
    Label1 = new Label(QStringLiteral("Lat.:"), this);
    Label2 = new Label(QStringLiteral("Lon.:"), this);
    const AppConfig defaults = AppConfig::Defaults();
    m_configuredLatitude = CentreText(main.config.defaultLatitude, defaults.defaultLatitude);
    m_configuredLongitude = CentreText(main.config.defaultLongitude, defaults.defaultLongitude);
    lbLatitude = new Label(m_configuredLatitude, this);
    lbLongitude = new Label(m_configuredLongitude, this);
    sgDist = new StringGrid({QStringLiteral("StringColumn1"), QStringLiteral("StringColumn2"),
                             QStringLiteral("StringColumn3")},
                            this);
    sgDist->HideColumn(1);
    pHinw = new Panel(this);
    LHinw = new Label({}, this);
    Label3 = new Label(QStringLiteral("GPS einschalten:"), this);
    Switch1 = new CheckBox({}, this);
    AniIndicator1 = new ActivityIndicator(this);
    gpsNote = new Label({}, this);
    Pkarte = new Panel(this);
    Button2 = new Label(QStringLiteral("Karte Schliessen"), this);
    WebBrowser1 = new Label({}, this);
    if (LocationSensor* sensor = Sensor(main)) {
        // Like every event from outside, a position waits while long work runs.
        connect(sensor, &LocationSensor::LocationChanged, this,
                [this](double oldLat, double oldLon, double newLat, double newLon) {
                    main.WhenIdle([self = QPointer<TUKSuche>(this), oldLat, oldLon, newLat, newLon] {
                        if (self)
                            self->LocationSensor1LocationChanged(oldLat, oldLon, newLat, newLon);
                    });
                });
        // A sensor that gives up stops the spinner; nothing more is said.
        connect(sensor, &LocationSensor::Failed, this, [this] { AniIndicator1->setRunning(false); });
    }
    connect(this, &Screen::shownChanged, this, [this] {
        if (shown())
            FormShow();
    });
    FormCreate();
}

TUKSuche::~TUKSuche()
{
    if (LocationSensor* sensor = Sensor(main))
        sensor->Deactivate();
}

void TUKSuche::FormCreate()
{
    PosFound = false;
    LHinw->setText(WarningText);
    pHinw->setVisible(true);
    Pkarte->setVisible(false);
    sgDist->setVisible(false);
    WebBrowser1->setVisible(false);
}

void TUKSuche::FormShow()
{
    // The screen always opens on the warning panel; the last list shows again only
    // after the next search.
    Pkarte->setVisible(false);
    pHinw->setVisible(true);
    sgDist->setVisible(false);
    WebBrowser1->setVisible(false);
    AniIndicator1->setRunning(false);
    Switch1->setChecked(false);
    ReturnToConfiguredCentre();
}

bool TUKSuche::FormClose()
{
    if (LocationSensor* sensor = Sensor(main))
        sensor->Deactivate();
    WebBrowser1->setVisible(false);
    AniIndicator1->setRunning(false);
    Switch1->setChecked(false);
    return true;
}

bool TUKSuche::FormKeyUp(int key)
{
    if (key != HardwareBackKey || !Pkarte->visible())
        return false;
    Button2Click();
    return true;
}

void TUKSuche::Button1Click()
{
    Search(false);
}

void TUKSuche::Search(bool quiet)
{
    // Each text is read as a number of its own; the first that is none ends the search
    // and the list keeps its rows.
    double values[3] = {};
    const Label* fields[3] = {lbLatitude, lbLongitude, cbDist};
    for (int i = 0; i < 3; ++i) {
        const std::optional<double> value = ParseNumberText(fields[i]->text());
        if (!value) {
            if (!quiet)
                main.platform.dialogs->ShowMessage(
                    QStringLiteral("'%1' ist kein gültiger Gleitkommawert").arg(fields[i]->text()));
            return;
        }
        values[i] = *value;
    }
    tab = CustomersWithinRadius(main, values[2], values[0], values[1]);
    m_searchedLatitude = values[0];
    m_searchedLongitude = values[1];
    sgDist->setSelectedRow(-1);
    sgDist->SetRows(RadiusGridRows(tab));
    Pkarte->setVisible(false);
    pHinw->setVisible(false);
    WebBrowser1->setVisible(false);
    sgDist->setVisible(true);
}

void TUKSuche::MoveCentre(const QString& latitude, const QString& longitude)
{
    lbLatitude->setText(latitude);
    lbLongitude->setText(longitude);
    if (!sgDist->visible())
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

void TUKSuche::ReturnToConfiguredCentre()
{
    PosFound = false;
    MoveCentre(m_configuredLatitude, m_configuredLongitude);
}

void TUKSuche::sgDistSelectCell(int row)
{
    if (row < 0 || row >= sgDist->rowCount())
        return;
    sgDist->setSelectedRow(row);
    WebBrowser1->setText(QStringLiteral("about:blank"));
    OpenExternalUrl(main, RouteAddress(main.config.mapUrl, sgDist->cell(row, 2), lbLatitude->text(),
                                       lbLongitude->text()));
}

void TUKSuche::Switch1Switch()
{
    PosFound = false;
    gpsNote->setText(QString());
    LocationSensor* sensor = Sensor(main);
    if (!Switch1->checked()) {
        if (sensor)
            sensor->Deactivate();
        AniIndicator1->setRunning(false);
        ReturnToConfiguredCentre();
        return;
    }
    // Turned on, the sensor starts where the device has a location source, and the
    // spinner runs until the first position, which may come while the sensor starts.
    // Without a source the switch goes back off and says why in one line.
    AniIndicator1->setRunning(true);
    if (!sensor || !sensor->Activate(DesiredAccuracyMeters, DistanceFilterMeters)) {
        Switch1->setChecked(false);
        AniIndicator1->setRunning(false);
        gpsNote->setText(NoLocationSourceText);
    }
}

void TUKSuche::LocationSensor1LocationChanged(double, double, double newLatitude, double newLongitude)
{
    // A position still under way when the switch went off changes nothing.
    if (!Switch1->checked())
        return;
    PosFound = true;
    AniIndicator1->setRunning(false);
    ENUSLat = CoordinateText(newLatitude);
    ENUSLong = CoordinateText(newLongitude);
    MoveCentre(ENUSLat, ENUSLong);
}

void TUKSuche::Button2Click()
{
    Pkarte->setVisible(false);
    WebBrowser1->setVisible(false);
    sgDist->setVisible(true);
}
