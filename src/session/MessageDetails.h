#pragma once

#include "session/ProgramState.h"
#include "session/Services.h"

namespace pelnor {

// Writes the connected account's list to the session log at level 2, one line per
// message with the values of the columns the account shows, in grid order, the
// header values decoded (UTF-8) as the grid shows them.
void LogMessageDetails(ProgramState& state, Services& services);

} // namespace pelnor
