// What each menu item and toolbar button does: one case per command, so a
// command without a handler, or a handler for no command, does not compile.
#include "mainwindow/MainWindow.h"

#include "mainwindow/dialogs/AboutDialog.h"

#include <optional>

namespace pelnor {

// Each case hands the command to the object that owns it. Account, option, save and kill-rule
// commands go to commands_ directly. View and retrieval commands go to the two groups taken from
// commands_. Selection and deletion commands go through marks_, and clipboard commands through
// copies_. Menu items reach this method through AddItem's triggered connection, and toolbar
// buttons reach it through OnToolbarCommand.
void MainWindow::RunCommand(MenuCommand command) {
    // Both groups are taken as references once, before the switch, so every case below uses the
    // same objects that commands_ holds.
    RetrievalCommands& retrieval = commands_.Retrieval();
    ViewCommands& viewing = commands_.Viewing();
    switch (command) {
    case MenuCommand::Configure:
        return commands_.ConfigureAccounts();
    case MenuCommand::MailKill:
        return commands_.OpenMailKillConfiguration();
    case MenuCommand::Options:
        return commands_.OpenGlobalOptions();
    // The window handles Always On Top itself, because it keeps the check mark's state in
    // alwaysChecked_ and sets the topmost window flag.
    case MenuCommand::Always:
        return mnuAlways_Click();
    case MenuCommand::Exit:
        return CloseMainWindow();
    case MenuCommand::Connect:
        return commands_.Connect();
    case MenuCommand::Disconnect:
        return commands_.Disconnect();
    case MenuCommand::AccountOptions:
        return commands_.OpenAccountOptions();
    case MenuCommand::ViewMessageFile:
        return viewing.mnuViewCurrentMessageFile_Click();
    case MenuCommand::ViewOtherFile:
        return viewing.mnuViewMessageFile_Click();
    case MenuCommand::ViewLog:
        return viewing.mnuViewSessionLog_Click();
    case MenuCommand::ViewKillLog:
        return viewing.mnuViewKillLog_Click();
    case MenuCommand::ViewIniFile:
        return viewing.mnuViewIniFile_Click();
    case MenuCommand::ViewKillFile:
        return viewing.mnuViewMailkillConfig_click();
    case MenuCommand::RetrieveEnvelopes:
        return retrieval.mnuRetrieveEnvelopes_Click();
    case MenuCommand::RetrieveSizes:
        return retrieval.mnuRetrieveSizes_Click();
    case MenuCommand::RetrieveHeaders:
        return retrieval.mnuRetrieveHeaders_Click();
    case MenuCommand::Header:
        return retrieval.mnuHeader_Click();
    case MenuCommand::Message:
        return retrieval.mnuMessage_Click();
    case MenuCommand::PartOfMessage:
        return retrieval.mnuPartOfMessage_Click();
    case MenuCommand::SaveAllMessages:
        return commands_.SaveAllMessages();
    case MenuCommand::SaveSelectedMessages:
        return commands_.SaveSelectedMessages();
    case MenuCommand::ApplyKillRules:
        return commands_.ApplyMailKillRules();
    case MenuCommand::SelectAllMessages:
        return marks_->mnuSelectAllMessages_Click();
    case MenuCommand::DeleteAllMessages:
        return marks_->mnuDeleteAllMessages_Click();
    case MenuCommand::DeleteSelectedMessages:
        return marks_->mnuDeleteSelectedMessages_Click();
    case MenuCommand::UndeleteAllMessages:
        return marks_->mnuUndeleteAllMessages_Click();
    case MenuCommand::UndeleteSelectedMessages:
        return marks_->mnuUndeleteSelectedMessages_Click();
    case MenuCommand::CopyMessageDetails:
        return copies_->mnuCopyMessageDetails_Click();
    case MenuCommand::CopyAllDetails:
        return copies_->mnuCopyAllDetails_Click();
    case MenuCommand::CopyTo:
        return copies_->mnuCopyTo_Click();
    case MenuCommand::CopyEnvTo:
        return copies_->mnuCopyEnvTo_Click();
    case MenuCommand::CopyFrom:
        return copies_->mnuCopyFrom_Click();
    case MenuCommand::CopyEnvFrom:
        return copies_->mnuCopyEnvFrom_Click();
    case MenuCommand::CopySubject:
        return copies_->mnuCopySubject_Click();
    case MenuCommand::CopySize:
        return copies_->mnuCopySize_Click();
    case MenuCommand::Contents:
        // Help opens at its contents page; both help commands pass 0 as the second argument.
        return commands_.Help().ActivateHelp(HelpViewer::HelpContents, 0);
    case MenuCommand::Search:
        // Same help call as Contents, but it opens the partial-key search instead of the contents
        // page.
        return commands_.Help().ActivateHelp(HelpViewer::HelpPartialKey, 0);
    case MenuCommand::Manual:
        return viewing.mnuOneManual_Click();
    case MenuCommand::ManualWord:
        return viewing.mnuManualWord_Click();
    case MenuCommand::ManualPdf:
        return viewing.mnuManualPDF_Click();
    case MenuCommand::ReleaseNotes:
        return viewing.mnuRelease_Click();
    case MenuCommand::About:
        // About is the only command that passes the window itself, the socket held in services_,
        // and fatal_ to its handler.
        return mnuAbout_Click(*this, &services_->Socket, fatal_);
    }
}

namespace {
// The menu item each toolbar button stands for.
std::optional<MenuCommand> CommandOfButton(ToolbarCommand button) {
    // Several buttons map to differently named items, for example DisplayHeaders to Header,
    // ConfigureAccounts to Configure and ApplyMailKillRules to ApplyKillRules. View, copy and help
    // commands have no button, so they appear only in the menu switch.
    switch (button) {
    case ToolbarCommand::Connect:
        return MenuCommand::Connect;
    case ToolbarCommand::Disconnect:
        return MenuCommand::Disconnect;
    case ToolbarCommand::ConfigureAccounts:
        return MenuCommand::Configure;
    case ToolbarCommand::ConfigureMailKill:
        return MenuCommand::MailKill;
    case ToolbarCommand::GlobalOptions:
        return MenuCommand::Options;
    case ToolbarCommand::AccountOptions:
        return MenuCommand::AccountOptions;
    case ToolbarCommand::RetrieveEnvelopes:
        return MenuCommand::RetrieveEnvelopes;
    case ToolbarCommand::RetrieveSizes:
        return MenuCommand::RetrieveSizes;
    case ToolbarCommand::RetrieveHeaders:
        return MenuCommand::RetrieveHeaders;
    case ToolbarCommand::DisplayHeaders:
        return MenuCommand::Header;
    case ToolbarCommand::DisplayPartOfMessage:
        return MenuCommand::PartOfMessage;
    case ToolbarCommand::DisplayMessage:
        return MenuCommand::Message;
    case ToolbarCommand::SelectAllMessages:
        return MenuCommand::SelectAllMessages;
    case ToolbarCommand::SaveSelectedMessages:
        return MenuCommand::SaveSelectedMessages;
    case ToolbarCommand::SaveAllMessages:
        return MenuCommand::SaveAllMessages;
    case ToolbarCommand::ApplyMailKillRules:
        return MenuCommand::ApplyKillRules;
    case ToolbarCommand::DeleteSelectedMessages:
        return MenuCommand::DeleteSelectedMessages;
    case ToolbarCommand::DeleteAllMessages:
        return MenuCommand::DeleteAllMessages;
    case ToolbarCommand::UndeleteSelectedMessages:
        return MenuCommand::UndeleteSelectedMessages;
    case ToolbarCommand::UndeleteAllMessages:
        return MenuCommand::UndeleteAllMessages;
    }
    // This line is reached only when the value matches none of the named buttons, for example a
    // number cast to ToolbarCommand.
    return std::nullopt; // a button number the toolbar does not have
}
} // namespace

// The toolbar's buttons run the same commands as their menu items.
void MainWindow::OnToolbarCommand(ToolbarCommand command) {
    // An empty result leaves the click with no effect, so an unknown button never runs a menu
    // command.
    if (const std::optional<MenuCommand> item = CommandOfButton(command))
        RunCommand(*item);
}

} // namespace pelnor
