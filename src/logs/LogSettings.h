#pragma once

namespace pelnor {

// The two settings the log writers follow. Read at every entry: they may change
// while the program runs (a settings file read, the options dialog).
class LogSettings {
public:
    virtual ~LogSettings() = default;
    // An entry reaches the session log only at or below this level (0 to 4).
    virtual int LoggingLevel() const = 0;
    // How a log is opened by its first entry of the run: 0 created new, 1 appended to.
    virtual int LogFileMode() const = 0;
};

} // namespace pelnor
