#pragma once
// The window system on X11 through libxdo: top-level windows by stacking order,
// activation through the window manager or, without one, by setting the input
// focus directly, and keys typed through the XTEST extension. Without a display
// (DISPLAY unset or the server unreachable) it finds no windows and does nothing.

#include "platform/WindowSystem.h"

#include <memory>
#include <string>

namespace pelnor {

class X11WindowSystem : public WindowSystem {
public:
    // displayName empty: the DISPLAY environment variable.
    explicit X11WindowSystem(std::string displayName = {});
    ~X11WindowSystem() override;
    X11WindowSystem(const X11WindowSystem&) = delete;
    X11WindowSystem& operator=(const X11WindowSystem&) = delete;

    // Without a usable X display: the reason, Wayland's when WAYLAND_DISPLAY is set.
    std::string WhyKeystrokesCannotBeSent() override;
    std::vector<WindowId> TopLevelWindows() override;
    std::string WindowTitle(WindowId window) override;
    bool IsMinimised(WindowId window) override;
    bool Restore(WindowId window) override;
    bool BringToForeground(WindowId window) override;
    bool SendKeystrokes(const std::string& notation) override;

    struct Connection;

private:
    Connection* Connect(); // nullptr when there is no display

    std::string displayName_;
    std::unique_ptr<Connection> connection_;
};

} // namespace pelnor
