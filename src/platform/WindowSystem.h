#pragma once
// Window-system services used to hand over to another mail program: walk the
// top-level windows, bring one to the front and type keys into it, where the
// window system allows it.

#include <cstdint>
#include <string>
#include <vector>

namespace pelnor {

using WindowId = std::uint64_t;

class WindowSystem {
public:
    virtual ~WindowSystem() = default;
    // Why keys cannot be typed into another program's window here (no display, a
    // Wayland session), for the user; empty when they can.
    virtual std::string WhyKeystrokesCannotBeSent() = 0;
    // Top-level windows from the front to the back; empty when there is no display.
    virtual std::vector<WindowId> TopLevelWindows() = 0;
    // The window's title as 8-bit text, at most 255 characters.
    virtual std::string WindowTitle(WindowId window) = 0;
    virtual bool IsMinimised(WindowId window) = 0;
    // Each returns false when the window system refused or failed.
    virtual bool Restore(WindowId window) = 0;
    virtual bool BringToForeground(WindowId window) = 0;
    // Types keys in the keystroke notation ("%" ALT, "^" CTRL, "+" SHIFT, "~" Enter,
    // named keys in braces) into the foreground window and returns once they have
    // been processed; false when the notation is malformed or sending failed.
    virtual bool SendKeystrokes(const std::string& notation) = 0;
};

} // namespace pelnor
