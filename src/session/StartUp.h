#pragma once
// Form_Load of the main window: defaults, the single-copy rule, pelnor.ini (made
// when missing), the first-run welcome, one tab and MailList per account, the
// start line of both logs, Timer1, mailkill.txt, the command line and the
// cleaning of the program folder.

#include "config/IniFile.h"
#include "config/KillRules.h"
#include "platform/SingleInstance.h"
#include "session/AutoConnection.h"
#include "session/CommandLine.h"
#include "session/KillFileSource.h"
#include "session/ProgramState.h"
#include "session/Services.h"
#include "views/AccountMenus.h"
#include "views/AccountTabStrip.h"
#include "views/ConnectionView.h"
#include "views/FirstRunWindows.h"
#include "views/MainWindowPlacement.h"
#include "views/MenuSetup.h"
#include "views/WindowLayout.h"

#include <string>

namespace pelnor {

inline const std::string MainWindowCaption = "POP3 Pelnor";
// The help collection, in the data folder.
inline const std::string HelpFileName = "pelnor.qhc";

// The first line of both logs in every run: the build's word size and the version.
std::string StartLineText();

// The main window's parts start-up sets up, and the first-run windows.
struct StartUpWindows {
    MainWindowPlacement& Window;
    AccountTabStrip& Strip;
    WindowLayout& Layout;
    MenuSetup& Menus;
    AccountMenus& AccountMenu;
    FirstRunWindows& FirstRun;
};

// The parts of the program start-up reaches beyond the main window.
struct StartUpCollaborators {
    SingleInstance& Single;
    AutoConnection& Auto;
    ToolbarButtons& Toolbar;
    KillFileSource& KillFile; // read into the same KillRules as kill
};

class StartUp {
public:
    enum class Outcome { Running, OtherCopyRunning };

    // ini holds the same settings records as state (Accounts, Options) and kill.
    StartUp(ProgramState& state, Services& services, KillRules& kill, IniFileContext& ini,
            StartUpWindows windows, StartUpCollaborators collaborators);

    // Runs once. OtherCopyRunning: the other copy was asked to the front and
    // this one must end at once; nothing else has been done.
    Outcome Form_Load(const std::string& commandLine);

    // Kept for the diagnostic report.
    const std::string& CommandLineText() const { return commandLine_; }
    bool KeepFlag() const { return keepFlag_; }
    const std::string& HelpFile() const { return helpFile_; }

private:
    // StartUp.cpp
    void ClearSessionAndDefaults();
    void ReadSettings(const WholeLineSwitches& switches);
    void FirstRun();
    void ShowAccountsOnTabs();
    void SelectActiveTab();

    // StartUpCommandLine.cpp
    void ReadCommandLineArguments();

    // StartUpFolder.cpp
    bool PresentInDataFolder(const std::string& fileName) const;
    void CleanProgramFolder() const;

    ProgramState& state_;
    Services& services_;
    KillRules& kill_;
    IniFileContext& ini_;
    StartUpWindows windows_;
    SingleInstance& single_;
    AutoConnection& autoConnection_;
    ToolbarButtons& toolbar_;
    KillFileSource& killFile_;
    std::string commandLine_;
    bool keepFlag_ = false;
    std::string helpFile_;
};

} // namespace pelnor
