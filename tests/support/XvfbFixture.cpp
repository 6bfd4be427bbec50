/*
 * Starts a private Xvfb that reports its own display number through a pipe, wraps the test's own
 * Xlib connection, and provides a key-recording window, a key collector and a PPM dump of the
 * screen. A test first makes a PrivateXvfb, then opens a TestDisplay on its DisplayName.
 * KeyRecorder, DrainKeys and ScreenAsPpm all use that connection's event queue and handle, so keys
 * pressed in the window are read back through the same TestDisplay.
 */
#include "support/XvfbFixture.h"

#include <X11/Xatom.h>
#include <X11/Xlib.h>
#include <X11/Xutil.h>

#include <csignal>
#include <fcntl.h>
#include <poll.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstring>

extern char** environ;

namespace pelnor::test {

PrivateXvfb::PrivateXvfb(const std::string& screen) {
    // The write end is passed to Xvfb by number on its command line. It reaches the child because
    // pipe() does not set close-on-exec.
    int fds[2];
    if (pipe(fds) != 0)
        return;
    const std::string fd = std::to_string(fds[1]);
    const char* argv[] = {"Xvfb",         "-displayfd", fd.c_str(), "-screen", "0",
                          screen.c_str(), "-nolisten",  "tcp",      nullptr};
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    // The child gets no copy of the read end, only the write end it reports on.
    posix_spawn_file_actions_addclose(&actions, fds[0]);
    // Its chatter is of no interest, and it must not hold the test's output open.
    posix_spawn_file_actions_addopen(&actions, 1, "/dev/null", O_WRONLY, 0);
    posix_spawn_file_actions_addopen(&actions, 2, "/dev/null", O_WRONLY, 0);
    pid_t pid = -1;
    const int spawned = posix_spawnp(&pid, "Xvfb", &actions, nullptr, const_cast<char**>(argv), environ);
    posix_spawn_file_actions_destroy(&actions);
    // With the parent's write end closed, an Xvfb that exits without writing makes read() see end
    // of file, and the loop below stops at once.
    close(fds[1]);
    if (spawned != 0) {
        close(fds[0]);
        return;
    }
    pid_ = pid;
    // Xvfb writes the display number once it accepts connections.
    std::string number;
    pollfd reader{fds[0], POLLIN, 0};
    // Each poll waits up to 15 s for the next byte. The loop stops at a newline, end of file, a
    // read error or a timeout. For example, "3\n" gives the number "3" and DisplayName ":3". If
    // nothing arrives, DisplayName stays empty and Running() is false, though pid_ is still set
    // for the destructor.
    while (poll(&reader, 1, 15000) > 0) {
        char c = 0;
        if (read(fds[0], &c, 1) != 1 || c == '\n')
            break;
        number += c;
    }
    close(fds[0]);
    if (!number.empty())
        DisplayName = ":" + number;
}

PrivateXvfb::~PrivateXvfb() {
    if (pid_ > 0) {
        kill(pid_, SIGTERM);
        waitpid(pid_, nullptr, 0);
    }
}

// XOpenDisplay returns null on failure. Open() reports that, and the destructor closes only a
// non-null handle.
TestDisplay::TestDisplay(const std::string& name) : handle_(XOpenDisplay(name.c_str())) {}

TestDisplay::~TestDisplay() {
    if (handle_)
        XCloseDisplay(static_cast<Display*>(handle_));
}

void TestDisplay::Raise(XWindowId window) {
    XRaiseWindow(static_cast<Display*>(handle_), window);
    // XSync flushes the raise and waits until the server has processed it, so a check made right
    // after sees the new stacking.
    XSync(static_cast<Display*>(handle_), False);
}

KeyRecorder::KeyRecorder(TestDisplay& testDisplay, const std::string& title)
    : display_(testDisplay.Handle()) {
    auto* display = static_cast<Display*>(display_);
    const int screen = DefaultScreen(display);
    // A 200x100 window at 10,10 with a 1-pixel black border on a white background.
    window_ = XCreateSimpleWindow(display, RootWindow(display, screen), 10, 10, 200, 100, 1,
                                  BlackPixel(display, screen), WhitePixel(display, screen));
    // The title is stored as WM_NAME, which OfProcessTitled reads, and as _NET_WM_NAME in UTF-8
    // with a byte length of title.size().
    XStoreName(display, window_, title.c_str());
    XChangeProperty(display, window_, XInternAtom(display, "_NET_WM_NAME", False),
                    XInternAtom(display, "UTF8_STRING", False), 8, PropModeReplace,
                    reinterpret_cast<const unsigned char*>(title.data()), static_cast<int>(title.size()));
    // StructureNotifyMask is needed for the MapNotify wait below. KeyPressMask puts key presses in
    // this connection's queue for DrainKeys.
    XSelectInput(display, window_, KeyPressMask | StructureNotifyMask);
    XMapWindow(display, window_);
    XEvent event;
    // XWindowEvent blocks until an event for this window matching the mask arrives, and leaves
    // other events queued. Under a window manager the map happens only when the manager carries it
    // out, so this returns once the window is really mapped.
    do
        XWindowEvent(display, window_, StructureNotifyMask, &event);
    while (event.type != MapNotify);
}

void KeyRecorder::Minimise() {
    auto* display = static_cast<Display*>(display_);
    // Unmapping and setting WM_STATE to IconicState is how ICCCM marks a window as iconified. The
    // array is long because format 32 takes longs, and the 0 means no icon window.
    XUnmapWindow(display, window_);
    const Atom wmState = XInternAtom(display, "WM_STATE", False);
    const long state[2] = {IconicState, 0};
    XChangeProperty(display, window_, wmState, wmState, 32, PropModeReplace,
                    reinterpret_cast<const unsigned char*>(state), 2);
    XSync(display, False);
}

bool KeyRecorder::Viewable() const {
    XWindowAttributes attributes;
    return XGetWindowAttributes(static_cast<Display*>(display_), window_, &attributes) &&
           attributes.map_state == IsViewable;
}

std::vector<ReceivedKey> DrainKeys(TestDisplay& testDisplay, std::size_t expected, int timeoutMilliseconds) {
    auto* display = static_cast<Display*>(testDisplay.Handle());
    std::vector<ReceivedKey> keys;
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::milliseconds(timeoutMilliseconds);
    // Rounds run about every 10 ms, and the deadline is checked only between them. Each round
    // drains every queued event, so more than expected keys can come back.
    while (keys.size() < expected && std::chrono::steady_clock::now() < deadline) {
        XSync(display, False);
        while (XPending(display) > 0) {
            XEvent event;
            XNextEvent(display, &event);
            // Events other than key presses are taken off the queue and dropped.
            if (event.type != KeyPress)
                continue;
            // Index 0 gives the keysym without Shift, so Shift appears as a prefix: Ctrl+Shift+R
            // gives "ctrl+shift+r". A modifier key pressed on its own gets no prefix, as in
            // "Control_L". Mod1 is reported as alt.
            const KeySym keysym = XLookupKeysym(&event.xkey, 0);
            const char* name = XKeysymToString(keysym);
            std::string key;
            if (!IsModifierKey(keysym)) {
                if (event.xkey.state & ControlMask)
                    key += "ctrl+";
                if (event.xkey.state & Mod1Mask)
                    key += "alt+";
                if (event.xkey.state & ShiftMask)
                    key += "shift+";
            }
            keys.push_back({event.xkey.window, key + (name ? name : "?")});
        }
        usleep(10000);
    }
    return keys;
}

std::string ScreenAsPpm(TestDisplay& display) {
    auto* x = static_cast<Display*>(display.Handle());
    if (x == nullptr)
        return {};
    const Window root = DefaultRootWindow(x);
    XWindowAttributes attributes{};
    if (XGetWindowAttributes(x, root, &attributes) == 0)
        return {};
    XImage* image = XGetImage(x, root, 0, 0, static_cast<unsigned>(attributes.width),
                              static_cast<unsigned>(attributes.height), AllPlanes, ZPixmap);
    if (image == nullptr)
        return {};
    // Each mask's lowest set bit tells how far its colour is shifted.
    const auto channel = [](unsigned long pixel, unsigned long mask) {
        if (mask == 0)
            return static_cast<char>(0);
        while ((mask & 1) == 0)
            mask >>= 1, pixel >>= 1;
        return static_cast<char>((pixel & mask) * 255 / mask);
    };
    // The P6 header is followed by three bytes per pixel, row by row. For 640x480 that is 921600
    // bytes after the header.
    std::string ppm =
        "P6\n" + std::to_string(attributes.width) + " " + std::to_string(attributes.height) + "\n255\n";
    for (int y = 0; y < attributes.height; ++y)
        for (int column = 0; column < attributes.width; ++column) {
            const unsigned long pixel = XGetPixel(image, column, y);
            ppm += channel(pixel, image->red_mask);
            ppm += channel(pixel, image->green_mask);
            ppm += channel(pixel, image->blue_mask);
        }
    XDestroyImage(image);
    return ppm;
}

} // namespace pelnor::test
