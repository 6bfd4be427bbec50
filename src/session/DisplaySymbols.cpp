/*
 * Redraws the selection and deletion pictures of one grid row from the matching message entry of
 * the account on show. A row with no entry raises SubscriptOutOfRange, and all of it runs inside
 * Trapped with the fatal report.
 */
#include "session/DisplaySymbols.h"

namespace pelnor {

void DisplaySymbols(ProgramState& state, Services& services, int row) {
    Trapped(services.Fatal, "DsSock", "DisplaySymbols", [&] {
        const MessageEntry* entry = state.EntryOf(state.DisplayedAccount, row);
        if (entry == nullptr)
            throw RuntimeError(ErrorNumber::SubscriptOutOfRange,
                               ErrorDescriptionOf(ErrorNumber::SubscriptOutOfRange));
        GridView& grid = services.Grid;
        // The grid's current row is kept here and put back at the end, so redrawing one row leaves
        // the current row where it was.
        const int currentRow = grid.CurrentRow();
        // A row that is not selected gets picture number 0 in place of a named picture.
        grid.SetCellPicture(row, GridColumn::Selection, entry->SelectMark == 1 ? Picture::Selected : 0);
        int deletionPicture = Picture::NotMarked;
        if (entry->DeletionMark != 0)
            // One flag for all accounts: while any account is connected every mark shows as pending.
            deletionPicture =
                state.Session.Connected ? Picture::MarkedConnected : Picture::MarkedDisconnected;
        grid.SetCellPicture(row, GridColumn::Deletion, deletionPicture);
        grid.SetCurrentRow(currentRow);
    });
}

} // namespace pelnor
