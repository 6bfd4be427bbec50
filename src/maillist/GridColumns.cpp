/*
 * Builds the mail grid's column list for the displayed account and records where each field's
 * column ends up. GridColumnsFor lays out the five fixed columns, appends each optional text
 * column the account shows in a fixed order, then gives every column the width stored at its
 * index. SetGridColumns hands that list to the control, writes each role's index into the grid's
 * positions through At, and stores the column count on the account.
 */
#include "maillist/GridColumns.h"

#include <stdexcept>

namespace pelnor {

// Returns a reference, so callers can both read a role's position and assign it; a role the switch
// does not list throws out_of_range.
int& GridColumnPositions::At(GridColumn column) {
    switch (column) {
    case GridColumn::Deletion:
        return DeletionColumn;
    case GridColumn::Selection:
        return SelectionColumn;
    case GridColumn::Symbol:
        return SymbolColumn;
    case GridColumn::Number:
        return NumberColumn;
    case GridColumn::Size:
        return SizeColumn;
    case GridColumn::Date:
        return DateColumn;
    case GridColumn::Time:
        return TimeColumn;
    case GridColumn::To:
        return ToColumn;
    case GridColumn::EnvTo:
        return EnvToColumn;
    case GridColumn::From:
        return FromColumn;
    case GridColumn::EnvFrom:
        return EnvFromColumn;
    case GridColumn::Subject:
        return SubjectColumn;
    }
    throw std::out_of_range("grid column");
}

std::vector<GridColumnSpec> GridColumnsFor(const AccountSettings& account) {
    std::vector<GridColumnSpec> columns = {
        {GridColumn::Deletion, "", Picture::DeletionHeader, true, 0},
        {GridColumn::Selection, "", Picture::SelectionHeader, true, 0},
        {GridColumn::Symbol, "", Picture::SymbolHeader, true, 0},
        {GridColumn::Number, " Msg", 0, true, 0},
        {GridColumn::Size, " Size", 0, true, 0},
    };
    const struct {
        bool Shown;
        GridColumn Role;
        const char* Header;
        bool Centred;
    } optional[] = {
        {account.ShowDate, GridColumn::Date, " Date", true},
        {account.ShowTime, GridColumn::Time, " Time", true},
        {account.ShowTo, GridColumn::To, " To", false},
        {account.ShowEnvTo, GridColumn::EnvTo, " Envelope To", false},
        {account.ShowFrom, GridColumn::From, " From", false},
        {account.ShowEnvFrom, GridColumn::EnvFrom, " Envelope From", false},
        {account.ShowSubject, GridColumn::Subject, " Subject", false},
    };
    for (const auto& column : optional)
        if (column.Shown)
            columns.push_back({column.Role, column.Header, 0, column.Centred, 0});
    for (std::size_t i = 0; i < columns.size(); ++i)
        columns[i].Width = account.ColumnWidths.at(i);
    return columns;
}

void SetGridColumns(ProgramState& state, GridState& grid, GridControl& control, FatalErrorReporter& fatal) {
    Trapped(fatal, "frmMain", "SetGridColumns", [&] {
        AccountSettings& account = state.AccountOf(state.DisplayedAccount);
        const std::vector<GridColumnSpec> columns = GridColumnsFor(account);
        control.SetColumns(columns);
        // Only the roles in the new list get a position written, so a hidden column's position
        // keeps whatever value it was given before.
        for (int i = 0; i < static_cast<int>(columns.size()); ++i)
            grid.Positions.At(columns[static_cast<std::size_t>(i)].Role) = i;
        account.ColumnCount = static_cast<int>(columns.size());
    });
}

} // namespace pelnor
