/*
 * Sets and clears the select and deletion marks on the displayed account's message entries from
 * the main window's menu commands. Each handler runs inside Trapped and, except Select All, first
 * checks MarksAllowed. The work loops over rows 1 to Rows(), skips any row the current filter
 * hides (found through OrderOnShow), changes the entry, redraws its symbols with DisplaySymbols,
 * and ends with the mailbox summary on the status line and the focus on the grid. The session's
 * MarkedCount follows the deletion marks, and each All command is SelectAll followed by its
 * Selected counterpart.
 */
#include "maillist/MessageMarks.h"

#include "session/AccountStatus.h"
#include "session/DisplaySymbols.h"

#include <algorithm>
#include <string>

namespace pelnor {

int MessageMarks::Rows() const {
    // The message rows are the grid's row count less two, clamped so a grid with fewer rows gives
    // zero rather than a negative count.
    return std::max(0, control_.RowCount() - 2);
}

// A message the filter hides is never acted on, whatever its mark.
bool MessageMarks::Shown(int message) {
    // RowOf gives 0 when the message has no row in the order on show.
    return OrderOnShow(grid_.Order, state_, control_).RowOf(message) != 0;
}

MessageEntry& MessageMarks::Entry(int row) {
    // A row with no entry in the displayed account's list becomes a subscript-out-of-range error
    // that reaches the surrounding Trapped handler, so callers can use the reference without a
    // null check.
    MessageEntry* entry = state_.EntryOf(state_.DisplayedAccount, row);
    if (entry == nullptr)
        throw RuntimeError(ErrorNumber::SubscriptOutOfRange,
                           ErrorDescriptionOf(ErrorNumber::SubscriptOutOfRange));
    return *entry;
}

// Marks belong to the connection: only its account's list, while on show, takes them.
bool MessageMarks::MarksAllowed() const {
    const Pop3Session& s = state_.Session;
    return !s.Busy && s.Connected && s.ConnectionAccount > 0 && state_.ConnectionOnShow();
}

// All the rows shown: a filter leaves the rows it hides unselected.
void MessageMarks::SelectAll() {
    const RowOrder& order = OrderOnShow(grid_.Order, state_, control_);
    for (int message = 1; message <= Rows(); ++message) {
        // Every row is rewritten, so a hidden row selected earlier loses its mark: with five
        // messages and the filter showing 2 and 4, the marks become 0, 1, 0, 1, 0.
        Entry(message).SelectMark = order.RowOf(message) != 0 ? 1 : 0;
        DisplaySymbols(state_, services_, message);
    }
    // MessageAt(1) is the message on the first shown row; a result below 1, such as 0, falls back
    // to row 1. The current row and the list's anchor both move there.
    const int top = std::max(1, order.MessageAt(1));
    grid_.CurrentRow = top;
    control_.SetCurrentRow(top);
    if (state_.DisplayedAccount > 0)
        state_.ListOf(state_.DisplayedAccount).AnchorRow = top;
    view_.FocusGrid();
}

// Selected rows the filter hides do not count, so a filter can make Delete or Undelete refuse with
// the box.
bool MessageMarks::AnySelected() {
    for (int row = 1; row <= Rows(); ++row)
        if (Entry(row).SelectMark == 1 && Shown(row))
            return true;
    return false;
}

void MessageMarks::ShowSummary() {
    SetAccountStatus(state_, services_.View, MailboxSummary(state_));
    view_.FocusGrid();
}

void MessageMarks::DeleteSelected() {
    Pop3Session& s = state_.Session;
    if (!AnySelected()) {
        services_.Boxes.Show("Select a message before deleting", BoxIcon::Exclamation);
        view_.FocusGrid();
        return;
    }
    // Set once any shown row is selected, even when every selected row is already marked and the
    // loop below changes nothing.
    s.DeletionsRequested = true;
    for (int i = 1; i <= Rows(); ++i) {
        MessageEntry& entry = Entry(i);
        // Already marked, or deleted in this session: skipped. Accepted by the rules: marked.
        if (entry.SelectMark != 1 || !Shown(i) || entry.DeletionState == Deletion::ToBeDeleted ||
            entry.DeletionState == Deletion::DeleSent)
            continue;
        entry.DeletionState = Deletion::ToBeDeleted;
        // The skip above keeps an already marked entry from being counted twice.
        ++s.MarkedCount;
        entry.DeletionMark = 1;
        DisplaySymbols(state_, services_, i);
        services_.Log.SessionLog(1, "Message " + std::to_string(i) + " marked to be deleted");
    }
    ShowSummary();
}

void MessageMarks::UndeleteSelected() {
    Pop3Session& s = state_.Session;
    if (!AnySelected()) {
        services_.Boxes.Show("Select a message before undeleting", BoxIcon::Exclamation);
        view_.FocusGrid();
        return;
    }
    for (int i = 1; i <= Rows(); ++i) {
        MessageEntry& entry = Entry(i);
        if (entry.SelectMark != 1 || !Shown(i) ||
            (entry.DeletionState != Deletion::ToBeDeleted && entry.DeletionState != Deletion::DeleSent))
            continue;
        entry.DeletionState = Deletion::None;
        // Only entries in ToBeDeleted or DeleSent reach here; both return to None, and the count
        // falls by one for each.
        --s.MarkedCount;
        entry.DeletionMark = 0;
        services_.Log.SessionLog(1, "Message " + std::to_string(i) + " undeleted");
        // KillReasons is indexed by message number; the bound check leaves a shorter vector as it
        // is instead of growing it.
        if (i < static_cast<int>(s.KillReasons.size()))
            s.KillReasons[static_cast<std::size_t>(i)].clear();
        DisplaySymbols(state_, services_, i);
    }
    ShowSummary();
}

void MessageMarks::mnuSelectAllMessages_Click() {
    Trapped(services_.Fatal, "frmMain", "mnuSelectAllMessages_Click", [&] {
        // Select All needs only an account on show, not the connection the mark commands require.
        if (state_.DisplayedAccount > 0)
            SelectAll();
    });
}

void MessageMarks::mnuDeleteSelectedMessages_Click() {
    Trapped(services_.Fatal, "frmMain", "mnuDeleteSelectedMessages_Click", [&] {
        if (MarksAllowed())
            DeleteSelected();
    });
}

void MessageMarks::mnuUndeleteSelectedMessages_Click() {
    Trapped(services_.Fatal, "frmMain", "mnuUndeleteSelectedMessages_Click", [&] {
        if (MarksAllowed())
            UndeleteSelected();
    });
}

void MessageMarks::mnuDeleteAllMessages_Click() {
    Trapped(services_.Fatal, "frmMain", "mnuDeleteAllMessages_Click", [&] {
        if (!MarksAllowed())
            return;
        // Selecting first makes every shown row a candidate; it also moves the current row to the
        // first shown message.
        SelectAll();
        DeleteSelected();
    });
}

void MessageMarks::mnuUndeleteAllMessages_Click() {
    Trapped(services_.Fatal, "frmMain", "mnuUndeleteAllMessages_Click", [&] {
        if (!MarksAllowed())
            return;
        SelectAll();
        UndeleteSelected();
    });
}

} // namespace pelnor
