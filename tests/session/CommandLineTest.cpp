/*
 * Tests how command lines are read. Slash-separated letter arguments name the accounts to connect
 * to automatically and carry the exit and stay switches. Whole-line switches set tracing, the View
 * menu and the window state. Separate argv entries are joined into one line, and dash options
 * choose help, version or an unknown option. Account names must match a slot of the table exactly.
 * An unknown name or the U argument sets Invalid and adds a log line, and in these cases that
 * leaves automatic mode off.
 */
#include "session/CommandLine.h"
#include "session/ProgramOptions.h"

#include <gtest/gtest.h>

#include <memory>
#include <optional>

namespace pelnor::test {
namespace {

// Slot 3's name holds a blank, so the tests can check names with spaces.
std::unique_ptr<AccountTable> Accounts() {
    auto accounts = std::make_unique<AccountTable>();
    (*accounts)[1].Name = "Alice";
    (*accounts)[2].Name = "Bob";
    (*accounts)[3].Name = "My Account";
    return accounts;
}

// Each case lists what one line should produce. As the cases show, X gives ExitMode 1, Z gives 2,
// and 0 means neither was given.
struct LetterCase {
    const char* Line;
    std::vector<int> AutoList;
    int ExitMode;
    bool StayConnected;
    bool Invalid;
    bool AutoMode;
    std::vector<std::string> LogLines;
};

TEST(CommandLine, LetterArguments) {
    const std::string alice = "Automatic connection cancelled: Account name '";
    // In the last case Z is the 21st argument, so it is dropped and ExitMode stays 0 after twenty
    // /D.
    const LetterCase cases[] = {
        {"", {}, 0, false, false, false, {}},
        {"/CAlice/Z", {1}, 2, false, false, true, {}},
        {"/cAlice/x", {1}, 1, false, false, true, {}},               // letters in any case
        {"/CMy Account/S", {3}, 0, true, false, true, {}},           // a name with a blank
        {"/C  Bob  /C Alice /z", {2, 1}, 2, false, false, true, {}}, // trimmed, kept in order
        {"/CAlice/X/Z", {1}, 2, false, false, true, {}},             // the last of X and Z wins
        {"/CNobody/Z", {}, 2, false, true, false, {alice + "Nobody' is invalid"}},
        {"/Calice", {}, 0, false, true, false, {alice + "alice' is invalid"}}, // names keep their case
        {"/C   ", {}, 0, false, true, false, {alice + "' is invalid"}},
        {"/Ualice ",
         {},
         0,
         false,
         true,
         false,
         {"Automatic connection cancelled: User name 'alice': the 'U' argument is no longer valid"}},
        // An invalid argument leaves the automatic mode off even beside a valid name.
        {"/CAlice/CNobody/CBob", {1, 2}, 0, false, true, false, {alice + "Nobody' is invalid"}},
        {"/CAlice/uX",
         {1},
         0,
         false,
         true,
         false,
         {"Automatic connection cancelled: User name 'X': the 'U' argument is no longer valid"}},
        {"CAlice /D/Q//W1", {}, 0, false, false, false, {}}, // text before the first slash is no argument
        {"/D/D/D/D/D/D/D/D/D/D/D/D/D/D/D/D/D/D/D/D/Z", {}, 0, false, false, false, {}}, // 21st ignored
    };
    const auto accounts = Accounts();
    for (const LetterCase& c : cases) {
        SCOPED_TRACE(c.Line);
        const LetterArguments result = ReadLetterArguments(c.Line, *accounts);
        EXPECT_EQ(result.AutoList, c.AutoList);
        EXPECT_EQ(result.ExitMode, c.ExitMode);
        EXPECT_EQ(result.StayConnected, c.StayConnected);
        EXPECT_EQ(result.Invalid, c.Invalid);
        // AutoMode() is computed rather than stored. In every case here it is true exactly when
        // AutoList is non-empty and Invalid is false.
        EXPECT_EQ(result.AutoMode(), c.AutoMode);
        EXPECT_EQ(result.LogLines, c.LogLines);
    }
}

TEST(CommandLine, FlagsAndTheLastNamedAccount) {
    const auto accounts = Accounts();
    // Lower-case letters after /O leave the View menu off, and the lower-case /k still sets
    // KeepFlag. LastNamedAccount follows the later /C, Alice in slot 1, although Bob came first.
    const LetterArguments a = ReadLetterArguments("/CBob/k/CAlice/Oxy/d", *accounts);
    EXPECT_TRUE(a.KeepFlag);
    EXPECT_FALSE(a.ShowViewMenu);
    EXPECT_EQ(a.LastNamedAccount, 1);

    EXPECT_TRUE(ReadLetterArguments("/oaV", *accounts).ShowViewMenu);
    EXPECT_FALSE(ReadLetterArguments("/Ov", *accounts).ShowViewMenu); // only a capital V

    // Of two accounts with one name, the later slot is the one named.
    auto twins = Accounts();
    (*twins)[4].Name = "Bob";
    EXPECT_EQ(ReadLetterArguments("/CBob", *twins).AutoList, std::vector<int>{4});
}

TEST(CommandLine, WholeLineSwitchesNeedCapitals) {
    struct Case {
        const char* Line;
        bool NoTrace, ViewMenu;
        std::optional<WindowState> Window;
    };
    // /W takes one digit from 0 to 2. /W3 and a bare /W leave Window unset, as do the lower-case
    // /i, /ov and /w1.
    const Case cases[] = {
        {"", false, false, {}},
        {"/I", true, false, {}},
        {"/i", false, false, {}},
        {"/CAlice/I", true, false, {}},
        {"/OV", false, true, {}},
        {"/ov", false, false, {}},
        {"/W0", false, false, WindowState::Normal},
        {"/W1", false, false, WindowState::Minimised},
        {"/W2", false, false, WindowState::Maximised},
        {"/W3", false, false, {}},
        {"/W", false, false, {}},
        {"/w1", false, false, {}},
        {"/CAlice/W2/OV/I", true, true, WindowState::Maximised},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Line);
        const WholeLineSwitches s = ReadWholeLineSwitches(c.Line);
        EXPECT_EQ(s.NoTrace, c.NoTrace);
        EXPECT_EQ(s.ShowViewMenu, c.ViewMenu);
        EXPECT_EQ(s.Window, c.Window);
    }
}

TEST(CommandLine, ArgumentsJoinedBySingleBlanks) {
    const char* quoted[] = {"pelnor", "/CMy Account/Z"};
    const char* split[] = {"pelnor", "/CMy", "Account/Z"};
    const char* none[] = {"pelnor"};
    EXPECT_EQ(JoinedCommandLine(2, quoted), "/CMy Account/Z");
    // A name split over two argv entries, as an unquoted blank would leave it, is joined back with
    // one blank. Both forms give the same line and find slot 3.
    EXPECT_EQ(JoinedCommandLine(3, split), "/CMy Account/Z");
    EXPECT_EQ(JoinedCommandLine(1, none), "");

    const auto accounts = Accounts();
    EXPECT_EQ(ReadLetterArguments(JoinedCommandLine(2, quoted), *accounts).AutoList, std::vector<int>{3});
    // Text before the first slash is dropped, the blank inside "b c" is kept, and the two adjacent
    // slashes give one empty argument.
    EXPECT_EQ(SplitArguments("x/a/b c//d"), (std::vector<std::string>{"a", "b c", "", "d"}));
}

} // namespace
} // namespace pelnor::test

