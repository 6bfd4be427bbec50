// grdMail on the offscreen platform: clicks and keys through QTest, pictures,
// header row and widths in pixels.
#include "maillist/GridWidths.h"
#include "mainwindow/grid/GridFilterBar.h"
#include "mainwindow/grid/GridPictureSource.h"
#include "mainwindow/grid/MailGridWidget.h"
#include "support/Doubles.h"
#include "support/QtWait.h"
#include "support/SessionSteps.h"
#include "support/TempFolder.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QHeaderView>
#include <QImage>
#include <QLabel>
#include <QLineEdit>
#include <QScrollBar>
#include <QTest>

#include <gtest/gtest.h>

namespace pelnor::test {
namespace {

// The fixture is its own MessageMenu, so the grid's requests for a context menu are recorded in
// Menus instead of opening a menu.
class GridWidgetTest : public ::testing::Test, public MessageMenu {
protected:
    // Members are initialised in declaration order. State and Grid come before Widget, which is
    // built from them, and Doubles is built on Widget, so each reference below points into
    // Doubles.
    ProgramState State;
    GridState Grid;
    MailGridWidget Widget{State, Grid};
    RecordingServices Doubles{Widget}; // drawing on the grid under test
    RecordingLogger& Log = Doubles.Log;
    ScriptedMessageBoxes& Boxes = Doubles.Boxes;
    RecordingSessionView& View = Doubles.View;
    RecordingDisplay& Display = Doubles.Display;
    ScriptedTransport& Socket = Doubles.Socket;
    ScriptedEventPump& Events = Doubles.Events;
    ManualClock& Clock = Doubles.Clock;
    StrictFatalReporter& Fatal = Doubles.Fatal;
    pelnor::Services& Services = Doubles.services;
    std::vector<MenuPlace> Menus;

    void SetMessageMenuStatus() override {}
    void PopMessageMenu(MenuPlace place) override { Menus.push_back(place); }

    void SetUp() override {
        // Lists gets two entries before AccountOf(1) and ListOf(1) are used.
        State.Lists.resize(2);
        AccountSettings& account = State.AccountOf(1);
        account.Name = "First";
        account.ShowDate = true;
        State.DisplayedAccount = 1;
        MailList& list = State.ListOf(1);
        // Six slots are reserved in the store, and FirstSlot marks where message 1 lives.
        list.FirstSlot = State.Store.Grow(6);
        list.MessageCount = 6;
        const char* subjects[] = {"Quarterly figures", "Re: lunch",    "Your parcel",
                                  "Meeting moved",     "Invoice 2211", "Weekend plans"};
        // Rows 2 and 4 get their own symbols and the others get HeadersRead. Sizes are 1200 times
        // the message number, so message 3 is 3600 and appears as " 3600" below.
        for (int k = 1; k <= 6; ++k) {
            MessageEntry& entry = *State.EntryOf(1, k);
            entry.Symbol = k == 2   ? Picture::MessageDisplayed
                           : k == 4 ? Picture::HeadersSaved
                                    : Picture::HeadersRead;
            entry.Size = 1200 * k;
            entry.Date = "1" + std::to_string(k) + "/12/2026";
            entry.From = "sender" + std::to_string(k) + "@example.org";
            entry.To = "me@example.org";
            entry.Subject = subjects[k - 1];
        }
        // Message 5 carries a deletion mark, which shows as MarkedDisconnected in column 0.
        State.EntryOf(1, 5)->DeletionMark = 1;
        Widget.AttachServices(Services, *this);
        Widget.resize(640, 220);
        Widget.show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&Widget));
        // Widths and rows are set after the window is exposed. The wait then lets the view take
        // the rows: six messages plus the empty trailing row make seven.
        Widget.Logic().ResizeColumnWidths(ResizeMode::DisplayedAccount, 1);
        Widget.Logic().RebuildRows();
        ASSERT_TRUE(WaitUntil([&] { return Widget.model()->rowCount() == 7; }))
            << "the rows are on the screen";
    }

