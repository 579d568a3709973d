#pragma once

#include "platform/Platform.h"

#include <QDBusConnection>
#include <QDBusMessage>

// The phone dialer of a Linux phone or tablet with a modem: ModemManager announces each
// voice call it adds with the signal CallAdded of org.freedesktop.ModemManager1.Modem.Voice;
// the call object's properties say who calls and in which direction. Every incoming
// call is reported as CallState::Incoming with the caller's number as its call id.
// ModemManager may start after the app (a modem plugged in later): the signal is
// listened for all the same.
class ModemManagerDialer : public PhoneDialer
{
    Q_OBJECT
public:
    explicit ModemManagerDialer(const QDBusConnection& bus, QObject* parent = nullptr);
    // False when the bus refused the subscription; no call is reported then.
    bool Listening() const { return m_listening; }

private slots:
    // CallAdded(o path): the message itself, since QtDBus hands an object path to no
    // slot that takes it as a parameter of its own.
    void CallAdded(const QDBusMessage& signal);

private:
    QDBusConnection m_bus;
    bool m_listening = false;
};
