#pragma once

#include <string>

namespace pelnor {

// frmPassword: asks for the password of an account that has none stored.
class PasswordPrompt {
public:
    virtual ~PasswordPrompt() = default;
    // Centred on the main window and modal, naming the account it asks for.
    // Returns EnteredPassword: the text typed, or "" when the prompt was cancelled.
    virtual std::string ShowCentredModal(const std::string& accountName) = 0;
    // False where no window can reach a person (no display): the prompt would never be answered.
    virtual bool PersonCanAnswer() const = 0;
};

} // namespace pelnor
