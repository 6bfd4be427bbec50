#pragma once
// Stand-ins for what the settings file and the logs are given by the program:
// the account tabs and the logging settings.

#include "config/IniFile.h"
#include "logs/LogSettings.h"

#include <optional>
#include <string>
#include <vector>

namespace pelnor::test {

// The tabs start-up makes: one per account in use, in slot order; or the
// captions a test sets. Counts the Account menu rebuilds.
class AccountTableTabs : public IniFileTabs {
public:
    explicit AccountTableTabs(const AccountTable& accounts) : accounts_(accounts) {}

    std::optional<std::vector<std::string>> Captions;
    int MenuRebuilds = 0;

    std::vector<std::string> TabCaptions() override {
        if (Captions)
            return *Captions;
        std::vector<std::string> captions;
        for (const AccountSettings& account : accounts_)
            if (account.InUse())
                captions.push_back(account.Name);
        return captions;
    }
    void SetDynamicMenus() override { ++MenuRebuilds; }

private:
    const AccountTable& accounts_;
};

// Logging settings the test sets directly.
class FixedLogSettings : public LogSettings {
public:
    int Level = 0;
    int Mode = 0;
    int LoggingLevel() const override { return Level; }
    int LogFileMode() const override { return Mode; }
};

} // namespace pelnor::test
