#pragma once
// The whole program with its real main window, built from a temporary program
// folder holding a prepared pelnor.ini with two accounts ("Alice" and "Bob").
// Message boxes are scripted; nothing connects unless a test asks.

#include "mainwindow/MainWindow.h"
#include "mainwindow/PelnorProgram.h"
#include "mainwindow/grid/MailGridWidget.h"
#include "support/Doubles.h"
#include "support/SessionSteps.h"
#include "support/TempFolder.h"

#include <memory>
#include <string>
#include <vector>

namespace pelnor::test {

struct RigAccount {
    std::string Name;
    std::string Login;
    std::string Password;
    int Port = 1;
};

// Alice (slot 1) and Bob (slot 2) on a port where nothing listens.
std::vector<RigAccount> TwoAccounts();
// Writes pelnor.ini with the accounts in slots 1, 2, ... on 127.0.0.1, the first one active.
void WriteAccountsIni(const std::string& folder, const std::vector<RigAccount>& accounts, int showToolbar = 1,
                      int multiRowTabs = 0);

class MainWindowRig {
public:
    // transport: the connection to the servers; nullptr for the Qt socket.
    explicit MainWindowRig(const std::string& commandLine = "", int showToolbar = 1,
                           const std::vector<RigAccount>& accounts = TwoAccounts(), int multiRowTabs = 0,
                           SocketTransport* transport = nullptr);

    PelnorProgram& Program() { return *program_; }
    MainWindow& Window() { return program_->Window(); }
    ProgramState& State() { return program_->State(); }
    MailGridWidget& Grid() { return *Window().Grid(); }
    // The program's session brought into a test's starting state through its own dialogue.
    SessionSteps& Steps() { return *steps_; }
    std::string Folder() const { return dir_.Path().string(); }

    // Gives a tab stored messages with subjects "<prefix> 1" ... as a finished scan leaves them.
    void Store(int tab, int count, const std::string& prefix);
    // The subjects shown in the grid, top to bottom.
    std::vector<std::string> Subjects();
    // Clicks a tab with the mouse, in the middle of its label.
    void ClickTab(int tab, Qt::MouseButton button = Qt::LeftButton);

    ScriptedMessageBoxes Boxes;

private:
    TempFolder dir_;
    std::unique_ptr<PelnorProgram> program_;
    std::unique_ptr<SessionSteps> steps_;
};

} // namespace pelnor::test
