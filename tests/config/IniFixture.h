#pragma once
// Settings records, a windowless frame and a strict reporter around one pelnor.ini.

#include "config/IniFile.h"
#include "support/Doubles.h"
#include "support/SettingsDoubles.h"
#include "support/TempFolder.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>

namespace pelnor::test {

class IniFixture : public ::testing::Test {
public: // read by the table-driven cases
    TempFolder folder;
    std::unique_ptr<AccountTable> accounts = std::make_unique<AccountTable>();
    GlobalOptions options;
    KillRules kill;
    DetachedWindowFrame window;
    StrictFatalReporter fatal;
    AccountTableTabs tabs{*accounts};
    IniFileContext ini{folder.File(IniFileName), *accounts, options, kill, window, fatal, tabs};

    AccountSettings& Slot(int slot) { return (*accounts)[static_cast<std::size_t>(slot)]; }

    // Reads the given lines, each ended by CR LF.
    void ReadLines(const std::string& lines) {
        WriteBytes(ini.Path, lines);
        ReadIniFile(ini);
    }
};

} // namespace pelnor::test
