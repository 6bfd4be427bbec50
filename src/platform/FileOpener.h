#pragma once
// Handing a file to the program the desktop associates with its type.

#include "platform/ProgramLauncher.h" // LaunchResult

#include <string>

namespace pelnor {

class FileOpener {
public:
    virtual ~FileOpener() = default;
    // Opens the file at path (a full path) with its associated program, started
    // in directory, its window shown normally. A LaunchResult code: above 32 on
    // success; 2 the file or 3 a folder is missing; 11 the associated program
    // cannot run; 31 no program is associated with the type; 0 or any other
    // value below 32 for other failures.
    virtual int OpenWithAssociatedProgram(const std::string& path, const std::string& directory) = 0;
};

} // namespace pelnor
