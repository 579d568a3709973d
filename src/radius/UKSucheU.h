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
class TUKSuche : public Screen {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("created by the main screen")
    Q_PROPERTY(Label* Header MEMBER Header CONSTANT)
    Q_PROPERTY(Edit* cbDist MEMBER cbDist CONSTANT)
    Q_PROPERTY(QStringList cbDistItems MEMBER cbDistItems CONSTANT)
    Q_PROPERTY(Label* Button1 MEMBER Button1 CONSTANT)
    Q_PROPERTY(Label* Label1 MEMBER Label1 CONSTANT)
    Q_PROPERTY(Label* lbLatitude MEMBER lbLatitude CONSTANT)
    Q_PROPERTY(Label* Label2 MEMBER Label2 CONSTANT)
    Q_PROPERTY(Label* lbLongitude MEMBER lbLongitude CONSTANT)
    Q_PROPERTY(StringGrid* sgDist MEMBER sgDist CONSTANT)
    Q_PROPERTY(Panel* pHinw MEMBER pHinw CONSTANT)
    Q_PROPERTY(Label* LHinw MEMBER LHinw CONSTANT)
    Q_PROPERTY(Label* Label3 MEMBER Label3 CONSTANT)
    Q_PROPERTY(CheckBox* Switch1 MEMBER Switch1 CONSTANT)
    Q_PROPERTY(ActivityIndicator* AniIndicator1 MEMBER AniIndicator1 CONSTANT)
    Q_PROPERTY(Label* gpsNote MEMBER gpsNote CONSTANT)
    Q_PROPERTY(Panel* Pkarte MEMBER Pkarte CONSTANT)
    Q_PROPERTY(Label* Button2 MEMBER Button2 CONSTANT)
    Q_PROPERTY(Label* WebBrowser1 MEMBER WebBrowser1 CONSTANT)
public:
    explicit TUKSuche(AppContext& context, QObject* parent = nullptr);
    ~TUKSuche() override;

    static const QString WarningText;
    static const QString NoLocationSourceText;
    // How far the centre must move before a shown list is searched again.
    static constexpr double ResearchDistanceKm = 0.1;
    static constexpr int HardwareBackKey = 137;

    Label* Header;
    Edit* cbDist; // the radius in km, typed or chosen
    QStringList cbDistItems;
    Label* Button1;
    Label* Label1;
    Label* lbLatitude;
    Label* Label2;
    Label* lbLongitude;
    StringGrid* sgDist; // distance, appid_kunden (hidden), address and name
    Panel* pHinw;
    Label* LHinw;
    Label* Label3;
    CheckBox* Switch1; // GPS
    ActivityIndicator* AniIndicator1;
    // One line under the switch when this device has no location source.
    Label* gpsNote;
    // The map panel with its embedded browser (the address it shows); nothing shows it.
    Panel* Pkarte;
    Label* Button2;
    Label* WebBrowser1;

    // The last position received while the switch is on, as the labels show it.
    QString ENUSLat;
    QString ENUSLong;
    bool PosFound = false;
    // The result entries of the last search.
    QStringList tab;

    void FormCreate();
    void FormShow();
    Q_INVOKABLE bool FormKeyUp(int key);
    Q_INVOKABLE void Button1Click();
    Q_INVOKABLE void cbDistClosePopup() { Button1Click(); }
    Q_INVOKABLE void sgDistSelectCell(int row);
    Q_INVOKABLE void Switch1Switch();
    void LocationSensor1LocationChanged(double oldLatitude, double oldLongitude, double newLatitude,
                                        double newLongitude);
    Q_INVOKABLE void Button2Click();
    Q_INVOKABLE void ImageControl12Click() { Close(); }

protected:
    bool FormClose() override;

private:
    // Searches around the centre the labels show. A quiet search (one the device's
    // position started) says nothing about a radius that is no number.
    void Search(bool quiet);
    // Puts the centre at the given texts; a shown list follows when the centre moved
    // more than ResearchDistanceKm from where it was searched.
    void MoveCentre(const QString& latitude, const QString& longitude);
    void ReturnToConfiguredCentre();

    AppContext& main;
    QString m_configuredLatitude;
    QString m_configuredLongitude;
    // The centre of the list on show, in degrees.
    double m_searchedLatitude = 0;
    double m_searchedLongitude = 0;
};
