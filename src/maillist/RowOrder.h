#pragma once
// The one place where the grid's rows as shown meet the server's message
// numbers. A sort by a column and a filter by words decide which messages the
// grid shows and in what order; everything that speaks of rows (the selection,
// the cursor, ranges, "all rows") asks here, while the stored records, the logs
// and the DELE commands keep the server's numbers and order. Rows and messages
// are both counted from 1; 0 means none.

#include "maillist/GridControl.h"
#include "session/ProgramState.h"
#include "views/GridView.h"

#include <string>
#include <vector>

namespace pelnor {

// The column the grid is sorted by; the number column is the server's order.
struct SortChoice {
    GridColumn Column = GridColumn::Number;
    bool Descending = false;

    bool ServerOrder() const { return Column == GridColumn::Number; }
    bool operator==(const SortChoice&) const = default;
};

// Sort choices as the initialisation file holds them: the column's name
// ("Subject"), and whether the order is reversed. An unknown name reads as the
// server's order.
std::string SortColumnName(GridColumn column);
SortChoice SortChoiceNamed(const std::string& name, bool descending);

// What a header click makes of the current choice: a new column sorts up, the
// same column again reverses, the number column returns to the server's order.
SortChoice NextSortChoice(const SortChoice& current, GridColumn clicked);

class RowOrder {
public:
    void SetSort(const SortChoice& sort) { sort_ = sort; }
    const SortChoice& Sort() const { return sort_; }
    // The words typed, separated by blanks; a row shows when its texts hold them all.
    void SetFilter(const std::string& text);
    const std::string& Filter() const { return filter_; }
    // Rows are messages 1 to N in the server's order: no sort and no filter.
    bool ServerOrder() const { return sort_.ServerOrder() && words_.empty(); }

    // Orders messages 1 to messages of the tab by the sort and the filter.
    void Arrange(const ProgramState& state, int tab, int messages);
    // Keeps up with the grid: another tab takes that account's sort and is
    // arranged; a new message is shown below the others when it passes the
    // filter (the next Arrange puts it in its place); fewer rows arrange anew.
    void Follow(const ProgramState& state, int tab, int messages);
    // The grid's rows were emptied: the next Follow starts from none.
    void Forget();
    // A click on a column title: the next sort (NextSortChoice), remembered
    // with the account, and the rows arranged by it.
    void SortBy(ProgramState& state, int tab, GridColumn clicked, int messages);

    int Total() const { return total_; } // messages in the grid, shown or not
    int Rows() const;                    // rows shown
    int MessageAt(int row) const;        // 0 outside 1 to Rows()
    int RowOf(int message) const;        // 0 when the message is not shown
    // As RowOf, and the empty trailing row (Rows() + 1) for message Total() + 1.
    int ViewRowOf(int message) const { return message == total_ + 1 ? Rows() + 1 : RowOf(message); }
    // The messages shown, top row first.
    std::vector<int> ShownMessages() const;

private:
    bool Passes(const ProgramState& state, int tab, int message) const;
    void Show(int message);

    SortChoice sort_;
    std::string filter_;
    std::vector<std::string> words_; // match keys
    int tab_ = -1;                   // the account whose sort this is
    int total_ = 0;
    std::vector<int> messages_; // by row - 1; unused in the server's order
    std::vector<int> rows_;     // by message; unused in the server's order
};

// The order of the displayed account's rows, brought up to date with the grid.
RowOrder& OrderOnShow(RowOrder& order, const ProgramState& state, const GridControl& control);

} // namespace pelnor