    // Rows are one-based like the messages, so row 1 is model row 0. Column 5 is the Date column,
    // which keeps the click clear of the picture columns.
    QPoint RowCentre(int row) const { return Widget.visualRect(Widget.model()->index(row - 1, 5)).center(); }
    void Click(int row, Qt::MouseButton button = Qt::LeftButton, Qt::KeyboardModifiers modifiers = {}) {
        QTest::mouseClick(Widget.viewport(), button, modifiers, RowCentre(row));
    }
    // The selection is read from the store's select marks and joined with commas, for example
    // "3,4,5". Each row is also checked to show the Selected picture in column 1 exactly when
    // marked, so view and store must agree.
    std::string Selection() {
        std::string rows;
        for (int k = 1; k <= 6; ++k)
            if (State.EntryOf(1, k)->SelectMark == 1) {
                rows += (rows.empty() ? "" : ",") + std::to_string(k);
                EXPECT_EQ(Widget.PictureAt(k, 1), Picture::Selected) << "row " << k;
            } else {
                EXPECT_EQ(Widget.PictureAt(k, 1), 0) << "row " << k;
            }
        return rows;
    }
};

// Positions 0 to 2 hold the deletion, selection and symbol pictures, and 3 to 8 hold the texts.
// RowCount counts the header row, which the model's rowCount does not.
TEST_F(GridWidgetTest, HeaderRowColumnsAndWidthsInPixels) {
    EXPECT_EQ(Widget.objectName(), "grdMail");
    ASSERT_EQ(Widget.ColumnCount(), 9);
    EXPECT_EQ(Widget.PictureAt(0, 0), Picture::DeletionHeader);
    EXPECT_EQ(Widget.PictureAt(0, 1), Picture::SelectionHeader);
    EXPECT_EQ(Widget.PictureAt(0, 2), Picture::SymbolHeader);
    const char* headers[] = {" Msg", " Size", " Date", " To", " From", " Subject"};
    for (int i = 0; i < 6; ++i)
        EXPECT_EQ(Widget.TextAt(0, 3 + i).toStdString(), headers[i]);
    const QAbstractItemModel& rows = *Widget.model();
    EXPECT_EQ(rows.headerData(5, Qt::Horizontal, Qt::TextAlignmentRole).toInt(), int(Qt::AlignCenter))
        << "Date centred";
    // Only the horizontal bits of the Subject alignment are compared, so any vertical alignment
    // passes.
    EXPECT_EQ(rows.headerData(8, Qt::Horizontal, Qt::TextAlignmentRole).toInt() & Qt::AlignHorizontal_Mask,
              int(Qt::AlignLeft));
    EXPECT_EQ(Widget.columnWidth(0), 17) << "250 twips";
    EXPECT_EQ(rows.rowCount(), 7) << "six messages and the empty trailing row";
    EXPECT_EQ(Widget.RowCount(), 8) << "and the header row";
}

// The design twips were made for a narrow 8-point face; a Linux desktop's font,
// or the larger one a HiDPI setting gives, needs more for a size or a date.
TEST_F(GridWidgetTest, FixedColumnsShowTheirWidestValuesWholeInAnyFontAndBoldAndKeepTheirTwips) {
    const AccountSettings& account = State.AccountOf(1);
    // The twips are copied first, so the comparison after each click can detect any change.
    const std::vector<int> twips(account.ColumnWidths.begin(), account.ColumnWidths.begin() + 9);
    const char* dates[] = {"28 May 88", "30 Mar 88", "28 Nov 88", "08 Aug 88", "28 Dec 88", "28 Jun 88"};
    for (int row = 1; row <= 6; ++row) {
        // Each row gets wide values for the number, size and date columns.
        Widget.SetCellText(row, GridColumn::Number, "3276" + std::to_string(row));
        Widget.SetCellText(row, GridColumn::Size, " 99999999" + std::to_string(row));
        Widget.SetCellText(row, GridColumn::Date, dates[row - 1]);
    }
    Widget.SetRowEmphasis(3, true); // new since the last check: bold, and still whole
    // Twips become pixels at 15 per pixel, rounded by adding 7. For example, 250 twips gives 257 /
    // 15 = 17 pixels, the width expected for column 0.
    auto designPixels = [&](int position) { return (twips[static_cast<std::size_t>(position)] + 7) / 15; };
    for (int points : {8, 10, 20}) {
        QFont font = Widget.font();
        font.setPointSize(points);
        Widget.setFont(font);
        // The header gets the same font as the cells, since both count towards the width a column
        // needs.
        Widget.horizontalHeader()->setFont(font);
        const std::string at = std::to_string(points) + " points";
        for (int position : {3, 4, 5}) {
            // The cast reaches QAbstractItemView's public sizeHintForColumn, which is protected in
            // QTableView but still dispatches to the override. A hint no wider than the column
            // means the widest value fits.
            EXPECT_LE(static_cast<QAbstractItemView&>(Widget).sizeHintForColumn(position),
                      Widget.columnWidth(position))
                << "column " << position << " cuts its text at " << at;
            EXPECT_GE(Widget.columnWidth(position), designPixels(position)) << at;
        }
        EXPECT_EQ(Widget.columnWidth(0), 17) << "the pictures do not grow with the font, " << at;
        // The total is only checked up to 10 points, where the text columns can still give up the
        // room the fixed columns took.
        if (points <= 10) {
            // The text columns give up what the fixed ones took: the row fills what its twips filled.
            int shown = 0, design = 0;
            for (int position = 0; position < 9; ++position) {
                shown += Widget.columnWidth(position);
                design += designPixels(position);
            }
            EXPECT_EQ(shown, design) << at;
        }
        // A click copies the widths back: the twips the account keeps do not change.
        Click(2);
        EXPECT_EQ(std::vector<int>(account.ColumnWidths.begin(), account.ColumnWidths.begin() + 9), twips)
            << at;
    }
}

