// The grid's column model, width rules, row rebuild and diagnostic values.
#include "failure/Diagnostics.h"
#include "maillist/GridColumns.h"
#include "maillist/GridDiagnostics.h"
#include "maillist/GridTestRig.h"
#include "maillist/GridWidths.h"

#include <gtest/gtest.h>

namespace pelnor::test {
namespace {

// Shown optional fields as letters: D date, T time, t To, e Envelope To, f From, E Envelope From, s Subject.
void ShowFields(AccountSettings& account, const std::string& fields) {
    // Each flag is set from whether its letter appears anywhere in fields, so the order of the
    // letters does not matter and unknown letters are ignored.
    account.ShowDate = fields.find('D') != std::string::npos;
    account.ShowTime = fields.find('T') != std::string::npos;
    account.ShowTo = fields.find('t') != std::string::npos;
    account.ShowEnvTo = fields.find('e') != std::string::npos;
    account.ShowFrom = fields.find('f') != std::string::npos;
    account.ShowEnvFrom = fields.find('E') != std::string::npos;
    account.ShowSubject = fields.find('s') != std::string::npos;
}

// Positions are zero-based column indices, and -1 skips that field's check.
struct ColumnCase {
    const char* Fields;
    std::vector<std::string> Headers;                            // after the five fixed columns
    int DatePosition, ToPosition, FromPosition, SubjectPosition; // -1: not shown
};

// SetGridColumns builds five fixed columns first: three picture headers, then Msg and Size, all
// centred. The shown fields follow in the fixed order Date, Time, To, Envelope To, From, Envelope
// From, Subject, whatever the letter order, and only Date and Time among them are centred. With
// all seven shown, Date sits at 5, To at 7, From at 9 and Subject at 11, and ColumnCount on the
// account equals the column total.
TEST(GridColumns, EachCombinationGivesItsPositionsAndHeaders) {
    const ColumnCase cases[] = {
        {"", {}, -1, -1, -1, -1},
        {"tfs", {" To", " From", " Subject"}, -1, 5, 6, 7},
        {"DTtfs", {" Date", " Time", " To", " From", " Subject"}, 5, 7, 8, 9},
        {"D", {" Date"}, 5, -1, -1, -1},
        {"DsfEtTe",
         {" Date", " Time", " To", " Envelope To", " From", " Envelope From", " Subject"},
         5,
         7,
         9,
         11},
        {"Es", {" Envelope From", " Subject"}, -1, -1, -1, 6},
        {"Tf", {" Time", " From"}, -1, -1, 6, -1},
    };
    for (const ColumnCase& c : cases) {
        SCOPED_TRACE(c.Fields);
        GridTestRig rig;
        ShowFields(rig.State.AccountOf(1), c.Fields);
        rig.Logic.SetGridColumns();
        const auto& columns = rig.Control.Columns;
        ASSERT_EQ(columns.size(), 5 + c.Headers.size());
        EXPECT_EQ(rig.State.AccountOf(1).ColumnCount, static_cast<int>(columns.size()));
        const int pictures[] = {Picture::DeletionHeader, Picture::SelectionHeader, Picture::SymbolHeader};
        for (int i = 0; i < 3; ++i) {
            EXPECT_EQ(columns[i].HeaderPicture, pictures[i]);
            EXPECT_TRUE(columns[i].Centred);
        }
        EXPECT_EQ(columns[3].Header, " Msg");
        EXPECT_EQ(columns[4].Header, " Size");
        EXPECT_TRUE(columns[3].Centred && columns[4].Centred);
        for (std::size_t i = 0; i < c.Headers.size(); ++i) {
            EXPECT_EQ(columns[5 + i].Header, c.Headers[i]);
            const bool dateOrTime = c.Headers[i] == " Date" || c.Headers[i] == " Time";
            EXPECT_EQ(columns[5 + i].Centred, dateOrTime) << c.Headers[i];
        }
        const GridColumnPositions& p = rig.Grid.Positions;
        if (c.DatePosition >= 0) {
            EXPECT_EQ(p.DateColumn, c.DatePosition);
        }
        if (c.ToPosition >= 0) {
            EXPECT_EQ(p.ToColumn, c.ToPosition);
        }
        if (c.FromPosition >= 0) {
            EXPECT_EQ(p.FromColumn, c.FromPosition);
        }
        if (c.SubjectPosition >= 0) {
            EXPECT_EQ(p.SubjectColumn, c.SubjectPosition);
        }
        EXPECT_EQ(p.NumberColumn, 3);
        EXPECT_EQ(p.SizeColumn, 4);
    }
}

// Widths are copied from the account by column index rather than by field. With only From and
// Subject shown, column 5 takes entry 5 (375) and column 6 takes entry 6 (390).
TEST(GridColumns, WidthsComeFromTheAccountByPosition) {
    GridTestRig rig;
    AccountSettings& account = rig.State.AccountOf(1);
    ShowFields(account, "fs");
    for (int i = 0; i < StoredColumnWidths; ++i)
        account.ColumnWidths[static_cast<std::size_t>(i)] = 300 + 15 * i;
    rig.Logic.SetGridColumns();
    ASSERT_EQ(rig.Control.Columns.size(), 7u);
    for (int i = 0; i < 7; ++i)
        EXPECT_EQ(rig.Control.Columns[static_cast<std::size_t>(i)].Width, 300 + 15 * i);
}

// Hiding a field does not reset its position. After DTtfs and then only Subject, Subject moves to
// 5 while Date and From keep 5 and 8 from the earlier layout.
TEST(GridColumns, HiddenFieldsKeepTheirStalePositions) {
    GridTestRig rig;
    ShowFields(rig.State.AccountOf(1), "DTtfs");
    rig.Logic.SetGridColumns();
    ShowFields(rig.State.AccountOf(1), "s");
    rig.Logic.SetGridColumns();
    EXPECT_EQ(rig.Grid.Positions.SubjectColumn, 5);
    EXPECT_EQ(rig.Grid.Positions.DateColumn, 5) << "stale";
    EXPECT_EQ(rig.Grid.Positions.FromColumn, 8) << "stale";
}

struct WidthCase {
    const char* Fields;
    int GridWidth;
    std::vector<int> Widths;
};

// The fixed columns get 250, 250, 250, 450 and 650, which is 1850 in all, plus 950 for Date and
// 650 for Time. The text columns share the rest of the grid width less 450, rounded half to even,
// and never go below 0. For DTtefEs at 9000 that is (9000 - 1850 - 950 - 650 - 450) / 5 = 1020.
// With nothing shown, only the five fixed columns exist whatever the width.
TEST(GridWidths, ComputedWidthsInTwips) {
    const WidthCase cases[] = {
        {"DTtefEs", 9000, {250, 250, 250, 450, 650, 950, 650, 1020, 1020, 1020, 1020, 1020}},
        {"", 9000, {250, 250, 250, 450, 650}},
        {"", 100000, {250, 250, 250, 450, 650}},
        {"tfs", 7000, {250, 250, 250, 450, 650, 1567, 1567, 1567}},
        // (4341 - 1850 - 450) / 2 = 1020.5 rounds to 1020; 1021.5 to 1022.
        {"fs", 4341, {250, 250, 250, 450, 650, 1020, 1020}},
        {"fs", 4343, {250, 250, 250, 450, 650, 1022, 1022}},
        {"DE", 5000, {250, 250, 250, 450, 650, 950, 1750}},
        // A grid too narrow for its fixed columns leaves the text columns no room.
        {"tfs", 1000, {250, 250, 250, 450, 650, 0, 0, 0}},
    };
    for (const WidthCase& c : cases) {
        SCOPED_TRACE(std::string(c.Fields) + " " + std::to_string(c.GridWidth));
        GridTestRig rig;
        AccountSettings& account = rig.State.AccountOf(1);
        ShowFields(account, c.Fields);
        // Filling every entry with 77 shows which ones the call writes: only positions below the
        // new ColumnCount.
        account.ColumnWidths.fill(77);
        ResizeColumnWidthsOnTab(rig.State, rig.Grid, 1, c.GridWidth, rig.Fatal);
        ASSERT_EQ(account.ColumnCount, static_cast<int>(c.Widths.size()));
        for (std::size_t i = 0; i < c.Widths.size(); ++i)
            EXPECT_EQ(account.ColumnWidths[i], c.Widths[i]) << "position " << i;
        EXPECT_EQ(account.ColumnWidths[c.Widths.size()], 77) << "entries past ColumnCount keep their value";
    }
}

// RoundHalfEven rounds the quotient to the nearest integer and takes the even one on an exact
// half, negative numerators included: 5/2 gives 2, 7/2 gives 4, -5/2 gives -2 and 11/3 gives 4.
TEST(GridWidths, RoundsHalvesToTheEvenNeighbour) {
    const struct {
        int Numerator, Denominator, Rounded;
    } cases[] = {{2041, 2, 1020}, {2043, 2, 1022}, {5, 2, 2},   {7, 2, 4},      {10, 3, 3},
                 {11, 3, 4},      {-5, 2, -2},     {-7, 2, -4}, {5100, 5, 1020}};
    for (const auto& c : cases)
        EXPECT_EQ(RoundHalfEven(c.Numerator, c.Denominator), c.Rounded)
            << c.Numerator << "/" << c.Denominator;
}

// In DisplayedAccount mode only account 1 is computed, from the control's 6000 twips: 6000 - 1850
// - 450 = 3700 for Subject. EveryTab also fills account 2, where To and From split 3700 into 1850
// each, and Grid.Widths then holds account 2's figures.
TEST(GridWidths, ModeOneComputesEveryTabAndModeZeroOnlyTheDisplayedOne) {
    GridTestRig rig;
    ShowFields(rig.State.AccountOf(1), "s");
    ShowFields(rig.State.AccountOf(2), "tf");
    rig.Control.ControlWidth = 6000;
    rig.Logic.ResizeColumnWidths(ResizeMode::DisplayedAccount, 2);
    EXPECT_EQ(rig.State.AccountOf(1).ColumnWidths[5], 3700);
    EXPECT_EQ(rig.State.AccountOf(2).ColumnCount, 0) << "tab 2 untouched in mode 0";
    rig.Logic.ResizeColumnWidths(ResizeMode::EveryTab, 2);
    EXPECT_EQ(rig.State.AccountOf(2).ColumnCount, 7);
    EXPECT_EQ(rig.State.AccountOf(2).ColumnWidths[5], 1850);
    EXPECT_EQ(rig.State.AccountOf(2).ColumnWidths[6], 1850);
    EXPECT_EQ(rig.Grid.Widths.TextCount, 2);
    EXPECT_EQ(rig.Grid.Widths.FixedTotal, 1850);
    EXPECT_EQ(rig.Grid.Widths.FirstTextPosition, 5);
}

// At the rig's default width both accounts get 3350 for From and Subject. After Subject is dragged
// to 2400, the mouse-up stores the shown widths into the displayed account only. A width the
// control still shows as set keeps its exact twips instead of coming back converted from pixels.
TEST(GridWidths, DraggedWidthsStayWithTheirAccount) {
    GridTestRig rig;
    ShowFields(rig.State.AccountOf(1), "fs");
    ShowFields(rig.State.AccountOf(2), "fs");
    rig.Logic.ResizeColumnWidths(ResizeMode::EveryTab, 2);
    rig.Logic.SetGridColumns();
    rig.Show(3);
    rig.Control.Widths[6] = 2400; // the user drags Subject
    rig.Logic.grdMail_MouseUp(MouseButton::Left, 0);
    const AccountSettings& first = rig.State.AccountOf(1);
    EXPECT_EQ(first.ColumnWidths[6], 2400);
    EXPECT_EQ(first.ColumnWidths[0], 250) << "a width shown unchanged keeps its exact twips";
    EXPECT_EQ(first.ColumnWidths[5], 3350);
    EXPECT_EQ(rig.State.AccountOf(2).ColumnWidths[6], 3350) << "the other account keeps its own";

    // Rebuilding rows shows each account's own widths. Account 2's 3350 becomes 223 whole pixels,
    // that is 3345 twips, while account 1's 2400 is exactly 160 pixels.
    rig.State.DisplayedAccount = 2;
    rig.Logic.RebuildRows();
    EXPECT_EQ(rig.Control.ColumnWidth(6), 3345) << "shown in whole pixels of 15 twips";
    rig.State.DisplayedAccount = 1;
    rig.Logic.RebuildRows();
    EXPECT_EQ(rig.Control.ColumnWidth(6), 2400);
}

// Widths are shown in whole pixels of 15 twips, rounded to the nearest: 6700 / 15 is 446.7, which
// becomes 447 pixels, or 6705 twips.
TEST(GridWidths, ApplyColumnWidthsSetsTheShownColumns) {
    GridTestRig rig;
    ShowFields(rig.State.AccountOf(1), "s");
    rig.Logic.SetGridColumns();
    rig.Logic.ResizeColumnWidths(ResizeMode::DisplayedAccount, 1); // 9000 wide
    ApplyColumnWidths(rig.State, rig.Control);
    EXPECT_EQ(rig.Control.ColumnWidth(5), 6705) << "6700 twips shown as 447 pixels";
}

// RebuildRows redraws one row per stored message after the header row and leaves an empty row at
// the end. Size is written with a leading space and left blank when it is 0. A deletion mark sets
// DeletionState to ToBeDeleted and shows the disconnected picture, or the connected one once an
// account is connected. The current row returns to the list's anchor, and SelectedMessage is
// cleared.
TEST(GridRebuild, RowsComeBackFromTheStoredMessages) {
    GridTestRig rig;
    ShowFields(rig.State.AccountOf(1), "Dfs");
    rig.Store(1, 3);
    MessageEntry& second = *rig.State.EntryOf(1, 2);
    second.DeletionMark = 1;
    second.Symbol = Picture::MessageSaved;
    second.SelectMark = 1;
    second.Date = "13/12/2026";
    second.From = "ann@example.org";
    rig.State.EntryOf(1, 3)->Size = 0;
    rig.State.ListOf(1).AnchorRow = 2;
    rig.State.Session.SelectedMessage = 3;

    rig.Logic.RebuildRows();
    GridTestControl& grid = rig.Control;
    ASSERT_EQ(grid.RowCount(), 5) << "header, three messages, the empty trailing row";
    EXPECT_EQ(grid.TextAt(2, GridColumn::Number), "2");
    EXPECT_EQ(grid.TextAt(2, GridColumn::Deletion), "") << "the row's first text is cleared";
    EXPECT_EQ(grid.TextAt(1, GridColumn::Size), " 1000");
    EXPECT_EQ(grid.TextAt(3, GridColumn::Size), "");
    EXPECT_EQ(grid.TextAt(2, GridColumn::Date), "13/12/2026");
    EXPECT_EQ(grid.TextAt(2, GridColumn::From), "ann@example.org");
    EXPECT_EQ(grid.TextAt(2, GridColumn::Subject), "Subject 2");
    EXPECT_EQ(grid.PictureAt(2, GridColumn::Symbol), Picture::MessageSaved);
    EXPECT_EQ(grid.PictureAt(1, GridColumn::Symbol), Picture::HeadersRead);
    EXPECT_EQ(grid.PictureAt(2, GridColumn::Deletion), Picture::MarkedDisconnected);
    EXPECT_EQ(grid.PictureAt(1, GridColumn::Deletion), Picture::NotMarked);
    EXPECT_EQ(grid.PictureAt(2, GridColumn::Selection), Picture::Selected);
    EXPECT_EQ(grid.PictureAt(1, GridColumn::Selection), 0);
    EXPECT_EQ(second.DeletionState, Deletion::ToBeDeleted);
    EXPECT_EQ(grid.Rows[4].Texts.size(), 0u) << "trailing row stays empty";
    EXPECT_EQ(rig.Grid.CurrentRow, 2) << "the cursor returns to the anchor";
    EXPECT_EQ(grid.CurrentRow(), 2);
    EXPECT_EQ(rig.State.Session.SelectedMessage, 0);

    rig.Steps.Connect(1); // an account connected: marks show as pending
    rig.Logic.RebuildRows();
    EXPECT_EQ(rig.Control.PictureAt(2, GridColumn::Deletion), Picture::MarkedConnected);
}

TEST(GridRebuild, ARunningScanKeepsAddingItsOwnRows) {
    GridTestRig rig;
    rig.Store(1, 5);
    for (int k = 3; k <= 5; ++k)
        rig.State.EntryOf(1, k)->Symbol = 0; // not read yet
    Pop3Session& session = rig.State.Session;
    rig.Steps.Connect(1);
    session.InitialScan = true;
    // While the connected account's initial scan runs, with messages 3 to 5 not yet read, only 2
    // rows are rebuilt and the scan inserts the rest itself. Once the scan ends, or when the scan
    // belongs to another account, every stored message gets its row.
    EXPECT_EQ(rig.Logic.RowsToRebuild(1), 2);
    rig.Logic.RebuildRows();
    EXPECT_EQ(rig.Control.Messages(), 2);
    rig.Control.InsertRow(3, "3"); // the scan draws message 3 where it belongs
    EXPECT_EQ(rig.Control.Messages(), 3);
    EXPECT_EQ(rig.Control.Rows[3].Texts[0], "3");

    session.InitialScan = false;
    EXPECT_EQ(rig.Logic.RowsToRebuild(1), 5) << "after the scan every stored message has its row";
    session.ConnectionAccount = 2;
    session.InitialScan = true;
    EXPECT_EQ(rig.Logic.RowsToRebuild(1), 5) << "another account's scan does not limit this one";
}

// In the 009 line, 3450 is the fixed 1850 plus Date 950 and Time 650 at 9000 twips. 1700 is the
// remaining 9000 - 3450 - 450 = 5100 split over three text columns. The 029 to 031 lines follow
// the current row, mouse button and Ctrl values set just before.
TEST(GridDiagnostics, ColumnValuesAndInteractionState) {
    GridTestRig rig;
    ShowFields(rig.State.AccountOf(1), "DTtfs");
    rig.Logic.ResizeColumnWidths(ResizeMode::DisplayedAccount, 1);
    rig.Logic.SetGridColumns();
    rig.Grid.CurrentRow = 4;
    rig.Grid.LastMouseButton = 2;
    rig.Grid.CtrlHeld = true;
    Diagnostics diagnostics;
    ContributeGridDiagnostics(diagnostics, rig.State, rig.Grid);
    const auto lines = diagnostics.Lines();
    // The lambda returns the first diagnostic line that starts with the prefix, or an empty string
    // when none does, so a missing line fails its comparison.
    const auto line = [&](const std::string& prefix) {
        for (const auto& l : lines)
            if (l.rfind(prefix, 0) == 0)
                return l;
        return std::string();
    };
    EXPECT_EQ(line("009"), "009: 10 7 3 7 3450 1700");
    EXPECT_EQ(line("025"), "025: 0 1 2 3 4 5 6");
    EXPECT_EQ(line("026"), "026: 7 8 8 10 9"); // EnvTo and EnvFrom keep their stale defaults
    EXPECT_EQ(line("029"), "029: 4");
    EXPECT_EQ(line("030"), "030: 2 False");
    EXPECT_EQ(line("031"), "031: False True");
}

} // namespace
} // namespace pelnor::test
