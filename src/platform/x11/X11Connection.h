#pragma once
// The open display shared by the parts of X11WindowSystem. Xlib's default error
// handler ends the process, so every use runs under IgnoreXErrors: a window that
// vanished or refused the focus is an ordinary failure here.

#include "platform/KeystrokeNotation.h"
#include "platform/x11/X11WindowSystem.h"

#include <X11/Xlib.h>
extern "C" {
#include <xdo.h>
}

#include <optional>
#include <string>
#include <vector>

namespace pelnor {

struct X11WindowSystem::Connection {
    Display* Dpy = nullptr;
    xdo_t* Xdo = nullptr;
    ~Connection();

    Atom AtomOf(const char* name) const { return XInternAtom(Dpy, name, False); }
    // A 32-bit property of the window as a list of values, or nothing when it is absent.
    std::optional<std::vector<unsigned long>> ListProperty(Window window, const char* name, Atom type) const;
    std::optional<std::string> TextProperty(Window window, const char* name, Atom type) const;
    bool WindowManagerSupports(const char* atomName) const;
    bool HasWmState(Window window) const;
    bool IsIconic(Window window) const;
    bool Viewable(Window window) const;
    bool IsSelfOrDescendant(Window candidate, Window ancestor) const;
    // Asks the window manager to activate the window, switching first to the
    // desktop the window is on. (xdo_activate_window does the same but reads a
    // null property when the window has no desktop yet, and leaks what it reads.)
    void RequestActivation(Window window) const;
    // A client message to the window manager about the window (EWMH: sent to the root).
    void SendToWindowManager(Window window, const char* messageType, long first, long second) const;
};

class IgnoreXErrors {
public:
    IgnoreXErrors();
    ~IgnoreXErrors();
    IgnoreXErrors(const IgnoreXErrors&) = delete;
    IgnoreXErrors& operator=(const IgnoreXErrors&) = delete;

private:
    XErrorHandler previous_;
};

// The xdo key sequence ("ctrl+shift+Return") of one key stroke, or nothing when
// the key has no keysym.
std::optional<std::string> KeySequenceOf(const KeyStroke& stroke);

} // namespace pelnor
