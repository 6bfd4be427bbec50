#include "platform/x11/X11Connection.h"

#include <X11/Xatom.h>
#include <X11/Xutil.h>

namespace pelnor {

namespace {
int IgnoreError(Display*, XErrorEvent*) {
    return 0;
}
} // namespace

IgnoreXErrors::IgnoreXErrors() : previous_(XSetErrorHandler(IgnoreError)) {}
IgnoreXErrors::~IgnoreXErrors() {
    XSetErrorHandler(previous_);
}

X11WindowSystem::Connection::~Connection() {
    if (Xdo)
        xdo_free(Xdo); // closes the display too
    else if (Dpy)
        XCloseDisplay(Dpy);
}

std::optional<std::vector<unsigned long>>
X11WindowSystem::Connection::ListProperty(Window window, const char* name, Atom type) const {
    Atom actualType = 0;
    int format = 0;
    unsigned long count = 0, remaining = 0;
    unsigned char* data = nullptr;
    if (XGetWindowProperty(Dpy, window, AtomOf(name), 0, 65536, False, type, &actualType, &format, &count,
                           &remaining, &data) != Success ||
        actualType != type || format != 32) {
        if (data)
            XFree(data);
        return std::nullopt;
    }
    // Format 32 properties come back as longs, whatever their width on the wire.
    const auto* values = reinterpret_cast<unsigned long*>(data);
    std::vector<unsigned long> list(values, values + count);
    XFree(data);
    return list;
}

std::optional<std::string> X11WindowSystem::Connection::TextProperty(Window window, const char* name,
                                                                     Atom type) const {
    Atom actualType = 0;
    int format = 0;
    unsigned long count = 0, remaining = 0;
    unsigned char* data = nullptr;
    if (XGetWindowProperty(Dpy, window, AtomOf(name), 0, 1024, False, type, &actualType, &format, &count,
                           &remaining, &data) != Success ||
        actualType != type || format != 8 || !data) {
        if (data)
            XFree(data);
        return std::nullopt;
    }
    std::string text(reinterpret_cast<char*>(data), count);
    XFree(data);
    return text;
}

bool X11WindowSystem::Connection::WindowManagerSupports(const char* atomName) const {
    const auto supported = ListProperty(DefaultRootWindow(Dpy), "_NET_SUPPORTED", XA_ATOM);
    if (!supported)
        return false;
    const Atom wanted = AtomOf(atomName);
    for (const unsigned long atom : *supported)
        if (atom == wanted)
            return true;
    return false;
}

void X11WindowSystem::Connection::SendToWindowManager(Window window, const char* messageType, long first,
                                                      long second) const {
    XEvent event{};
    event.xclient.type = ClientMessage;
    event.xclient.display = Dpy;
    event.xclient.window = window;
    event.xclient.message_type = AtomOf(messageType);
    event.xclient.format = 32;
    event.xclient.data.l[0] = first;
    event.xclient.data.l[1] = second;
    XSendEvent(Dpy, DefaultRootWindow(Dpy), False, SubstructureNotifyMask | SubstructureRedirectMask, &event);
}

void X11WindowSystem::Connection::RequestActivation(Window window) const {
    const Window root = DefaultRootWindow(Dpy);
    if (WindowManagerSupports("_NET_CURRENT_DESKTOP")) {
        const auto desktop = ListProperty(window, "_NET_WM_DESKTOP", XA_CARDINAL);
        const auto current = ListProperty(root, "_NET_CURRENT_DESKTOP", XA_CARDINAL);
        constexpr unsigned long OnAllDesktops = 0xFFFFFFFF;
        if (desktop && current && !desktop->empty() && !current->empty() &&
            desktop->front() != OnAllDesktops && desktop->front() != current->front())
            SendToWindowManager(root, "_NET_CURRENT_DESKTOP", static_cast<long>(desktop->front()),
                                CurrentTime);
    }
    // Source 2: a pager or other tool acting for the user, which managers obey.
    SendToWindowManager(window, "_NET_ACTIVE_WINDOW", 2, CurrentTime);
}

bool X11WindowSystem::Connection::HasWmState(Window window) const {
    const Atom wmState = AtomOf("WM_STATE");
    return ListProperty(window, "WM_STATE", wmState).has_value();
}

bool X11WindowSystem::Connection::IsIconic(Window window) const {
    const auto state = ListProperty(window, "WM_STATE", AtomOf("WM_STATE"));
    if (state && !state->empty() && (*state)[0] == IconicState)
        return true;
    const auto netState = ListProperty(window, "_NET_WM_STATE", XA_ATOM);
    if (netState) {
        const Atom hidden = AtomOf("_NET_WM_STATE_HIDDEN");
        for (const unsigned long atom : *netState)
            if (atom == hidden)
                return true;
    }
    return false;
}

bool X11WindowSystem::Connection::Viewable(Window window) const {
    XWindowAttributes attributes;
    return XGetWindowAttributes(Dpy, window, &attributes) != 0 && attributes.map_state == IsViewable;
}

bool X11WindowSystem::Connection::IsSelfOrDescendant(Window candidate, Window ancestor) const {
    const Window root = DefaultRootWindow(Dpy);
    for (int depth = 0; candidate != 0 && candidate != root && depth < 32; ++depth) {
        if (candidate == ancestor)
            return true;
        Window rootReturn = 0, parent = 0;
        Window* children = nullptr;
        unsigned int count = 0;
        if (!XQueryTree(Dpy, candidate, &rootReturn, &parent, &children, &count))
            return false;
        if (children)
            XFree(children);
        candidate = parent;
    }
    return false;
}

} // namespace pelnor
