#pragma once
// The window system where keystrokes cannot reach another program's window (a
// Wayland session): no windows are found and nothing is sent, and the reason is
// given for the user.

#include "platform/WindowSystem.h"

#include <string>
#include <utility>

namespace pelnor {

class NoKeystrokeWindowSystem final : public WindowSystem {
public:
    explicit NoKeystrokeWindowSystem(std::string reason) : reason_(std::move(reason)) {}

    std::string WhyKeystrokesCannotBeSent() override { return reason_; }
    std::vector<WindowId> TopLevelWindows() override { return {}; }
    std::string WindowTitle(WindowId) override { return {}; }
    bool IsMinimised(WindowId) override { return false; }
    bool Restore(WindowId) override { return false; }
    bool BringToForeground(WindowId) override { return false; }
    bool SendKeystrokes(const std::string&) override { return false; }

private:
    std::string reason_;
};

// The reason on Wayland, where one program may not type into another's window.
inline constexpr const char* WaylandKeystrokeReason =
    "a Wayland session cannot send keystrokes to another program's window";

} // namespace pelnor
