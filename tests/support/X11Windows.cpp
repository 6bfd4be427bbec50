/*
 * Starts openbox on a test's own display and reads or drives other programs' top-level windows
 * through the standard window-manager properties and messages. Reads go through ListProperty,
 * which fetches a 32-bit property as a list of values. Requests go through SendToRoot as client
 * messages on the root window, and the window manager acts on them. Each query holds an
 * IgnoringXErrors for as long as it runs, so a window that has gone gives an empty, zero or false
 * answer instead of ending the program. Screenshot reads the root window into 0xRRGGBB values.
 */
#include "support/X11Windows.h"

#include <X11/Xatom.h>
#include <X11/Xlib.h>
#include <X11/Xutil.h>

#include <algorithm>
#include <chrono>
#include <csignal>
#include <cstdlib>
#include <fcntl.h>
#include <filesystem>
#include <spawn.h>
#include <sys/wait.h>
#include <thread>
#include <unistd.h>

extern char** environ;

namespace pelnor::test {

namespace {

// TestDisplay and ClientWindows hold the connection as a void*, and this turns it back into Xlib's
// Display.
Display* Dpy(void* handle) {
    return static_cast<Display*>(handle);
}

// A window that vanished (made anew, or its program ended) is an answer here,
// not a reason for Xlib's default handler to end the test program.
class IgnoringXErrors {
public:
    // XSetErrorHandler swaps the handler for the whole program, not just this connection, and
    // returns the old one, which the destructor restores. With a handler that returns 0, a failed
    // request only makes its Xlib call return a failure value to the caller.
    IgnoringXErrors() : previous_(XSetErrorHandler([](Display*, XErrorEvent*) { return 0; })) {}
    ~IgnoringXErrors() { XSetErrorHandler(previous_); }
    IgnoringXErrors(const IgnoringXErrors&) = delete;
    IgnoringXErrors& operator=(const IgnoringXErrors&) = delete;

private:
    XErrorHandler previous_;
};

// A 32-bit property as a list of values; empty when absent.
std::vector<unsigned long> ListProperty(Display* display, Window window, const char* name, Atom type) {
    Atom actualType = 0;
    int format = 0;
    unsigned long count = 0, after = 0;
    unsigned char* data = nullptr;
    std::vector<unsigned long> values;
    // The length 4096 counts 32-bit units, so at most 4096 values are read. For format 32 Xlib
    // returns each item as an unsigned long whatever the platform's long size, so count is an item
    // count and the data is read as that type.
    if (XGetWindowProperty(display, window, XInternAtom(display, name, False), 0, 4096, False, type,
                           &actualType, &format, &count, &after, &data) == Success &&
        data != nullptr && format == 32) {
        const auto* items = reinterpret_cast<const unsigned long*>(data);
        values.assign(items, items + count);
    }
    // Xlib can allocate data even when the format check fails, so it is freed on every path.
    if (data)
        XFree(data);
    return values;
}

// The event goes to the root with both substructure masks, as EWMH requires for messages meant for
// the window manager, and names the target in its window field. Only the first five values fit,
// and unset slots stay 0. XFlush sends it without waiting for a reply.
void SendToRoot(Display* display, Window window, const char* message, const std::vector<long>& data) {
    XEvent event{};
    event.xclient.type = ClientMessage;
    event.xclient.window = window;
    event.xclient.message_type = XInternAtom(display, message, False);
    event.xclient.format = 32;
    for (std::size_t i = 0; i < data.size() && i < 5; ++i)
        event.xclient.data.l[i] = data[i];
    XSendEvent(display, DefaultRootWindow(display), False, SubstructureRedirectMask | SubstructureNotifyMask,
               &event);
    XFlush(display);
}

} // namespace

PrivateWindowManager::PrivateWindowManager(const std::string& displayName) {
    // mkdtemp fills in the XXXXXX in place. If it fails, home_ stays empty, pid_ stays -1 and
    // Running() stays false, so the destructor has nothing to undo.
    char folder[] = "/tmp/pelnor-openbox-XXXXXX";
    if (mkdtemp(folder) == nullptr)
        return;
    home_ = folder;
    // Its settings, cache and session files stay in the test's own folder.
    std::vector<std::string> variables = {
        "DISPLAY=" + displayName, "HOME=" + home_, "XDG_CONFIG_HOME=" + home_ + "/config",
        "XDG_CACHE_HOME=" + home_ + "/cache", "XDG_DATA_HOME=" + home_ + "/data"};
    if (const char* path = std::getenv("PATH"))
        variables.push_back(std::string("PATH=") + path);
    // env points into the strings held by variables, so variables must not grow or go away before
    // posix_spawnp has used env. That is why PATH is appended before this loop.
    std::vector<char*> env;
    for (std::string& variable : variables)
        env.push_back(variable.data());
    env.push_back(nullptr);
    const char* argv[] = {"openbox", "--sm-disable", nullptr};
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addopen(&actions, 1, "/dev/null", O_WRONLY, 0);
    posix_spawn_file_actions_addopen(&actions, 2, "/dev/null", O_WRONLY, 0);
    pid_t pid = -1;
    const int spawned =
        posix_spawnp(&pid, "openbox", &actions, nullptr, const_cast<char**>(argv), env.data());
    posix_spawn_file_actions_destroy(&actions);
    // If the spawn fails, pid_ stays -1 and the destructor only removes the folder.
    if (spawned != 0)
        return;
    pid_ = pid;

    // Ready once it has put its check window on the root.
    TestDisplay display(displayName);
    if (!display.Open())
        return;
    // Each ListProperty is a round trip, so each pass sees the root as it is now, checked every 20
    // ms for up to 15 s. After the deadline running_ stays false, but pid_ is set, so the
    // destructor still stops openbox.
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(15);
    while (std::chrono::steady_clock::now() < deadline) {
        if (!ListProperty(Dpy(display.Handle()), DefaultRootWindow(Dpy(display.Handle())),
                          "_NET_SUPPORTING_WM_CHECK", XA_WINDOW)
                 .empty()) {
            running_ = true;
            return;
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
    }
}

PrivateWindowManager::~PrivateWindowManager() {
    if (pid_ > 0) {
        // SIGTERM, then a blocking waitpid that reaps the child, so the destructor returns only
        // once openbox has exited.
        kill(pid_, SIGTERM);
        waitpid(pid_, nullptr, 0);
    }
    if (!home_.empty()) {
        std::error_code ignored;
        // The error_code overload keeps a failed removal from throwing out of the destructor.
        std::filesystem::remove_all(home_, ignored);
    }
}

XWindowId ClientWindows::OfProcess(long pid) const {
    // A listed window can be destroyed before its pid is read. With errors ignored, that read
    // comes back empty and the loop goes on. The first match in client-list order wins, and 0 is
    // X's value for no window.
    const IgnoringXErrors ignoring;
    Display* display = Dpy(display_);
    for (const unsigned long window :
         ListProperty(display, DefaultRootWindow(display), "_NET_CLIENT_LIST", XA_WINDOW)) {
        const auto pids = ListProperty(display, window, "_NET_WM_PID", XA_CARDINAL);
        if (!pids.empty() && static_cast<long>(pids[0]) == pid)
            return window;
    }
    return 0;
}

XWindowId ClientWindows::OfProcessTitled(long pid, const std::string& title) const {
    const IgnoringXErrors ignoring;
    Display* display = Dpy(display_);
    for (const unsigned long window :
         ListProperty(display, DefaultRootWindow(display), "_NET_CLIENT_LIST", XA_WINDOW)) {
        const auto pids = ListProperty(display, window, "_NET_WM_PID", XA_CARDINAL);
        if (pids.empty() || static_cast<long>(pids[0]) != pid)
            continue;
        char* name = nullptr;
        // XFetchName reads WM_NAME and returns nonzero on success. The title must match exactly,
        // and the name is freed before any return.
        const bool named = XFetchName(display, window, &name) != 0 && name != nullptr;
        const bool matches = named && title == name;
        if (name != nullptr)
            XFree(name);
        if (matches)
            return window;
    }
    return 0;
}

bool ClientWindows::Managed(XWindowId window) const {
    const IgnoringXErrors ignoring;
    Display* display = Dpy(display_);
    const auto clients = ListProperty(display, DefaultRootWindow(display), "_NET_CLIENT_LIST", XA_WINDOW);
    return std::find(clients.begin(), clients.end(), window) != clients.end();
}

bool ClientWindows::Viewable(XWindowId window) const {
    const IgnoringXErrors ignoring;
    XWindowAttributes attributes;
    // IsViewable needs the window and all its ancestors mapped. If XGetWindowAttributes fails, for
    // example because the window is gone, the result is false and map_state is not read.
    return XGetWindowAttributes(Dpy(display_), window, &attributes) && attributes.map_state == IsViewable;
}

std::optional<FrameExtents> ClientWindows::Frame(XWindowId window) const {
    const IgnoringXErrors ignoring;
    // EWMH stores the extents as left, right, top, bottom, the same order as FrameExtents. Any
    // count other than four gives nullopt, including the empty result before the window manager
    // has set the property.
    const auto extents = ListProperty(Dpy(display_), window, "_NET_FRAME_EXTENTS", XA_CARDINAL);
    if (extents.size() != 4)
        return std::nullopt;
    return FrameExtents{static_cast<long>(extents[0]), static_cast<long>(extents[1]),
                        static_cast<long>(extents[2]), static_cast<long>(extents[3])};
}

ScreenRect ClientWindows::Inner(XWindowId window) const {
    const IgnoringXErrors ignoring;
    Display* display = Dpy(display_);
    XWindowAttributes attributes;
    if (!XGetWindowAttributes(display, window, &attributes))
        return {};
    int x = 0, y = 0;
    Window child = 0;
    // The x and y in attributes are relative to the parent, which after reparenting is the window
    // manager's frame, so the origin is translated to root coordinates. For example, a client at
    // 0,22 inside a frame at 100,50 gives 100,72. If attributes cannot be read, the result is an
    // all-zero rect.
    XTranslateCoordinates(display, window, DefaultRootWindow(display), 0, 0, &x, &y, &child);
    return {x, y, attributes.width, attributes.height};
}

std::vector<std::string> ClientWindows::States(XWindowId window) const {
    const IgnoringXErrors ignoring;
    Display* display = Dpy(display_);
    std::vector<std::string> names;
    for (const unsigned long atom : ListProperty(display, window, "_NET_WM_STATE", XA_ATOM)) {
        // XGetAtomName returns null for an atom the server does not know, and such entries are
        // skipped. The others keep property order, duplicates included.
        if (char* name = XGetAtomName(display, atom)) {
            names.emplace_back(name);
            XFree(name);
        }
    }
    return names;
}

bool ClientWindows::HasState(XWindowId window, const std::string& state) const {
    // A window without the property, or one that has gone, gives an empty list and so false.
    const auto states = States(window);
    return std::find(states.begin(), states.end(), state) != states.end();
}

void ClientWindows::RequestClose(XWindowId window) {
    const IgnoringXErrors ignoring;
    Display* display = Dpy(display_);
    // _NET_CLOSE_WINDOW: the window manager sends the window its WM_DELETE_WINDOW.
    SendToRoot(display, window, "_NET_CLOSE_WINDOW", {CurrentTime, 2});
}

void ClientWindows::SetMaximised(XWindowId window, bool maximised) {
    const IgnoringXErrors ignoring;
    Display* display = Dpy(display_);
    const long action = maximised ? 1 : 0; // _NET_WM_STATE_ADD or _NET_WM_STATE_REMOVE
    // Both maximised atoms go in one message, so the window manager changes both axes together.
    // l[3] is the source indication 2, and l[4] is unused.
    SendToRoot(display, window, "_NET_WM_STATE",
               {action, static_cast<long>(XInternAtom(display, "_NET_WM_STATE_MAXIMIZED_VERT", False)),
                static_cast<long>(XInternAtom(display, "_NET_WM_STATE_MAXIMIZED_HORZ", False)), 2, 0});
}

ScreenImage Screenshot(TestDisplay& display) {
    const IgnoringXErrors ignoring;
    Display* dpy = Dpy(display.Handle());
    const Window root = DefaultRootWindow(dpy);
    XWindowAttributes attributes;
    ScreenImage shot;
    if (XGetWindowAttributes(dpy, root, &attributes) == 0)
        return shot;
    XImage* image = XGetImage(dpy, root, 0, 0, static_cast<unsigned>(attributes.width),
                              static_cast<unsigned>(attributes.height), AllPlanes, ZPixmap);
    // If the read fails, the result has Width and Height 0 and no pixels.
    if (image == nullptr)
        return shot;
    shot.Width = attributes.width;
    shot.Height = attributes.height;
    // For 640x480 this reserves 307200 values, stored row by row at index y * Width + x.
    shot.Pixels.reserve(static_cast<std::size_t>(shot.Width) * static_cast<std::size_t>(shot.Height));
    for (int y = 0; y < shot.Height; ++y)
        for (int x = 0; x < shot.Width; ++x)
            shot.Pixels.push_back(static_cast<unsigned int>(XGetPixel(image, x, y) & 0xFFFFFF));
    XDestroyImage(image);
    return shot;
}

} // namespace pelnor::test
