// The rows as shown against the server's message numbers: sorts, filters, and
// a grid that grows and shrinks under them.
#include "maillist/RowOrder.h"

#include "maillist/GridTestRig.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <sstream>

namespace pelnor::test {
namespace {

struct Message {
    std::int64_t Size;
    const char* Date;
    const char* Time;
    const char* From;
    const char* Subject;
};

// Five messages whose columns each sort them differently.
const Message Messages[] = {
    {3000, "02 Jan 99", "10:00", "zoe@example.com", "Budget"},
    {1000, "31 Dec 98", "23:59", "Émile <emile@example.com>", "agenda"},
    {5000, "02 Jan 99", "09:30", "adam@example.com", "Zebra crossing"},
    {1000, "15 Mar 05", "08:00", "eve@example.com", "Ägypten trip"},
    {4000, "", "", "bob@example.com", "budget cuts"},
};

struct OrderRig : GridTestRig {
    OrderRig() {
        Store(1, 5);
        State.AccountOf(1).ShowDate = true;
        State.AccountOf(1).ShowTime = true;
        for (int k = 1; k <= 5; ++k) {
            const Message& m = Messages[k - 1];
            MessageEntry& entry = *State.EntryOf(1, k);
            entry.Size = m.Size;
            entry.Date = m.Date;
            entry.Time = m.Time;
            entry.From = m.From;
            entry.Subject = m.Subject;
        }
        // The decoded From of message 2 is what the row shows and sorts by.
        State.EntryOf(1, 2)->From = "=?utf-8?q?=C3=89mile?= <emile@example.com>";
        State.EntryOf(1, 2)->DecodedTexts().From = "Émile <emile@example.com>";
    }
    std::string Shown(const RowOrder& order) const {
        std::ostringstream out;
        for (int row = 1; row <= order.Rows(); ++row)
            out << (row > 1 ? "," : "") << order.MessageAt(row);
        return out.str();
    }
};

struct SortCase {
    const char* Name;
    GridColumn Column;
    bool Descending;
    const char* Rows; // messages, top row first
};

// Equal values keep the server's order both ways; a date that cannot be read sorts first.
const SortCase SortCases[] = {
    {"ServerOrder", GridColumn::Number, false, "1,2,3,4,5"},
    {"SizeByValue", GridColumn::Size, false, "2,4,1,5,3"},
    {"SizeReversed", GridColumn::Size, true, "3,5,1,2,4"},
    {"DateByMoment", GridColumn::Date, false, "5,2,3,1,4"},
    {"TimeByMomentToo", GridColumn::Time, true, "4,1,3,2,5"},
    {"FromByDecodedTextInCollation", GridColumn::From, false, "3,5,2,4,1"},
    {"SubjectIgnoresCaseAndAccents", GridColumn::Subject, false, "2,4,1,5,3"},
};

TEST(RowOrder, SortsEachColumnByWhatItHolds) {
    for (const SortCase& c : SortCases) {
        OrderRig rig;
        RowOrder order;
        order.SetSort({c.Column, c.Descending});
        order.Arrange(rig.State, 1, 5);
        EXPECT_EQ(rig.Shown(order), c.Rows) << c.Name;
        for (int row = 1; row <= order.Rows(); ++row)
            EXPECT_EQ(order.RowOf(order.MessageAt(row)), row) << c.Name << " row " << row;
    }
}

struct FilterCase {
    const char* Name;
    const char* Words;
    const char* Rows;
};

const FilterCase FilterCases[] = {
    {"EveryWordMustBeFound", "budget cuts", "5"},
    {"LetterCaseIgnored", "BUDGET", "1,5"},
    {"DecodedTextsMatch", "émile", "2"},
    {"WordsInDifferentColumns", "adam zebra", "3"},
    {"DateAndTimeColumnsMatch", "dec 98", "2"},
    {"NoWordMatchesNothing", "nowhere", ""},
    {"BlanksAloneFilterNothing", "   ", "1,2,3,4,5"},
};

TEST(RowOrder, FilterShowsRowsHoldingEveryWord) {
    for (const FilterCase& c : FilterCases) {
        OrderRig rig;
        RowOrder order;
        order.SetFilter(c.Words);
        order.Arrange(rig.State, 1, 5);
        EXPECT_EQ(rig.Shown(order), c.Rows) << c.Name;
        EXPECT_EQ(order.Total(), 5) << c.Name;
    }
    // Only the columns on show are searched: the subject column hidden, its words find nothing.
    OrderRig rig;
    rig.State.AccountOf(1).ShowSubject = false;
    RowOrder order;
    order.SetFilter("zebra");
    order.Arrange(rig.State, 1, 5);
    EXPECT_EQ(rig.Shown(order), "");
}

TEST(RowOrder, HiddenMessagesHaveNoRowAndRowsOutsideHaveNoMessage) {
    OrderRig rig;
    RowOrder order;
    order.SetSort({GridColumn::Size, true});
    order.SetFilter("budget");
    order.Arrange(rig.State, 1, 5);
    EXPECT_EQ(rig.Shown(order), "5,1");
    EXPECT_EQ(order.RowOf(3), 0);
    EXPECT_EQ(order.RowOf(6), 0);
    EXPECT_EQ(order.MessageAt(0), 0);
    EXPECT_EQ(order.MessageAt(3), 0);
    EXPECT_EQ(order.ViewRowOf(6), 3) << "one past the last message is the empty trailing row";
}

TEST(RowOrder, FollowsRowsAddedAndRemovedAndTheDisplayedAccount) {
    OrderRig rig;
    rig.State.AccountOf(1).SortColumn = "Size";
    rig.State.AccountOf(1).SortDescending = false;
    RowOrder order;
    order.Follow(rig.State, 1, 3); // a scan has drawn three rows: the account's sort is taken
    EXPECT_EQ(rig.Shown(order), "2,1,3");
    order.Follow(rig.State, 1, 5); // two more arrive: shown below until arranged
    EXPECT_EQ(rig.Shown(order), "2,1,3,4,5");
    order.Arrange(rig.State, 1, 5);
    EXPECT_EQ(rig.Shown(order), "2,4,1,5,3");
    order.Follow(rig.State, 1, 2); // fewer rows (a new connection): arranged anew
    EXPECT_EQ(rig.Shown(order), "2,1");

    // A filtered grid shows an arriving message only when it passes.
    order.SetFilter("budget");
    order.Arrange(rig.State, 1, 2);
    EXPECT_EQ(rig.Shown(order), "1");
    order.Follow(rig.State, 1, 5);
    EXPECT_EQ(rig.Shown(order), "1,5");

    // Emptied rows and another account: that account's own sort.
    rig.Store(2, 3);
    order.Forget();
    order.Follow(rig.State, 2, 3);
    EXPECT_TRUE(order.Sort().ServerOrder());
    EXPECT_EQ(order.Filter(), "budget") << "the filter field stays as typed";
}

TEST(RowOrder, HeaderClicksSortReverseAndReturnToTheServerOrder) {
    OrderRig rig;
    RowOrder order;
    const struct {
        GridColumn Clicked;
        const char* Rows;
        const char* StoredColumn;
        bool StoredDescending;
    } clicks[] = {
        {GridColumn::Size, "2,4,1,5,3", "Size", false},
        {GridColumn::Size, "3,5,1,2,4", "Size", true},
        {GridColumn::Subject, "2,4,1,5,3", "Subject", false},
        {GridColumn::Selection, "2,4,1,5,3", "Subject", false}, // picture columns do not sort
        {GridColumn::Number, "1,2,3,4,5", "", false},
        {GridColumn::Number, "1,2,3,4,5", "", false}, // the server's order has no reverse
    };
    for (const auto& click : clicks) {
        order.SortBy(rig.State, 1, click.Clicked, 5);
        EXPECT_EQ(rig.Shown(order), click.Rows);
        EXPECT_EQ(rig.State.AccountOf(1).SortColumn, click.StoredColumn);
        EXPECT_EQ(rig.State.AccountOf(1).SortDescending, click.StoredDescending);
    }
}

TEST(RowOrder, SortNamesReadBackAndUnknownNamesAreTheServerOrder) {
    for (const SortableColumn& column : SortableColumns) {
        const SortChoice read = SortChoiceNamed(SortColumnName(column.Column), true);
        EXPECT_EQ(read.Column, column.Column);
        EXPECT_EQ(read.Descending, column.Column != GridColumn::Number);
    }
    for (const char* corrupt : {"", "subject", "Cc", "Size ", "\xff"})
        EXPECT_TRUE(SortChoiceNamed(corrupt, true).ServerOrder()) << corrupt;
}

} // namespace
} // namespace pelnor::test

// ICU takes its default locale from the environment: English collation for every
// run, whatever the machine's locale (ICU carries its own data for it).
int main(int argc, char** argv) {
    setenv("LC_ALL", "en_US.UTF-8", 1);
    ::testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
