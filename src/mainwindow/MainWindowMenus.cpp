// frmMain's menus: every item with its name, caption and shortcut, the handlers
// behind them, and MenuView over the items by name.
#include "mainwindow/MainWindow.h"

#include "mainwindow/dialogs/AboutDialog.h"
#include "mainwindow/grid/MailGridWidget.h"
#include "platform/qt/QtText.h"

#include <QAction>
#include <QMenu>
#include <QMenuBar>

namespace pelnor {

QMenu* MainWindow::AddMenu(QMenu* parent, const char* name, const char* caption) {
    QMenu* menu = parent ? parent->addMenu(QString::fromLatin1(caption))
                         : menuBar()->addMenu(QString::fromLatin1(caption));
    menu->setObjectName(QString::fromLatin1(name));
    menu->menuAction()->setObjectName(QString::fromLatin1(name));
    menus_[name] = menu;
    actions_[name] = menu->menuAction();
    return menu;
}

QAction* MainWindow::AddItem(QMenu* menu, const char* name, const char* caption, const char* shortcut) {
    QAction* item = menu->addAction(QString::fromLatin1(caption));
    item->setObjectName(QString::fromLatin1(name));
    if (shortcut)
        item->setShortcut(QKeySequence(QString::fromLatin1(shortcut)));
    actions_[name] = item;
    const std::string key = name;
    connect(item, &QAction::triggered, this, [this, key] { RunCommand(key); });
    return item;
}

void MainWindow::BuildMenus() {
    QMenu* file = AddMenu(nullptr, "mnuFileHeader", "&File");
    QMenu* configure = AddMenu(file, "mnuConfigureHeader", "&Configure");
    AddItem(configure, "mnuConfigure", "&Accounts ...");
    AddItem(configure, "mnuMailKill", "Mail &Kill ...");
    file->addSeparator();
    AddItem(file, "mnuOptions", "&Global Options ...");
    file->addSeparator();
    AddItem(file, "mnuAlways", "&Always On Top")->setCheckable(true);
    file->addSeparator();
    AddItem(file, "mnuExit", "E&xit");

    QMenu* account = AddMenu(nullptr, "mnuAccountHeader", "&Account");
    QAction* separator = account->addSeparator();
    separator->setObjectName(QStringLiteral("mnuAccount0"));
    separator->setVisible(false); // entry 0 is a placeholder for the account entries

    QMenu* connection = AddMenu(nullptr, "mnuConnection", "&Connection");
    AddItem(connection, "mnuConnect", "&Connect", "Ctrl+C");
    AddItem(connection, "mnuDisconnect", "&Disconnect", "Ctrl+X");
    connection->addSeparator();
    AddItem(connection, "mnuAccountOptions", "&Account Options ...");

    QMenu* view = AddMenu(nullptr, "mnuViewHeader", "&View");
    AddItem(view, "mnuViewMessageFile", "&Current Message File");
    AddItem(view, "mnuViewOtherFile", "&Message File ...");
    AddItem(view, "mnuViewLog", "&Session Log");
    AddItem(view, "mnuViewKillLog", "Mail &Kill Log");
    AddItem(view, "mnuViewIniFile", "&Initialisation File");
    AddItem(view, "mnuViewKillFile", "Mail Kill &Configuration");
    view->menuAction()->setVisible(false);

    QMenu* online = AddMenu(nullptr, "mnuOnlineHeader", "&Online");
    AddItem(online, "mnuRetrieveEnvelopes", "Retrieve &Envelopes");
    AddItem(online, "mnuRetrieveSizes", "Retrieve Message &Sizes");
    AddItem(online, "mnuRetrieveHeaders", "Retrieve &Headers");

    QMenu* message = AddMenu(nullptr, "mnuMessageHeader", "&Message");
    AddItem(message, "mnuHeader", "Display Message &Headers", "Ctrl+H");
    AddItem(message, "mnuMessage", "Display &Message", "Ctrl+M");
    AddItem(message, "mnuPartOfMessage", "Display &Part of Message", "Ctrl+P");
    message->addSeparator();
    QMenu* save = AddMenu(message, "mnuSaveMessages", "&Save Messages to file");
    AddItem(save, "mnuSaveAllMessages", "&All Messages");
    AddItem(save, "mnuSaveSelectedMessages", "&Selected Messages", "Ctrl+S");
    message->addSeparator();
    AddItem(message, "mnuApplyKillRules", "&Apply Mail Kill Rules");
    message->addSeparator();
    AddItem(message, "mnuSelectAllMessages", "Select &All Messages", "Ctrl+A");
    QMenu* del = AddMenu(message, "mnuDelete", "&Delete Messages");
    AddItem(del, "mnuDeleteAllMessages", "&All Messages");
    AddItem(del, "mnuDeleteSelectedMessages", "&Selected Messages");
    QMenu* undel = AddMenu(message, "mnuUndelete", "&Undelete Messages");
    AddItem(undel, "mnuUndeleteAllMessages", "&All Messages");
    AddItem(undel, "mnuUndeleteSelectedMessages", "&Selected Messages");
    message->addSeparator();
    QMenu* copy = AddMenu(message, "mnuCopy", "&Copy Message Details to Clipboard");
    AddItem(copy, "mnuCopyMessageDetails", "All Details of &Selected Messages");
    AddItem(copy, "mnuCopyAllDetails", "All Details of &All Messages");
    QMenu* fields = AddMenu(copy, "mnuFields", "&Fields of Selected Message");
    AddItem(fields, "mnuCopyTo", "&To");
    AddItem(fields, "mnuCopyEnvTo", "&Envelope To");
    AddItem(fields, "mnuCopyFrom", "&From");
    AddItem(fields, "mnuCopyEnvFrom", "E&nvelope From");
    AddItem(fields, "mnuCopySubject", "&Subject");
    AddItem(fields, "mnuCopySize", "Si&ze");
    QAction* clear = AddItem(message, "mnuClearDisplay", "&Clear Display");
    clear->setVisible(false);
    clear->setEnabled(false);
    // The items that act on the selection follow it each time the menu opens.
    connect(message, &QMenu::aboutToShow, this, [this] {
        if (commandState_)
            commandState_->mnuMessageHeader_Click();
    });

    QMenu* help = AddMenu(nullptr, "mnuHelpHeader", "&Help");
    AddItem(help, "mnuContents", "&Contents", "F1");
    AddItem(help, "mnuSearch", "&Search for Help On ...");
    help->addSeparator();
    AddItem(help, "mnuManual", "&Manual");
    QMenu* manuals = AddMenu(help, "mnuManualHeader", "&Manual");
    AddItem(manuals, "mnuManualWord", "&Word Format");
    AddItem(manuals, "mnuManualPdf", "&PDF Format");
    manuals->menuAction()->setVisible(false);
    AddItem(help, "mnuReleaseNotes", "&Release Notes");
    help->addSeparator();
    AddItem(help, "mnuAbout", "&About");

    BindHandlers();
}

// Each menu item and toolbar button runs its command from here, by its name.
void MainWindow::BindHandlers() {
    handlers_["mnuConnect"] = [this] { commands_.Connect(); };
    handlers_["mnuDisconnect"] = [this] { commands_.Disconnect(); };
    handlers_["mnuApplyKillRules"] = [this] { commands_.ApplyMailKillRules(); };
    handlers_["mnuAccountOptions"] = [this] { commands_.OpenAccountOptions(); };
    handlers_["mnuOptions"] = [this] { commands_.OpenGlobalOptions(); };
    handlers_["mnuMailKill"] = [this] { commands_.OpenMailKillConfiguration(); };
    handlers_["mnuExit"] = [this] { CloseMainWindow(); };
    handlers_["mnuAlways"] = [this] { mnuAlways_Click(); };
    const auto retrieval = [this](void (RetrievalCommands::*command)()) {
        return [this, command] {
            if (retrieval_)
                (retrieval_->*command)();
        };
    };
    handlers_["mnuRetrieveEnvelopes"] = retrieval(&RetrievalCommands::mnuRetrieveEnvelopes_Click);
    handlers_["mnuRetrieveSizes"] = retrieval(&RetrievalCommands::mnuRetrieveSizes_Click);
    handlers_["mnuRetrieveHeaders"] = retrieval(&RetrievalCommands::mnuRetrieveHeaders_Click);
    handlers_["mnuHeader"] = retrieval(&RetrievalCommands::mnuHeader_Click);
    handlers_["mnuMessage"] = retrieval(&RetrievalCommands::mnuMessage_Click);
    handlers_["mnuPartOfMessage"] = retrieval(&RetrievalCommands::mnuPartOfMessage_Click);
    handlers_["mnuConfigure"] = [this] { commands_.ConfigureAccounts(); };
    handlers_["mnuAbout"] = [this] {
        mnuAbout_Click(*this, services_ ? &services_->Socket : nullptr, fatal_);
    };
    handlers_["mnuContents"] = [this] { commands_.Help().ActivateHelp(HelpViewer::HelpContents, 0); };
    handlers_["mnuSearch"] = [this] { commands_.Help().ActivateHelp(HelpViewer::HelpPartialKey, 0); };
    BindMessageHandlers();
    BindViewingHandlers();
}

// The View menu, the manuals and the release notes.
void MainWindow::BindViewingHandlers() {
    const std::pair<const char*, void (ViewCommands::*)()> items[] = {
        {"mnuViewMessageFile", &ViewCommands::mnuViewCurrentMessageFile_Click},
        {"mnuViewOtherFile", &ViewCommands::mnuViewMessageFile_Click},
        {"mnuViewLog", &ViewCommands::mnuViewSessionLog_Click},
        {"mnuViewKillLog", &ViewCommands::mnuViewKillLog_Click},
        {"mnuViewIniFile", &ViewCommands::mnuViewIniFile_Click},
        {"mnuViewKillFile", &ViewCommands::mnuViewMailkillConfig_click},
        {"mnuManual", &ViewCommands::mnuOneManual_Click},
        {"mnuManualWord", &ViewCommands::mnuManualWord_Click},
        {"mnuManualPdf", &ViewCommands::mnuManualPDF_Click},
        {"mnuReleaseNotes", &ViewCommands::mnuRelease_Click},
    };
    for (const auto& [name, click] : items)
        handlers_[name] = [this, click = click] {
            if (viewing_)
                ((*viewing_).*click)();
        };
}

// Saving, marks and copies; the logic objects exist once the services are attached.
void MainWindow::BindMessageHandlers() {
    handlers_["mnuSaveAllMessages"] = [this] { commands_.SaveAllMessages(); };
    handlers_["mnuSaveSelectedMessages"] = [this] { commands_.SaveSelectedMessages(); };
    const std::pair<const char*, void (MessageMarks::*)()> marks[] = {
        {"mnuSelectAllMessages", &MessageMarks::mnuSelectAllMessages_Click},
        {"mnuDeleteSelectedMessages", &MessageMarks::mnuDeleteSelectedMessages_Click},
        {"mnuDeleteAllMessages", &MessageMarks::mnuDeleteAllMessages_Click},
        {"mnuUndeleteSelectedMessages", &MessageMarks::mnuUndeleteSelectedMessages_Click},
        {"mnuUndeleteAllMessages", &MessageMarks::mnuUndeleteAllMessages_Click},
    };
    for (const auto& [name, click] : marks)
        handlers_[name] = [this, click = click] {
            if (marks_)
                ((*marks_).*click)();
        };
    const std::pair<const char*, void (DetailsCopy::*)()> copies[] = {
        {"mnuCopyTo", &DetailsCopy::mnuCopyTo_Click},
        {"mnuCopyEnvTo", &DetailsCopy::mnuCopyEnvTo_Click},
        {"mnuCopyFrom", &DetailsCopy::mnuCopyFrom_Click},
        {"mnuCopyEnvFrom", &DetailsCopy::mnuCopyEnvFrom_Click},
        {"mnuCopySubject", &DetailsCopy::mnuCopySubject_Click},
        {"mnuCopySize", &DetailsCopy::mnuCopySize_Click},
        {"mnuCopyAllDetails", &DetailsCopy::mnuCopyAllDetails_Click},
        {"mnuCopyMessageDetails", &DetailsCopy::mnuCopyMessageDetails_Click},
    };
    for (const auto& [name, click] : copies)
        handlers_[name] = [this, click = click] {
            if (copies_)
                ((*copies_).*click)();
        };
}

void MainWindow::RunCommand(const std::string& name) {
    const auto handler = handlers_.find(name);
    if (handler != handlers_.end())
        handler->second();
}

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
    if (name == "mnuAlways")
        alwaysChecked_ = checked;
    if (QAction* item = Action(name)) {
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
    SetMenuVisible("mnuManualHeader", entries.Submenu);
    SetMenuVisible("mnuManual", entries.SingleItem);
}

void MainWindow::RemoveAccountMenuItems() {
    for (auto& [index, item] : accountItems_) {
        actions_.erase(FromQt(item->objectName()));
        Menu("mnuAccountHeader")->removeAction(item);
        item->deleteLater();
    }
    accountItems_.clear();
}

void MainWindow::AddAccountMenuItem(int index, const std::string& caption) {
    QMenu* account = Menu("mnuAccountHeader");
    QAction* item = account->addAction(ToQt(caption));
    const std::string name = "mnuAccount" + std::to_string(index);
    item->setObjectName(QString::fromStdString(name));
    item->setVisible(true);
    actions_[name] = item;
    accountItems_[index] = item;
    connect(item, &QAction::triggered, this, [this, index] {
        if (tabs_)
            tabs_->mnuAccount_Click(index);
    });
}

} // namespace pelnor
