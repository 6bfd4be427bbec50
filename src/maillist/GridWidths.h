#pragma once
// Column widths of the mail list grid, in twips: fixed widths for the symbol,
// number, size, date and time columns; the text columns share what is left.

#include "failure/ErrorTrap.h"
#include "maillist/GridControl.h"
#include "maillist/GridState.h"
#include "session/ProgramState.h"

namespace pelnor {

namespace ResizeMode {
constexpr int DisplayedAccount = 0;
constexpr int EveryTab = 1;
} // namespace ResizeMode

// Twips kept free beside the text columns for the vertical scroll bar and border.
constexpr int ScrollBarAllowance = 450;

// Nearest whole number of numerator / denominator, halves to the even neighbour.
int RoundHalfEven(int numerator, int denominator);

// Computes the widths of one tab's account for a grid gridWidth twips wide and
// stores them in its ColumnWidths and ColumnCount.
void ResizeColumnWidthsOnTab(ProgramState& state, GridState& grid, int tab, int gridWidth,
                             FatalErrorReporter& fatal);

// Mode 0: the displayed account; mode 1: tabs 1 to tabCount. Fills ColumnWidths
// only; the grid is not touched.
void ResizeColumnWidths(ProgramState& state, GridState& grid, int mode, int gridWidth, int tabCount,
                        FatalErrorReporter& fatal);

// Gives the grid's columns 0 to ColumnCount - 1 the displayed account's widths.
void ApplyColumnWidths(ProgramState& state, GridControl& control);

// Copies the grid's column widths into the displayed account's ColumnWidths, so
// widths the user dragged stay with that account. A column still shown at its
// stored width keeps the stored twips, which the pixel grid cannot represent exactly.
void CopyColumnWidthsBack(ProgramState& state, const GridControl& control);

} // namespace pelnor
