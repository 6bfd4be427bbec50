#pragma once

#include "config/Settings.h"
#include "failure/Diagnostics.h"
#include "maillist/ToolbarControl.h"

namespace pelnor {

// Line 033: the pressed button, the last hit-tested button, the button of the
// last tooltip decision (-1 for none), then ShowToolbar. Lines 034 to 036: the
// 20 entries of ButtonState; 037 to 039: the 20 left edges (7, 7 and 6 a line).
// The values are read when the report is written, so toolbar and options must
// outlive the report.
void ContributeToolbarDiagnostics(Diagnostics& diagnostics, const ToolbarControl& toolbar,
                                  const GlobalOptions& options);

} // namespace pelnor
