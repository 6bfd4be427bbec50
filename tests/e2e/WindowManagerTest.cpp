// The real pelnor on a test's own X server with a real window manager (openbox),
// which puts a frame round the window: the placement the program restores and
// stores, "Always On Top" chosen while the window is maximised, and the About box.
#include "e2e/PelnorProcess.h"
#include "e2e/PreparedHome.h"
#include "e2e/UnderAWindowManager.h"

#include "config/IniFile.h"
#include "platform/x11/X11WindowSystem.h"
#include "support/QtWait.h"
#include "support/X11Windows.h"

#include <gtest/gtest.h>

namespace pelnor::test {
namespace {

constexpr int WindowLimitMs = 20000;
constexpr const char* HelpTitle = "POP3 Pelnor Help";

// In twips: the frame 140 pixels from the screen's left edge and 100 from its
// top, the window at its design size.
void StoredPlacement(AccountTable&, GlobalOptions& options) {
    options.MainTop = 1500;
    options.MainLeft = 2100;
    options.MainWidth = 9435;
    options.MainHeight = 4050;
}

// The value of a line of pelnor.ini, such as "Ftop=".
std::string IniValue(const PreparedHome& home, const std::string& key) {
    const std::string text = "\r\n" + ReadBytes(home.File(IniFileName));
    const auto at = text.find("\r\n" + key);
    if (at == std::string::npos)
        return "(no " + key + " line)";
    const auto start = at + 2 + key.size();
    return text.substr(start, text.find("\r\n", start) - start);
}

class PelnorUnderAWindowManager : public UnderAWindowManager {
protected:
    // The program's window once the window manager has framed it and shows it; 0 when it never did.
    XWindowId FramedWindow(const PelnorProcess& pelnor) {
        XWindowId window = 0;
        WaitUntil(
            [&] {
                window = Windows.OfProcess(pelnor.Pid());
                return window != 0 && Windows.Viewable(window) && Windows.Frame(window).has_value();
            },
            WindowLimitMs);
        return window != 0 && Windows.Viewable(window) ? window : 0;
    }

    // The frame's corner on the screen.
    std::pair<int, int> FramePosition(XWindowId window) {
        const FrameExtents frame = Windows.Frame(window).value_or(FrameExtents{});
        const ScreenRect inner = Windows.Inner(window);
        return {inner.X - static_cast<int>(frame.Left), inner.Y - static_cast<int>(frame.Top)};
    }

