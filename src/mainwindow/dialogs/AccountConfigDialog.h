#pragma once
// frmConfig, "POP3 Pelnor - Account Configuration": the window of the account
// dialog. It shows AccountConfigForm and hands every event to AccountConfig:
// before each event the texts typed are copied into the form, after it the
// form is shown again (texts, enabling, grey boxes, default button, focus).

#include "forms/AccountConfig.h"
#include "views/HelpViewer.h"

#include <QDialog>

#include <array>
#include <string>

class QComboBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;

namespace pelnor {

class AccountOAuthFields;

class AccountConfigDialog : public QDialog {
    Q_OBJECT

public:
    // mainWindow: the window the dialog is centred on and modal to.
    AccountConfigDialog(AccountConfig& logic, HelpViewer& help, QWidget* mainWindow);

    // Loads the form, centres the dialog on the main window and runs it modally.
    void ShowCentredModal();

protected:
    void keyPressEvent(QKeyEvent* event) override;

private:
    void Build();
    // Runs one of the form's events between copying the typed texts in and showing the form.
    template <typename Handler> void Run(Handler handler);
    void TakeTexts();
    void ShowForm();
    QWidget* Control(ConfigControl control) const;
    static bool IsPasswordBox(std::size_t k);
    std::string BoxText(std::size_t k) const;

    AccountConfig& logic_;
    HelpViewer& help_;
    QWidget* mainWindow_;

    QLineEdit* txtAccountName_ = nullptr;
    QComboBox* comboAccount_ = nullptr;
    QPushButton* cmdApply_ = nullptr;
    QPushButton* cmdDelete_ = nullptr;
    QGroupBox* frameDetails_ = nullptr;
    std::array<QLabel*, DetailBoxCount> labels_{};
    std::array<QLineEdit*, DetailBoxCount> boxes_{};
    // The bytes each password box was last given, which it stands for while its text is unchanged.
    std::array<std::string, DetailBoxCount> shownPasswords_{};
    QLabel* lblSecurity_ = nullptr;
    QComboBox* comboSecurity_ = nullptr;
    QComboBox* comboLogIn_ = nullptr;
    AccountOAuthFields* oauth_ = nullptr;
    QPushButton* cmdOK_ = nullptr;
    QPushButton* cmdCancel_ = nullptr;
    QPushButton* cmdHelp_ = nullptr;
};

} // namespace pelnor
