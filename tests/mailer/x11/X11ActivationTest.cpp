#include "platform/x11/X11WindowSystem.h"
#include "support/PretendWindowManager.h"
#include "support/XvfbFixture.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace pelnor::test {
namespace {

using Strings = std::vector<std::string>;

// The window manager is asked to activate the window (after switching to its
// desktop when it is on another one); a window the manager has not put on a
// desktop yet is activated all the same, and nothing crashes reading the
// desktop it lacks, nor for a window that is gone. The stand-in answers
// nothing, so the focus is set directly.
TEST(X11Activation, AsksTheWindowManagerAndSwitchesDesktopOnlyWhenNeeded) {
    PrivateXvfb server;
    ASSERT_TRUE(server.Running()) << "Xvfb did not start";
    TestDisplay display(server.DisplayName);
    ASSERT_TRUE(display.Open());
    KeyRecorder noDesktop(display, "Mail Reader - new");
    KeyRecorder elsewhere(display, "Mail Reader - desktop 3");
    KeyRecorder here(display, "Mail Reader - desktop 1");
    PretendWindowManager manager(server.DisplayName,
                                 {"_NET_ACTIVE_WINDOW", "_NET_WM_DESKTOP", "_NET_CURRENT_DESKTOP"}, 1);
    ASSERT_TRUE(manager.Running());
    manager.PlaceOnDesktop(elsewhere.Id(), 3);
    manager.PlaceOnDesktop(here.Id(), 1);
    X11WindowSystem windows(server.DisplayName);

    const auto active = [](XWindowId window) {
        return "_NET_ACTIVE_WINDOW " + std::to_string(window) + " 2";
    };
    EXPECT_TRUE(windows.BringToForeground(noDesktop.Id()));
    EXPECT_EQ(manager.Requests(), (Strings{active(noDesktop.Id())}));

    EXPECT_TRUE(windows.BringToForeground(here.Id()));
    EXPECT_EQ(manager.Requests(), (Strings{active(here.Id())}));

    EXPECT_TRUE(windows.BringToForeground(elsewhere.Id()));
    const Strings requests = manager.Requests();
    ASSERT_EQ(requests.size(), 2u);
    EXPECT_EQ(requests[0].substr(0, requests[0].find(' ')), "_NET_CURRENT_DESKTOP");
    EXPECT_EQ(requests[0].substr(requests[0].rfind(' ') + 1), "3");
    EXPECT_EQ(requests[1], active(elsewhere.Id()));

    manager.DestroyWindow(here.Id());
    EXPECT_FALSE(windows.BringToForeground(here.Id()));
}

} // namespace
} // namespace pelnor::test
