#pragma once

#include "platform/Controls.h"
#include "platform/Screen.h"

class AppContext;

// Announces an incoming call from a known customer. Created hidden at start and reused
// for every call; "zu Kunde gehen" asks for that customer's card.
class TAnkommenderRuf : public Screen {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("created at start")
    Q_PROPERTY(Label* Header MEMBER Header CONSTANT)
    Q_PROPERTY(Label* lName MEMBER lName CONSTANT)
    Q_PROPERTY(Label* Button1 MEMBER Button1 CONSTANT)
    Q_PROPERTY(Label* Button2 MEMBER Button2 CONSTANT)
public:
    explicit TAnkommenderRuf(AppContext& context, QObject* parent = nullptr);
    ~TAnkommenderRuf() override;

    Label* Header;
    Label* lName;
    Label* Button1;
    Label* Button2;

    // Shows the screen for the caller with that name and APPID_Kunden.
    void ShowCaller(const QString& name, int customerId);
    int customerId() const { return m_customerId; }

    Q_INVOKABLE void Button1Click();        // zu Kunde gehen
    Q_INVOKABLE void Button2Click();        // abbrechen
    Q_INVOKABLE void ImageControl12Click(); // close icon

signals:
    // The user wants the card of this customer (APPID_Kunden).
    void GoToCustomer(int customerId);

private:
    int m_customerId = 0;
};
