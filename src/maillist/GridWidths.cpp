/*
 * Computes each account's column widths in twips and moves them between the account settings and
 * the grid. ResizeColumnWidthsOnTab gives the five leading columns and the shown date and time
 * columns fixed widths, then shares what is left of the grid width evenly among the shown text
 * columns. ResizeColumnWidths runs it for one tab or for every tab. ApplyColumnWidths pushes the
 * stored widths onto the grid, and CopyColumnWidthsBack pulls widths the user dragged back into
 * the same ColumnWidths array.
 */
#include "maillist/GridWidths.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdlib>

namespace pelnor {

// std::div truncates toward zero, so the remainder decides the rounding. For 7/2 the quotient is 3
// and twice the remainder equals 2, so odd 3 becomes 4. For 5/2, 2 stays. For -7/2, -3 becomes -4.
int RoundHalfEven(int numerator, int denominator) {
    const std::div_t d = std::div(numerator, denominator);
    int quotient = d.quot;
    const int twiceRemainder = 2 * std::abs(d.rem);
    const int sign = (numerator < 0) != (denominator < 0) ? -1 : 1;
    const int absDenominator = std::abs(denominator);
    if (twiceRemainder > absDenominator || (twiceRemainder == absDenominator && quotient % 2 != 0))
        quotient += sign;
    return quotient;
}

void ResizeColumnWidthsOnTab(ProgramState& state, GridState& grid, int tab, int gridWidth,
                             FatalErrorReporter& fatal) {
    Trapped(fatal, "frmMain", "ResizeColumnWidthsOnTab", [&] {
        AccountSettings& account = state.AccountOf(tab);
        // Zero-initialised scratch; only the first ColumnCount entries are copied into the
        // account, so stale widths past them stay untouched.
        std::array<int, StoredColumnWidths> widths{};
        GridWidthScratch scratch;
        const auto addFixed = [&](int width) {
            widths.at(static_cast<std::size_t>(scratch.FixedCount++)) = width;
            scratch.FixedTotal += width;
        };
        for (int width : {250, 250, 250, 450, 650})
            addFixed(width);
        if (account.ShowDate)
            addFixed(950);
        if (account.ShowTime)
            addFixed(650);
        // Without text columns the last fixed column is the last position.
        scratch.LastPosition = scratch.FixedCount - 1;
        for (bool shown : {account.ShowTo, account.ShowEnvTo, account.ShowFrom, account.ShowEnvFrom,
                           account.ShowSubject}) {
            if (!shown)
                continue;
            if (scratch.TextCount == 0)
                scratch.FirstTextPosition = scratch.FixedCount;
            ++scratch.TextCount;
        }
        // Example: a 9000 wide grid with date and time shown has a fixed total of 3450. That
        // leaves 9000 - 3450 - 450 = 5100, split among three text columns as 1700 each, with
        // LastPosition 6 + 3 - 1 = 8.
        if (scratch.TextCount > 0) {
            // A grid narrower than the fixed columns gives no room rather than a negative width.
            scratch.TextWidth = std::max(
                0, RoundHalfEven(gridWidth - scratch.FixedTotal - ScrollBarAllowance, scratch.TextCount));
            for (int i = 0; i < scratch.TextCount; ++i)
                widths.at(static_cast<std::size_t>(scratch.FixedCount + i)) = scratch.TextWidth;
            scratch.LastPosition = scratch.FixedCount + scratch.TextCount - 1;
        }
        account.ColumnCount = scratch.FixedCount + scratch.TextCount;
        for (int i = 0; i < account.ColumnCount; ++i)
            account.ColumnWidths.at(static_cast<std::size_t>(i)) = widths.at(static_cast<std::size_t>(i));
        // Copied only after the whole computation, so the diagnostic values always describe one
        // finished tab.
        grid.Widths = scratch;
    });
}

void ResizeColumnWidths(ProgramState& state, GridState& grid, int mode, int gridWidth, int tabCount,
                        FatalErrorReporter& fatal) {
    Trapped(fatal, "frmMain", "ResizeColumnWidths", [&] {
        // Any mode other than EveryTab acts on the displayed account alone.
        if (mode == ResizeMode::EveryTab) {
            for (int tab = 1; tab <= tabCount; ++tab)
                ResizeColumnWidthsOnTab(state, grid, tab, gridWidth, fatal);
        } else {
            ResizeColumnWidthsOnTab(state, grid, state.DisplayedAccount, gridWidth, fatal);
        }
    });
}

void ApplyColumnWidths(ProgramState& state, GridControl& control) {
    const AccountSettings& account = state.AccountOf(state.DisplayedAccount);
    // The smaller count keeps a grid with fewer columns than the account from being addressed past
    // its end.
    const int count = std::min(account.ColumnCount, control.ColumnCount());
    for (int i = 0; i < count; ++i)
        control.SetColumnWidth(i, account.ColumnWidths.at(static_cast<std::size_t>(i)));
}

void CopyColumnWidthsBack(ProgramState& state, const GridControl& control) {
    AccountSettings& account = state.AccountOf(state.DisplayedAccount);
    const int count = std::min({account.ColumnCount, control.ColumnCount(), StoredColumnWidths});
    for (int i = 0; i < count; ++i) {
        int& stored = account.ColumnWidths.at(static_cast<std::size_t>(i));
        const int shown = control.ColumnWidth(i);
        // A shown width that equals the stored twips rounded through whole pixels counts as
        // unchanged, so only a real drag overwrites the stored value.
        if (shown != TwipsToPixels(stored) * TwipsPerPixel)
            stored = shown;
    }
}

} // namespace pelnor
