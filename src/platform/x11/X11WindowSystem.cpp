#include "platform/x11/X11WindowSystem.h"

#include "platform/NoKeystrokeWindowSystem.h"
#include "platform/x11/X11Connection.h"
#include "text/Windows1252.h"

#include <X11/Xatom.h>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <functional>
#include <thread>

namespace pelnor {

namespace {

constexpr std::size_t MaxTitleLength = 255;
constexpr auto FocusTimeout = std::chrono::seconds(2);
constexpr useconds_t KeyDelayMicroseconds = 12000;

bool WaitUntil(const std::function<bool()>& condition, std::chrono::milliseconds timeout) {
    const auto deadline = std::chrono::steady_clock::now() + timeout;
    while (!condition()) {
        if (std::chrono::steady_clock::now() >= deadline)
            return false;
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
    return true;
}

Window WmStateBelow(const X11WindowSystem::Connection& x, Window window, int depth) {
    if (x.HasWmState(window))
        return window;
    if (depth >= 3)
        return 0;
    Window rootReturn = 0, parent = 0;
    Window* children = nullptr;
    unsigned int count = 0;
    Window found = 0;
    if (XQueryTree(x.Dpy, window, &rootReturn, &parent, &children, &count)) {
        for (unsigned int i = count; i-- > 0 && found == 0;)
            found = WmStateBelow(x, children[i], depth + 1);
        if (children)
            XFree(children);
    }
    return found;
}

// The client window of a root child: the window inside a window manager's
// frame that carries WM_STATE, or the child itself when there is no manager.
Window ClientOf(const X11WindowSystem::Connection& x, Window window) {
    const Window client = WmStateBelow(x, window, 0);
    return client != 0 ? client : window;
}

} // namespace

X11WindowSystem::X11WindowSystem(std::string displayName) : displayName_(std::move(displayName)) {}
X11WindowSystem::~X11WindowSystem() = default;

X11WindowSystem::Connection* X11WindowSystem::Connect() {
    if (connection_)
        return connection_.get();
    std::string name = displayName_;
    if (name.empty()) {
        const char* fromEnvironment = std::getenv("DISPLAY");
        if (!fromEnvironment || !*fromEnvironment)
            return nullptr;
        name = fromEnvironment;
    }
    auto connection = std::make_unique<Connection>();
    connection->Dpy = XOpenDisplay(name.c_str());
    if (!connection->Dpy)
        return nullptr;
    connection->Xdo = xdo_new_with_opened_display(connection->Dpy, name.c_str(), 1);
    if (!connection->Xdo)
        return nullptr;
    connection->Xdo->quiet = 1;
    connection_ = std::move(connection);
    return connection_.get();
}

std::string X11WindowSystem::WhyKeystrokesCannotBeSent() {
    if (Connect())
        return {};
    const char* wayland = std::getenv("WAYLAND_DISPLAY");
    if (wayland && *wayland)
        return WaylandKeystrokeReason;
    return "there is no X display to send them to";
}

std::vector<WindowId> X11WindowSystem::TopLevelWindows() {
    Connection* x = Connect();
    if (!x)
        return {};
    IgnoreXErrors guard;
    const Window root = DefaultRootWindow(x->Dpy);
    std::vector<WindowId> windows;
    // A window manager keeps its clients in stacking order, bottom first.
    if (const auto stacking = x->ListProperty(root, "_NET_CLIENT_LIST_STACKING", XA_WINDOW)) {
        windows.assign(stacking->rbegin(), stacking->rend());
        return windows;
    }
    Window rootReturn = 0, parent = 0;
    Window* children = nullptr;
    unsigned int count = 0;
    if (!XQueryTree(x->Dpy, root, &rootReturn, &parent, &children, &count))
        return {};
    for (unsigned int i = count; i-- > 0;) {
        const Window client = ClientOf(*x, children[i]);
        // Windows never shown (toolkits keep a few) are no candidates; minimised ones are.
        if (x->Viewable(children[i]) || x->IsIconic(client))
            windows.push_back(client);
    }
    if (children)
        XFree(children);
    return windows;
}

std::string X11WindowSystem::WindowTitle(WindowId window) {
    Connection* x = Connect();
    if (!x)
        return {};
    IgnoreXErrors guard;
    std::string title;
    if (auto utf8 = x->TextProperty(window, "_NET_WM_NAME", x->AtomOf("UTF8_STRING"))) {
        title = Utf8ToWindows1252(*utf8);
    } else {
        char* name = nullptr;
        if (XFetchName(x->Dpy, window, &name) && name) {
            title = name; // STRING is Latin-1, which Windows-1252 extends
            XFree(name);
        }
    }
    if (title.size() > MaxTitleLength)
        title.resize(MaxTitleLength);
    return title;
}

bool X11WindowSystem::IsMinimised(WindowId window) {
    Connection* x = Connect();
    if (!x)
        return false;
    IgnoreXErrors guard;
    return x->IsIconic(window);
}

bool X11WindowSystem::Restore(WindowId window) {
    Connection* x = Connect();
    if (!x)
        return false;
    IgnoreXErrors guard;
    // Mapping an iconic window is the ICCCM way back to the normal state; a
    // window manager takes it as a request to de-iconify.
    XMapRaised(x->Dpy, window);
    XSync(x->Dpy, False);
    WaitUntil([&] { return x->Viewable(window); }, FocusTimeout);
    return true; // activation below finds out whether it worked
}

bool X11WindowSystem::BringToForeground(WindowId window) {
    Connection* x = Connect();
    if (!x)
        return false;
    IgnoreXErrors guard;
    auto focused = [&] {
        Window focus = 0;
        int revert = 0;
        XGetInputFocus(x->Dpy, &focus, &revert);
        return x->IsSelfOrDescendant(focus, window);
    };
    if (x->WindowManagerSupports("_NET_ACTIVE_WINDOW")) {
        x->RequestActivation(window);
        XSync(x->Dpy, False);
        if (WaitUntil(focused, FocusTimeout))
            return true;
    }
    // No window manager, or one that ignored the request: set the focus ourselves.
    XRaiseWindow(x->Dpy, window);
    xdo_focus_window(x->Xdo, window);
    XSync(x->Dpy, False);
    return WaitUntil(focused, FocusTimeout);
}

bool X11WindowSystem::SendKeystrokes(const std::string& notation) {
    const auto strokes = ParseKeystrokes(notation);
    if (!strokes)
        return false;
    std::vector<std::string> sequences;
    for (const auto& stroke : *strokes) {
        const auto sequence = KeySequenceOf(stroke);
        if (!sequence)
            return false; // nothing is typed when any key cannot be
        sequences.push_back(*sequence);
    }
    Connection* x = Connect();
    if (!x)
        return false;
    IgnoreXErrors guard;
    for (const auto& sequence : sequences)
        if (xdo_send_keysequence_window(x->Xdo, CURRENTWINDOW, sequence.c_str(), KeyDelayMicroseconds) != 0)
            return false;
    // Once the server has handled every event they are in the focused window's queue.
    XSync(x->Dpy, False);
    return true;
}

} // namespace pelnor
