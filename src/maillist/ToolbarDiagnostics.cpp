#include "maillist/ToolbarDiagnostics.h"

#include <array>
#include <string>
#include <vector>

namespace pelnor {

namespace {

// Entries 0 to 6, 7 to 13 or 14 to 19 of a 20-entry table.
std::vector<std::string> TableSlice(const std::array<int, ToolbarTableSize>& table, int slice) {
    const int first = slice * 7;
    // Slice 1 gives entries 7 to 13. Slice 2 runs to the table's last index, 19, so the last line
    // carries six entries instead of seven.
    const int last = slice == 2 ? ToolbarTableSize - 1 : first + 6;
    std::vector<std::string> values;
    for (int i = first; i <= last; ++i)
        values.push_back(Diag::Number(table[i]));
    return values;
}

} // namespace

void ContributeToolbarDiagnostics(Diagnostics& diagnostics, const ToolbarControl& toolbar,
                                  const GlobalOptions& options) {
    diagnostics.Contribute(33, [&toolbar, &options] {
        return std::vector<std::string>{
            Diag::Number(toolbar.PressedButton()), Diag::Number(toolbar.HitButton()),
            Diag::Number(toolbar.TooltipButton()), Diag::Number(options.ShowToolbar)};
    });
    // Slice numbers 0 to 2 map to line numbers 34 to 36 for button states and 37 to 39 for left
    // edges.
    for (int slice = 0; slice < 3; ++slice) {
        diagnostics.Contribute(34 + slice,
                               [&toolbar, slice] { return TableSlice(toolbar.ButtonStates(), slice); });
        diagnostics.Contribute(37 + slice, [slice] { return TableSlice(ToolbarButtonLefts(), slice); });
    }
}

} // namespace pelnor
