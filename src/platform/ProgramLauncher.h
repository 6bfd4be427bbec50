#pragma once
// Opening a file with its associated program, without a shell.

#include <string>

namespace pelnor {

// Result codes of OpenFile, in the classic shell-execute meaning: any value
// above 32 is success, everything else a failure.
namespace LaunchResult {
constexpr int Failed = 0; // the call itself failed
constexpr int FileNotFound = 2;
constexpr int PathNotFound = 3;
constexpr int AccessDenied = 5;
constexpr int BadFormat = 11;     // an executable file that could not be run
constexpr int NoAssociation = 31; // a document with no program to open it
constexpr int Started = 42;       // any value above 32 means success
constexpr bool Succeeded(int result) {
    return result > 32;
}
} // namespace LaunchResult

class ProgramLauncher {
public:
    virtual ~ProgramLauncher() = default;
    // Starts an executable file with the arguments (a command line: blanks separate,
    // double quotes group) in the working directory, or opens a document with the
    // desktop's associated program. Never goes through a shell.
    virtual int OpenFile(const std::string& file, const std::string& arguments,
                         const std::string& directory) = 0;
};

} // namespace pelnor
