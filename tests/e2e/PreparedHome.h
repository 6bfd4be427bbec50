#pragma once
// A temporary program folder for one test: pelnor.ini written by the program's
// own ini writer (CR LF, scrambled password), mailkill.txt by its kill-file
// writer, and readers for the two logs.

#include "config/KillRules.h"
#include "config/Settings.h"
#include "support/TempFolder.h"

#include <functional>
#include <string>
#include <vector>

namespace pelnor::test {

// The mailbox every test reads: alice's four messages, two of them about pills.
extern const std::vector<std::string> AliceMessages;
constexpr const char* AliceLogin = "alice";
constexpr const char* AlicePassword = "wonderland";

class PreparedHome {
public:
    // Account "Alice" on 127.0.0.1:port, logging level 1, the kill rules active
    // with the subject kill criterion "pills"; adjust may change the settings
    // (the window's placement among them) before they are written.
    using Adjust = std::function<void(AccountTable&, GlobalOptions&)>;
    explicit PreparedHome(int port, const Adjust& adjust = {});

    std::string Path() const { return dir_.Path().string(); }
    std::string File(const std::string& name) const { return Path() + "/" + name; }

    // The texts of a log (LOG.TXT or LOGKILL.TXT) without their date and time.
    std::vector<std::string> LogTexts(const std::string& logName) const;
    bool Logged(const std::string& logName, const std::string& text) const;

private:
    TempFolder dir_;
};

// Subjects of the messages left on a POP3 server, read over a connection of our own.
std::vector<std::string> SubjectsOnServer(int port, const std::string& user, const std::string& password);

} // namespace pelnor::test
