// The pelnor executable started from a terminal or a script with no desktop:
// the options every Linux program answers, and a run with no display.
#include "e2e/PelnorProcess.h"
#include "e2e/PreparedHome.h"

#include "logs/FileLogger.h"
#include "session/ProgramExitCodes.h"
#include "support/DovecotServer.h"
#include "support/TempFolder.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>

namespace pelnor::test {
namespace {

constexpr int ExitLimitMs = 30000;

// Nothing of a display reaches the program: Qt would abort if it tried to open a window.
const QStringList NoDisplay = {QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("DISPLAY"),
                               QStringLiteral("WAYLAND_DISPLAY")};

TEST(PelnorOnTheTerminal, HelpVersionAndUnknownOptionsAnswerWithoutAWindow) {
    const struct {
        QStringList Arguments;
        int ExitCode;
        std::string Output; // a line start on standard output ("" none at all)
        std::string Error;  // a line start on standard error ("" none at all)
    } cases[] = {
        {{QStringLiteral("--help")}, 0, "Usage: pelnor [/C<account>]...", ""},
        {{QStringLiteral("-h")}, 0, "Usage: pelnor [/C<account>]...", ""},
        {{QStringLiteral("--version")}, 0, "Pelnor 1.0\nQt 6.", ""},
        {{QStringLiteral("-V")}, 0, "Pelnor 1.0\nQt 6.", ""},
        {{QStringLiteral("--help"), QStringLiteral("--version")}, 0, "Usage: pelnor", ""},
        {{QStringLiteral("--verbose")},
         ExitUnknownOption,
         "",
         "pelnor: unknown option --verbose\nUsage: pelnor"},
        {{QStringLiteral("/CAlice/Z"), QStringLiteral("-x"), QStringLiteral("--help")},
         ExitUnknownOption,
         "",
         "pelnor: unknown option -x\n"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.Arguments.join(QLatin1Char(' ')).toStdString());
        TempFolder home;
        PelnorProcess pelnor(home.Path().string(), c.Arguments, {}, QStringLiteral(PELNOR_EXECUTABLE),
                             NoDisplay);
        ASSERT_TRUE(pelnor.Started());
        ASSERT_TRUE(pelnor.WaitForExit(ExitLimitMs)) << pelnor.ErrorText();
        EXPECT_TRUE(pelnor.ExitedNormally());
        EXPECT_EQ(c.ExitCode, pelnor.ExitCode()) << pelnor.ErrorText();
        const std::string output = pelnor.OutputText();
        const std::string error = pelnor.ErrorText();
        EXPECT_EQ(c.Output.empty(), output.empty()) << output;
        EXPECT_EQ(0u, output.rfind(c.Output, 0)) << output;
        EXPECT_EQ(0u, error.rfind(c.Error, 0)) << error;
        EXPECT_EQ(c.Error.empty(), error.empty()) << error;
        // The program itself never started: no logs, no settings.
        EXPECT_TRUE(std::filesystem::is_empty(home.Path()));
    }
}

// A scheduled run from cron has no display and needs none; a run that needs a
// person says why it cannot start instead of aborting.
TEST(PelnorOnTheTerminal, WithNoDisplayAnUnattendedRunGoesOnAndAnyOtherSaysWhyItCannotStart) {
    DovecotServer server(AliceLogin, AlicePassword, AliceMessages);
    ASSERT_TRUE(server.Running()) << server.Error();
    PreparedHome home(server.Port());

    PelnorProcess unattended(home.Path(), {QStringLiteral("/CAlice/Z")}, {},
                             QStringLiteral(PELNOR_EXECUTABLE), NoDisplay);
    ASSERT_TRUE(unattended.Started());
    ASSERT_TRUE(unattended.WaitForExit(ExitLimitMs)) << unattended.ErrorText();
    EXPECT_EQ(0, unattended.ExitCode()) << unattended.ErrorText();
    const auto texts = home.LogTexts(SessionLogFileName);
    EXPECT_TRUE(std::any_of(texts.begin(), texts.end(), [](const std::string& text) {
        return text.rfind("User 'alice' has 4 messages", 0) == 0;
    }));

    PelnorProcess attended(home.Path(), {QStringLiteral("/CAlice")}, {}, QStringLiteral(PELNOR_EXECUTABLE),
                           NoDisplay);
    ASSERT_TRUE(attended.Started());
    ASSERT_TRUE(attended.WaitForExit(ExitLimitMs)) << attended.ErrorText();
    EXPECT_EQ(ExitNoDisplay, attended.ExitCode());
    EXPECT_EQ("pelnor: no display to show the window on (neither DISPLAY nor WAYLAND_DISPLAY is set)\n",
              attended.ErrorText());
}

} // namespace
} // namespace pelnor::test
