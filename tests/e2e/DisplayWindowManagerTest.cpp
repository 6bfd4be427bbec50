// The real pelnor on a test's own X server with openbox: the display window,
// closed with its close button and opened again by Display Message, comes back
// with its frame exactly where it was and at the size it had.
#include "e2e/PelnorProcess.h"
#include "e2e/PreparedHome.h"
#include "e2e/UnderAWindowManager.h"

#include "logs/FileLogger.h"
#include "platform/x11/X11WindowSystem.h"
#include "support/DovecotServer.h"
#include "support/QtWait.h"
#include "support/X11Windows.h"

#include <gtest/gtest.h>

#include <tuple>

namespace pelnor::test {
namespace {

constexpr int WindowLimitMs = 20000;

class DisplayUnderAWindowManager : public UnderAWindowManager {
protected:
    // A window of the process by its title, once framed and on show; 0 when it never was.
    XWindowId Framed(const PelnorProcess& pelnor, const std::string& title) {
        XWindowId window = 0;
        WaitUntil(
            [&] {
                window = Windows.OfProcessTitled(pelnor.Pid(), title);
                return window != 0 && Windows.Viewable(window) && Windows.Frame(window).has_value();
            },
            WindowLimitMs);
        return window != 0 && Windows.Viewable(window) ? window : 0;
    }

    // The frame's corner and the inner size.
    std::tuple<int, int, int, int> Placement(XWindowId window) {
        const FrameExtents frame = Windows.Frame(window).value_or(FrameExtents{});
        const ScreenRect inner = Windows.Inner(window);
        return {inner.X - static_cast<int>(frame.Left), inner.Y - static_cast<int>(frame.Top), inner.Width,
                inner.Height};
    }
};

TEST_F(DisplayUnderAWindowManager, ReopensWhereItWasClosed) {
    DovecotServer server(AliceLogin, AlicePassword, AliceMessages);
    ASSERT_TRUE(server.Running()) << server.Error();
    PreparedHome home(server.Port());
    PelnorProcess pelnor(home.Path(), {QStringLiteral("/CAlice/S")}, OnTheDisplay());
    ASSERT_TRUE(pelnor.Started());
    const XWindowId main = Framed(pelnor, "POP3 Pelnor");
    ASSERT_NE(0u, main) << "no framed main window\n" << pelnor.ErrorText();
    ASSERT_TRUE(WaitUntil(
        [&] {
            for (const std::string& text : home.LogTexts(SessionLogFileName))
                if (text.rfind("User 'alice' has 4 messages", 0) == 0)
                    return true;
            return false;
        },
        WindowLimitMs))
        << pelnor.ErrorText();

    // The grid, the message under its cursor selected, Display Message.
    X11WindowSystem keyboard(Server.DisplayName);
    ASSERT_TRUE(keyboard.BringToForeground(main));
    ASSERT_TRUE(keyboard.SendKeystrokes("^g"));
    ASSERT_TRUE(keyboard.SendKeystrokes(" "));
    ASSERT_TRUE(keyboard.SendKeystrokes("^m"));
    XWindowId display = Framed(pelnor, "Selected Message");
    ASSERT_NE(0u, display) << "no display window\n" << pelnor.ErrorText();
    const auto first = Placement(display);

    for (int opening = 2; opening <= 3; ++opening) {
        Windows.RequestClose(display);
        ASSERT_TRUE(WaitUntil([&] { return !Windows.Viewable(display) || !Windows.Managed(display); },
                              WindowLimitMs));
        ASSERT_TRUE(keyboard.BringToForeground(main));
        ASSERT_TRUE(keyboard.SendKeystrokes("^m"));
        display = Framed(pelnor, "Selected Message");
        ASSERT_NE(0u, display) << "opening " << opening << "\n" << pelnor.ErrorText();
        EXPECT_EQ(first, Placement(display)) << "opening " << opening;
    }
}

} // namespace
} // namespace pelnor::test