// A header of megabytes (a hostile server's Subject) is cut to what a cell can
// show before Qt lays it out.
TEST_F(GridWidgetTest, AHugeTextIsCutToWhatACellCanShow) {
    // The subject is 10 MiB of "x" after an 8-character prefix.
    std::string huge = "Buy now " + std::string(10 * 1024 * 1024, 'x');
    State.EntryOf(1, 3)->Subject = huge;
    Widget.Logic().RebuildRows();
    const QString shown = Widget.TextAt(3, 8);
    EXPECT_EQ(static_cast<std::size_t>(shown.size()), MailGridWidget::MaxShownCharacters);
    EXPECT_EQ(shown.toStdString(), huge.substr(0, MailGridWidget::MaxShownCharacters));
    // The cut is made only for display; the stored subject keeps its full length.
    EXPECT_EQ(State.EntryOf(1, 3)->Subject.size(), huge.size())
        << "the stored value is the session's business";
    EXPECT_EQ(Widget.TextAt(2, 8), "Re: lunch");

    // A cut falls between characters, never inside one.
    State.EntryOf(1, 3)->DecodedTexts().Subject =
        std::string(MailGridWidget::MaxShownCharacters - 1, 'x') + "é and more";
    Widget.Logic().RebuildRows();
    EXPECT_EQ(Widget.TextAt(3, 8).toStdString(), std::string(MailGridWidget::MaxShownCharacters - 1, 'x'));
}

// The cells show what a person reads: the decoded text, not the bytes received.
TEST_F(GridWidgetTest, CellsShowTheDecodedTexts) {
    // Both the cell text read from the model and CellText give the decoded value. Row 3 has no
    // decoded text, so it shows the raw subject.
    MessageEntry& entry = *State.EntryOf(1, 2);
    entry.From = "=?utf-8?q?J=C3=BCrgen_M=C3=BCller?= <jm@example.de>";
    entry.DecodedTexts().From = "Jürgen Müller <jm@example.de>";
    entry.Subject = "=?ISO-2022-JP?B?GyRCRnxLXDhsGyhC?=";
    entry.DecodedTexts().Subject = "日本語";
    Widget.Logic().RebuildRows();
    EXPECT_EQ(Widget.TextAt(2, 7), QStringLiteral("Jürgen Müller <jm@example.de>"));
    EXPECT_EQ(Widget.TextAt(2, 8), QStringLiteral("日本語"));
    EXPECT_EQ(Widget.CellText(2, 8), "日本語");
    EXPECT_EQ(Widget.TextAt(3, 8), "Your parcel"); // no decoded text: the value itself
}