namespace pelnor::test {
namespace {

// Dashes choose the program's options, while slash arguments pass through as a run. From the
// cases, help wins over version, an unknown option wins over help, and "--colour" is the unknown
// option reported in that case.
TEST(ProgramOptions, OptionsBeginWithADashAndTheProgramsOwnSwitchesWithASlash) {
    const struct {
        std::vector<const char*> Arguments; // after the program's name
        ProgramOption Choice;
        std::string Unknown;
    } cases[] = {
        {{}, ProgramOption::Run, ""},
        {{"/CAlice/Z"}, ProgramOption::Run, ""},
        {{"/CMy", "Account/Z"}, ProgramOption::Run, ""},
        {{"--help"}, ProgramOption::Help, ""},
        {{"/CAlice", "-h"}, ProgramOption::Help, ""},
        {{"-V"}, ProgramOption::Version, ""},
        {{"--version", "--help"}, ProgramOption::Help, ""},
        {{"--help", "--colour", "-q"}, ProgramOption::Unknown, "--colour"},
        {{"-"}, ProgramOption::Unknown, "-"},
        {{"-H"}, ProgramOption::Unknown, "-H"},
    };
    for (const auto& c : cases) {
        std::vector<const char*> argv = {"pelnor"};
        argv.insert(argv.end(), c.Arguments.begin(), c.Arguments.end());
        const ProgramOptions read = ReadProgramOptions(static_cast<int>(argv.size()), argv.data());
        // The argument count printed on failure tells which case went wrong.
        EXPECT_EQ(read.Choice, c.Choice) << argv.size();
        EXPECT_EQ(read.UnknownOption, c.Unknown);
    }
}

TEST(ProgramOptions, OnlyZOrXMakeARunUnattended) {
    const struct {
        const char* CommandLine;
        bool Unattended;
    } cases[] = {
        {"/CAlice/Z", true}, {"/calice/x", true},  {"/CAlice/S/z", true}, {"/CAlice", false},
        {"/CZed", false},    {"/CAlice/S", false}, {"", false},           {"Z X", false},
    };
    // Only an X or Z switch, in either case, makes a run unattended. A Z inside a name such as
    // "Zed", an S alone, or letters without slashes do not.
    for (const auto& c : cases)
        EXPECT_EQ(RunsUnattended(c.CommandLine), c.Unattended) << c.CommandLine;
}

} // namespace
} // namespace pelnor::test
