// Grid rows and columns written by the retrieval passes. Callers write only
// while the connection's account is on show; each field column only when the
// account shows it.

#include "session/Pop3Engine.h"

namespace pelnor {

// Fills the grid during retrieval passes. MakeGridRow inserts row k for message k, makes it
// current, sets its symbol and unmarked deletion picture, scrolls to it when AutoScroll is 1 and
// emphasises messages new in a check. The two column writers then fill only the columns the
// connection's account enables. StoreUnreadMessage calls all three only while the account is on
// show.
void Pop3Engine::MakeGridRow(int k, const MessageEntry& entry) {
    GridView& grid = services_.Grid;
    const std::string number = std::to_string(k);
    grid.InsertRow(k, number);
    grid.SetCurrentRow(k);
    grid.SetCellText(k, GridColumn::Deletion, "");
    if (state_.Options.AutoScroll == 1)
        grid.ScrollRowIntoView(k);
    grid.SetCellPicture(k, GridColumn::Symbol, entry.Symbol);
    grid.SetCellPicture(k, GridColumn::Deletion, Picture::NotMarked);
    grid.SetCellText(k, GridColumn::Number, number);
    if (entry.NewInCheck)
        grid.SetRowEmphasis(k, true);
}

// Disabled columns are left untouched, not cleared.
void Pop3Engine::WriteHeaderColumns(int row, const MessageEntry& entry) {
    const AccountSettings& account = state_.ConnectionSettings();
    GridView& grid = services_.Grid;
    if (account.ShowDate)
        grid.SetCellText(row, GridColumn::Date, entry.Date);
    if (account.ShowTime)
        grid.SetCellText(row, GridColumn::Time, entry.Time);
    if (account.ShowFrom)
        grid.SetCellText(row, GridColumn::From, entry.ShownFrom());
    if (account.ShowTo)
        grid.SetCellText(row, GridColumn::To, entry.ShownTo());
    if (account.ShowSubject)
        grid.SetCellText(row, GridColumn::Subject, entry.ShownSubject());
}

// The envelope columns are written apart from the header columns, each only when the account shows
// it.
void Pop3Engine::WriteEnvelopeColumns(int row, const MessageEntry& entry) {
    const AccountSettings& account = state_.ConnectionSettings();
    GridView& grid = services_.Grid;
    if (account.ShowEnvFrom)
        grid.SetCellText(row, GridColumn::EnvFrom, entry.ShownEnvelopeFrom());
    if (account.ShowEnvTo)
        grid.SetCellText(row, GridColumn::EnvTo, entry.ShownEnvelopeTo());
}

} // namespace pelnor
