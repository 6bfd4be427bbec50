/*
 * Registers the main window's values with the fatal report's Diagnostics. The grid and toolbar
 * contributions are delegated to their own functions. Each remaining contribution is a lambda that
 * captures a pointer to the kill rules, the start-up values or the window, not a copy. So each
 * value is read whenever the lambda runs, not when it is registered.
 */
#include "mainwindow/MainWindowDiagnostics.h"

#include "maillist/GridDiagnostics.h"
#include "maillist/ToolbarDiagnostics.h"
#include "mainwindow/toolbar/ToolbarWidget.h"

namespace pelnor {

void ContributeMainWindowDiagnostics(Diagnostics& diagnostics, MainWindow& window, ProgramState& state,
                                     const KillRules& kill, const StartUp& startUp) {
    using namespace Diag;
    ContributeGridDiagnostics(diagnostics, state, window.GridFlags());
    ContributeToolbarDiagnostics(diagnostics, window.picToolbar()->Control(), state.Options);

    const KillRules* k = &kill;
    // The seven mail kill settings become one line's values, in this order.
    diagnostics.Contribute(13, [k] {
        return std::vector<std::string>{Number(k->OptMailKill),       Number(k->OptKillSize),
                                        Number(k->OptBytesKill),      Number(k->OptKillSizeExact),
                                        Number(k->OptBytesKillExact), Number(k->OptKillUnknown),
                                        Number(k->MailKillTab)};
    });
    const StartUp* start = &startUp;
    diagnostics.Contribute(24, 1,
                           [start] { return std::vector<std::string>{Text(start->CommandLineText())}; });
    diagnostics.Contribute(31, 2, [start] { return std::vector<std::string>{Flag(start->KeepFlag())}; });

    MainWindow* w = &window;
    diagnostics.Contribute(28, 4, [w] {
        return std::vector<std::string>{Number(w->Tabs().AccountMenuCount()), Number(w->Tabs().TabCount())};
    });
    diagnostics.Contribute(29, 1, [w] { return std::vector<std::string>{Flag(w->Tabs().SelectingTab())}; });
    diagnostics.Contribute(30, 10,
                           [w] { return std::vector<std::string>{Flag(w->Tabs().TabDoubleClick())}; });
    diagnostics.Contribute(30, 20,
                           [w] { return std::vector<std::string>{Number(static_cast<int>(w->State()))}; });
}

} // namespace pelnor