// Row 7 is the trailing empty row, with neither text nor picture in any column. Every picture
// numbered 1 to 19 must be 16 by 16.
TEST_F(GridWidgetTest, RowsShowPicturesAndTexts) {
    EXPECT_EQ(Widget.PictureAt(2, 2), Picture::MessageDisplayed);
    EXPECT_EQ(Widget.PictureAt(4, 2), Picture::HeadersSaved);
    EXPECT_EQ(Widget.PictureAt(1, 0), Picture::NotMarked);
    EXPECT_EQ(Widget.PictureAt(5, 0), Picture::MarkedDisconnected);
    EXPECT_EQ(Widget.TextAt(3, 3), "3");
    EXPECT_EQ(Widget.TextAt(3, 4), " 3600");
    EXPECT_EQ(Widget.TextAt(3, 8), "Your parcel");
    EXPECT_EQ(Widget.TextAt(3, 7), "sender3@example.org");
    // Model index (2, 4) is row 3's Size column, and it is centred.
    EXPECT_EQ(Widget.model()->index(2, 4).data(Qt::TextAlignmentRole).toInt(), int(Qt::AlignCenter));
    for (int position = 0; position < 9; ++position) {
        EXPECT_EQ(Widget.TextAt(7, position), QString()) << "the trailing row is empty";
        EXPECT_EQ(Widget.PictureAt(7, position), 0);
    }
    for (int picture = 1; picture <= 19; ++picture)
        EXPECT_EQ(MailGridPicture(picture).size(), QSize(16, 16)) << picture;
}

// A plain click selects one row and moves Grid.CurrentRow, the session's selected message and the
// table cursor together. The table cursor's row is one less than the message row.
TEST_F(GridWidgetTest, MouseSelection) {
    Click(3);
    EXPECT_EQ(Selection(), "3");
    EXPECT_EQ(Grid.CurrentRow, 3);
    EXPECT_EQ(State.Session.SelectedMessage, 3);
    EXPECT_EQ(Widget.currentIndex().row(), 2) << "the table's cursor row follows";

    // Shift extends from the anchor, row 3, to row 5. Control then toggles row 4 off, and the
    // anchor stays at 3.
    Click(5, Qt::LeftButton, Qt::ShiftModifier);
    EXPECT_EQ(Selection(), "3,4,5");
    Click(4, Qt::LeftButton, Qt::ControlModifier);
    EXPECT_EQ(Selection(), "3,5");
    EXPECT_EQ(State.ListOf(1).AnchorRow, 3);

    // A right click outside the selection selects only that row first. Each right click requests a
    // menu at the pointer.
    Click(5, Qt::RightButton);
    EXPECT_EQ(Selection(), "3,5") << "a right click inside the selection keeps it";
    EXPECT_EQ(Menus, std::vector<MenuPlace>{MenuPlace::AtPointer});
    Click(1, Qt::RightButton);
    EXPECT_EQ(Selection(), "1");
    EXPECT_EQ(Menus.size(), 2u);

    // A point 3 pixels above the bottom of the viewport lies below every row and selects message
    // 6. A click on the header row changes nothing.
    QTest::mouseClick(Widget.viewport(), Qt::LeftButton, {}, QPoint(40, Widget.viewport()->height() - 3));
    EXPECT_EQ(Selection(), "6") << "below the list counts as the last message";
    QTest::mouseClick(Widget.horizontalHeader()->viewport(), Qt::LeftButton, {}, QPoint(40, 5));
    EXPECT_EQ(Selection(), "6") << "the header row selects nothing";
}

// With nothing selected, Down moves only the cursor. Once Space has marked a row, Down moves the
// selection with it, and Shift+End extends from anchor 3 to the end. The Menu key asks for the
// menu at the window centre.
TEST_F(GridWidgetTest, KeySelection) {
    Widget.setFocus();
    QTest::keyClick(&Widget, Qt::Key_Down);
    EXPECT_EQ(Selection(), "") << "nothing selected: the cursor moves alone";
    EXPECT_EQ(Grid.CurrentRow, 2);
    QTest::keyClick(&Widget, Qt::Key_Space);
    EXPECT_EQ(Selection(), "2");
    QTest::keyClick(&Widget, Qt::Key_Down);
    EXPECT_EQ(Selection(), "3");
    QTest::keyClick(&Widget, Qt::Key_End, Qt::ShiftModifier);
    EXPECT_EQ(Selection(), "3,4,5,6") << "from the anchor the Down key left at 3";
    QTest::keyClick(&Widget, Qt::Key_Home);
    EXPECT_EQ(Selection(), "1");
    QTest::keyClick(&Widget, Qt::Key_PageDown);
    EXPECT_EQ(Grid.CurrentRow, 6);
    QTest::keyClick(&Widget, Qt::Key_Menu);
    EXPECT_EQ(Menus, std::vector<MenuPlace>{MenuPlace::WindowCentre});
}

