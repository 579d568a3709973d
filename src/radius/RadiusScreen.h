#pragma once

#include "platform/Controls.h"
#include "platform/Screen.h"
#include "platform/StringGrid.h"

class AppContext;

// The radius search: every customer within the chosen distance of the search centre,
// nearest first, with the distance in whole kilometres, address and name; a row opens
// the route from the centre to that customer in the map service. The centre is the
// default position of the configuration until the GPS switch is on and the location
// sensor reports a position: then the centre follows the device, and a shown list is
// searched again once the centre is more than 100 m from where it was searched.
// Switching off (or closing) returns to the configured centre. Created on first use of
// its tile and kept; reads only.
class RadiusScreen : public Screen {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("created by the main screen")
    Q_PROPERTY(Label* Header MEMBER Header CONSTANT)
    Q_PROPERTY(Edit* radiusEdit MEMBER radiusEdit CONSTANT)
    Q_PROPERTY(QStringList radiusChoices MEMBER radiusChoices CONSTANT)
    Q_PROPERTY(Label* searchButton MEMBER searchButton CONSTANT)
    Q_PROPERTY(Label* latitudeCaption MEMBER latitudeCaption CONSTANT)
    Q_PROPERTY(Label* latitudeLabel MEMBER latitudeLabel CONSTANT)
    Q_PROPERTY(Label* longitudeCaption MEMBER longitudeCaption CONSTANT)
    Q_PROPERTY(Label* longitudeLabel MEMBER longitudeLabel CONSTANT)
    Q_PROPERTY(StringGrid* resultGrid MEMBER resultGrid CONSTANT)
    Q_PROPERTY(Panel* warningPanel MEMBER warningPanel CONSTANT)
    Q_PROPERTY(Label* warningLabel MEMBER warningLabel CONSTANT)
    Q_PROPERTY(Label* gpsCaption MEMBER gpsCaption CONSTANT)
    Q_PROPERTY(CheckBox* gpsSwitch MEMBER gpsSwitch CONSTANT)
    Q_PROPERTY(ActivityIndicator* gpsIndicator MEMBER gpsIndicator CONSTANT)
    Q_PROPERTY(Label* gpsNote MEMBER gpsNote CONSTANT)
    Q_PROPERTY(Panel* mapPanel MEMBER mapPanel CONSTANT)
    Q_PROPERTY(Label* closeMapButton MEMBER closeMapButton CONSTANT)
    Q_PROPERTY(Label* mapBrowser MEMBER mapBrowser CONSTANT)
public:
    explicit RadiusScreen(AppContext& context, QObject* parent = nullptr);
    ~RadiusScreen() override;

    static const QString WarningText;
    static const QString NoLocationSourceText;
    // How far the centre must move before a shown list is searched again.
    static constexpr double ResearchDistanceKm = 0.1;
    static constexpr int HardwareBackKey = 137;

    Label* Header;
    Edit* radiusEdit; // the radius in km, typed or chosen
    QStringList radiusChoices;
    Label* searchButton;
    Label* latitudeCaption;
    Label* latitudeLabel;
    Label* longitudeCaption;
    Label* longitudeLabel;
    StringGrid* resultGrid; // distance, appid_kunden (hidden), address and name
    Panel* warningPanel;
    Label* warningLabel;
    Label* gpsCaption;
    CheckBox* gpsSwitch; // GPS
    ActivityIndicator* gpsIndicator;
    // One line under the switch when this device has no location source.
    Label* gpsNote;
    // The map panel with its embedded browser (the address it shows); nothing shows it.
    Panel* mapPanel;
    Label* closeMapButton;
    Label* mapBrowser;

    // The last position received while the switch is on, as the labels show it.
    QString ENUSLat;
    QString ENUSLong;
    bool PosFound = false;
    // The result entries of the last search.
    QStringList tab;

    void setUp();
    void aboutToShow();
    Q_INVOKABLE bool keyReleased(int key);
    Q_INVOKABLE void search();
    Q_INVOKABLE void radiusChoiceClosed() { search(); }
    Q_INVOKABLE void resultRowSelected(int row);
    Q_INVOKABLE void gpsSwitched();
    void locationChanged(double oldLatitude, double oldLongitude, double newLatitude,
                                        double newLongitude);
    Q_INVOKABLE void closeMap();
    Q_INVOKABLE void closeScreen() { Close(); }

protected:
    bool mayClose() override;

private:
    // Searches around the centre the labels show. A quiet search (one the device's
    // position started) says nothing about a radius that is no number.
    void Search(bool quiet);
    // Puts the centre at the given texts; a shown list follows when the centre moved
    // more than ResearchDistanceKm from where it was searched.
    void MoveCentre(const QString& latitude, const QString& longitude);
    void ReturnToConfiguredCentre();

    AppContext& context;
    QString m_configuredLatitude;
    QString m_configuredLongitude;
    // The centre of the list on show, in degrees.
    double m_searchedLatitude = 0;
    double m_searchedLongitude = 0;
};
