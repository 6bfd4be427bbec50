#pragma once

#include "config/Settings.h"
#include "logs/LogSettings.h"

namespace pelnor {

// The log writers' settings as the global options hold them.
class OptionsLogSettings final : public LogSettings {
public:
    explicit OptionsLogSettings(const GlobalOptions& options) : options_(options) {}
    int LoggingLevel() const override { return options_.LoggingLevel; }
    int LogFileMode() const override { return options_.LogFileMode; }

private:
    const GlobalOptions& options_;
};

} // namespace pelnor
