#pragma once

#include "Controls.h"
#include "Screen.h"

class TTRAPPMain;

// Announces an incoming call from a known customer. Created hidden at start and reused
// for every call; "zu Kunde gehen" opens that customer's card.
class TAnkommenderRuf : public Screen {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("created at start")
    Q_PROPERTY(Label* Header MEMBER Header CONSTANT)
    Q_PROPERTY(Label* lName MEMBER lName CONSTANT)
    Q_PROPERTY(Label* Button1 MEMBER Button1 CONSTANT)
    Q_PROPERTY(Label* Button2 MEMBER Button2 CONSTANT)
public:
    explicit TAnkommenderRuf(TTRAPPMain& main, QObject* parent = nullptr);
    ~TAnkommenderRuf() override;

    Label* Header;
    Label* lName;
    Label* Button1;
    Label* Button2;
    Label* lKNR; // APPID_Kunden of the caller, hidden

    Q_INVOKABLE void Button1Click();        // zu Kunde gehen
    Q_INVOKABLE void Button2Click();        // abbrechen
    Q_INVOKABLE void ImageControl12Click(); // close icon

private:
    TTRAPPMain& main;
};

// The caller's number in the national form the customers' numbers are stored in.
QString NationalCallerNumber(const QString& callId);
