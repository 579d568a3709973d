/*
 * Shows who is calling and turns the user's choice into a signal or a plain close. ShowCaller
 * stores the customer id, and goToCustomerClicked emits it later.
 */
#include "customers/IncomingCallScreen.h"

#include "shell/AppContext.h"

IncomingCallScreen::IncomingCallScreen(AppContext& context, QObject* parent)
    : Screen(*context.platform.navigation, QStringLiteral("customers/IncomingCallView.qml"), parent)
{
    setCaption(QStringLiteral("Form2"));
    Header = new Label(QStringLiteral("ankommender Anruf"), this);
    callerLabel = new Label({}, this);
    // The leading blanks make room for the picture at the button's left.
    goToCustomerButton = new Label(QStringLiteral("       zu Kunde gehen"), this);
    cancelButton = new Label(QStringLiteral("abbrechen"), this);
}

IncomingCallScreen::~IncomingCallScreen() = default;

void IncomingCallScreen::ShowCaller(const QString& name, int customerId)
{
    callerLabel->setText(name);
    m_customerId = customerId;
    Show();
}

void IncomingCallScreen::goToCustomerClicked()
{
    // The id was set by the latest ShowCaller; it stays 0 until the first call has been shown.
    emit GoToCustomer(m_customerId);
    Close();
}

void IncomingCallScreen::cancelCall()
{
    Close();
}

void IncomingCallScreen::closeScreen()
{
    Close();
}
