/*
 * Opens an Xlib connection of its own to the display, writes _NET_SUPPORTED and
 * _NET_CURRENT_DESKTOP on the root window, and selects substructure redirect on the root so that
 * clients' requests arrive on this connection as events. Requests() drains the queued events and
 * keeps only client messages. PlaceOnDesktop and DestroyWindow act on windows directly. Each call
 * ends in XSync, so the server has applied it before the test looks.
 */
#include "support/PretendWindowManager.h"

#include <X11/Xatom.h>
#include <X11/Xlib.h>

namespace pelnor::test {

namespace {
// handle_ is stored as void*; this turns it back into the Display it was opened as.
Display* DisplayOf(void* handle) {
    return static_cast<Display*>(handle);
}
} // namespace

PretendWindowManager::PretendWindowManager(const std::string& displayName,
                                           const std::vector<std::string>& supported,
                                           unsigned long currentDesktop)
    : handle_(XOpenDisplay(displayName.c_str())) {
    Display* display = DisplayOf(handle_);
    // If the display cannot be opened, handle_ stays null, Running() is false, and nothing is set
    // on the root.
    if (!display)
        return;
    const Window root = DefaultRootWindow(display);
    std::vector<long> atoms;
    // False for only_if_exists makes XInternAtom create any atom not yet known.
    for (const std::string& name : supported)
        atoms.push_back(static_cast<long>(XInternAtom(display, name.c_str(), False)));
    // Xlib takes format-32 property data as an array of long, which is why the atoms are collected
    // as long and not Atom.
    XChangeProperty(display, root, XInternAtom(display, "_NET_SUPPORTED", False), XA_ATOM, 32,
                    PropModeReplace, reinterpret_cast<const unsigned char*>(atoms.data()),
                    static_cast<int>(atoms.size()));
    const long desktop = static_cast<long>(currentDesktop);
    XChangeProperty(display, root, XInternAtom(display, "_NET_CURRENT_DESKTOP", False), XA_CARDINAL, 32,
                    PropModeReplace, reinterpret_cast<const unsigned char*>(&desktop), 1);
    // Holding SubstructureRedirectMask on the root is what puts this connection in the window
    // manager's place for other clients.
    XSelectInput(display, root, SubstructureRedirectMask | SubstructureNotifyMask);
    XSync(display, False);
}

PretendWindowManager::~PretendWindowManager() {
    if (handle_)
        XCloseDisplay(DisplayOf(handle_));
}

void PretendWindowManager::PlaceOnDesktop(XWindowId window, unsigned long desktop) {
    Display* display = DisplayOf(handle_);
    const long value = static_cast<long>(desktop);
    XChangeProperty(display, window, XInternAtom(display, "_NET_WM_DESKTOP", False), XA_CARDINAL, 32,
                    PropModeReplace, reinterpret_cast<const unsigned char*>(&value), 1);
    XSync(display, False);
}

void PretendWindowManager::DestroyWindow(XWindowId window) {
    XDestroyWindow(DisplayOf(handle_), window);
    XSync(DisplayOf(handle_), False);
}

std::vector<std::string> PretendWindowManager::Requests() {
    Display* display = DisplayOf(handle_);
    std::vector<std::string> requests;
    XSync(display, False);
    // The XSync before this loop gets events the server has already sent into the queue, so
    // XPending sees them.
    while (XPending(display) > 0) {
        XEvent event;
        XNextEvent(display, &event);
        // Map requests and other events are dropped here, so later calls will not see them either.
        if (event.type != ClientMessage)
            continue;
        char* type = XGetAtomName(display, event.xclient.message_type);
        // A _NET_ACTIVE_WINDOW message for window 4194311 with l[0] of 2 gives "_NET_ACTIVE_WINDOW
        // 4194311 2"; an atom name that cannot be read shows as "?".
        requests.push_back(std::string(type ? type : "?") + " " + std::to_string(event.xclient.window) + " " +
                           std::to_string(event.xclient.data.l[0]));
        if (type)
            XFree(type);
    }
    return requests;
}

} // namespace pelnor::test
