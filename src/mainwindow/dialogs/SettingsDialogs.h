#pragma once
// The openers of the account options, global options and mail kill dialogs:
// each hides the toolbar's tooltip, takes the main window out of the topmost
// band, shows its dialog modally over the main window and, however it closed,
// writes pelnor.ini.

#include "config/IniFile.h"
#include "config/KillRules.h"
#include "session/ProgramState.h"
#include "views/HelpViewer.h"
#include "views/MessageBoxes.h"

#include <string>

namespace pelnor {

class MainWindow;

struct SettingsDialogParts {
    MainWindow& Window;
    ProgramState& State;
    KillRules& Kill;
    IniFileContext& Ini;
    MessageBoxes& Boxes;
    HelpViewer& Help;
    FatalErrorReporter& Fatal;
};

class SettingsDialogs {
public:
    explicit SettingsDialogs(SettingsDialogParts parts) : parts_(parts) {}

    void mnuAccountOptions_Click();
    void mnuOptions_Click();
    void mnuKillConfig_Click();

private:
    void BeforeOpening();
    void SaveSettings();

    SettingsDialogParts parts_;
};

} // namespace pelnor
