#include "config/ProgramFolder.h"

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <system_error>

namespace pelnor {

namespace fs = std::filesystem;

namespace {

std::string EnvironmentValue(const char* name) {
    const char* value = std::getenv(name);
    return value ? std::string(value) : std::string();
}

// A folder is writable when a file can be created in it; the probe is removed at once.
bool IsWritableFolder(const fs::path& folder) {
    std::error_code error;
    if (folder.empty() || !fs::is_directory(folder, error))
        return false;
    const fs::path probe = folder / ".pelnor-write-probe";
    {
        std::ofstream out(probe, std::ios::binary | std::ios::app);
        if (!out)
            return false;
    }
    fs::remove(probe, error);
    return true;
}

std::string CreatedFolder(const fs::path& folder) {
    std::error_code error;
    fs::create_directories(folder, error); // a failure shows at the first file written there
    return fs::absolute(folder, error).lexically_normal().string();
}

std::string WithoutTrailingSlash(std::string path) {
    while (path.size() > 1 && path.back() == '/')
        path.pop_back();
    return path;
}

} // namespace

std::string ProgramFolder(const std::string& executableDir) {
    const std::string home = EnvironmentValue("PELNOR_HOME");
    if (!home.empty())
        return WithoutTrailingSlash(CreatedFolder(home));
    if (IsWritableFolder(executableDir))
        return WithoutTrailingSlash(executableDir);
    // Relative values are invalid for XDG and fall back to the default.
    const std::string dataHome = EnvironmentValue("XDG_DATA_HOME");
    if (!dataHome.empty() && fs::path(dataHome).is_absolute())
        return WithoutTrailingSlash(CreatedFolder(fs::path(dataHome) / "pelnor"));
    return WithoutTrailingSlash(CreatedFolder(fs::path(EnvironmentValue("HOME")) / ".local/share/pelnor"));
}

std::string UsersHomeFolder() {
    const std::string home = EnvironmentValue("HOME");
    if (home.empty())
        return "/";
    return home.back() == '/' ? home : home + "/";
}

} // namespace pelnor
