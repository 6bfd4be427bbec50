#pragma once
// The mail list grid's event handling without a window: mouse and keyboard
// selection kept in each message's SelectMark, the cursor, scrolling, and the
// rebuild of the rows from an account's stored messages.

#include "maillist/GridControl.h"
#include "maillist/GridState.h"
#include "session/ProgramState.h"
#include "session/Services.h"

namespace pelnor {

// Where the Message menu pops up.
enum class MenuPlace { AtPointer, WindowCentre };

// The Message menu as the grid opens it: enabled for the selection, then popped up.
class MessageMenu {
public:
    virtual ~MessageMenu() = default;
    virtual void SetMessageMenuStatus() = 0;
    virtual void PopMessageMenu(MenuPlace place) = 0;
};

// Scrolls the control one row at a time until the row (as shown) is on show;
// rows outside 1 to rows + 1 are left alone and the control's failures are ignored.
void ScrollRowIntoView(GridControl& control, int row);

class MailGrid {
public:
    // services.Grid must be the same grid as control: DisplaySymbols draws through it.
    MailGrid(ProgramState& state, GridState& grid, GridControl& control, Services& services,
             MessageMenu& menu)
        : state_(state), grid_(grid), control_(control), services_(services), menu_(menu) {}

    GridState& State() { return grid_; }
    // Rows shown: the messages the filter lets through, without the header and
    // the empty trailing row.
    int MessagesShown() const;
    // The rows as shown, up to date with the grid's rows and the displayed account.
    RowOrder& Order() const;
    // A click on a column title: sorts by it (again: reversed; "Msg": the
    // server's order). The cursor stays on its message.
    void SortByColumn(int position);
    // The words typed in the filter field; selected messages it hides are no
    // longer selected, so that nothing hidden is marked, saved or copied.
    void FilterRows(const std::string& words);

    // Column model and widths of the displayed account.
    void SetGridColumns();
    void ResizeColumnWidths(int mode, int tabCount);

    // Mouse events; row is the grid row under the pointer as shown (0 the header
    // row, rows + 1 the empty trailing row, which counts as the last row).
    void grdMail_MouseDown(int button, int row);
    // A right button release selects like a left press on the row under the
    // pointer, handled here directly instead of through injected input.
    void grdMail_MouseUp(int button, int row);
    void grdMail_Click();
    // Applies a key; keyCode is set to 0 afterwards (the grid does no navigation of its own).
    void grdMail_KeyDown(int& keyCode);
    // shift: bit 1 Shift, bit 2 Ctrl.
    void grdMail_KeyUp(int keyCode, int shift);
    void grdMail_GotFocus();
    void KeyboardSelectMessage(int keyCode);
    // Scrolls the row of a message into view.
    void ScrollRowIntoView(int message) { pelnor::ScrollRowIntoView(control_, Order().ViewRowOf(message)); }

    // Empties the grid and rebuilds it from the displayed account's stored
    // messages: columns, rows, pictures and texts, then the cursor at its AnchorRow.
    void RebuildRows();
    // Rows RebuildRows makes for a tab: every stored message, except while the
    // connected account's first scan runs, when only the messages the scan has
    // already drawn (it goes on adding the others itself).
    int RowsToRebuild(int tab) const;

private:
    MessageEntry& EntryAt(int row);
    int Anchor() const;
    int SelectedCount();
    void ClearAllMarks();
    void SelectRow(int row);
    // Selects the messages shown from one message's row to another's.
    void SelectRange(int from, int to);
    int StoredRows() const;
    void ShowArrangement();
    void PressRow(int button, int row);
    void MoveCursorTo(int row);

    ProgramState& state_;
    GridState& grid_;
    GridControl& control_;
    Services& services_;
    MessageMenu& menu_;
};

} // namespace pelnor
