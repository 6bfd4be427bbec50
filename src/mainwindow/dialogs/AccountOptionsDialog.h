#pragma once
// frmAcOpt: the account options dialog. It shows AccountOptionsForm and
// forwards every change to it; the rules live there.

#include "forms/AccountOptionsForm.h"
#include "mainwindow/dialogs/DialogLook.h"
#include "views/HelpViewer.h"

class QTabWidget;

namespace pelnor {

class AccountOptionsDialog : public SettingsDialog {
    Q_OBJECT

public:
    AccountOptionsDialog(QWidget* mainWindow, AccountOptionsForm& form, HelpViewer& help);

    // Form_Load: every control set from its field, the enabling rules, the first tab.
    void Load();

private:
    void BuildMailerTab(QWidget* frame);
    void AddControls();
    void ApplyEnabling();

    AccountOptionsForm& form_;
    HelpViewer& help_;
    QTabWidget* tabOptions_ = nullptr;
};

} // namespace pelnor
