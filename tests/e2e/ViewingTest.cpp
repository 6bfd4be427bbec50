// The View menu of the real pelnor ("/OV") on a test's own X server, chosen
// from the keyboard; the desktop's opener replaced by a recording script.
#include "e2e/PelnorProcess.h"
#include "e2e/PreparedHome.h"
#include "e2e/UnderAWindowManager.h"

#include "logs/FileLogger.h"
#include "platform/x11/X11WindowSystem.h"
#include "session/SessionDiagnostics.h"
#include "support/QtWait.h"
#include "support/X11Windows.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

namespace pelnor::test {
namespace {

namespace fs = std::filesystem;

constexpr int WindowLimitMs = 20000;

// Each test gets a prepared home for account 1 and a Tools folder holding an opener script that
// records every file it is asked to open.
class ViewMenu : public UnderAWindowManager {
protected:
    TempFolder Tools;
    PreparedHome Home{1};

    void SetUp() override {
        UnderAWindowManager::SetUp();
        // If the X server or window manager did not start, the script is not written and the test
        // stops.
        if (HasFatalFailure())
            return;
        // One line per opening: the working folder and the file.
        std::ofstream(Tools.File("opener"))
            << "#!/bin/sh\necho \"$PWD|$1\" >> \"" << Tools.File("opened.txt") << "\"\n";
        // The script is made executable here; without that the program could not run it as its
        // opener.
        fs::permissions(Tools.File("opener"), fs::perms::owner_all);
    }

    // PELNOR_OPENER sends every View action to the recording script instead of the desktop's
    // opener.
    QProcessEnvironment Environment() const {
        QProcessEnvironment env = OnTheDisplay();
        env.insert(QStringLiteral("PELNOR_OPENER"), QString::fromStdString(Tools.File("opener")));
        return env;
    }

    // The program's window, framed and shown, with start-up finished.
    XWindowId ReadyWindow(PelnorProcess& pelnor) {
        // This returns the last window found. If the process never showed one, the result is 0,
        // and callers assert on that.
        XWindowId window = 0;
        // Start-up counts as finished once this line is in the kill log, so views are not sent to
        // a window still starting.
        const std::string startLine = "POP3 Pelnor started ~" + PlatformText() + " version 1.0";
        WaitUntil(
            [&] {
                window = Windows.OfProcess(pelnor.Pid());
                return window != 0 && Windows.Viewable(window) && Windows.Frame(window).has_value() &&
                       Home.Logged(KillLogFileName, startLine);
            },
            WindowLimitMs);
        return window;
    }

