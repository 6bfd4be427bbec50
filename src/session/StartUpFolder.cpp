// Files of the program folder that start-up looks for or removes.
#include "session/StartUp.h"

#include <filesystem>
#include <vector>

namespace pelnor {

namespace {

bool StartsWith(const std::string& text, const std::string& prefix) {
    return text.rfind(prefix, 0) == 0;
}

bool EndsWith(const std::string& text, const std::string& suffix) {
    return text.size() >= suffix.size() &&
           text.compare(text.size() - suffix.size(), suffix.size(), suffix) == 0;
}

// The view copies made by this program ("Copy of log(1).txt", "Copy of pelnor(2).ini", ...)
// and the temporary message file; nothing else is touched.
bool LeftOverFile(const std::string& name) {
    if (name == "pelx.tmp")
        return true;
    return StartsWith(name, "Copy of ") && (EndsWith(name, ".txt") || EndsWith(name, ".ini"));
}

} // namespace

bool StartUp::PresentInDataFolder(const std::string& fileName) const {
    std::error_code ignored;
    return std::filesystem::is_regular_file(state_.PathInDataFolder(fileName), ignored);
}

void StartUp::CleanProgramFolder() const {
    namespace fs = std::filesystem;
    std::error_code error;
    fs::directory_iterator entries(state_.ProgramFolder, error);
    if (error)
        return;
    // Collected first: removing while the folder is being read may skip entries.
    std::vector<fs::path> leftOvers;
    for (auto it = entries; it != fs::directory_iterator(); it.increment(error)) {
        if (error)
            break;
        std::error_code statusError;
        const fs::file_status status = it->symlink_status(statusError);
        if (!statusError && !fs::is_directory(status) && LeftOverFile(it->path().filename().string()))
            leftOvers.push_back(it->path());
    }
    for (const fs::path& path : leftOvers) {
        std::error_code ignored;
        fs::remove(path, ignored);
    }
}

} // namespace pelnor
