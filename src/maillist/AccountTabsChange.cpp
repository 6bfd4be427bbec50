// Choosing a tab: its account goes on show and the grid is rebuilt from the
// account's stored entries, with its own status text and command state.
#include "maillist/AccountTabs.h"

#include "maillist/CommandState.h"
#include "session/DisplaySymbols.h"
#include "session/MessageDetails.h"

#include <algorithm>

namespace pelnor {

void AccountTabs::tabAccount_BeforeClick(const std::string& statusCaption) {
    const int shown = state_.DisplayedAccount;
    if (shown >= 0 && shown < static_cast<int>(state_.Lists.size()))
        state_.ListOf(shown).StatusText = statusCaption;
}

void AccountTabs::tabAccount_Click() {
    Trapped(services_.Fatal, "frmMain", "tabAccount_Click", [&] {
        if (selectingTab_ || !state_.Options.AccountsExist) {
            *lastMouseButton_ = 0;
            return;
        }
        const Pop3Session& session = state_.Session;
        if (tabDoubleClick_) {
            tabDoubleClick_ = false;
            // A double click while another account is connected does nothing.
            if (session.Connected && state_.DisplayedAccount == session.ConnectionAccount) {
                commands_.mnuDisconnect_Click();
            } else if (!session.Connected) {
                commands_.mnuConnect_Click();
            }
            *lastMouseButton_ = 0;
            return;
        }
        const int selected = windows_.Strip.SelectedTab();
        if (selected >= 1 && selected != state_.DisplayedAccount)
            ShowTab(selected);
        if (*lastMouseButton_ == RightButton) {
            windows_.Menus.PopUpConnectionMenuAtPointer();
            connectionMenuShown_ = true;
        }
        *lastMouseButton_ = 0;
    });
}

void AccountTabs::ShowTab(int tab) {
    if (tab > TabCount())
        RecordTabs(); // tabs made by start-up
    state_.DisplayedAccount = tab;
    state_.Options.ActiveAccountName = Tab(tab).TabAccountName;
    SetCurrentAccount();
    grid_.RebuildGrid();
    services_.View.SetCommandAndMenuStatus(CommandStateOfTab(tab));
    services_.View.SetStatusCaption(state_.ListOf(tab).StatusText);
}

// While the tab's own initial scan runs, an entry it has not reached yet has no
// row: the scan inserts that row itself when it reads the message, so the rows
// are rebuilt only up to the first entry without a symbol.
int AccountTabs::RowsToRebuild(int tab) {
    // A session that ended before its scan was done stored only the messages it read.
    const int count = state_.StoredCount(tab);
    const Pop3Session& session = state_.Session;
    if (!(session.Connected && session.InitialScan && session.ConnectionAccount == tab))
        return count;
    int read = 0;
    while (read < count) {
        const MessageEntry* entry = state_.EntryOf(tab, read + 1);
        if (entry == nullptr || entry->Symbol == 0)
            break;
        ++read;
    }
    return read;
}

void AccountTabs::RebuildGrid() {
    const int tab = state_.DisplayedAccount;
    const AccountSettings& account = state_.AccountOf(tab);
    GridView& grid = services_.Grid;
    state_.Session.SelectedMessage = 0;
    windows_.Connection.ClearGridRows();
    grid.SetCurrentRow(1);
    windows_.Layout.SetGridColumns();
    const int rows = RowsToRebuild(tab);
    for (int i = 1; i <= rows; ++i) {
        MessageEntry* entry = state_.EntryOf(tab, i);
        if (entry == nullptr)
            break;
        const std::string number = std::to_string(i);
        grid.InsertRow(i, number);
        grid.SetCurrentRow(i);
        grid.SetCellText(i, GridColumn::Deletion, "");
        if (entry->DeletionMark == 1)
            entry->DeletionState = Deletion::ToBeDeleted;
        DisplaySymbols(state_, services_, i);
        grid.SetCellPicture(i, GridColumn::Symbol, entry->Symbol);
        grid.SetCellText(i, GridColumn::Number, number);
        if (entry->NewInCheck)
            grid.SetRowEmphasis(i, true);
        grid.SetCellText(i, GridColumn::Size, entry->Size == 0 ? "" : " " + std::to_string(entry->Size));
        for (const ShownField& field : ShownFields(account, *entry))
            if (field.Shown)
                grid.SetCellText(i, field.Column, *field.Text);
    }
    // The remembered row may lie past the rows there are now (a smaller mailbox
    // since, or a scan still running): the cursor cannot go there.
    const int anchor = state_.ListOf(tab).AnchorRow;
    grid.SetCurrentRow(std::min(anchor == 0 ? 1 : anchor, std::max(rows, 1)));
}

CommandStatus AccountTabs::CommandStateOfTab(int tab) {
    const Pop3Session& session = state_.Session;
    const bool empty = state_.ListOf(tab).MessageCount < 1;
    if (session.Connected && tab == session.ConnectionAccount) {
        if (session.InitialScan)
            return CommandStatus::FirstRetrieval;
        return empty ? CommandStatus::ConnectedEmpty : CommandStatus::ConnectedWithMail;
    }
    return empty ? CommandStatus::DisconnectedEmpty : CommandStatus::DisconnectedWithMail;
}

} // namespace pelnor
