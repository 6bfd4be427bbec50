#pragma once
// frmPassword: a small modal prompt for the password of an account that has none stored.

#include "platform/MessageBoxes.h"
#include "platform/PasswordPrompt.h"

class QWidget;

namespace pelnor {

class PasswordDialog : public PasswordPrompt {
public:
    PasswordDialog(QWidget* mainWindow, MessageBoxes& boxes) : mainWindow_(mainWindow), boxes_(boxes) {}
    std::string ShowCentredModal(const std::string& accountName) override;

private:
    QWidget* mainWindow_;
    MessageBoxes& boxes_;
};

} // namespace pelnor
