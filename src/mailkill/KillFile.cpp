#include "mailkill/KillFile.h"

#include "config/StoredFile.h"
#include "mailtext/BytesAsText.h"
#include "text/Windows1252.h"

#include <array>
#include <filesystem>
#include <system_error>
#include <utility>
#include <vector>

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

// The byte order mark that starts a file written as UTF-8.
const std::string Utf8Mark = "\xEF\xBB\xBF";

bool FitsWindows1252(const std::string& text) {
    return Windows1252ToUtf8(Utf8ToWindows1252(text)) == text;
}

} // namespace

void ReadKillFile(const std::string& path, KillRules& rules, FatalErrorReporter& fatal) {
    Trapped(fatal, "frmMain", "ReadKillFile", [&] {
        std::error_code error;
        if (!std::filesystem::exists(path, error) && !error)
            return;
        std::vector<std::string> lines = ReadStoredLines(path);
        const bool utf8 = !lines.empty() && lines.front().starts_with(Utf8Mark);
        if (utf8)
            lines.front().erase(0, Utf8Mark.size());
        for (std::string& line : lines) {
            // Kept as UTF-8: a file with the mark is UTF-8 (a line that is not is read
            // as Windows-1252), one without it Windows-1252 as the file always was.
            line = utf8 ? BytesAsUtf8(line) : Windows1252ToUtf8(line);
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
    return FitsWindows1252(content) ? Utf8ToWindows1252(content) : Utf8Mark + content;
}

void WriteKillFile(const std::string& path, const KillRules& rules, FatalErrorReporter& fatal) {
    Trapped(fatal, "frmMailKill", "cmdOK_Click", [&] { ReplaceStoredFile(path, KillFileText(rules)); });
}

} // namespace pelnor
