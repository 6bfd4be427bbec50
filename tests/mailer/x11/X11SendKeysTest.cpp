#include "mailer/StartMailer.h"
#include "platform/NoKeystrokeWindowSystem.h"
#include "platform/x11/X11WindowSystem.h"
#include "support/Doubles.h"
#include "support/XvfbFixture.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>

namespace pelnor::test {
namespace {

using Strings = std::vector<std::string>;

class X11SendKeysTest : public ::testing::Test {
protected:
    PrivateXvfb Server;
    TestDisplay Dpy{Server.DisplayName};
    ScriptedEventPump Events;

    void SetUp() override {
        ASSERT_TRUE(Server.Running()) << "Xvfb did not start";
        ASSERT_TRUE(Dpy.Open());
    }
    static Strings KeysOf(const std::vector<ReceivedKey>& received, XWindowId window) {
        Strings keys;
        for (const auto& key : received)
            if (key.Target == window)
                keys.push_back(key.Key);
        return keys;
    }
};

TEST_F(X11SendKeysTest, TypesIntoTheWindowWhoseTitleMatches) {
    KeyRecorder other(Dpy, "Terminal");
    KeyRecorder mailer(Dpy, "Mail Reader - Inbox.mbx");
    KeyRecorder top(Dpy, "Notes");
    X11WindowSystem windows(Server.DisplayName);

    SendKeysToMailer(windows, Events, "Mail Reader*", 0, 1, "rab~");
    const auto received = DrainKeys(Dpy, 5, 5000);
    EXPECT_EQ(KeysOf(received, mailer.Id()), (Strings{"Control_L", "ctrl+r", "a", "b", "Return"}));
    EXPECT_EQ(received.size(), 5u) << "no keys elsewhere";

    SendKeysToMailer(windows, Events, "Mail Reader*", 1, 0, "+x{F5}");
    EXPECT_EQ(KeysOf(DrainKeys(Dpy, 4, 5000), mailer.Id()), (Strings{"Alt_L", "Shift_L", "shift+x", "F5"}));
}

TEST_F(X11SendKeysTest, LeavesEverythingAloneWhenNoTitleMatches) {
    KeyRecorder mailer(Dpy, "Mail Reader - Inbox.mbx");
    X11WindowSystem windows(Server.DisplayName);
    for (const char* pattern : {"mail reader*", "Mail Reader", "Outlook*"})
        SendKeysToMailer(windows, Events, pattern, 1, 1, "r");
    EXPECT_TRUE(DrainKeys(Dpy, 1, 500).empty());
}

TEST_F(X11SendKeysTest, ChoosesTheFrontmostOfSeveralMatches) {
    KeyRecorder back(Dpy, "Mail Reader - one");
    KeyRecorder front(Dpy, "Mail Reader - two");
    X11WindowSystem windows(Server.DisplayName);
    SendKeysToMailer(windows, Events, "Mail Reader*", 0, 0, "x");
    EXPECT_EQ(KeysOf(DrainKeys(Dpy, 1, 5000), front.Id()), (Strings{"x"}));

    Dpy.Raise(back.Id());
    SendKeysToMailer(windows, Events, "Mail Reader*", 0, 0, "y");
    const auto received = DrainKeys(Dpy, 1, 5000);
    EXPECT_EQ(KeysOf(received, back.Id()), (Strings{"y"}));
    EXPECT_TRUE(KeysOf(received, front.Id()).empty());
}

TEST_F(X11SendKeysTest, RestoresAMinimisedTargetFirst) {
    KeyRecorder mailer(Dpy, "Mail Reader - Inbox.mbx");
    mailer.Minimise();
    X11WindowSystem windows(Server.DisplayName);
    ASSERT_FALSE(mailer.Viewable());
    const auto listed = windows.TopLevelWindows();
    ASSERT_NE(std::find(listed.begin(), listed.end(), mailer.Id()), listed.end())
        << "minimised windows are listed";
    EXPECT_TRUE(windows.IsMinimised(mailer.Id()));

    SendKeysToMailer(windows, Events, "Mail Reader*", 0, 0, "{F5}");
    EXPECT_EQ(KeysOf(DrainKeys(Dpy, 1, 5000), mailer.Id()), (Strings{"F5"}));
    EXPECT_TRUE(mailer.Viewable());
}

TEST_F(X11SendKeysTest, MalformedKeysTypeNothing) {
    KeyRecorder mailer(Dpy, "Mail Reader");
    X11WindowSystem windows(Server.DisplayName);
    EXPECT_FALSE(windows.SendKeystrokes("ab{NOSUCHKEY}"));
    SendKeysToMailer(windows, Events, "Mail Reader", 0, 0, "ab{F5");
    EXPECT_TRUE(DrainKeys(Dpy, 1, 500).empty());
}

TEST(X11WithoutDisplay, DoesNothingAndSaysWhy) {
    ScriptedEventPump events;
    for (const char* display : {"", ":987654"}) {
        SCOPED_TRACE(display);
        unsetenv("DISPLAY");
        unsetenv("WAYLAND_DISPLAY");
        X11WindowSystem windows(display);
        EXPECT_TRUE(windows.TopLevelWindows().empty());
        EXPECT_FALSE(windows.BringToForeground(1));
        EXPECT_FALSE(windows.SendKeystrokes("a"));
        EXPECT_EQ(SendKeysToMailer(windows, events, "*", 1, 1, "a"), KeysOutcome::NoWindow);
        EXPECT_EQ(windows.WhyKeystrokesCannotBeSent(), "there is no X display to send them to");
        // A Wayland session without an X display of its own.
        setenv("WAYLAND_DISPLAY", "wayland-0", 1);
        EXPECT_EQ(windows.WhyKeystrokesCannotBeSent(), WaylandKeystrokeReason);
    }
}

TEST_F(X11SendKeysTest, AnOpenDisplayCanTakeKeys) {
    setenv("WAYLAND_DISPLAY", "wayland-0", 1); // Xwayland beside it: the X display decides
    X11WindowSystem windows(Server.DisplayName);
    EXPECT_EQ(windows.WhyKeystrokesCannotBeSent(), "");
}

} // namespace
} // namespace pelnor::test
