#pragma once
// The options a Linux user expects of any program (--help, --version), read
// before anything else starts: they answer on the terminal and end the program
// without a window. Every other argument is the program's own command line.

#include <string>

namespace pelnor {

enum class ProgramOption {
    Run,     // no option: start as usual
    Help,    // -h, --help: the usage on standard output, exit 0
    Version, // -V, --version: the version on standard output, exit 0
    Unknown, // any other argument starting with "-": an error and the usage on standard error, exit 2
};

struct ProgramOptions {
    ProgramOption Choice = ProgramOption::Run;
    std::string UnknownOption; // the first unknown option, for the error line
};

// The program's own switches all begin with "/", so an argument that begins with
// "-" is an option. An unknown option wins over --help, --help over --version.
ProgramOptions ReadProgramOptions(int argc, const char* const* argv);

// The usage: the command line, the environment and the exit codes (LF line ends: a terminal's text).
std::string UsageText();
// "Pelnor 1.0" and the Qt version the program runs on, one per line.
std::string VersionText(const std::string& qtVersion);

// Whether the command line asks for an unattended run (Z or X): with no display
// to show the window on, such a run goes on without one.
bool RunsUnattended(const std::string& commandLine);

} // namespace pelnor
