#include "forms/PasswordPromptRules.h"

namespace pelnor {

void PasswordPromptRules::cmdOK_Click() {
    form_.EnteredPassword.clear();
    if (form_.Typed.empty()) {
        boxes_.Show(PasswordPromptEmptyText, BoxIcon::Exclamation);
        form_.FocusText = true;
        return;
    }
    form_.EnteredPassword = form_.Typed;
    form_.Closed = true;
}

// No password: the connection that asked is not made.
void PasswordPromptRules::cmdCancel_Click() {
    form_.EnteredPassword.clear();
    form_.Closed = true;
}

} // namespace pelnor