    // This counts the lines of opened.txt. A missing file reads as 0 openings.
    int Openings() const {
        std::ifstream in(Tools.File("opened.txt"));
        int lines = 0;
        for (std::string line; std::getline(in, line);)
            ++lines;
        return lines;
    }
};

TEST_F(ViewMenu, TheSessionLogViewedThreeTimesMakesThreeCopiesUntilTheNextStartAndIsStillWrittenAfter) {
    PelnorProcess pelnor(Home.Path(), {QStringLiteral("/OV")}, Environment());
    ASSERT_TRUE(pelnor.Started());
    const XWindowId window = ReadyWindow(pelnor);
    ASSERT_NE(0u, window) << pelnor.ErrorText();
    // Each copy is taken while the log stays unchanged, so every copy must equal this content byte
    // for byte.
    const std::string logBefore = ReadBytes(Home.File(SessionLogFileName));
    ASSERT_FALSE(logBefore.empty());

    X11WindowSystem keyboard(Server.DisplayName);
    for (int view = 1; view <= 3; ++view) {
        ASSERT_TRUE(keyboard.BringToForeground(window));
        // The keystrokes choose the session log from the View menu. The wait for each opening
        // keeps one view from overlapping the next.
        ASSERT_TRUE(keyboard.SendKeystrokes("%vs"));
        ASSERT_TRUE(WaitUntil([&] { return Openings() == view; }, WindowLimitMs))
            << "view " << view << ": " << Openings() << " openings\n"
            << pelnor.ErrorText();
    }
    std::string expected;
    // The script writes "$PWD|$1", so each expected line is the home folder as working folder
    // followed by the copy's path, for copies 1 to 3 in order.
    for (int n = 1; n <= 3; ++n) {
        const std::string copy = "Copy of log(" + std::to_string(n) + ").txt";
        EXPECT_EQ(logBefore, ReadBytes(Home.File(copy))) << copy;
        expected += Home.Path() + "|" + Home.File(copy) + "\n";
    }
    EXPECT_EQ(expected, ReadBytes(Tools.File("opened.txt")));

    Windows.RequestClose(window);
    ASSERT_TRUE(WaitUntil([&] { return !pelnor.Running(); }, WindowLimitMs)) << pelnor.ErrorText();
    const std::string logAfter = ReadBytes(Home.File(SessionLogFileName));
    // The log after closing still begins with the earlier content, and the closing line follows
    // it. Viewing copied the log without disturbing the original.
    EXPECT_EQ(logBefore, logAfter.substr(0, logBefore.size()));
    EXPECT_TRUE(Home.Logged(SessionLogFileName, "POP3 Pelnor closing down"));
    // Any message box would have been reported on standard error. None was shown.
    EXPECT_EQ(std::string::npos, pelnor.ErrorText().find("message box")) << pelnor.ErrorText();

    // The next start removes the copies: its first view is number 1 again.
    PelnorProcess again(Home.Path(), {QStringLiteral("/OV")}, Environment());
    ASSERT_TRUE(again.Started());
    const XWindowId second = ReadyWindow(again);
    ASSERT_NE(0u, second) << again.ErrorText();
    ASSERT_TRUE(keyboard.BringToForeground(second));
    ASSERT_TRUE(keyboard.SendKeystrokes("%vs"));
    // opened.txt is shared by both runs, so the fourth opening is the second run's first view.
    ASSERT_TRUE(WaitUntil([&] { return Openings() == 4; }, WindowLimitMs)) << again.ErrorText();
    EXPECT_TRUE(fs::exists(Home.File("Copy of log(1).txt")));
    // The second start removed copies 2 and 3. Copy 1 exists again only because it was just made
    // anew.
    EXPECT_FALSE(fs::exists(Home.File("Copy of log(2).txt")));
    EXPECT_FALSE(fs::exists(Home.File("Copy of log(3).txt")));
    Windows.RequestClose(second);
    EXPECT_TRUE(WaitUntil([&] { return !again.Running(); }, WindowLimitMs)) << again.ErrorText();
}

TEST_F(ViewMenu, AMissingKillFileIsReportedAndNotCopiedAndTheChooserNeverWaits) {
    // With the kill file gone, there is nothing to copy.
    fs::remove(Home.File("mailkill.txt"));
    PelnorProcess pelnor(Home.Path(), {QStringLiteral("/OV")}, Environment());
    ASSERT_TRUE(pelnor.Started());
    const XWindowId window = ReadyWindow(pelnor);
    ASSERT_NE(0u, window) << pelnor.ErrorText();

    // "Mail Kill &Configuration" shares its letter with "&Current Message File": the last item.
    X11WindowSystem keyboard(Server.DisplayName);
    ASSERT_TRUE(keyboard.BringToForeground(window));
    // Opening the menu and stepping up once lands on its last item, the kill configuration, since
    // its letter is shared with another item.
    ASSERT_TRUE(keyboard.SendKeystrokes("%v{UP}{ENTER}"));
    EXPECT_TRUE(WaitUntil(
        [&] {
            // Boxes answer themselves here and write their text to standard error, which is where
            // the report is looked for.
            return pelnor.ErrorText().find(
                       "pelnor message box [Pelnor]: Mail Kill has not been configured") != std::string::npos;
        },
        WindowLimitMs))
        << pelnor.ErrorText();
    // rfind with position 0 returns 0 only when the name begins with "Copy of". No file in the
    // home may begin that way.
    for (const auto& entry : fs::directory_iterator(Home.Path()))
        EXPECT_NE(0u, entry.path().filename().string().rfind("Copy of", 0)) << entry.path();
    EXPECT_EQ(0, Openings());

    // "&Message File ...": the chooser cancels by itself when boxes answer themselves.
    ASSERT_TRUE(keyboard.BringToForeground(window));
    // This is the Message File item. The chooser reports its own Cancel on standard error instead
    // of waiting for a person.
    ASSERT_TRUE(keyboard.SendKeystrokes("%vm"));
    EXPECT_TRUE(
        WaitUntil([&] { return pelnor.ErrorText().find("pelnor open dialog: Cancel") != std::string::npos; },
                  WindowLimitMs))
        << pelnor.ErrorText();
    // A cancelled chooser opens nothing.
    EXPECT_EQ(0, Openings());
    Windows.RequestClose(window);
    EXPECT_TRUE(WaitUntil([&] { return !pelnor.Running(); }, WindowLimitMs)) << pelnor.ErrorText();
}

} // namespace
} // namespace pelnor::test