TEST_F(GridWidgetTest, RowsTheSessionMakesMoveTheCursor) {
    Click(5);
    // A new connection empties the grid and lists three messages through the
    // grid's own operations, making each new row the current one.
    GridView& view = Services.Grid;
    // RemoveMessageRows empties the grid, as a new connection would, before the three rows are
    // added through the GridView interface.
    Widget.RemoveMessageRows();
    view.SetCurrentRow(1);
    EXPECT_EQ(Grid.CurrentRow, 1) << "emptied rows put the cursor on row 1";
    State.ListOf(1).MessageCount = 3;
    for (int k = 1; k <= 3; ++k) {
        view.InsertRow(k, std::to_string(k));
        view.SetCurrentRow(k);
    }
    EXPECT_EQ(Grid.CurrentRow, 3);
    Widget.setFocus();
    // Space acts on Grid.CurrentRow, which the last SetCurrentRow left at 3.
    QTest::keyClick(&Widget, Qt::Key_Space);
    EXPECT_EQ(State.EntryOf(1, 3)->SelectMark, 1) << "Space acts on the last row listed";
    EXPECT_EQ(State.Session.SelectedMessage, 3);
}

// The session adds a row at a time and lets events run after each: what it
// wrote can be read at once, while the view takes the rows in batches and is
// painted once per batch, showing the last row and the cursor on it.
TEST_F(GridWidgetTest, RowsTheSessionAddsAreStoredAtOnceAndPaintedInBatches) {
    // The filter counts paint events reaching the viewport. Returning false lets each event go on
    // to be painted.
    class PaintCounter : public QObject {
    public:
        int Paints = 0;
        bool eventFilter(QObject*, QEvent* event) override {
            Paints += event->type() == QEvent::Paint ? 1 : 0;
            return false;
        }
    } counter;
    Widget.viewport()->installEventFilter(&counter);
    GridView& view = Services.Grid;
    Widget.RemoveMessageRows();
    // Each row is checked right after it is written. RowCount is k + 2 because it counts the k
    // messages, the trailing row and the header.
    constexpr int Count = 400;
    QElapsedTimer clock;
    clock.start();
    for (int k = 1; k <= Count; ++k) {
        view.InsertRow(k, std::to_string(k));
        view.SetCurrentRow(k);
        view.SetCellPicture(k, GridColumn::Symbol, Picture::HeadersRead);
        view.SetCellText(k, GridColumn::Subject, "Subject " + std::to_string(k));
        view.ScrollRowIntoView(k);
        ASSERT_EQ(Widget.TextAt(k, 8).toStdString(), "Subject " + std::to_string(k));
        ASSERT_EQ(Widget.RowCount(), k + 2);
        // Processing events after each row lets the view take a batch when one is due.
        QCoreApplication::processEvents();
    }
    const qint64 elapsed = clock.elapsed();
    // The bound allows one paint per 40 ms plus three. For example, a 400 ms loop allows 13
    // paints, far fewer than 400 rows.
    EXPECT_LE(counter.Paints, elapsed / 40 + 3) << "painted per batch, not per row, in " << elapsed << " ms";
    // The model holds Count + 1 rows once the last batch arrives, counting the trailing row.
    ASSERT_TRUE(WaitUntil([&] { return Widget.model()->rowCount() == Count + 1; })) << "the view catches up";
    EXPECT_TRUE(Widget.RowIsVisible(Count)) << "the last row asked for";
    EXPECT_FALSE(Widget.RowIsVisible(1));
    // The cursor is on the last row asked for, which is model row Count - 1 because model rows
    // start at 0.
    EXPECT_EQ(Widget.currentIndex().row(), Count - 1);
    EXPECT_EQ(Widget.model()->index(Count - 1, 8).data().toString().toStdString(), "Subject 400");
    EXPECT_EQ(Widget.PictureAt(Count, 2), Picture::HeadersRead);
    EXPECT_EQ(Widget.TextAt(Count + 1, 8), QString()) << "the trailing row stays empty";
}

