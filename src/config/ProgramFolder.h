#pragma once

#include <string>

namespace pelnor {

// The folder that holds pelnor.ini, mailkill.txt, the logs and pelx.tmp:
// $PELNOR_HOME when set (created if missing); otherwise executableDir when it
// is writable; otherwise $XDG_DATA_HOME/pelnor (default ~/.local/share/pelnor),
// created on first use. Returned without a trailing "/".
std::string ProgramFolder(const std::string& executableDir);

// Where a file chooser starts when no folder was chosen before: $HOME with a
// trailing "/", or "/" when HOME is not set.
std::string UsersHomeFolder();

} // namespace pelnor
