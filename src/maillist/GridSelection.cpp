// Selection helpers, scrolling, columns and the rebuild of the rows.
#include "maillist/GridSelection.h"

#include "maillist/GridColumns.h"
#include "maillist/GridWidths.h"
#include "session/DisplaySymbols.h"
#include "session/MessageDetails.h"

#include <algorithm>
#include <string>

namespace pelnor {

void ScrollRowIntoView(GridControl& control, int row) {
    try {
        if (row < 1 || row > control.RowCount() - 1 || control.RowIsVisible(row))
            return;
        while (!control.RowIsVisible(row)) {
            const int top = control.TopRow();
            if (row == top)
                break; // taller than the grid: as far as it goes
            control.SetTopRow(row < top ? top - 1 : top + 1);
            if (control.TopRow() == top)
                break; // the control would not move further
        }
    } catch (...) {
        // Scrolling is a courtesy: a failing grid leaves the view where it is.
    }
}

int MailGrid::StoredRows() const {
    return std::max(0, control_.RowCount() - 2);
}

RowOrder& MailGrid::Order() const {
    return OrderOnShow(grid_.Order, state_, control_);
}

int MailGrid::MessagesShown() const {
    return Order().Rows();
}

// The cursor stays with its message; when the filter hid it, it goes to the top row.
void MailGrid::ShowArrangement() {
    control_.RowsReordered();
    if (Order().RowOf(grid_.CurrentRow) == 0) {
        grid_.CurrentRow = std::max(1, Order().MessageAt(1));
        control_.SetCurrentRow(grid_.CurrentRow);
    }
    ScrollRowIntoView(grid_.CurrentRow);
}

void MailGrid::SortByColumn(int position) {
    Trapped(services_.Fatal, "frmMain", "grdMail_HeaderClick", [&] {
        if (state_.DisplayedAccount < 1 || position < 0 || position >= control_.ColumnCount())
            return;
        // The columns as the grid was given them (fields not on show keep stale positions).
        const std::vector<GridColumnSpec> columns = GridColumnsFor(state_.AccountOf(state_.DisplayedAccount));
        if (static_cast<std::size_t>(position) >= columns.size())
            return;
        Order().SortBy(state_, state_.DisplayedAccount, columns[static_cast<std::size_t>(position)].Role,
                       StoredRows());
        ShowArrangement();
    });
}

void MailGrid::FilterRows(const std::string& words) {
    Trapped(services_.Fatal, "frmMain", "FilterRows", [&] {
        RowOrder& order = Order();
        order.SetFilter(words);
        order.Arrange(state_, state_.DisplayedAccount, StoredRows());
        for (int message = 1; message <= StoredRows(); ++message) {
            MessageEntry& entry = EntryAt(message);
            if (entry.SelectMark == 1 && order.RowOf(message) == 0) {
                entry.SelectMark = 0;
                DisplaySymbols(state_, services_, message);
            }
        }
        ShowArrangement();
    });
}

void MailGrid::SetGridColumns() {
    pelnor::SetGridColumns(state_, grid_, control_, services_.Fatal);
}

void MailGrid::ResizeColumnWidths(int mode, int tabCount) {
    pelnor::ResizeColumnWidths(state_, grid_, mode, control_.Width(), tabCount, services_.Fatal);
}

MessageEntry& MailGrid::EntryAt(int row) {
    MessageEntry* entry = state_.EntryOf(state_.DisplayedAccount, row);
    if (entry == nullptr)
        throw RuntimeError(ErrorNumber::SubscriptOutOfRange,
                           ErrorDescriptionOf(ErrorNumber::SubscriptOutOfRange));
    return *entry;
}

// The anchor is a message; none, or one the filter hides, counts as the top row's.
int MailGrid::Anchor() const {
    const int anchor = state_.Lists.at(static_cast<std::size_t>(state_.DisplayedAccount)).AnchorRow;
    return Order().RowOf(anchor) == 0 ? Order().MessageAt(1) : anchor;
}

int MailGrid::SelectedCount() {
    int count = 0;
    for (int row = 1; row <= StoredRows(); ++row)
        count += EntryAt(row).SelectMark == 1 ? 1 : 0;
    return count;
}

void MailGrid::ClearAllMarks() {
    for (int row = 1; row <= StoredRows(); ++row) {
        EntryAt(row).SelectMark = 0;
        DisplaySymbols(state_, services_, row);
    }
}

void MailGrid::SelectRow(int row) {
    EntryAt(row).SelectMark = 1;
    state_.ListOf(state_.DisplayedAccount).AnchorRow = row;
    DisplaySymbols(state_, services_, row);
}

void MailGrid::SelectRange(int from, int to) {
    const RowOrder& order = Order();
    const int first = std::min(order.RowOf(from), order.RowOf(to));
    const int last = std::max(order.RowOf(from), order.RowOf(to));
    for (int message = 1; message <= StoredRows(); ++message) {
        const int row = order.RowOf(message);
        EntryAt(message).SelectMark = row >= first && row <= last && row >= 1 ? 1 : 0;
        DisplaySymbols(state_, services_, message);
    }
}

int MailGrid::RowsToRebuild(int tab) const {
    const MailList& list = state_.Lists.at(static_cast<std::size_t>(tab));
    const Pop3Session& session = state_.Session;
    // A session that ended before its scan was done stored only the messages it read.
    if (tab != session.ConnectionAccount || !session.Connected || !session.InitialScan)
        return state_.StoredCount(tab);
    // The scan draws message k when it has read it; later entries still have no picture.
    int drawn = 0;
    while (drawn < list.MessageCount) {
        const MessageEntry* entry = state_.EntryOf(tab, drawn + 1);
        if (entry == nullptr || entry->Symbol == 0)
            break;
        ++drawn;
    }
    return drawn;
}

void MailGrid::RebuildRows() {
    const int tab = state_.DisplayedAccount;
    const AccountSettings& account = state_.AccountOf(tab);
    state_.Session.SelectedMessage = 0;
    control_.RemoveMessageRows();
    grid_.CurrentRow = 1;
    control_.SetCurrentRow(1);
    SetGridColumns();
    const int count = RowsToRebuild(tab);
    for (int i = 1; i <= count; ++i) {
        MessageEntry& entry = EntryAt(i);
        const std::string number = std::to_string(i);
        control_.InsertRow(i, number);
        grid_.CurrentRow = i;
        control_.SetCurrentRow(i);
        control_.SetCellText(i, GridColumn::Deletion, "");
        if (entry.DeletionMark == 1)
            entry.DeletionState = Deletion::ToBeDeleted;
        DisplaySymbols(state_, services_, i);
        control_.SetCellPicture(i, GridColumn::Symbol, entry.Symbol);
        control_.SetCellText(i, GridColumn::Number, number);
        if (entry.NewInCheck)
            control_.SetRowEmphasis(i, true);
        control_.SetCellText(i, GridColumn::Size, entry.Size == 0 ? "" : " " + std::to_string(entry.Size));
        for (const ShownField& field : ShownFields(account, entry))
            if (field.Shown)
                control_.SetCellText(i, field.Column, *field.Text);
    }
    grid_.Order.Forget();
    // The remembered message, or the top row; one past the list stays where it is.
    const int anchor = state_.ListOf(tab).AnchorRow;
    grid_.CurrentRow = anchor != 0 ? anchor : std::max(1, Order().MessageAt(1));
    control_.SetCurrentRow(grid_.CurrentRow);
    control_.RowsReordered();
}

} // namespace pelnor