// The subjects of the rows as the table shows them, top row first.
std::vector<std::string> ShownSubjects(const QAbstractItemModel& rows) {
    std::vector<std::string> subjects;
    for (int row = 0; row + 1 < rows.rowCount(); ++row)
        subjects.push_back(rows.index(row, 8).data().toString().toStdString());
    return subjects;
}

// The click lands in the middle of the title's section, halfway down the header.
void ClickTitle(MailGridWidget& grid, int position) {
    QHeaderView& header = *grid.horizontalHeader();
    const int x = header.sectionViewportPosition(position) + header.sectionSize(position) / 2;
    QTest::mouseClick(header.viewport(), Qt::LeftButton, {}, QPoint(x, header.height() / 2));
}

// The server order is captured first, to compare against after the Msg title is clicked. A Subject
// click sorts A to Z and stores "Subject" as the account's sort column.
TEST_F(GridWidgetTest, ColumnTitlesSortReverseAndTheNumberReturnsToTheServerOrder) {
    const std::vector<std::string> server = ShownSubjects(*Widget.model());
    ClickTitle(Widget, 8); // " Subject"
    EXPECT_EQ(ShownSubjects(*Widget.model()),
              (std::vector<std::string>{"Invoice 2211", "Meeting moved", "Quarterly figures", "Re: lunch",
                                        "Weekend plans", "Your parcel"}));
    EXPECT_EQ(State.AccountOf(1).SortColumn, "Subject");
    EXPECT_EQ(Widget.horizontalHeader()->sortIndicatorSection(), 8);
    // Sizes are 1200 times the message number, so a descending sort puts messages 6 down to 1.
    ClickTitle(Widget, 4); // " Size", then again: largest first
    ClickTitle(Widget, 4);
    EXPECT_EQ(ShownSubjects(*Widget.model()),
              (std::vector<std::string>{"Weekend plans", "Invoice 2211", "Meeting moved", "Your parcel",
                                        "Re: lunch", "Quarterly figures"}));
    EXPECT_EQ(Widget.horizontalHeader()->sortIndicatorOrder(), Qt::DescendingOrder);
    EXPECT_EQ(Widget.model()->index(0, 3).data().toString(), "6")
        << "the number column keeps the server's numbers";

    // The top row is message 6: a click, a Shift+click and Down act on rows as shown.
    Click(1);
    EXPECT_EQ(Selection(), "6");
    Click(3, Qt::LeftButton, Qt::ShiftModifier);
    EXPECT_EQ(Selection(), "4,5,6");
    QTest::keyClick(&Widget, Qt::Key_Down);
    EXPECT_EQ(Selection(), "3") << "the row below message 4 shows message 3";
    EXPECT_EQ(Widget.currentIndex().row(), 3);

    // The Msg title brings back the server order, clears the stored sort column and hides the sort
    // indicator.
    ClickTitle(Widget, 3); // " Msg"
    EXPECT_EQ(ShownSubjects(*Widget.model()), server);
    EXPECT_EQ(State.AccountOf(1).SortColumn, "");
    EXPECT_FALSE(Widget.horizontalHeader()->isSortIndicatorShown());
}

// The grid is sorted by Subject before any row arrives. Each store entry is reset, so only the
// subjects written below count.
TEST_F(GridWidgetTest, RowsTheSessionAddsToASortedGridFindTheirPlaces) {
    ClickTitle(Widget, 8);
    GridView& view = Services.Grid;
    State.ListOf(1).FirstSlot = State.Store.Grow(8);
    State.ListOf(1).MessageCount = 8;
    for (int k = 1; k <= 8; ++k)
        *State.EntryOf(1, k) = MessageEntry{};
    Widget.RemoveMessageRows();
    const char* subjects[] = {"pears", "apples", "quinces", "bananas", "figs", "cherries", "dates", "limes"};
    for (int k = 1; k <= 8; ++k) {
        State.EntryOf(1, k)->Subject = subjects[k - 1];
        view.InsertRow(k, std::to_string(k));
        view.SetCellText(k, GridColumn::Subject, subjects[k - 1]);
        // The Refresh after row 4 checks that rows which already took their places still sort
        // correctly with the rows that follow.
        if (k == 4)
            Widget.Refresh(); // the view catches up in the middle of the scan
    }
    Widget.Refresh();
    EXPECT_EQ(ShownSubjects(*Widget.model()),
              (std::vector<std::string>{"apples", "bananas", "cherries", "dates", "figs", "limes", "pears",
                                        "quinces"}));
    // Row 2 shows "bananas", which is message 4, so the selection follows the sorted order.
    Click(2);
    EXPECT_EQ(State.Session.SelectedMessage, 4) << "bananas are message 4";
}

