#include "mailkill/KillFile.h"

#include "config/StoredFile.h"

#include <array>
#include <filesystem>
#include <system_error>
#include <utility>

namespace pelnor {

namespace {

using ListField = CriteriaList KillRules::*;

// The writing order is the order of this table.
constexpr std::array<std::pair<char, ListField>, 6> Lists{{
    {';', &KillRules::AcceptSenders},
    {':', &KillRules::KillSenders},
    {'%', &KillRules::AcceptSubjects},
    {'!', &KillRules::KillSubjects},
    {'@', &KillRules::AcceptAddressees},
    {'&', &KillRules::KillAddressees},
}};

} // namespace

void ReadKillFile(const std::string& path, KillRules& rules, FatalErrorReporter& fatal) {
    Trapped(fatal, "frmMain", "ReadKillFile", [&] {
        std::error_code error;
        if (!std::filesystem::exists(path, error) && !error)
            return;
        for (const std::string& line : ReadStoredLines(path)) {
            if (line.size() < 2)
                continue;
            for (const auto& [prefix, list] : Lists) {
                if (line.front() == prefix) {
                    (rules.*list).push_back(line.substr(1));
                    break;
                }
            }
        }
    });
}

std::string KillFileText(const KillRules& rules) {
    std::string content;
    for (const auto& [prefix, list] : Lists)
        for (const std::string& entry : rules.*list)
            if (!entry.empty())
                content += prefix + entry + "\r\n";
    return content;
}

void WriteKillFile(const std::string& path, const KillRules& rules, FatalErrorReporter& fatal) {
    Trapped(fatal, "frmMailKill", "cmdOK_Click", [&] { ReplaceStoredFile(path, KillFileText(rules)); });
}

} // namespace pelnor
