#pragma once
// The column model of the mail list grid: five fixed columns, then the shown
// text columns in the order Date, Time, To, Envelope To, From, Envelope From, Subject.

#include "config/Settings.h"
#include "failure/ErrorTrap.h"
#include "maillist/GridControl.h"
#include "maillist/GridState.h"
#include "session/ProgramState.h"

#include <vector>

namespace pelnor {

// The columns an account shows, with headers, alignments and its stored widths.
std::vector<GridColumnSpec> GridColumnsFor(const AccountSettings& account);

// Rebuilds the grid's header row and columns for the displayed account,
// records each field's position and sets the account's ColumnCount.
void SetGridColumns(ProgramState& state, GridState& grid, GridControl& control, FatalErrorReporter& fatal);

} // namespace pelnor