// Every word must match, in any column and ignoring case. "SENDER" matches each From address, but
// only message 4 also holds "moved". The selected row 2 is hidden, so it loses its mark.
TEST_F(GridWidgetTest, FilterFieldShowsTheRowsHoldingTheWordsAndEscapeClearsIt) {
    GridFilterBar bar(Widget);
    bar.show();
    Click(2); // Re: lunch, about to be hidden
    QTest::keyClicks(bar.Field(), "SENDER MOVED");
    EXPECT_EQ(ShownSubjects(*Widget.model()), std::vector<std::string>{"Meeting moved"});
    EXPECT_EQ(bar.CountText(), "Showing 1 of 6 messages");
    EXPECT_EQ(Selection(), "") << "a hidden row is no longer selected";
    Click(1);
    EXPECT_EQ(Selection(), "4");

    bar.Field()->clear();
    // "ee" matches only "Meeting moved" and "Weekend plans", which keep the server's order.
    QTest::keyClicks(bar.Field(), "ee");
    EXPECT_EQ(ShownSubjects(*Widget.model()), (std::vector<std::string>{"Meeting moved", "Weekend plans"}))
        << "in the server's order";
    EXPECT_EQ(bar.CountText(), "Showing 2 of 6 messages");

    bar.Field()->setFocus();
    // Escape in the field clears it and brings back all six rows and the trailing row, and the
    // count text goes blank.
    QTest::keyClick(bar.Field(), Qt::Key_Escape);
    EXPECT_EQ(bar.Field()->text(), "");
    EXPECT_EQ(Widget.model()->rowCount(), 7);
    EXPECT_EQ(bar.CountText(), "") << "no count while nothing is filtered";
}

// At 80 pixels high not all rows fit. End must scroll the view down, and Home must scroll it back
// to the top.
TEST_F(GridWidgetTest, CursorKeysScrollTheRowIntoView) {
    Widget.resize(640, 80);
    QTest::keyClick(&Widget, Qt::Key_End);
    EXPECT_TRUE(Widget.RowIsVisible(6));
    EXPECT_GT(Widget.verticalScrollBar()->value(), 0);
    QTest::keyClick(&Widget, Qt::Key_Home);
    EXPECT_EQ(Widget.verticalScrollBar()->value(), 0);
}

TEST_F(GridWidgetTest, DraggedWidthIsKeptByTheAccount) {
    // A width of 200 pixels is 200 × 15 = 3000 twips. Releasing the mouse on the header is what
    // stores the width in the account.
    Widget.horizontalHeader()->resizeSection(8, 200);
    QTest::mouseRelease(Widget.horizontalHeader()->viewport(), Qt::LeftButton, {}, QPoint(5, 5));
    EXPECT_EQ(State.AccountOf(1).ColumnWidths[8], 3000);
    EXPECT_EQ(State.AccountOf(1).ColumnWidths[0], 250) << "untouched columns keep their twips";
}

TEST_F(GridWidgetTest, Screenshot) {
    Click(2);
    Click(4, Qt::LeftButton, Qt::ShiftModifier);
    // Rows 2 to 4 are selected and a connection step is run, so the picture shows a selection and
    // the connected state.
    SessionSteps(State, Services).Connect(1);
    Widget.Logic().RebuildRows();
    Widget.Refresh();
    // PELNOR_GRID_SHOT keeps the picture for a person to look at.
    const TempFolder folder;
    const QByteArray wanted = qgetenv("PELNOR_GRID_SHOT");
    // Without PELNOR_GRID_SHOT, the picture goes into a temporary folder that is removed after the
    // test.
    const QString path =
        wanted.isEmpty() ? QString::fromStdString(folder.File("grid.png")) : QString::fromLocal8Bit(wanted);
    ASSERT_TRUE(Widget.grab().save(path));
    // Reading the saved file back must give an image the same size as the grab.
    EXPECT_EQ(QImage(path).size(), Widget.grab().size());
}

} // namespace
} // namespace pelnor::test
