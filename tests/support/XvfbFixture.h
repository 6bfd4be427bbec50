#pragma once
// A private Xvfb for one test: it picks a free display number itself
// (-displayfd), so tests can run side by side, and is killed by pid at the end.

#include <string>
#include <vector>

namespace pelnor::test {

class PrivateXvfb {
public:
    // screen: width x height x depth of screen 0.
    explicit PrivateXvfb(const std::string& screen = "640x480x24");
    ~PrivateXvfb();
    PrivateXvfb(const PrivateXvfb&) = delete;
    PrivateXvfb& operator=(const PrivateXvfb&) = delete;
    bool Running() const { return !DisplayName.empty(); }
    std::string DisplayName; // ":N", empty when the server did not start

private:
    int pid_ = -1;
};

// The test's own connection to the display. Xlib's headers stay out of the
// test files: their macros (None, Bool) clash with GoogleTest's names.
using XWindowId = unsigned long;
class TestDisplay {
public:
    explicit TestDisplay(const std::string& name);
    ~TestDisplay();
    TestDisplay(const TestDisplay&) = delete;
    TestDisplay& operator=(const TestDisplay&) = delete;
    bool Open() const { return handle_ != nullptr; }
    void Raise(XWindowId window);
    void* Handle() const { return handle_; }

private:
    void* handle_;
};

// A plain Xlib window of the test's own that records the keys it receives.
class KeyRecorder {
public:
    KeyRecorder(TestDisplay& display, const std::string& title);
    XWindowId Id() const { return window_; }
    // Takes the window away as a window manager does when minimising it.
    void Minimise();
    bool Viewable() const;

private:
    void* display_;
    XWindowId window_;
};

// Key presses received by any window on the display within the time given, as
// "Control_L", "ctrl+r", "a" or "Return", with the window that got each.
struct ReceivedKey {
    XWindowId Target;
    std::string Key;
};
std::vector<ReceivedKey> DrainKeys(TestDisplay& display, std::size_t expected, int timeoutMilliseconds);

// What the screen shows, as a binary PPM picture (P6) a test can look at; empty
// when it cannot be read.
std::string ScreenAsPpm(TestDisplay& display);

} // namespace pelnor::test
