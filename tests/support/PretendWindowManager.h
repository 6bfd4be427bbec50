#pragma once
// A stand-in for an EWMH window manager on a private Xvfb: it announces the
// hints given, takes the manager's place on the root window and records the
// requests that clients send it, answering none. Windows that should be mapped
// must be mapped before it starts (it would receive their map requests).

#include "support/XvfbFixture.h"

#include <string>
#include <vector>

namespace pelnor::test {

class PretendWindowManager {
public:
    // supported: the atom names listed in _NET_SUPPORTED; currentDesktop: the
    // root's _NET_CURRENT_DESKTOP.
    PretendWindowManager(const std::string& displayName, const std::vector<std::string>& supported,
                         unsigned long currentDesktop);
    ~PretendWindowManager();
    PretendWindowManager(const PretendWindowManager&) = delete;
    PretendWindowManager& operator=(const PretendWindowManager&) = delete;
    bool Running() const { return handle_ != nullptr; }

    // Puts the window on a desktop (_NET_WM_DESKTOP), as a manager does.
    void PlaceOnDesktop(XWindowId window, unsigned long desktop);
    // Destroys the window, as when the program that showed it ends.
    void DestroyWindow(XWindowId window);
    // The client messages received so far, each as "<type> <window> <data 0>".
    std::vector<std::string> Requests();

private:
    void* handle_;
};

} // namespace pelnor::test
