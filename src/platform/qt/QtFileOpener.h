#pragma once
// Opens a file with the desktop's opener, xdg-open, or the program named by
// $PELNOR_OPENER, started through QProcess with the path as its one argument
// (never through a shell).

#include "platform/FileOpener.h"

namespace pelnor {

// The variable that names another opener, for tests and for users who want another viewer.
inline constexpr const char* OpenerVariable = "PELNOR_OPENER";

class QtFileOpener : public FileOpener {
public:
    // waitMs: how long to wait for the opener to end before taking it as started.
    explicit QtFileOpener(int waitMs = 2000) : waitMs_(waitMs) {}

    int OpenWithAssociatedProgram(const std::string& path, const std::string& directory) override;

private:
    int waitMs_;
};

} // namespace pelnor
