#pragma once
// The grid's values in the fatal report's diagnostic lines 009, 025, 026, 029, 030 and 031.

#include "failure/Diagnostics.h"
#include "maillist/GridState.h"
#include "session/ProgramState.h"

namespace pelnor {

// 009: the displayed account's ColumnCount, then the fixed columns, the text
// columns, the first text column's position, the fixed total and the text width
// of the last width computation. 025: positions of the Deletion to Time columns;
// 026 (from its second value): To, Envelope To, From, Envelope From, Subject.
// 029 (fifth value): CurrentRow. 030 (first two): LastMouseButton, IgnoreNextDoubleClick.
// 031 (second and third): ShiftHeld, CtrlHeld. Values are read when the report is written.
void ContributeGridDiagnostics(Diagnostics& diagnostics, ProgramState& state, GridState& grid);

} // namespace pelnor
