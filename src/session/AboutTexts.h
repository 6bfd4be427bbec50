#pragma once
// frmAbout's texts: the program's name, version and build date, the credits,
// the socket stack's description and where to report problems.

#include <string>

namespace pelnor {

inline const std::string AboutCaption = "About POP3 Pelnor";
inline const std::string AboutProgramName = "POP3 Pelnor";
// Shown when the socket has no stack to describe.
inline const std::string NoStackText = "No Winsock loaded";

// The version shared with the start line of the logs: "1.0".
std::string VersionText();
// "Version 1.0 for Linux".
std::string AboutVersionLine();
// "Built: " and the build date, as "14 December 2026".
std::string AboutBuiltLine();
// The socket's stack description, or NoStackText when it is empty.
std::string AboutStackLine(const std::string& stackDescription);
// One line per contributor and role, joined by LF.
std::string AboutCredits();
// Where to report problems; it names no person and no address.
std::string AboutContactLine();

} // namespace pelnor
