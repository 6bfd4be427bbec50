#pragma once
// The other mail program's path as typed in the account options: a file name,
// optionally in double quotes, followed by its arguments.

#include <string>

namespace pelnor {

struct ProgramPath {
    std::string FileName;
    std::string Arguments; // empty when there are none
    bool operator==(const ProgramPath&) const = default;
};

ProgramPath SplitProgramPath(const std::string& text);

} // namespace pelnor