    // The close button: the ordinary shutdown, which writes pelnor.ini.
    bool Close(PelnorProcess& pelnor, XWindowId window) {
        Windows.RequestClose(window);
        return WaitUntil([&] { return !pelnor.Running(); }, WindowLimitMs);
    }
};

TEST_F(PelnorUnderAWindowManager, StartsAndExitsWithNoMoveLeaveThePlacementAsItWas) {
    PreparedHome home(1, StoredPlacement);
    for (int run = 1; run <= 2; ++run) {
        PelnorProcess pelnor(home.Path(), {}, OnTheDisplay());
        ASSERT_TRUE(pelnor.Started());
        const XWindowId window = FramedWindow(pelnor);
        ASSERT_NE(0u, window) << "no framed window\n" << pelnor.ErrorText();
        EXPECT_EQ(std::make_pair(140, 100), FramePosition(window)) << "run " << run;
        ASSERT_TRUE(Close(pelnor, window)) << pelnor.ErrorText();
        EXPECT_EQ("1500", IniValue(home, "Ftop=")) << "run " << run;
        EXPECT_EQ("2100", IniValue(home, "Left=")) << "run " << run;
        EXPECT_EQ("9435", IniValue(home, "Width=")) << "run " << run;
        EXPECT_EQ("4050", IniValue(home, "Height=")) << "run " << run;
    }
}

// A placement stored on another monitor or at another resolution: the window
// comes up on this 1024 x 768 screen with its title bar and its left edge in reach.
TEST_F(PelnorUnderAWindowManager, APlacementOffTheScreenComesBackOnIt) {
    const std::pair<int, int> stored[] = {{-30000, -45000}, {30000, 40000}, {-600, 14000}, {11000, -9000}};
    for (const auto& [top, left] : stored) {
        SCOPED_TRACE(testing::Message() << "Ftop=" << top << " Left=" << left);
        PreparedHome home(1, [top = top, left = left](AccountTable& accounts, GlobalOptions& options) {
            StoredPlacement(accounts, options);
            options.MainTop = top;
            options.MainLeft = left;
        });
        PelnorProcess pelnor(home.Path(), {}, OnTheDisplay());
        ASSERT_TRUE(pelnor.Started());
        const XWindowId window = FramedWindow(pelnor);
        ASSERT_NE(0u, window) << "no framed window\n" << pelnor.ErrorText();
        const auto [x, y] = FramePosition(window);
        const ScreenRect inner = Windows.Inner(window);
        EXPECT_GE(x, 0);
        EXPECT_GE(y, 0) << "the title bar is below the top of the screen";
        EXPECT_LE(inner.Y, 768 - 40) << "the title bar and the menu are above the bottom";
        EXPECT_LE(x + inner.Width, 1024 + 16) << "the whole width is on the screen";
        ASSERT_TRUE(Close(pelnor, window)) << pelnor.ErrorText();
    }
}

TEST_F(PelnorUnderAWindowManager, AlwaysOnTopWhileMaximisedKeepsTheWindowAndItsNormalPlacement) {
    PreparedHome home(1, StoredPlacement);
    PelnorProcess pelnor(home.Path(), {QStringLiteral("/W2")}, OnTheDisplay());
    ASSERT_TRUE(pelnor.Started());
    const XWindowId window = FramedWindow(pelnor);
    ASSERT_NE(0u, window) << "no framed window\n" << pelnor.ErrorText();
    ASSERT_TRUE(
        WaitUntil([&] { return Windows.HasState(window, "_NET_WM_STATE_MAXIMIZED_VERT"); }, WindowLimitMs))
        << "/W2 starts the window maximised";

    // File, Always On Top, from the keyboard.
    X11WindowSystem keyboard(Server.DisplayName);
    ASSERT_TRUE(keyboard.BringToForeground(window));
    ASSERT_TRUE(keyboard.SendKeystrokes("%fa"));
    // The window manager hears of the band, unless the native window is made anew.
    WaitUntil([&] { return Windows.HasState(window, "_NET_WM_STATE_ABOVE") || !Windows.Managed(window); },
              WindowLimitMs);
    ASSERT_TRUE(Windows.Managed(window)) << "the native window was made anew";
    ASSERT_TRUE(Windows.HasState(window, "_NET_WM_STATE_ABOVE")) << "the window manager was not told";
    EXPECT_TRUE(Windows.HasState(window, "_NET_WM_STATE_MAXIMIZED_VERT")) << "still maximised";

    // Restored, the window takes its normal place and size again.
    Windows.SetMaximised(window, false);
    ASSERT_TRUE(
        WaitUntil([&] { return !Windows.HasState(window, "_NET_WM_STATE_MAXIMIZED_VERT"); }, WindowLimitMs));
    EXPECT_TRUE(WaitUntil([&] { return Windows.Inner(window).Width == 621; }, WindowLimitMs))
        << "inner width " << Windows.Inner(window).Width << ", not the 9435 twips of the normal size";
    EXPECT_EQ(std::make_pair(140, 100), FramePosition(window));

    ASSERT_TRUE(Close(pelnor, window)) << pelnor.ErrorText();
    EXPECT_EQ("1", IniValue(home, "OptOnTop="));
    EXPECT_EQ("1500", IniValue(home, "Ftop="));
    EXPECT_EQ("2100", IniValue(home, "Left="));
    EXPECT_EQ("9435", IniValue(home, "Width="));
    EXPECT_EQ("4050", IniValue(home, "Height="));
}

// The main window at the top edge of the screen: the help window it opens
// comes up beside it with its own title bar on the screen.
TEST_F(PelnorUnderAWindowManager, TheHelpWindowOfAWindowAtTheTopHasItsTitleBarOnTheScreen) {
    PreparedHome home(1, [](AccountTable& accounts, GlobalOptions& options) {
        StoredPlacement(accounts, options);
        options.MainTop = 0;
    });
    PelnorProcess pelnor(home.Path(), {}, OnTheDisplay());
    ASSERT_TRUE(pelnor.Started());
    const XWindowId window = FramedWindow(pelnor);
    ASSERT_NE(0u, window) << "no framed window\n" << pelnor.ErrorText();
    EXPECT_EQ(0, FramePosition(window).second);

    X11WindowSystem keyboard(Server.DisplayName);
    ASSERT_TRUE(keyboard.BringToForeground(window));
    ASSERT_TRUE(keyboard.SendKeystrokes("{F1}"));
    XWindowId help = 0;
    ASSERT_TRUE(WaitUntil(
        [&] {
            help = Windows.OfProcessTitled(pelnor.Pid(), HelpTitle);
            return help != 0 && Windows.Viewable(help) && Windows.Frame(help).has_value();
        },
        WindowLimitMs))
        << "no help window\n"
        << pelnor.ErrorText();
    // The frame settles once the window manager has framed it.
    EXPECT_TRUE(WaitUntil([&] { return FramePosition(help).second >= 0; }, WindowLimitMs))
        << "frame top " << FramePosition(help).second << ", inside at " << Windows.Inner(help).Y
        << pelnor.ErrorText();
    EXPECT_GE(FramePosition(help).first, 0);
    ASSERT_TRUE(Close(pelnor, window)) << pelnor.ErrorText();
}

// Help, About from the keyboard with "Always On Top" on: the box comes up modal
// in front of the window, which leaves the topmost band for it; Esc closes it.
TEST_F(PelnorUnderAWindowManager, TheAboutBoxComesInFrontOfATopmostWindowAndEscClosesIt) {
    PreparedHome home(1, [](AccountTable& accounts, GlobalOptions& options) {
        StoredPlacement(accounts, options);
        options.AlwaysOnTop = 1;
    });
    PelnorProcess pelnor(home.Path(), {}, OnTheDisplay());
    ASSERT_TRUE(pelnor.Started());
    const XWindowId window = FramedWindow(pelnor);
    ASSERT_NE(0u, window) << "no framed window\n" << pelnor.ErrorText();
    ASSERT_TRUE(WaitUntil([&] { return Windows.HasState(window, "_NET_WM_STATE_ABOVE"); }, WindowLimitMs));

    X11WindowSystem keyboard(Server.DisplayName);
    ASSERT_TRUE(keyboard.BringToForeground(window));
    ASSERT_TRUE(keyboard.SendKeystrokes("%ha"));
    XWindowId about = 0;
    ASSERT_TRUE(WaitUntil(
        [&] {
            about = Windows.OfProcessTitled(pelnor.Pid(), "About POP3 Pelnor");
            return about != 0 && Windows.Viewable(about);
        },
        WindowLimitMs))
        << "no About box\n"
        << pelnor.ErrorText();
    EXPECT_TRUE(Windows.HasState(about, "_NET_WM_STATE_MODAL"));
    EXPECT_TRUE(WaitUntil([&] { return !Windows.HasState(window, "_NET_WM_STATE_ABOVE"); }, WindowLimitMs))
        << "the main window stayed in the topmost band";

    ASSERT_TRUE(keyboard.SendKeystrokes("{ESC}"));
    EXPECT_TRUE(WaitUntil([&] { return !Windows.Managed(about); }, WindowLimitMs)) << "Esc left the box open";
    EXPECT_TRUE(pelnor.Running());
    ASSERT_TRUE(Close(pelnor, window)) << pelnor.ErrorText();
    EXPECT_EQ("1", IniValue(home, "OptOnTop=")) << "the setting itself stays on";
}

} // namespace
} // namespace pelnor::test
