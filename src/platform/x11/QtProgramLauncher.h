#pragma once
// Starts programs with QProcess (never through a shell) and opens documents
// with the desktop's associated program.

#include "platform/ProgramLauncher.h"

namespace pelnor {

class QtProgramLauncher : public ProgramLauncher {
public:
    int OpenFile(const std::string& file, const std::string& arguments,
                 const std::string& directory) override;
};

} // namespace pelnor
