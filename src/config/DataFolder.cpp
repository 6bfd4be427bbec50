/*
 * Picks the folder of the program's read-only files: first the environment, then an installed
 * layout beside the executable, then the build-time path. Each is normalised the same way.
 */
#include "config/DataFolder.h"

#include <cstdlib>
#include <filesystem>
#include <system_error>

namespace pelnor {

namespace fs = std::filesystem;

namespace {

std::string Normal(const fs::path& folder) {
    std::string path = folder.lexically_normal().string();
    // Trailing slashes are stripped, but a lone "/" is kept: "/opt/p/" gives "/opt/p".
    while (path.size() > 1 && path.back() == '/')
        path.pop_back();
    return path;
}

} // namespace

std::string DataFolder(const std::string& executableDir) {
    if (const char* chosen = std::getenv("PELNOR_DATA_DIR"); chosen && *chosen)
        return Normal(chosen);
    std::error_code ignored;
    const fs::path installed = fs::path(executableDir) / ".." / "share" / "pelnor";
    // An empty executableDir is skipped, since the path would then be relative to the working
    // folder. A filesystem error counts as the folder not being there.
    if (!executableDir.empty() && fs::is_directory(installed, ignored))
        return Normal(installed);
    return Normal(PELNOR_BUILD_DATA_DIR);
}

} // namespace pelnor
