#pragma once

#include "session/ProgramState.h"
#include "session/Services.h"

namespace pelnor {

// Redraws the selection and deletion pictures of one row of the account on show.
// The symbol column is left to whoever changes the entry's Symbol.
void DisplaySymbols(ProgramState& state, Services& services, int row);

} // namespace pelnor
