/*
 * Builds a whole running program for tests. WriteAccountsIni saves a settings file into a
 * temporary folder, and MainWindowRig then starts the program on that folder and waits for its
 * main window to be exposed. Store, Subjects and ClickTab fill a tab's list, read the grid and
 * click the tab strip, all with tab and row numbers counted from 1.
 */
#include "mainwindow/MainWindowRig.h"

#include "config/IniFile.h"
#include "platform/qt/QtText.h"
#include "support/SettingsDoubles.h"

#include <QTabBar>
#include <QTest>

namespace pelnor::test {

std::vector<RigAccount> TwoAccounts() {
    return {{"Alice", "alice", "secret", 1}, {"Bob", "bob", "secret", 1}};
}

void WriteAccountsIni(const std::string& folder, const std::vector<RigAccount>& accounts, int showToolbar,
                      int multiRowTabs) {
    auto table = std::make_unique<AccountTable>();
    GlobalOptions options;
    KillRules kill;
    DetachedWindowFrame frame;
    StrictFatalReporter fatal;
    AccountTableTabs tabs{*table};
    // The context only refers to these locals, so they must all live until SaveIniFile writes the
    // file at the end.
    IniFileContext ini{folder + "/" + IniFileName, *table, options, kill, frame, fatal, tabs};
    for (std::size_t k = 0; k < accounts.size(); ++k) {
        // Account slots count from 1, so accounts[0] goes to slot 1.
        AccountSettings& account = (*table)[k + 1];
        account.Name = accounts[k].Name;
        account.Server = "127.0.0.1";
        account.Login = accounts[k].Login;
        account.Password = accounts[k].Password;
        account.Port = accounts[k].Port;
    }
    // at(0) throws std::out_of_range on an empty list, so at least one account is required.
    options.ActiveAccountName = accounts.at(0).Name;
    options.ActiveAccount = 1;
    options.LoggingLevel = 1;
    options.KeyringPasswords = 0; // passwords in the file, which the tests look at
    options.ShowToolbar = showToolbar;
    options.MultiRowTabs = multiRowTabs;
    SaveIniFile(ini);
}

MainWindowRig::MainWindowRig(const std::string& commandLine, int showToolbar,
                             const std::vector<RigAccount>& accounts, int multiRowTabs,
                             SocketTransport* transport) {
    // The settings file is written before the program is built on the folder. dir_ is declared
    // ahead of program_, so the folder exists first and is removed only after the program is
    // destroyed.
    WriteAccountsIni(Folder(), accounts, showToolbar, multiRowTabs);
    program_ = std::make_unique<PelnorProgram>(Folder(), &Boxes, nullptr, transport);
    steps_ = std::make_unique<SessionSteps>(State().Session, program_->Dialogue());
    // ADD_FAILURE records the failure but does not return, so the rig is still built and the test
    // goes on.
    if (!program_->Start(commandLine))
        ADD_FAILURE() << "the program did not start";
    Window().activateWindow();
    if (!QTest::qWaitForWindowExposed(&Window()))
        ADD_FAILURE() << "the main window was not shown";
}

void MainWindowRig::Store(int tab, int count, const std::string& prefix) {
    MailList& list = State().ListOf(tab);
    // Grow hands back the first of count new slots. The list then points there, replacing whatever
    // it held before.
    list.FirstSlot = State().Store.Grow(count);
    list.MessageCount = count;
    for (int k = 1; k <= count; ++k) {
        MessageEntry& entry = *State().EntryOf(tab, k);
        entry.Symbol = Picture::HeadersRead;
        entry.Subject = prefix + " " + std::to_string(k);
        entry.Size = 100 * k;
    }
}

std::vector<std::string> MainWindowRig::Subjects() {
    std::vector<std::string> subjects;
    const int column = Window().GridFlags().Positions.SubjectColumn;
    // Rows count from 1 and stop at MessagesShown, so rows a filter hides are left out.
    for (int row = 1; row <= Grid().Logic().MessagesShown(); ++row)
        subjects.push_back(Grid().TextAt(row, column).toStdString());
    return subjects;
}

void MainWindowRig::ClickTab(int tab, Qt::MouseButton button) {
    AccountTabBar* strip = Window().tabAccount();
    // Tab numbers count from 1 while the strip's rectangles count from 0, hence tab - 1.
    QTest::mouseClick(strip, button, {}, strip->TabRectangle(tab - 1).center());
}

} // namespace pelnor::test
