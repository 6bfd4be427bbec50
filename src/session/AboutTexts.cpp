/*
 * Builds the About window's lines from a build-time version macro, the build date and fixed texts.
 */
#include "session/AboutTexts.h"

#include "session/SessionDiagnostics.h"

namespace pelnor {

std::string VersionText() {
    return PELNOR_VERSION_TEXT;
}

std::string AboutVersionLine() {
    return "Version " + VersionText() + " for Linux";
}

std::string AboutBuiltLine() {
    return "Built: " + BuildDateText();
}

std::string AboutStackLine(const std::string& stackDescription) {
    // An empty description means the socket has no stack to report.
    return stackDescription.empty() ? NoStackText : stackDescription;
}

std::string AboutCredits() {
    return "Program and manual: The Pelnor developers\n"
           "Windows and sockets: the Qt toolkit\n"
           "Keystrokes to mail programs: libxdo";
}

std::string AboutContactLine() {
    return "Please report problems through the project's issue tracker";
}

} // namespace pelnor
