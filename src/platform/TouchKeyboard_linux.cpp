#include "platform/DesktopServices.h"

namespace {

// Linux desktops and Android bring up their own input panel when an edit gets the focus.
class NoTouchKeyboard : public TouchKeyboard {
public:
    void Show() override {}
};

} // namespace

std::unique_ptr<TouchKeyboard> CreateTouchKeyboard(Shell&)
{
    return std::make_unique<NoTouchKeyboard>();
}
