#pragma once
// The window system for handing over to the mail program, chosen by the platform
// Qt runs on: X11 where keys can be typed into another program's window, none
// on Wayland, where a program may not do that.

#include "platform/WindowSystem.h"

#include <memory>

namespace pelnor {

std::unique_ptr<WindowSystem> DesktopWindowSystem();

} // namespace pelnor
