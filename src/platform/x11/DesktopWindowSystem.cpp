#include "platform/x11/DesktopWindowSystem.h"

#include "platform/NoKeystrokeWindowSystem.h"
#include "platform/x11/X11WindowSystem.h"

#include <QGuiApplication>

namespace pelnor {

std::unique_ptr<WindowSystem> DesktopWindowSystem() {
    // "wayland", "wayland-egl" and the like: an X display beside it (Xwayland)
    // takes no keys for its windows from a program outside it.
    if (QGuiApplication::platformName().startsWith(QStringLiteral("wayland")))
        return std::make_unique<NoKeystrokeWindowSystem>(WaylandKeystrokeReason);
    return std::make_unique<X11WindowSystem>();
}

} // namespace pelnor
