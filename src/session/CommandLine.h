#pragma once
// The program's command line: whole-line switches ("/I", "/OV", "/W" + digit,
// exact case, anywhere in the line) and letter arguments (the pieces between
// slashes, judged by their first letter in any case). On Linux the command line
// is the program's arguments joined by single blanks.

#include "config/Settings.h"
#include "views/MainWindowFrame.h" // WindowState

#include <optional>
#include <string>
#include <vector>

namespace pelnor {

constexpr int MaxCommandLineArguments = 20;

// Joins argv[1..argc-1] with single blanks.
std::string JoinedCommandLine(int argc, const char* const* argv);

struct WholeLineSwitches {
    bool NoTrace = false;              // "/I"
    bool ShowViewMenu = false;         // "/OV"
    std::optional<WindowState> Window; // "/W" + "0", "1" or "2"; none leaves the window as it is
};

WholeLineSwitches ReadWholeLineSwitches(const std::string& commandLine);

struct LetterArguments {
    std::vector<int> AutoList;         // configuration indexes named by valid C arguments, in order
    int LastNamedAccount = 0;          // the last valid C argument's index: it became the active account
    bool ShowViewMenu = false;         // an O argument holding a capital "V"
    bool StayConnected = false;        // S
    int ExitMode = 0;                  // X gives 1, Z gives 2; the last one written wins
    bool KeepFlag = false;             // K: shown only by the diagnostic report
    bool Invalid = false;              // an unknown account name or a U argument
    std::vector<std::string> LogLines; // level 1 session log lines, in order

    // Invalid arguments start nothing, so they leave the automatic mode off.
    bool AutoMode() const { return !Invalid && !AutoList.empty(); }
};

// The pieces after the first "/", at most 20, each running to the next "/".
std::vector<std::string> SplitArguments(const std::string& commandLine);

// Judges the letter arguments against the configured accounts (exact-case names).
LetterArguments ReadLetterArguments(const std::string& commandLine, const AccountTable& accounts);

} // namespace pelnor
