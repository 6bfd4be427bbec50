#pragma once
// Opens a file with the desktop's opener, xdg-open, or the program named by
// $PELNOR_OPENER, started through QProcess with the path as its one argument
// (never through a shell), and watched to its end without waiting for it.

#include "platform/FileOpener.h"

#include <QObject>

#include <memory>

namespace pelnor {

// The variable that names another opener, for tests and for users who want another viewer.
inline constexpr const char* OpenerVariable = "PELNOR_OPENER";

class QtFileOpener : public FileOpener {
public:
    QtFileOpener();
    ~QtFileOpener() override;

    void OpenWithAssociatedProgram(const std::string& path, const std::string& directory, Done done) override;

private:
    // The openers' ends are delivered through this object; with it gone, nothing is.
    std::unique_ptr<QObject> watcher_;
};

} // namespace pelnor
