#pragma once
// frmPassword: a small modal prompt for the password of an account that has none stored.

#include "views/MessageBoxes.h"
#include "views/PasswordPrompt.h"

class QWidget;

namespace pelnor {

class PasswordDialog : public PasswordPrompt {
public:
    PasswordDialog(QWidget* mainWindow, MessageBoxes& boxes) : mainWindow_(mainWindow), boxes_(boxes) {}
    std::string ShowCentredModal(const std::string& accountName) override;
    // No display: the offscreen and minimal platforms show nothing to anybody.
    bool PersonCanAnswer() const override;

private:
    QWidget* mainWindow_;
    MessageBoxes& boxes_;
};

} // namespace pelnor
