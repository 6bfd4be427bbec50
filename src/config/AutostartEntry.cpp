#include "config/AutostartEntry.h"

#include "config/StoredFile.h"
#include "failure/ErrorNumbers.h"
#include "failure/ErrorTrap.h"

#include <cstdlib>
#include <filesystem>
#include <system_error>

namespace pelnor {

namespace fs = std::filesystem;

namespace {

std::string Environment(const char* name) {
    const char* value = std::getenv(name);
    return value ? value : "";
}

// A desktop entry's Exec argument: quoted, with the characters the quotes do
// not protect escaped, and '%' doubled (it starts a field code).
std::string ExecArgument(const std::string& path) {
    std::string quoted = "\"";
    for (const char c : path) {
        if (c == '\\') {
            quoted += "\\\\\\\\"; // escaped for the quotes, then for the string
            continue;
        }
        if (c == '"' || c == '`' || c == '$')
            quoted += "\\\\";
        if (c == '%')
            quoted += '%';
        quoted += c;
    }
    return quoted + "\"";
}

} // namespace

std::string AutostartEntryPath() {
    // Relative values are invalid for XDG and fall back to the default.
    const std::string configHome = Environment("XDG_CONFIG_HOME");
    const fs::path base = !configHome.empty() && fs::path(configHome).is_absolute()
                              ? fs::path(configHome)
                              : fs::path(Environment("HOME")) / ".config";
    return (base / "autostart" / "pelnor.desktop").string();
}

std::string AutostartEntryText(const std::string& executable) {
    return "[Desktop Entry]\n"
           "Type=Application\n"
           "Name=Pelnor\n"
           "Comment=Watch POP3 mailboxes for new mail\n"
           "Exec=env PELNOR_START_IN_TRAY=1 " +
           ExecArgument(executable) +
           "\n"
           "Icon=pelnor\n"
           "Terminal=false\n"
           "X-GNOME-Autostart-enabled=true\n";
}

void SetStartWithDesktop(bool on, const std::string& executable) {
    const std::string path = AutostartEntryPath();
    std::error_code error;
    if (!on) {
        fs::remove(path, error);
        if (error)
            throw RuntimeError(FileErrorNumber(error.value(), true),
                               "Cannot remove " + path + ": " + error.message());
        return;
    }
    fs::create_directories(fs::path(path).parent_path(), error);
    if (error)
        throw RuntimeError(FileErrorNumber(error.value(), true), "Cannot create the folder of " + path);
    ReplaceStoredFile(path, AutostartEntryText(executable));
}

} // namespace pelnor
