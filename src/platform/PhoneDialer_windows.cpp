#include "platform/DesktopServices.h"

std::unique_ptr<PhoneDialer> CreatePhoneDialer()
{
    // A Windows PC has no phone whose calls it could hear of.
    return nullptr;
}
