#include "platform/DesktopServices.h"

namespace {

// Windows tablets: start the touch keyboard program without taking the focus away from
// the field. A system without it simply shows nothing.
class WindowsTouchKeyboard : public TouchKeyboard {
public:
    explicit WindowsTouchKeyboard(Shell& shell) : m_shell(shell) {}
    void Show() override
    {
        const QString common = QString::fromLocal8Bit(qgetenv("COMMONPROGRAMFILES"));
        m_shell.Open(common + QStringLiteral("\\microsoft shared\\ink\\TabTip.exe"), Shell::ShowMode::NoActivate);
    }

private:
    Shell& m_shell;
};

} // namespace

std::unique_ptr<TouchKeyboard> CreateTouchKeyboard(Shell& shell)
{
    return std::make_unique<WindowsTouchKeyboard>(shell);
}
