/*
 * Registers readers that copy the grid's state into numbered lines of the fatal report. Each
 * lambda captures raw pointers to the program state and the grid state, so both objects must
 * outlive the diagnostics that hold these lambdas.
 */
#include "maillist/GridDiagnostics.h"

namespace pelnor {

void ContributeGridDiagnostics(Diagnostics& diagnostics, ProgramState& state, GridState& grid) {
    using Diag::Flag;
    using Diag::Number;
    ProgramState* s = &state;
    GridState* g = &grid;
    diagnostics.Contribute(9, [s, g] {
        const GridWidthScratch& w = g->Widths;
        const int displayed = s->DisplayedAccount;
        // The displayed account is range-checked before AccountOf is called, so an index outside 0
        // to MaxAccounts reports a total of 0 rather than failing while the report is written.
        const int total =
            displayed >= 0 && displayed <= MaxAccounts ? s->AccountOf(displayed).ColumnCount : 0;
        return std::vector<std::string>{Number(total),        Number(w.FixedCount),
                                        Number(w.TextCount),  Number(w.FirstTextPosition),
                                        Number(w.FixedTotal), Number(w.TextWidth)};
    });
    diagnostics.Contribute(25, [g] {
        const GridColumnPositions& p = g->Positions;
        return std::vector<std::string>{Number(p.DeletionColumn), Number(p.SelectionColumn),
                                        Number(p.SymbolColumn),   Number(p.NumberColumn),
                                        Number(p.SizeColumn),     Number(p.DateColumn),
                                        Number(p.TimeColumn)};
    });
    diagnostics.Contribute(26, 1, [g] {
        const GridColumnPositions& p = g->Positions;
        return std::vector<std::string>{Number(p.ToColumn), Number(p.EnvToColumn), Number(p.FromColumn),
                                        Number(p.EnvFromColumn), Number(p.SubjectColumn)};
    });
    diagnostics.Contribute(29, 4, [g] { return std::vector<std::string>{Number(g->CurrentRow)}; });
    diagnostics.Contribute(30, 0, [g] {
        return std::vector<std::string>{Number(g->LastMouseButton), Flag(g->IgnoreNextDoubleClick)};
    });
    diagnostics.Contribute(31, 1, [g] {
        return std::vector<std::string>{Flag(g->ShiftHeld), Flag(g->CtrlHeld)};
    });
}

} // namespace pelnor
