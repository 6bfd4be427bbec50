#pragma once

#include "session/ProgramState.h"
#include "views/SessionView.h"

#include <string>

namespace pelnor {

// The status-line rule: shown when the connection's account is on show, else kept
// as that account's StatusText for when its tab is chosen.
void SetAccountStatus(ProgramState& state, SessionView& view, const std::string& text);

// The same rule for the menus and buttons: a session's command state applies
// when its account is on show; a session of another account (a background
// check) leaves them as the list on show, which is not connected, needs them.
void SetAccountCommands(ProgramState& state, SessionView& view, int account, CommandStatus forSession);

// " Connected to server: n messages (s bytes)[, m to be deleted]"
std::string MailboxSummary(ProgramState& state);

} // namespace pelnor
