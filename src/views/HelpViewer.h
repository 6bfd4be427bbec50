#pragma once

#include <string>

namespace pelnor {

// The program's help: its contents, its keyword search, and a search opened at
// a dialog's keyword from the dialog's Help button.
class HelpViewer {
public:
    static constexpr int HelpContents = 3;     // HELP_CONTENTS
    static constexpr int HelpPartialKey = 261; // HELP_PARTIALKEY
    static constexpr int HelpQuit = 2;         // HELP_QUIT: closes the help at shutdown

    virtual ~HelpViewer() = default;
    virtual void ActivateHelp(int command, int number) = 0;
    virtual void ActivateHelpString(int command, const std::string& keyword) = 0;
};

} // namespace pelnor
