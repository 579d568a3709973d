#include "platform/DesktopServices.h"
#include "platform/ModemManagerDialer.h"

std::unique_ptr<PhoneDialer> CreatePhoneDialer()
{
    // Linux phones and tablets announce calls through ModemManager on the system bus.
    const QDBusConnection bus = QDBusConnection::systemBus();
    if (!bus.isConnected())
        return nullptr;
    auto dialer = std::make_unique<ModemManagerDialer>(bus);
    if (!dialer->Listening())
        return nullptr;
    return dialer;
}
