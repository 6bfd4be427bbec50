#pragma once

#include <string>

namespace pelnor {

// The folder of the program's own read-only files (the help, the manuals,
// "changes.txt"): $PELNOR_DATA_DIR when set; otherwise <executableDir>/../share/pelnor
// when that exists, as for an installed program; otherwise the build tree's
// folder, so that a program run from its build folder finds them too.
// Returned without a trailing "/".
std::string DataFolder(const std::string& executableDir);

} // namespace pelnor
