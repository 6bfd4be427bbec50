// frmMain's menus: every item with its command, name, caption and shortcut, and
// MenuView over the items by name.
#include "mainwindow/MainWindow.h"

#include "platform/qt/QtText.h"

#include <QAction>
#include <QMenu>
#include <QMenuBar>

namespace pelnor {

// A null parent makes a top-level menu on the menu bar; otherwise the new menu is a submenu of
// parent. The menu is recorded in menus_, and its menu action is recorded in actions_ under the
// same name. This lets SetMenuVisible and SetMenuEnabled show, hide or disable a whole menu by
// name, as ShowViewMenu does with mnuViewHeader. Reusing a name replaces the earlier map entry.
QMenu* MainWindow::AddMenu(QMenu* parent, const char* name, const char* caption) {
    QMenu* menu = parent ? parent->addMenu(QString::fromLatin1(caption))
                         : menuBar()->addMenu(QString::fromLatin1(caption));
    menu->setObjectName(QString::fromLatin1(name));
    menu->menuAction()->setObjectName(QString::fromLatin1(name));
    menus_[name] = menu;
    actions_[name] = menu->menuAction();
    return menu;
}

// The command is captured by value in the triggered lambda, so each item always runs the command
// it was built with, through RunCommand.
QAction* MainWindow::AddItem(QMenu* menu, MenuCommand command, const char* name, const char* caption,
                             const char* shortcut) {
    QAction* item = menu->addAction(QString::fromLatin1(caption));
    item->setObjectName(QString::fromLatin1(name));
    // The shortcut text, such as "Ctrl+S", is parsed by QKeySequence; calls that give no shortcut
    // leave the item without one.
    if (shortcut)
        item->setShortcut(QKeySequence(QString::fromLatin1(shortcut)));
    actions_[name] = item;
    connect(item, &QAction::triggered, this, [this, command] { RunCommand(command); });
    return item;
}

void MainWindow::BuildMenus() {
    QMenu* file = AddMenu(nullptr, "mnuFileHeader", "&File");
    QMenu* configure = AddMenu(file, "mnuConfigureHeader", "&Configure");
    AddItem(configure, MenuCommand::Configure, "mnuConfigure", "&Accounts ...");
    AddItem(configure, MenuCommand::MailKill, "mnuMailKill", "Mail &Kill ...");
    file->addSeparator();
    AddItem(file, MenuCommand::Options, "mnuOptions", "&Global Options ...");
    file->addSeparator();
    // Qt toggles a checkable item's mark before triggered fires. For that reason, mnuAlways_Click
    // reads alwaysChecked_, which SetMenuChecked keeps, rather than the action's own check state.
    AddItem(file, MenuCommand::Always, "mnuAlways", "&Always On Top")->setCheckable(true);
    file->addSeparator();
    AddItem(file, MenuCommand::Exit, "mnuExit", "E&xit");

    QMenu* account = AddMenu(nullptr, "mnuAccountHeader", "&Account");
    // This hidden separator, named mnuAccount0, is the first entry of the Account menu, and
    // AddAccountMenuItem appends the account items after it. It is not recorded in actions_, so
    // name lookups never find it.
    QAction* separator = account->addSeparator();
    separator->setObjectName(QStringLiteral("mnuAccount0"));
    separator->setVisible(false); // entry 0 is a placeholder for the account entries

    QMenu* connection = AddMenu(nullptr, "mnuConnection", "&Connection");
    AddItem(connection, MenuCommand::Connect, "mnuConnect", "&Connect", "Ctrl+C");
    AddItem(connection, MenuCommand::Disconnect, "mnuDisconnect", "&Disconnect", "Ctrl+X");
    connection->addSeparator();
    AddItem(connection, MenuCommand::AccountOptions, "mnuAccountOptions", "&Account Options ...");

    QMenu* view = AddMenu(nullptr, "mnuViewHeader", "&View");
    AddItem(view, MenuCommand::ViewMessageFile, "mnuViewMessageFile", "&Current Message File");
    AddItem(view, MenuCommand::ViewOtherFile, "mnuViewOtherFile", "&Message File ...");
    AddItem(view, MenuCommand::ViewLog, "mnuViewLog", "&Session Log");
    AddItem(view, MenuCommand::ViewKillLog, "mnuViewKillLog", "Mail &Kill Log");
    AddItem(view, MenuCommand::ViewIniFile, "mnuViewIniFile", "&Initialisation File");
    AddItem(view, MenuCommand::ViewKillFile, "mnuViewKillFile", "Mail Kill &Configuration");
    // The whole View menu starts hidden; only ShowViewMenu makes it visible.
    view->menuAction()->setVisible(false);

    QMenu* online = AddMenu(nullptr, "mnuOnlineHeader", "&Online");
    AddItem(online, MenuCommand::RetrieveEnvelopes, "mnuRetrieveEnvelopes", "Retrieve &Envelopes");
    AddItem(online, MenuCommand::RetrieveSizes, "mnuRetrieveSizes", "Retrieve Message &Sizes");
    AddItem(online, MenuCommand::RetrieveHeaders, "mnuRetrieveHeaders", "Retrieve &Headers");

    QMenu* message = AddMenu(nullptr, "mnuMessageHeader", "&Message");
    AddItem(message, MenuCommand::Header, "mnuHeader", "Display Message &Headers", "Ctrl+H");
    AddItem(message, MenuCommand::Message, "mnuMessage", "Display &Message", "Ctrl+M");
    AddItem(message, MenuCommand::PartOfMessage, "mnuPartOfMessage", "Display &Part of Message", "Ctrl+P");
    message->addSeparator();
    QMenu* save = AddMenu(message, "mnuSaveMessages", "&Save Messages to file");
    AddItem(save, MenuCommand::SaveAllMessages, "mnuSaveAllMessages", "&All Messages");
    AddItem(save, MenuCommand::SaveSelectedMessages, "mnuSaveSelectedMessages", "&Selected Messages",
            "Ctrl+S");
    message->addSeparator();
    AddItem(message, MenuCommand::ApplyKillRules, "mnuApplyKillRules", "&Apply Mail Kill Rules");
    message->addSeparator();
    AddItem(message, MenuCommand::SelectAllMessages, "mnuSelectAllMessages", "Select &All Messages",
            "Ctrl+A");
    QMenu* del = AddMenu(message, "mnuDelete", "&Delete Messages");
    AddItem(del, MenuCommand::DeleteAllMessages, "mnuDeleteAllMessages", "&All Messages");
    AddItem(del, MenuCommand::DeleteSelectedMessages, "mnuDeleteSelectedMessages", "&Selected Messages");
    QMenu* undel = AddMenu(message, "mnuUndelete", "&Undelete Messages");
    AddItem(undel, MenuCommand::UndeleteAllMessages, "mnuUndeleteAllMessages", "&All Messages");
    AddItem(undel, MenuCommand::UndeleteSelectedMessages, "mnuUndeleteSelectedMessages",
            "&Selected Messages");
    message->addSeparator();
    QMenu* copy = AddMenu(message, "mnuCopy", "&Copy Message Details to Clipboard");
    AddItem(copy, MenuCommand::CopyMessageDetails, "mnuCopyMessageDetails",
            "All Details of &Selected Messages");
    AddItem(copy, MenuCommand::CopyAllDetails, "mnuCopyAllDetails", "All Details of &All Messages");
    QMenu* fields = AddMenu(copy, "mnuFields", "&Fields of Selected Message");
    AddItem(fields, MenuCommand::CopyTo, "mnuCopyTo", "&To");
    AddItem(fields, MenuCommand::CopyEnvTo, "mnuCopyEnvTo", "&Envelope To");
    AddItem(fields, MenuCommand::CopyFrom, "mnuCopyFrom", "&From");
    AddItem(fields, MenuCommand::CopyEnvFrom, "mnuCopyEnvFrom", "E&nvelope From");
    AddItem(fields, MenuCommand::CopySubject, "mnuCopySubject", "&Subject");
    AddItem(fields, MenuCommand::CopySize, "mnuCopySize", "Si&ze");
    // Kept, hidden and disabled, for the item's name; it has no command.
    QAction* clear = message->addAction(QStringLiteral("&Clear Display"));
    // This item is built directly instead of through AddItem, so no command is connected to it. It
    // is still recorded in actions_ so that lookups by its name succeed.
    clear->setObjectName(QStringLiteral("mnuClearDisplay"));
    actions_["mnuClearDisplay"] = clear;
    clear->setVisible(false);
    clear->setEnabled(false);
    // The items that act on the selection follow it each time the menu opens.
    connect(message, &QMenu::aboutToShow, this, [this] {
        // commandState_ may not be set yet; until it is, the menu opens without updating its
        // items.
        if (commandState_)
            commandState_->mnuMessageHeader_Click();
    });

    QMenu* help = AddMenu(nullptr, "mnuHelpHeader", "&Help");
    AddItem(help, MenuCommand::Contents, "mnuContents", "&Contents", "F1");
    AddItem(help, MenuCommand::Search, "mnuSearch", "&Search for Help On ...");
    help->addSeparator();
    // Both a single Manual item and a Manual submenu are built. SetManualEntries later shows
    // whichever of the two ManualEntriesFor chooses.
    AddItem(help, MenuCommand::Manual, "mnuManual", "&Manual");
    QMenu* manuals = AddMenu(help, "mnuManualHeader", "&Manual");
    AddItem(manuals, MenuCommand::ManualWord, "mnuManualWord", "&Word Format");
    AddItem(manuals, MenuCommand::ManualPdf, "mnuManualPdf", "&PDF Format");
    // The submenu starts hidden, so only the single Manual item shows until SetManualEntries runs.
    manuals->menuAction()->setVisible(false);
    AddItem(help, MenuCommand::ReleaseNotes, "mnuReleaseNotes", "&Release Notes");
    help->addSeparator();
    AddItem(help, MenuCommand::About, "mnuAbout", "&About");
}

// An unknown name gives null, and every setter below then does nothing, so a misspelt name fails
// silently.
QAction* MainWindow::Action(const std::string& name) const {
    const auto found = actions_.find(name);
    return found == actions_.end() ? nullptr : found->second;
}

QMenu* MainWindow::Menu(const std::string& name) const {
    const auto found = menus_.find(name);
    return found == menus_.end() ? nullptr : found->second;
}

void MainWindow::SetMenuEnabled(const std::string& name, bool enabled) {
    if (QAction* item = Action(name))
        item->setEnabled(enabled);
}

void MainWindow::SetMenuChecked(const std::string& name, bool checked) {
    // The Always On Top state is recorded before the lookup, so alwaysChecked_ follows every call
    // even if no action is found.
    if (name == "mnuAlways")
        alwaysChecked_ = checked;
    if (QAction* item = Action(name)) {
        // Making the item checkable first lets a check mark be set on an item that was built
        // without one.
        item->setCheckable(true);
        item->setChecked(checked);
    }
}

void MainWindow::SetMenuVisible(const std::string& name, bool visible) {
    if (QAction* item = Action(name))
        item->setVisible(visible);
}

void MainWindow::ShowViewMenu() {
    SetMenuVisible("mnuViewHeader", true);
}

void MainWindow::SetAccountMenuEnabled(bool enabled) {
    SetMenuEnabled("mnuAccountHeader", enabled);
}

void MainWindow::SetManualEntries(bool wordManual, bool pdfManual) {
    const ManualEntries entries = ManualEntriesFor(wordManual, pdfManual);
    // At most one of these two entries is meant to be visible, as ManualEntriesFor decides from
    // which manual formats exist.
    SetMenuVisible("mnuManualHeader", entries.Submenu);
    SetMenuVisible("mnuManual", entries.SingleItem);
}

void MainWindow::RemoveAccountMenuItems() {
    // Each account item is removed from actions_ under its object name, which AddAccountMenuItem
    // set as mnuAccount followed by the index. After this loop, lookups by that name give null.
    for (auto& [index, item] : accountItems_) {
        actions_.erase(FromQt(item->objectName()));
        // This needs BuildMenus to have run first, because the result of Menu is used without a
        // null check.
        Menu("mnuAccountHeader")->removeAction(item);
        // deleteLater defers deletion to the event loop, so the action stays valid for anything
        // still handling its signal.
        item->deleteLater();
    }
    accountItems_.clear();
}

// Given an index, for example 3, the item is named "mnuAccount3" and stored under that name in
// actions_ and under 3 in accountItems_. RemoveAccountMenuItems later finds it through those two
// entries.
void MainWindow::AddAccountMenuItem(int index, const std::string& caption) {
    QMenu* account = Menu("mnuAccountHeader");
    QAction* item = account->addAction(ToQt(caption));
    const std::string name = "mnuAccount" + std::to_string(index);
    item->setObjectName(QString::fromStdString(name));
    item->setVisible(true);
    actions_[name] = item;
    accountItems_[index] = item;
    connect(item, &QAction::triggered, this, [this, index] {
        // Clicks do nothing while tabs_ is unset; otherwise the item's index is passed on to the
        // tab logic.
        if (tabs_)
            tabs_->mnuAccount_Click(index);
    });
}

} // namespace pelnor
