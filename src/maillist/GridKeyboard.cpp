// Keys of the mail list grid: the cursor moves and the selection follows it
// once something is selected.
#include "maillist/GridSelection.h"

#include "session/DisplaySymbols.h"

#include <algorithm>

namespace pelnor {

void MailGrid::MoveCursorTo(int row) {
    grid_.CurrentRow = row;
    control_.SetCurrentRow(row);
    ScrollRowIntoView(row);
}

// While a session is busy every key is swallowed. Otherwise the key is handled, and keyCode ends
// as 0 on every path that returns normally, so the control does not act on it as well.
void MailGrid::grdMail_KeyDown(int& keyCode) {
    Trapped(services_.Fatal, "frmMain", "grdMail_KeyDown", [&] {
        if (state_.Session.Busy) {
            keyCode = 0;
            return;
        }
        const RowOrder& order = Order();
        const int count = order.Rows();
        const int rowHeight = control_.RowHeight();
        // Rows that fit in the grid, minus one: a height of 3000 with rows of 240 fits 12, giving
        // 11. A zero row height gives -1.
        const int pageSize = (rowHeight > 0 ? control_.Height() / rowHeight : 0) - 1;
        // The cursor moves over the rows as shown; it rests on a message.
        const int current = order.RowOf(grid_.CurrentRow);
        // A position outside the shown rows maps to message 0. In that case the cursor stays on
        // its message, unless no rows are shown, and then it goes to 0.
        const auto moveToRow = [&](int row) {
            const int message = order.MessageAt(row);
            MoveCursorTo(message != 0 || count == 0 ? message : grid_.CurrentRow);
        };
        switch (keyCode) {
        case GridKey::Down:
        case GridKey::Up:
            if (current == 0)
                moveToRow(1); // a cursor on a row the filter hid
            else if (keyCode == GridKey::Down && current < count)
                moveToRow(current + 1);
            else if (keyCode == GridKey::Up && current >= 2)
                moveToRow(current - 1);
            else
                MoveCursorTo(grid_.CurrentRow);
            // Arrows carry the selection along only when something is already selected and Ctrl is
            // up; otherwise only the cursor moves.
            if (!grid_.CtrlHeld && SelectedCount() >= 1)
                KeyboardSelectMessage(keyCode);
            break;
        case GridKey::Space:
            KeyboardSelectMessage(keyCode);
            break;
        case GridKey::PageDown:
            // Moves pageSize - 1 rows, capped at the last row: from row 5 with pageSize 11 it
            // lands on row 15.
            moveToRow(std::min(count, current + pageSize - 1));
            KeyboardSelectMessage(keyCode);
            break;
        case GridKey::PageUp:
            // From row 15 with pageSize 11 this gives 15 - 11 + 1 = 5. From row 5, 5 - 11 is below
            // 0, so the cursor goes to row 1.
            moveToRow(current - pageSize < 0 ? 1 : current - pageSize + 1);
            KeyboardSelectMessage(keyCode);
            break;
        case GridKey::Home:
            moveToRow(1);
            KeyboardSelectMessage(keyCode);
            break;
        case GridKey::End:
            moveToRow(count);
            KeyboardSelectMessage(keyCode);
            break;
        case GridKey::ContextMenu:
            menu_.PopMessageMenu(MenuPlace::WindowCentre);
            break;
        default:
            break;
        }
        keyCode = 0;
    });
}

// Records the cursor's message as SelectedMessage. Space sets or toggles its mark; a move with no
// modifier replaces the selection with the cursor's row; Shift extends from the anchor; Ctrl
// alone, or Ctrl with Shift, leaves the marks unchanged.
void MailGrid::KeyboardSelectMessage(int keyCode) {
    Trapped(services_.Fatal, "frmMain", "KeyboardSelectMessage", [&] {
        const int anchor = Anchor();
        const int current = grid_.CurrentRow;
        if (current != 0)
            state_.Session.SelectedMessage = current;
        // A cursor outside the rows shown (an anchor kept from a longer list, a
        // row the filter hid) selects nothing.
        if (!state_.Session.Busy && Order().RowOf(current) != 0) {
            // With Shift held and Ctrl up, Space changes no mark but still redraws the row's
            // symbols.
            if (keyCode == GridKey::Space) {
                MessageEntry& entry = EntryAt(current);
                if (grid_.CtrlHeld)
                    entry.SelectMark = entry.SelectMark == 1 ? 0 : 1;
                else if (!grid_.ShiftHeld)
                    entry.SelectMark = 1;
                DisplaySymbols(state_, services_, current);
            } else if (!grid_.ShiftHeld && !grid_.CtrlHeld) {
                ClearAllMarks();
                SelectRow(current);
            } else if (grid_.ShiftHeld && !grid_.CtrlHeld) {
                SelectRange(anchor, current);
            }
        }
        control_.SetCurrentRow(current);
    });
}

// Bit 1 is Shift and bit 2 is Ctrl. These flags are only cleared here, when their key is no longer
// down.
void MailGrid::grdMail_KeyUp(int /*keyCode*/, int shift) {
    Trapped(services_.Fatal, "frmMain", "grdMail_KeyUp", [&] {
        if ((shift & 1) == 0)
            grid_.ShiftHeld = false;
        if ((shift & 2) == 0)
            grid_.CtrlHeld = false;
    });
}

} // namespace pelnor
