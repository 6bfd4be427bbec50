#pragma once
// Runs the kill rules over the mail list of the connected account and marks
// for deletion every message they kill. Nothing is deleted here: the marks are
// acted on at disconnection, and the user can still remove them before that.

#include "config/KillRules.h"
#include "session/ProgramState.h"
#include "session/Services.h"

namespace pelnor {

// Does nothing while Busy is set or no account is connected. Keeps Busy set while
// it lets events run after each message, so no command can start a POP3 exchange
// meanwhile, and restores it at the end. Stops quietly when the session ends
// underneath it (the server closes, or the user forces a disconnection).
void ApplyMailKill(ProgramState& state, Services& services, const KillRules& rules);

} // namespace pelnor
