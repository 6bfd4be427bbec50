#pragma once
// The fatal report's diagnostic lines that hold the main window's values: the
// grid's and the toolbar's lines, the tabs and Account menu, the window state,
// the mail kill settings and the command-line values start-up keeps.

#include "config/KillRules.h"
#include "failure/Diagnostics.h"
#include "mainwindow/MainWindow.h"
#include "session/StartUp.h"

namespace pelnor {

void ContributeMainWindowDiagnostics(Diagnostics& diagnostics, MainWindow& window, ProgramState& state,
                                     const KillRules& kill, const StartUp& startUp);

} // namespace pelnor
