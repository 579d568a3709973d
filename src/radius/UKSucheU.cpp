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

// A centre coordinate of the configuration as the labels show it: six decimals, decimal
// comma. A value that is no number gives the built-in default.
QString CentreText(const QString& configured, const QString& builtIn)
{
    std::optional<double> degrees = ParseNumberText(configured);
    if (!degrees)
        degrees = ParseNumberText(builtIn);
    return ToCommaDecimal(QString::number(degrees.value_or(0), 'f', 6));
}

LocationSensor* Sensor(AppContext& context)
{
    return context.platform.locationSensor.get();
}

} // namespace

const QString TUKSuche::WarningText = QStringLiteral(
    "ACHTUNG\r\n\r\nEs wird versucht ihren genauen Standort zu ermitteln! Hierzu muss Ihr GPS-Sensor eingeschaltet "
    "sein.\r\n\r\nWarten Sie bitte bis Ihr Standort auf der Karte angezeigt wird!\r\n\r\nAuf Windows-Geräten "
    "funktioniert das leider nicht. Hier kann die Umkreissuche nur rund um Lindmark erfolgen.");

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
    lbLatitude = new Label(CentreText(main.config.defaultLatitude, defaults.defaultLatitude), this);
    lbLongitude = new Label(CentreText(main.config.defaultLongitude, defaults.defaultLongitude), this);
    sgDist = new StringGrid({QStringLiteral("StringColumn1"), QStringLiteral("StringColumn2"),
                             QStringLiteral("StringColumn3")},
                            this);
    sgDist->HideColumn(1);
    pHinw = new Panel(this);
    LHinw = new Label({}, this);
    Label3 = new Label(QStringLiteral("GPS einschalten:"), this);
    Switch1 = new CheckBox({}, this);
    AniIndicator1 = new ActivityIndicator(this);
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
    // Each text is read as a number of its own; the first that is none ends the search
    // and the list keeps its rows.
    double values[3] = {};
    const Label* fields[3] = {lbLatitude, lbLongitude, cbDist};
    for (int i = 0; i < 3; ++i) {
        const std::optional<double> value = ParseNumberText(fields[i]->text());
        if (!value) {
            main.platform.dialogs->ShowMessage(
                QStringLiteral("'%1' ist kein gültiger Gleitkommawert").arg(fields[i]->text()));
            return;
        }
        values[i] = *value;
    }
    tab = CustomersWithinRadius(main, values[2], values[0], values[1]);
    sgDist->setSelectedRow(-1);
    sgDist->SetRows(RadiusGridRows(tab));
    Pkarte->setVisible(false);
    pHinw->setVisible(false);
    WebBrowser1->setVisible(false);
    sgDist->setVisible(true);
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
    LocationSensor* sensor = Sensor(main);
    // Turned off, the sensor stops; turned on, it starts where the machine has one, and
    // the spinner runs while it looks. Without a sensor nothing more happens.
    if (!Switch1->checked() || !sensor) {
        if (sensor)
            sensor->Deactivate();
        AniIndicator1->setRunning(false);
        return;
    }
    AniIndicator1->setRunning(sensor->Activate(DesiredAccuracyMeters, DistanceFilterMeters));
}

void TUKSuche::LocationSensor1LocationChanged(double, double, double, double)
{
    // A received position does not move the search centre; the warning panel says so.
}

void TUKSuche::Button2Click()
{
    Pkarte->setVisible(false);
    WebBrowser1->setVisible(false);
    sgDist->setVisible(true);
}
