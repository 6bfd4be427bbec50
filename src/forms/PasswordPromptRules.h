#pragma once
// frmPassword's rules: the password of an account that has none stored, asked
// for just before connecting. What is typed is used once and never stored.

#include "views/MessageBoxes.h"

#include <string>

namespace pelnor {

inline const std::string PasswordPromptEmptyText = "Please enter your POP3 password";

// The prompt's controls as the rules see them; the window copies the typed
// text in before each event and shows the rest after it.
struct PasswordPromptForm {
    std::string Typed;      // txtPassword
    bool OkDefault = false; // OK is the default button only once a key was pressed
    bool FocusText = false; // the focus goes back into the box after the event
    bool Closed = false;
    std::string EnteredPassword; // "" when nothing was typed or the prompt was cancelled
};

class PasswordPromptRules {
public:
    explicit PasswordPromptRules(MessageBoxes& boxes) : boxes_(boxes) {}

    PasswordPromptForm& Form() { return form_; }

    void txtPassword_KeyPress() { form_.OkDefault = true; }
    void cmdOK_Click();
    void cmdCancel_Click();

private:
    MessageBoxes& boxes_;
    PasswordPromptForm form_;
};

} // namespace pelnor
