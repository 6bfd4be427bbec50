#pragma once
// frmOptions: the global options dialog. It shows GlobalOptionsForm and
// forwards every change to it; the rules live there.

#include "forms/GlobalOptionsForm.h"
#include "mainwindow/dialogs/DialogLook.h"
#include "views/HelpViewer.h"

class QTabWidget;

namespace pelnor {

class GlobalOptionsDialog : public SettingsDialog {
    Q_OBJECT

public:
    GlobalOptionsDialog(QWidget* mainWindow, GlobalOptionsForm& form, HelpViewer& help);

    // Form_Load: every control set from its field, the first tab.
    void Load();

private:
    void BuildTabs();

    GlobalOptionsForm& form_;
    HelpViewer& help_;
    QTabWidget* tabOptions_ = nullptr;
};

} // namespace pelnor
