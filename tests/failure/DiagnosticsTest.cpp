/*
 * Tests the numbered diagnostic report and the session's contributions to it. Diagnostics keeps
 * one slot per used line number. Callers Contribute producers to a line, optionally at a position
 * within it, and Lines() runs them to format each line as a three-digit number, a colon and the
 * values joined by spaces. ContributeSessionDiagnostics registers producers that read ProgramState
 * and the logger, so values changed after registering still show in the report.
 */
#include "failure/Diagnostics.h"
#include "session/OptionsLogSettings.h"
#include "session/SessionDiagnostics.h"
#include "support/Doubles.h"
#include "support/TempFolder.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <regex>

namespace pelnor {
namespace {

// Matches a line by the form its number takes with no values, so the values after it do not
// matter. Each call runs Lines() again and so calls every producer anew.
std::string LineNumbered(const Diagnostics& diagnostics, int number) {
    const std::string prefix = Diagnostics::FormatLine(number, {});
    for (const std::string& line : diagnostics.Lines())
        if (line.starts_with(prefix))
            return line;
    return "missing";
}

TEST(DiagnosticsTest, LinesRunFrom001To039WithoutTheUnusedNumbers) {
    Diagnostics diagnostics;
    const std::vector<std::string> lines = diagnostics.Lines();
    // Numbers 1 to 39 without the four unused ones (8, 11, 12, 17) leave 35 lines, which is why
    // index 7 already reads 009.
    ASSERT_EQ(lines.size(), 35u);
    EXPECT_EQ(lines.front(), "001: ");
    EXPECT_EQ(lines[6], "007: ");
    EXPECT_EQ(lines[7], "009: ");
    EXPECT_EQ(lines[8], "010: ");
    EXPECT_EQ(lines[9], "013: ");
    EXPECT_EQ(lines.back(), "039: ");
    for (const int unused : {0, 8, 11, 12, 17, 40})
        EXPECT_THROW(diagnostics.Contribute(unused, [] { return std::vector<std::string>{}; }),
                     std::out_of_range);
}

TEST(DiagnosticsTest, PartsOfALineJoinInPositionOrder) {
    Diagnostics diagnostics;
    int calls = 0;
    diagnostics.Contribute(29, 2, [&calls] {
        ++calls;
        return std::vector<std::string>{Diag::Number(3), Diag::Number(-1)};
    });
    diagnostics.Contribute(29, 4, [] { return std::vector<std::string>{Diag::Number(12)}; });
    diagnostics.Contribute(29, 0, [] {
        return std::vector<std::string>{Diag::Flag(false), Diag::Flag(true)};
    });
    diagnostics.Contribute(23, [] { return std::vector<std::string>{"0", "", "10.0.0.1"}; });
    EXPECT_EQ(calls, 0) << "values are read when the report is written";
    EXPECT_EQ(LineNumbered(diagnostics, 29), "029: False True 3 -1 12");
    EXPECT_EQ(LineNumbered(diagnostics, 23), "023: 0  10.0.0.1");
    // Two lookups, each running the one producer at position 2, give two calls. Positions 0, 2 and
    // 4 order the parts whatever order they were contributed in.
    EXPECT_EQ(calls, 2);
}

TEST(DiagnosticsTest, BuildDateReadsAsDayMonthYear) {
    // A compiler-style date pads a single-digit day with a space, and the day comes out without
    // it. Text that does not parse comes out as given.
    const std::pair<std::string, std::string> cases[] = {
        {"Jul 19 1998", "19 July 1998"},
        {"Dec  3 2026", "3 December 2026"},
        {"unknown", "unknown"},
    };
    for (const auto& [compiler, expected] : cases)
        EXPECT_EQ(BuildDateText(compiler), expected);
    EXPECT_EQ(PlatformText(), std::to_string(sizeof(void*) * 8) + " bit");
}

class SessionDiagnosticsTest : public ::testing::Test {
protected:
    void SetUp() override { state_.ProgramFolder = folder_.Path().string(); }
    std::string Line(int number) const { return LineNumbered(diagnostics_, number); }

    test::TempFolder folder_;
    ProgramState state_;
    // Declared after state_ because it is built from state_.Options, and members are constructed
    // in declaration order.
    OptionsLogSettings logSettings_{state_.Options};
    test::ManualClock clock_;
    Diagnostics diagnostics_;
};

TEST_F(SessionDiagnosticsTest, LinesShowTheCurrentValuesInFixedForm) {
    FileLogger logger(logSettings_, clock_, state_.ProgramFolder);
    ContributeSessionDiagnostics(diagnostics_, state_, logger);
    std::ofstream(state_.PathInProgramFolder("manual.pdf")) << "pdf";

    // Values change after the contribution: the report shows them as they are at its time.
    GlobalOptions& o = state_.Options;
    Pop3Session& p = state_.Session;
    o.FileVersion = "2.1.0";
    o.LoggingLevel = 1;
    o.MainTop = 120;
    o.MainLeft = 240;
    o.DisplayWidth = 5000;
    o.AccountsExist = true;
    o.ActiveAccountName = "home";
    o.ActiveAccount = 2;
    o.LogFileMode = 1;
    o.FontSelected = true;
    o.FontName = "Courier New";
    o.FontSize = 10;
    o.FontBold = -1;
    p.Busy = true;
    p.InitialScan = true;
    p.Display = DisplayMode::Message;
    p.MailboxSize = 123456;
    p.ServerAddress = "10.0.0.1";
    p.UserName = "joe";
    p.EnvelopesWanted = true;
    p.PendingAccount = 2;
    p.AutoMode = true;
    p.MatchFound = true;
    p.MarkedCount = 4;
    p.TargetMessage = 7;
    p.ConnectionAccount = 2;
    p.MailFound = true;
    state_.DisplayedAccount = 3;
    state_.Store.Grow(5);
    logger.KillLog("Program started");

    EXPECT_TRUE(
        std::regex_match(Line(1), std::regex(R"(001: \d+ bit \S+ 2\.1\.0 \d{1,2} [A-Z][a-z]+ \d{4})")))
        << Line(1);
    const std::pair<int, std::string> cases[] = {
        {2, "002: 1 0 1"},
        {3, "003: 120 240 9600 4800 0 0 0 5000"},
        {4, "004: False True False True False"},
        {5, "005: True False False False True 2"},
        {6, "006: home 2 False"},
        {10, "010: 1 1 0 0"},
        {15, "015: 0 0 1 0"},
        {16, "016: True Courier New 10 -1 0"},
        {23, "023: 123456  10.0.0.1 joe True 2"},
        {24, "024: True 10"},
        {27, "027: True False 4 False 7 5"},
        {29, "029: 2 3"},
        {31, "031: True"},
        {7, "007: "},
    };
    for (const auto& [number, expected] : cases)
        EXPECT_EQ(Line(number), expected);
}

} // namespace
} // namespace pelnor
