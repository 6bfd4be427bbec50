#pragma once

#include "session/ProgramState.h"
#include "views/SessionView.h"

#include <string>

namespace pelnor {

// The status-line rule: shown when the connection's account is on show, else kept
// as that account's StatusText for when its tab is chosen.
void SetAccountStatus(ProgramState& state, SessionView& view, const std::string& text);

// " Connected to server: n messages (s bytes)[, m to be deleted]"
std::string MailboxSummary(ProgramState& state);

} // namespace pelnor
