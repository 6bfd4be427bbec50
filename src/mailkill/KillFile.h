#pragma once
// mailkill.txt: one criterion a line, its first character naming the list
// (";" ":" "%" "!" "@" "&"), the rest the criterion unchanged. The criteria are
// kept as UTF-8; the file is Windows-1252 while every criterion fits it, and
// UTF-8 after a byte order mark (EF BB BF) otherwise. The reader takes both.

#include "config/KillRules.h"
#include "failure/ErrorTrap.h"

#include <string>

namespace pelnor {

constexpr const char* KillFileName = "mailkill.txt";

// Appends the file's criteria to the six lists. A missing file is no failure;
// an unreadable one ends the program through the fatal report ("frmMain", "ReadKillFile").
void ReadKillFile(const std::string& path, KillRules& rules, FatalErrorReporter& fatal);

// The file's bytes: the six lists, grouped by list, without emptied entries.
std::string KillFileText(const KillRules& rules);

// Rewrites the file from the six lists, grouped by list, skipping emptied
// entries. A failure ends the program through the fatal report
// ("frmMailKill", "cmdOK_Click") and leaves the old file whole.
void WriteKillFile(const std::string& path, const KillRules& rules, FatalErrorReporter& fatal);

} // namespace pelnor
