#pragma once
// A window manager (openbox) on a test's own Xvfb, and what a test asks the
// display about another program's top-level window: its frame, its place, its
// _NET_WM_STATE, and the requests a user makes through the window manager
// (close, maximise, restore). Xlib stays out of this header, as in XvfbFixture.h.

#include "support/XvfbFixture.h"

#include <optional>
#include <string>
#include <vector>

namespace pelnor::test {

// openbox on the display, with its own empty home folder; killed by its pid.
class PrivateWindowManager {
public:
    explicit PrivateWindowManager(const std::string& displayName);
    ~PrivateWindowManager();
    PrivateWindowManager(const PrivateWindowManager&) = delete;
    PrivateWindowManager& operator=(const PrivateWindowManager&) = delete;
    // True once the window manager announced itself on the root window.
    bool Running() const { return running_; }

private:
    int pid_ = -1;
    std::string home_;
    bool running_ = false;
};

struct FrameExtents {
    long Left = 0, Right = 0, Top = 0, Bottom = 0;
};

struct ScreenRect {
    int X = 0, Y = 0, Width = 0, Height = 0;
};

class ClientWindows {
public:
    explicit ClientWindows(TestDisplay& display) : display_(display.Handle()) {}

    // The managed window of a process (by _NET_WM_PID), 0 when there is none.
    XWindowId OfProcess(long pid) const;
    // The managed window of a process with this title (WM_NAME), 0 when there is none.
    XWindowId OfProcessTitled(long pid, const std::string& title) const;
    bool Managed(XWindowId window) const; // still in the window manager's client list
    bool Viewable(XWindowId window) const;
    // The frame the window manager put round the window, once it says so.
    std::optional<FrameExtents> Frame(XWindowId window) const;
    // The window's inner area on the screen.
    ScreenRect Inner(XWindowId window) const;
    // Atom names of its _NET_WM_STATE ("_NET_WM_STATE_ABOVE", ...).
    std::vector<std::string> States(XWindowId window) const;
    bool HasState(XWindowId window, const std::string& state) const;

    // What the window manager does for a user: the close button, and the
    // maximise button (add) or the restore button (remove).
    void RequestClose(XWindowId window);
    void SetMaximised(XWindowId window, bool maximised);

private:
    void* display_;
};

// The screen as it is drawn, 0xRRGGBB row by row; empty when it cannot be read.
struct ScreenImage {
    int Width = 0;
    int Height = 0;
    std::vector<unsigned int> Pixels;
};
ScreenImage Screenshot(TestDisplay& display);

} // namespace pelnor::test
