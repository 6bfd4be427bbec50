// Mouse and keyboard selection of the mail list grid, as a table of cases run
// over the rows in the server's order, sorted and filtered.
#include "maillist/GridTestRig.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <sstream>
#include <vector>

namespace pelnor::test {
namespace {

// One row of the table, checked once per arrangement. Selected lists the table rows expected to
// carry the selection mark, in any order, and is empty for none. Anchor, Current and
// SelectedMessage are also table rows, mapped to messages before comparing, with 0 meaning none.
// MenusAtPointer is matched against both the menus popped up and the menu status updates, so those
// two counts must agree.
struct SelectionCase {
    const char* Name;
    int Messages;
    // "click 5; shift-click 2; right 3; key Down; ctrl-key Space; busy; header; enter"
    const char* Steps;
    const char* Selected;
    int Anchor;
    int Current;
    int SelectedMessage;
    int MenusAtPointer;
};

// Grid 3000 twips high with 240-twip rows: a page of 11 rows.
const SelectionCase Cases[] = {
    {"ClickSelectsOneRow", 10, "click 5", "5", 5, 5, 5, 0},
    {"ClickMovesTheSingleSelection", 10, "click 5; click 2", "2", 2, 2, 2, 0},
    {"ShiftClickSelectsFromTheAnchor", 10, "click 5; shift-click 2", "2,3,4,5", 5, 2, 2, 0},
    {"SecondShiftClickKeepsTheAnchor", 10, "click 5; shift-click 2; shift-click 8", "5,6,7,8", 5, 8, 8, 0},
    {"ShiftClickWithoutAnchorStartsAtOne", 10, "shift-click 3", "1,2,3", 0, 3, 3, 0},
    {"CtrlClickAddsARow", 10, "click 5; ctrl-click 7", "5,7", 5, 7, 7, 0},
    {"CtrlClickOnSelectedRowDeselectsIt", 10, "click 5; ctrl-click 7; ctrl-click 5", "7", 5, 5, 5, 0},
    {"RightClickInsideAMultiSelectionKeepsIt", 10, "click 2; shift-click 6; right 3", "2,3,4,5,6", 2, 3, 3,
     1},
    {"RightClickOutsideSelectsThatRowAlone", 10, "click 2; shift-click 6; right 3; right 9", "9", 9, 9, 9, 2},
    {"RightClickOnNothingSelectedSelectsTheRow", 10, "right 4", "4", 4, 4, 4, 1},
    {"RightClickMovesASingleSelection", 10, "click 2; right 7", "7", 7, 7, 7, 1},
    {"RightClickOnTheSingleSelectedRowKeepsIt", 10, "click 2; right 2", "2", 2, 2, 2, 1},
    {"EnterAfterARightClickOpensNoSecondMenu", 10, "right 4; enter; enter", "4", 4, 4, 4, 1},
    {"ClickOnTrailingRowSelectsLastMessage", 10, "click 11", "10", 10, 10, 10, 0},
    {"ClickBelowTrailingRowSelectsLastMessage", 10, "click 40", "10", 10, 10, 10, 0},
    {"ClickOnHeaderChangesNothing", 10, "click 3; header", "3", 3, 3, 3, 0},
    {"ClickOnEmptyListSelectsNothing", 0, "click 1", "", 0, 1, 0, 0},
    {"DownWithNothingSelectedMovesOnlyTheCursor", 10, "key Down; key Down", "", 0, 3, 0, 0},
    {"DownMovesTheSelection", 10, "click 3; key Down", "4", 4, 4, 4, 0},
    {"UpMovesTheSelection", 10, "click 3; key Up", "2", 2, 2, 2, 0},
    {"UpStopsAtTheFirstRow", 10, "click 1; key Up", "1", 1, 1, 1, 0},
    {"DownStopsAtTheLastMessage", 3, "click 3; key Down", "3", 3, 3, 3, 0},
    {"ShiftDownExtendsFromTheAnchor", 10, "click 3; shift-key Down; shift-key Down", "3,4,5", 3, 5, 5, 0},
    {"ShiftUpExtendsUpwards", 10, "click 3; shift-key Up", "2,3", 3, 2, 2, 0},
    {"CtrlDownMovesTheCursorOnly", 10, "click 3; ctrl-key Down", "3", 3, 4, 3, 0},
    {"CtrlSpacePicksRows", 10, "click 3; ctrl-key Down; ctrl-key Down; ctrl-key Space", "3,5", 3, 5, 5, 0},
    {"CtrlSpaceTogglesOff", 10, "click 3; ctrl-key Space", "", 3, 3, 3, 0},
    {"SpaceSelectsTheCursorRowKeepingOthers", 10, "click 3; ctrl-key Down; key Space", "3,4", 3, 4, 4, 0},
    {"SpaceWithNothingSelected", 10, "key Space", "1", 0, 1, 1, 0},
    {"ShiftSpaceDoesNothing", 10, "click 3; ctrl-key Down; shift-key Space", "3", 3, 4, 4, 0},
    {"PageDownStopsAtTheLastMessage", 5, "key PageDown", "5", 5, 5, 5, 0},
    {"PageDownMovesAPageLessOne", 30, "key PageDown", "11", 11, 11, 11, 0},
    {"PageUpFromNearTheTopGoesToOne", 10, "click 3; key PageUp", "1", 1, 1, 1, 0},
    {"PageUpMovesAPageLessOne", 30, "click 25; key PageUp", "15", 15, 15, 15, 0},
    {"EndSelectsTheLastMessage", 10, "key End", "10", 10, 10, 10, 0},
    {"HomeSelectsTheFirstMessage", 10, "click 7; key Home", "1", 1, 1, 1, 0},
    {"ShiftEndSelectsToTheEnd", 10, "click 7; shift-key End", "7,8,9,10", 7, 10, 10, 0},
    {"BusyClickMovesTheCursorOnly", 10, "click 2; busy; click 5; shift-click 7", "2", 2, 7, 7, 0},
    {"BusyKeysDoNothing", 10, "click 2; busy; key Down; key End; key Space", "2", 2, 2, 2, 0},
};

// The table's rows are rows as shown; it runs over three grids: the server's
// order, sorted by size downwards (row r shows message N + 1 - r), and filtered
// (every second message hidden: row r shows message 2r - 1).
enum class Arrangement { ServerOrder, Sorted, Filtered };

// Pairs a table row with the grid it runs on. ArrangedCases makes one pairing for each row and
// arrangement, so every row runs three times.
struct ArrangedCase {
    SelectionCase Case;
    Arrangement Arranged;
};

void PrintTo(const ArrangedCase& c, std::ostream* os) {
    *os << c.Case.Name << ": " << c.Case.Steps;
}

// The message a row of the table shows; rows outside the list stay as they are.
int MessageOfRow(Arrangement arranged, int messages, int row) {
    if (row < 1 || row > messages)
        return row;
    // Worked with 10 messages: Sorted maps row 3 to message 8 (10 + 1 - 3), because Store gives
    // message k a size of 1000k and the largest comes first. Filtered maps row 3 to message 5, the
    // third odd message. Row 0, negative rows and the trailing row 11 pass through unchanged.
    switch (arranged) {
    case Arrangement::Sorted:
        return messages + 1 - row;
    case Arrangement::Filtered:
        return 2 * row - 1;
    default:
        return row;
    }
}

// Turns the expected row list into the text the rig's Selection gives. Each comma-separated row is
// mapped to its message, then the numbers are sorted because Selection lists marks in ascending
// message order. Sorted with 10 messages, "2,3,4,5" becomes 9,8,7,6 and then "6,7,8,9". An empty
// list yields no token, so std::stoi never sees an empty string.
std::string MessagesOfRows(Arrangement arranged, int messages, const std::string& rows) {
    std::vector<int> numbers;
    std::istringstream in(rows);
    for (std::string row; std::getline(in, row, ',');)
        numbers.push_back(MessageOfRow(arranged, messages, std::stoi(row)));
    std::sort(numbers.begin(), numbers.end());
    std::string text;
    for (int number : numbers)
        text += (text.empty() ? "" : ",") + std::to_string(number);
    return text;
}

// Shows `messages` rows arranged as asked.
void ShowArranged(GridTestRig& rig, Arrangement arranged, int messages) {
    // The filtered grid stores twice as many messages: odd ones get subjects starting "Kept" and
    // even ones "Hidden". It then rebuilds the rows and filters on "kept", giving the layout where
    // row r shows message 2r - 1. It returns early because Show would store only `messages`
    // messages.
    if (arranged == Arrangement::Filtered) {
        rig.Store(1, 2 * messages);
        for (int k = 1; k <= 2 * messages; ++k)
            rig.Entry(k).Subject = (k % 2 == 1 ? "Kept " : "Hidden ") + std::to_string(k);
        rig.Logic.RebuildRows();
        rig.Logic.FilterRows("kept");
        return;
    }
    // The sort is set on account 1 before Show rebuilds the rows, so the first rebuild already
    // applies it. With sizes of 1000k, the rows run from message N down to 1.
    if (arranged == Arrangement::Sorted) {
        rig.State.AccountOf(1).SortColumn = "Size";
        rig.State.AccountOf(1).SortDescending = true;
    }
    rig.Show(messages);
}

class GridSelectionTest : public ::testing::TestWithParam<ArrangedCase> {};

// Parses one step as an action word and an optional argument; >> skips the blank left after each
// ';'. One "shift-" or "ctrl-" prefix is stripped into a flag. The flags are written to the grid
// state for every step except "busy", so a plain step clears any modifier an earlier step set.
void RunStep(GridTestRig& rig, const std::string& step) {
    std::istringstream in(step);
    std::string action, argument;
    in >> action >> argument;
    const bool shift = action.rfind("shift-", 0) == 0;
    const bool ctrl = action.rfind("ctrl-", 0) == 0;
    if (shift || ctrl)
        action = action.substr(action.find('-') + 1);
    if (action == "busy") {
        // Starting an exchange leaves the session busy for the remaining steps. The busy cases
        // expect later clicks to move only the cursor and keys to change nothing.
        rig.Steps.BeginExchange();
        return;
    }
    rig.Grid.ShiftHeld = shift;
    rig.Grid.CtrlHeld = ctrl;
    if (action == "enter") { // the window runs the grid's click action for Enter
        rig.Logic.grdMail_Click();
        return;
    }
    // Each mouse step replays the down, up, click sequence the grid receives. "header" uses row 0;
    // other rows are passed through as given, including 40, which lies past the trailing row.
    if (action == "click" || action == "header" || action == "right") {
        const int row = action == "header" ? 0 : std::stoi(argument);
        const int button = action == "right" ? MouseButton::Right : MouseButton::Left;
        rig.Logic.grdMail_MouseDown(button, row);
        rig.Logic.grdMail_MouseUp(button, row);
        rig.Logic.grdMail_Click();
        return;
    }
    ASSERT_EQ(action, "key");
    const std::map<std::string, int> codes = {{"Down", GridKey::Down},     {"Up", GridKey::Up},
                                              {"Space", GridKey::Space},   {"PageDown", GridKey::PageDown},
                                              {"PageUp", GridKey::PageUp}, {"Home", GridKey::Home},
                                              {"End", GridKey::End},       {"Menu", GridKey::ContextMenu}};
    int code = codes.at(argument);
    rig.Logic.grdMail_KeyDown(code);
    EXPECT_EQ(code, 0) << "the grid consumes every key";
    rig.Logic.grdMail_KeyUp(code, 0); // the keys are let go
}

TEST_P(GridSelectionTest, SelectsAsTheRulesSay) {
    const SelectionCase& c = GetParam().Case;
    const Arrangement arranged = GetParam().Arranged;
    GridTestRig rig;
    ShowArranged(rig, arranged, c.Messages);
    std::istringstream steps(c.Steps);
    for (std::string step; std::getline(steps, step, ';');)
        RunStep(rig, step);

    // Maps a table row to the message shown there in this arrangement. Since 0 stays 0, "none"
    // compares as 0 in every arrangement.
    const auto message = [&](int row) { return MessageOfRow(arranged, c.Messages, row); };
    EXPECT_EQ(rig.Selection(), MessagesOfRows(arranged, c.Messages, c.Selected));
    EXPECT_EQ(rig.State.ListOf(1).AnchorRow, message(c.Anchor));
    EXPECT_EQ(rig.Grid.CurrentRow, message(c.Current));
    EXPECT_EQ(rig.Control.CurrentRow(), message(c.Current)) << "the grid's own row follows CurrentRow";
    EXPECT_EQ(rig.State.Session.SelectedMessage, message(c.SelectedMessage));
    // A right click pops up one menu at the pointer, and Enter after it opens no second one, so
    // the case with two Enters still expects 1.
    EXPECT_EQ(static_cast<int>(rig.Menus.size()), c.MenusAtPointer);
    EXPECT_EQ(rig.MenuStatusCalls, c.MenusAtPointer)
        << "the Message menu is brought up to date before it opens";
    // Every row's selection picture must match the mark on the entry, so a step that changes a
    // mark without redrawing fails here.
    for (int k = 1; k <= rig.Control.Messages(); ++k)
        EXPECT_EQ(rig.Control.PictureAt(k, GridColumn::Selection),
                  rig.Entry(k).SelectMark == 1 ? Picture::Selected : 0)
            << "selection picture of message " << k;
    EXPECT_FALSE(rig.Grid.RightClickPending);
    EXPECT_FALSE(rig.Grid.ShiftHeld) << "Click clears the held keys";
}

std::vector<ArrangedCase> ArrangedCases() {
    std::vector<ArrangedCase> cases;
    for (Arrangement arranged : {Arrangement::ServerOrder, Arrangement::Sorted, Arrangement::Filtered})
        for (const SelectionCase& c : Cases)
            cases.push_back({c, arranged});
    return cases;
}

std::string CaseName(const ::testing::TestParamInfo<ArrangedCase>& info) {
    // Indexed by the Arrangement value, so this array must follow the enum's order. Server-order
    // runs keep the bare case name, which keeps the three names of each row distinct.
    static const char* const ways[] = {"", "Sorted", "Filtered"};
    return std::string(info.param.Case.Name) + ways[static_cast<int>(info.param.Arranged)];
}

INSTANTIATE_TEST_SUITE_P(Cases, GridSelectionTest, ::testing::ValuesIn(ArrangedCases()), CaseName);

TEST(GridKeys, ContextMenuKeyOpensTheMessageMenuAtTheWindowCentre) {
    GridTestRig rig;
    rig.Show(4);
    int code = GridKey::ContextMenu;
    rig.Logic.grdMail_KeyDown(code);
    EXPECT_EQ(rig.Menus, std::vector<MenuPlace>{MenuPlace::WindowCentre});
    EXPECT_EQ(rig.Selection(), "");
}

TEST(GridKeys, OtherKeysAreConsumedWithoutEffect) {
    GridTestRig rig;
    rig.Show(4);
    int code = 65; // A
    rig.Logic.grdMail_KeyDown(code);
    // The key is consumed, the cursor stays on row 1 where Show leaves it, and nothing is
    // selected.
    EXPECT_EQ(code, 0);
    EXPECT_EQ(rig.Grid.CurrentRow, 1);
    EXPECT_EQ(rig.Selection(), "");
}

TEST(GridKeys, KeyUpClearsOnlyTheReleasedModifiers) {
    GridTestRig rig;
    rig.Grid.ShiftHeld = rig.Grid.CtrlHeld = true;
    // The second argument names the modifiers still down, so only Shift's flag is cleared here.
    // The next call, with none left down, clears Ctrl.
    rig.Logic.grdMail_KeyUp(16, 2); // Shift released, Ctrl still down
    EXPECT_FALSE(rig.Grid.ShiftHeld);
    EXPECT_TRUE(rig.Grid.CtrlHeld);
    rig.Logic.grdMail_KeyUp(17, 0);
    EXPECT_FALSE(rig.Grid.CtrlHeld);
}

TEST(GridScrolling, KeysScrollTheCursorRowIntoView) {
    GridTestRig rig;
    rig.Control.VisibleRows = 3;
    rig.Show(10);
    int code = GridKey::End;
    rig.Logic.grdMail_KeyDown(code);
    // With three visible rows, End moves the cursor to message 10 and the top row to 8, since 10 -
    // 3 + 1 = 8. Home then brings the top back to 1.
    EXPECT_EQ(rig.Control.TopRow(), 8) << "rows 8 to 10 on show";
    code = GridKey::Home;
    rig.Logic.grdMail_KeyDown(code);
    EXPECT_EQ(rig.Control.TopRow(), 1);
}

TEST(GridScrolling, RowsOutsideTheListAreLeftAlone) {
    GridTestRig rig;
    rig.Control.VisibleRows = 3;
    rig.Show(10);
    // Row 0 is the header, 12 and 50 lie past the trailing row 11, and -1 is below every row; none
    // of them may scroll.
    for (int row : {0, 12, 50, -1})
        rig.Logic.ScrollRowIntoView(row);
    EXPECT_EQ(rig.Control.TopRow(), 1);
    rig.Logic.ScrollRowIntoView(11); // the trailing row may be scrolled to
    // Showing row 11 as the last of three visible rows puts row 9 on top (11 - 3 + 1).
    EXPECT_EQ(rig.Control.TopRow(), 9);
}

TEST(GridScrolling, AnAnchorPastTheListSelectsNothingOnSpace) {
    GridTestRig rig;
    rig.Show(10);
    rig.State.ListOf(1).AnchorRow = 10;
    rig.Store(1, 3); // a later connection found fewer messages
    rig.Logic.RebuildRows();
    // The rebuild keeps the cursor on row 10, which is now past the three stored messages, so
    // Space must select nothing rather than reach past the list.
    EXPECT_EQ(rig.Grid.CurrentRow, 10);
    int code = GridKey::Space;
    rig.Logic.grdMail_KeyDown(code); // no fatal report
    EXPECT_EQ(rig.Selection(), "");
}

} // namespace
} // namespace pelnor::test
