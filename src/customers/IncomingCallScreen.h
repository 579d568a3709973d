#pragma once

#include "platform/Controls.h"
#include "platform/Screen.h"

class AppContext;

// Announces an incoming call from a known customer. Created hidden at start and reused
// for every call; "zu Kunde gehen" asks for that customer's card.
class IncomingCallScreen : public Screen {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("created at start")
    Q_PROPERTY(Label* Header MEMBER Header CONSTANT)
    Q_PROPERTY(Label* callerLabel MEMBER callerLabel CONSTANT)
    Q_PROPERTY(Label* goToCustomerButton MEMBER goToCustomerButton CONSTANT)
    Q_PROPERTY(Label* cancelButton MEMBER cancelButton CONSTANT)
public:
    explicit IncomingCallScreen(AppContext& context, QObject* parent = nullptr);
    ~IncomingCallScreen() override;

    Label* Header;
    Label* callerLabel;
    Label* goToCustomerButton;
    Label* cancelButton;

    // Shows the screen for the caller with that name and APPID_Kunden.
    void ShowCaller(const QString& name, int customerId);
    int customerId() const { return m_customerId; }

    Q_INVOKABLE void goToCustomerClicked();        // zu Kunde gehen
    Q_INVOKABLE void cancelCall();        // abbrechen
    Q_INVOKABLE void closeScreen(); // close icon

signals:
    // The user wants the card of this customer (APPID_Kunden).
    void GoToCustomer(int customerId);

private:
    int m_customerId = 0;
};
