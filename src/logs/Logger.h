#pragma once

#include <string>

namespace pelnor {

// The only writers of the session log ("LOG.TXT") and the kill log ("LOGKILL.TXT").
class Logger {
public:
    virtual ~Logger() = default;
    // Written only when level <= the logging level.
    virtual void SessionLog(int level, const std::string& text) = 0;
    // Always written, whatever the logging level.
    virtual void KillLog(const std::string& text) = 0;
};

} // namespace pelnor
