#pragma once
// "Start with the desktop": an XDG autostart entry, pelnor.desktop in
// $XDG_CONFIG_HOME/autostart (default ~/.config/autostart), that starts the
// program in the tray. It follows the desktop entry format (LF line ends,
// UTF-8), not the layout of the program's own files.

#include <string>

namespace pelnor {

// The entry's path, from the environment as it is now.
std::string AutostartEntryPath();

// The entry's text for the program at this path.
std::string AutostartEntryText(const std::string& executable);

// Writes the entry (on) or removes it (off); an entry already as wanted is left.
// Throws RuntimeError when the folder or the file cannot be written.
void SetStartWithDesktop(bool on, const std::string& executable);

} // namespace pelnor
