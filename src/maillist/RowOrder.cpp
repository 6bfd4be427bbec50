/*
 * Maps between the grid's shown rows and the server's message numbers. Arrange gives each message
 * that passes the filter a SortKey, stable-sorts the keys and records the result both ways:
 * messages_ finds the message for a row and rows_ finds the row for a message. Follow keeps that
 * mapping current as the grid grows, shrinks or changes tab. SortBy records the clicked choice in
 * the account before arranging. With no sort and no filter, both vectors go unused and a row's
 * number is its message's number, so MessageAt and RowOf answer only as well as the last Arrange
 * or Follow.
 */
#include "maillist/RowOrder.h"

#include "mailtext/TextCollation.h"
#include "mailtext/TextMatching.h"
#include "session/MessageDetails.h"

#include <algorithm>
#include <array>
#include <cstdint>
#include <sstream>
#include <utility>

namespace pelnor {

namespace {

// The moment the grid's "dd Mmm yy" and "hh:mm" name, as yyyymmddhhmm; -1 when
// the date cannot be read (such rows sort before every dated one).
std::int64_t MomentKey(const std::string& date, const std::string& time) {
    // Month number is index + 1. The match is case-sensitive, so "jan" makes the whole key -1.
    static const std::array<const char*, 12> months{"Jan", "Feb", "Mar", "Apr", "May", "Jun",
                                                    "Jul", "Aug", "Sep", "Oct", "Nov", "Dec"};
    std::istringstream in(date);
    int day = 0, year = 0;
    std::string month;
    if (!(in >> day >> month >> year))
        return -1;
    const auto found = std::find(months.begin(), months.end(), month);
    if (found == months.end())
        return -1;
    // Example: "05 Mar 99" gives 1999 and "05 Mar 24" gives 2024. Four-digit years pass unchanged.
    if (year < 100)
        year += year < 70 ? 2000 : 1900; // the grid shows two digits
    int hours = 0, minutes = 0;
    char colon = 0;
    std::istringstream clock(time);
    // A time that cannot be read counts as 00:00, so the row still sorts by its date.
    if (!(clock >> hours >> colon >> minutes) || colon != ':')
        hours = minutes = 0;
    const std::int64_t monthNumber = found - months.begin() + 1;
    // Example: "05 Mar 24" at "13:07" gives 202403051307. Numeric order is therefore time order.
    return (((static_cast<std::int64_t>(year) * 100 + monthNumber) * 100 + day) * 100 + hours) * 100 +
           minutes;
}

// Text for the text columns. Any other column falls to the subject, though Arrange calls this only
// for the five text columns.
const std::string& TextOf(const MessageEntry& entry, GridColumn column) {
    switch (column) {
    case GridColumn::To:
        return entry.ShownTo();
    case GridColumn::EnvTo:
        return entry.ShownEnvelopeTo();
    case GridColumn::From:
        return entry.ShownFrom();
    case GridColumn::EnvFrom:
        return entry.ShownEnvelopeFrom();
    default:
        return entry.ShownSubject();
    }
}

// Reading only: the store hands out entries through its non-const look-up.
const MessageEntry* StoredEntry(const ProgramState& state, int tab, int message) {
    return const_cast<ProgramState&>(state).EntryOf(tab, message);
}

// One message's sort values. Number is set for size and date columns and Text for text columns.
// For any other column both stay empty, so the stable sort keeps the server's order.
struct SortKey {
    int Message = 0;
    std::int64_t Number = 0;
    std::string Text;
};

} // namespace

std::string SortColumnName(GridColumn column) {
    for (const SortableColumn& name : SortableColumns)
        if (name.Column == column)
            return name.Name;
    // A column missing from SortableColumns is named "Msg".
    return "Msg";
}

SortChoice SortChoiceNamed(const std::string& name, bool descending) {
    // The number column, like an unknown name, gives the default choice (the server's order), and
    // the descending flag is dropped.
    for (const SortableColumn& known : SortableColumns)
        if (name == known.Name)
            return known.Column == GridColumn::Number ? SortChoice{} : SortChoice{known.Column, descending};
    return {};
}

SortChoice NextSortChoice(const SortChoice& current, GridColumn clicked) {
    const bool sortable = std::any_of(SortableColumns.begin(), SortableColumns.end(),
                                      [&](const SortableColumn& name) { return name.Column == clicked; });
    if (!sortable)
        return current; // the picture columns do not sort
    // A click on the number column always returns to the server's order, even when already there.
    if (clicked == GridColumn::Number)
        return {};
    if (current.Column == clicked)
        return {clicked, !current.Descending};
    return {clicked, false};
}

void RowOrder::SetFilter(const std::string& text) {
    filter_ = text;
    words_.clear();
    // Words are cut from the match key of the whole text, so they compare like for like with the
    // keys Passes builds. Blank text leaves words_ empty, which turns the filter off.
    std::istringstream in(MatchKey(text));
    for (std::string word; in >> word;)
        words_.push_back(word);
}

int RowOrder::Rows() const {
    // In the server's order every message is a row. Otherwise only the messages that passed the
    // filter are.
    return ServerOrder() ? total_ : static_cast<int>(messages_.size());
}

int RowOrder::MessageAt(int row) const {
    if (row < 1 || row > Rows())
        return 0;
    return ServerOrder() ? row : messages_[static_cast<std::size_t>(row - 1)];
}

int RowOrder::RowOf(int message) const {
    if (message < 1 || message > total_)
        return 0;
    // rows_ is indexed by the message number itself (slot 0 is unused), so it needs total_ + 1
    // slots. A 0 in a slot means the message was filtered out.
    return ServerOrder() ? message : rows_[static_cast<std::size_t>(message)];
}

std::vector<int> RowOrder::ShownMessages() const {
    std::vector<int> shown;
    shown.reserve(static_cast<std::size_t>(Rows()));
    for (int row = 1; row <= Rows(); ++row)
        shown.push_back(MessageAt(row));
    return shown;
}

// Every word is found in one of the texts the row shows.
bool RowOrder::Passes(const ProgramState& state, int tab, int message) const {
    if (words_.empty())
        return true;
    // A message with no stored entry has nothing to match, so it stays hidden while a filter is
    // set.
    const MessageEntry* entry = StoredEntry(state, tab, message);
    if (entry == nullptr)
        return false;
    const AccountSettings& account = state.Accounts.at(static_cast<std::size_t>(tab));
    std::string shown;
    for (const ShownField& field : ShownFields(account, *entry))
        if (field.Shown)
            shown += MatchKey(*field.Text) + '\n'; // a word never spans two texts
    return std::all_of(words_.begin(), words_.end(),
                       [&](const std::string& word) { return shown.find(word) != std::string::npos; });
}

void RowOrder::Show(int message) {
    messages_.push_back(message);
    // Rows count from 1: the first message shown gets row 1. rows_ must already have a slot for
    // this message.
    rows_[static_cast<std::size_t>(message)] = static_cast<int>(messages_.size());
}

void RowOrder::Arrange(const ProgramState& state, int tab, int messages) {
    // A negative count is treated as none.
    total_ = std::max(0, messages);
    messages_.clear();
    // In the server's order nothing is recorded, and the old rows_ is left unused.
    if (ServerOrder())
        return;
    // Every slot starts at 0, so a message the filter drops has no row.
    rows_.assign(static_cast<std::size_t>(total_) + 1, 0);
    std::vector<SortKey> keys;
    for (int message = 1; message <= total_; ++message) {
        if (!Passes(state, tab, message))
            continue;
        SortKey key{message, 0, {}};
        const MessageEntry* entry = StoredEntry(state, tab, message);
        // A message without an entry keeps the empty key and sorts with the smallest values.
        if (entry != nullptr) {
            switch (sort_.Column) {
            case GridColumn::Size:
                key.Number = entry->Size;
                break;
            case GridColumn::Date:
            case GridColumn::Time:
                key.Number = MomentKey(entry->Date, entry->Time);
                break;
            case GridColumn::To:
            case GridColumn::EnvTo:
            case GridColumn::From:
            case GridColumn::EnvFrom:
            case GridColumn::Subject:
                key.Text = CollationKey(TextOf(*entry, sort_.Column));
                break;
            default:
                break;
            }
        }
        keys.push_back(std::move(key));
    }
    // Equal values keep the server's order, whichever way the column sorts.
    const bool down = sort_.Descending;
    // Number is compared before Text; only one of them is ever set, so the other is always equal.
    // Example: sizes 300, 100, 300 for messages 1, 2, 3 give rows 2, 1, 3 going up and 1, 3, 2
    // going down.
    std::stable_sort(keys.begin(), keys.end(), [down](const SortKey& a, const SortKey& b) {
        if (a.Number != b.Number)
            return down ? a.Number > b.Number : a.Number < b.Number;
        if (a.Text != b.Text)
            return down ? a.Text > b.Text : a.Text < b.Text;
        return false;
    });
    for (const SortKey& key : keys)
        Show(key.Message);
}

void RowOrder::Forget() {
    tab_ = -1; // the next Follow arranges whatever rows come, by the account's sort
    total_ = 0;
    messages_.clear();
    // One slot for the unused index 0, matching a total of none.
    rows_.assign(1, 0);
}

void RowOrder::SortBy(ProgramState& state, int tab, GridColumn clicked, int messages) {
    sort_ = NextSortChoice(sort_, clicked);
    tab_ = tab;
    // Tab 0, or a tab past the accounts, takes the new sort but records it in no account.
    if (tab >= 1 && static_cast<std::size_t>(tab) < state.Accounts.size()) {
        AccountSettings& account = state.AccountOf(tab);
        // The server's order is stored as an empty name, which SortChoiceNamed reads back as the
        // server's order.
        account.SortColumn = sort_.ServerOrder() ? "" : SortColumnName(sort_.Column);
        account.SortDescending = !sort_.ServerOrder() && sort_.Descending;
    }
    Arrange(state, tab, messages);
}

void RowOrder::Follow(const ProgramState& state, int tab, int messages) {
    if (tab != tab_) {
        tab_ = tab;
        // A tab without settings falls back to the server's order.
        sort_ = {};
        if (tab >= 1 && static_cast<std::size_t>(tab) < state.Accounts.size()) {
            const AccountSettings& account = state.Accounts[static_cast<std::size_t>(tab)];
            sort_ = SortChoiceNamed(account.SortColumn, account.SortDescending);
        }
        Arrange(state, tab, messages);
        return;
    }
    // Same tab and same count means nothing changed.
    if (messages == total_)
        return;
    // Fewer messages can renumber every row, so everything is rearranged. In the server's order,
    // Arrange only updates total_.
    if (messages < total_ || ServerOrder()) {
        Arrange(state, tab, messages);
        return;
    }
    // Only messages past the old total are tested; existing rows keep their places. rows_ is grown
    // before Show writes into it.
    rows_.resize(static_cast<std::size_t>(messages) + 1, 0);
    for (int message = total_ + 1; message <= messages; ++message)
        if (Passes(state, tab, message))
            Show(message);
    total_ = messages;
}

RowOrder& OrderOnShow(RowOrder& order, const ProgramState& state, const GridControl& control) {
    // The grid holds two rows besides the messages, one of them the empty trailing row, so
    // RowCount() - 2 is the message count. It is clamped at 0 for a smaller grid.
    order.Follow(state, state.DisplayedAccount, std::max(0, control.RowCount() - 2));
    return order;
}

} // namespace pelnor
