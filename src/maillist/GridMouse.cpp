// Mouse and focus events of the mail list grid.
#include "maillist/GridSelection.h"

#include "maillist/GridWidths.h"
#include "session/DisplaySymbols.h"

namespace pelnor {

void MailGrid::PressRow(int button, int row) {
    const int count = MessagesShown();
    // A press on the empty trailing row (or below it) counts as one on the last row.
    const int r = Order().MessageAt(row > count ? count : row);
    if (r <= 0) {
        grid_.RightClickPending = false;
        return; // the header row: the cursor and the selection stay as they are
    }
    state_.Session.SelectedMessage = r;
    if (!state_.Session.Busy && button == MouseButton::Left) {
        if (!grid_.ShiftHeld && !grid_.CtrlHeld) {
            if (grid_.RightClickPending) {
                // A right click keeps a selection of two or more that includes its row.
                if (SelectedCount() == 1)
                    ClearAllMarks();
                const int selected = SelectedCount();
                if (selected > 1 && EntryAt(r).SelectMark != 1) {
                    ClearAllMarks();
                    SelectRow(r);
                } else if (selected == 0) {
                    SelectRow(r);
                }
            } else {
                ClearAllMarks();
                SelectRow(r);
            }
        } else if (grid_.CtrlHeld) {
            MessageEntry& entry = EntryAt(r);
            entry.SelectMark = entry.SelectMark == 1 ? 0 : 1;
            DisplaySymbols(state_, services_, r);
        } else {
            SelectRange(Anchor(), r);
        }
    }
    grid_.RightClickPending = false;
    grid_.CurrentRow = r;
    control_.SetCurrentRow(r);
    control_.SetCurrentColumn(grid_.Positions.SelectionColumn);
}

void MailGrid::grdMail_MouseDown(int button, int row) {
    Trapped(services_.Fatal, "frmMain", "grdMail_MouseDown", [&] {
        grid_.LastMouseButton = button;
        PressRow(button, row);
    });
}

void MailGrid::grdMail_MouseUp(int button, int row) {
    Trapped(services_.Fatal, "frmMain", "grdMail_MouseUp", [&] {
        if (!state_.Session.Busy) {
            grid_.LastMouseButton = button;
            if (button == MouseButton::Right) {
                // What an injected left click on the same row would do, done at once;
                // no injected click follows, so no double click needs ignoring.
                grid_.RightClickPending = true;
                PressRow(MouseButton::Left, row);
            }
        }
        CopyColumnWidthsBack(state_, control_);
    });
}

void MailGrid::grdMail_Click() {
    Trapped(services_.Fatal, "frmMain", "grdMail_Click", [&] {
        control_.SetCurrentRow(grid_.CurrentRow);
        if (grid_.LastMouseButton == MouseButton::Right) {
            // The left click a right release turns into (when not Busy) leaves the
            // left button as the last one, so a later Enter opens no menu.
            if (!state_.Session.Busy)
                grid_.LastMouseButton = MouseButton::Left;
            menu_.SetMessageMenuStatus();
            menu_.PopMessageMenu(MenuPlace::AtPointer);
        }
        grid_.ShiftHeld = false;
        grid_.CtrlHeld = false;
    });
}

void MailGrid::grdMail_GotFocus() {
    Trapped(services_.Fatal, "frmMain", "grdMail_GotFocus", [&] {
        control_.SetCurrentColumn(grid_.Positions.SelectionColumn);
        control_.SetCurrentRow(grid_.CurrentRow);
        if (state_.DisplayedAccount == state_.Session.ConnectionAccount)
            ScrollRowIntoView(grid_.CurrentRow);
    });
}

} // namespace pelnor
