#pragma once
// Program-wide state of the mail list grid: where each field's column sits for
// the account on show, the scratch values of the last width computation, and
// the cursor, key and mouse state that the selection rules carry between events.

#include "maillist/RowOrder.h"
#include "views/GridView.h"

namespace pelnor {

// Column position of each field for the displayed account. A field that is not
// shown keeps a stale position: users test the account's Show... flag first.
struct GridColumnPositions {
    int DeletionColumn = 0;
    int SelectionColumn = 1;
    int SymbolColumn = 2;
    int NumberColumn = 3;
    int SizeColumn = 4;
    int DateColumn = 5;
    int TimeColumn = 6;
    int ToColumn = 7;
    int EnvToColumn = 8;
    int FromColumn = 9;
    int EnvFromColumn = 10;
    int SubjectColumn = 11;

    int Of(GridColumn column) const { return const_cast<GridColumnPositions*>(this)->At(column); }
    int& At(GridColumn column);
};

// Kept only for the fatal report's diagnostic lines.
struct GridWidthScratch {
    int FixedCount = 0;
    int TextCount = 0;
    int FirstTextPosition = 0;
    int LastPosition = 0;
    int FixedTotal = 0;
    int TextWidth = 0;
};

struct GridState {
    GridColumnPositions Positions;
    GridWidthScratch Widths;
    int CurrentRow = 1; // grid row of the cursor, 1-based
    bool ShiftHeld = false;
    bool CtrlHeld = false;
    int LastMouseButton = 0; // 1 left, 2 right, 0 consumed by the tab strip
    bool RightClickPending = false;
    bool IgnoreNextDoubleClick = false;
    // The rows as shown: the account's sort and the filter typed above the grid.
    RowOrder Order;
};

namespace MouseButton {
constexpr int Left = 1;
constexpr int Right = 2;
} // namespace MouseButton

// Key codes the grid reacts to.
namespace GridKey {
constexpr int Space = 32;
constexpr int PageUp = 33;
constexpr int PageDown = 34;
constexpr int End = 35;
constexpr int Home = 36;
constexpr int Up = 38;
constexpr int Down = 40;
constexpr int ContextMenu = 93;
} // namespace GridKey

} // namespace pelnor
