#pragma once
// frmMailKill: the mail kill configuration dialog. It shows MailKillForm and
// forwards every change to it; the rules live there.

#include "forms/MailKillForm.h"
#include "mainwindow/dialogs/DialogLook.h"
#include "views/HelpViewer.h"

class QGroupBox;
class QPushButton;
class QTabBar;
class QVBoxLayout;

namespace pelnor {

class SimpleCombo;

class MailKillDialog : public SettingsDialog {
    Q_OBJECT

public:
    MailKillDialog(QWidget* mainWindow, MailKillForm& form, HelpViewer& help);

    // Form_Load: the switches and limits from KillRules, the enabling rules, the first tab.
    void Load();

    // The close box is Cancel here: the switches go back to what they were, so a
    // switch as dangerous as killing everything not accepted is stored only by OK.
    void reject() override;

private:
    void BuildSwitches(QVBoxLayout* layout);
    QGroupBox* BuildSide(KillSide side, QWidget* parent);
    void ShowTab();
    void ApplyEnabling();
    void Apply(KillSide side);
    void Delete(KillSide side);
    SimpleCombo* Combo(KillSide side) const { return side == KillSide::Accept ? comboAccept_ : comboKill_; }

    MailKillForm& form_;
    HelpViewer& help_;
    QTabBar* tabKill_ = nullptr;
    QGroupBox* frameAccept_ = nullptr;
    QGroupBox* frameKill_ = nullptr;
    SimpleCombo* comboAccept_ = nullptr;
    SimpleCombo* comboKill_ = nullptr;
    QPushButton* ok_ = nullptr;
};

} // namespace pelnor
