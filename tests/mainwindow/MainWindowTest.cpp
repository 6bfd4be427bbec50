// frmMain as the program builds it: controls, menus, command state, tabs, keys,
// toolbar and layout, driven with QTest on the offscreen platform.
#include "mainwindow/MainWindowRig.h"

#include "maillist/ToolbarLayout.h"
#include "mainwindow/toolbar/ToolbarWidget.h"
#include "platform/qt/QtText.h"
#include "support/QtWait.h"

#include <QAction>
#include <QApplication>
#include <QElapsedTimer>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QProgressBar>
#include <QTabBar>
#include <QTest>

#include <gtest/gtest.h>

#include <fstream>
#include <iterator>

namespace pelnor::test {
namespace {

// Passes Qt strings through the program's own FromQt, so expectations can be written as plain
// std::string.
std::string Text(const QString& text) {
    return FromQt(text);
}

// The default rig has two accounts, the toolbar shown and an empty command line.
TEST(MainWindowControls, StartsWithItsNamedControlsAndTheIdleStatus) {
    MainWindowRig rig;
    MainWindow& window = rig.Window();
    EXPECT_EQ("frmMain", window.objectName().toStdString());
    EXPECT_EQ("POP3 Pelnor", Text(window.windowTitle()));
    // Each control is looked up by object name, and the name is streamed into the failure message
    // so a missing one is identified.
    for (const char* name : {"picToolbar", "tabAccount", "txtFilter", "grdMail", "lblStatusHead", "lblstatus",
                             "lblPOPCommand", "lblConnectStatus"})
        EXPECT_NE(nullptr, window.findChild<QWidget*>(QString::fromLatin1(name))) << name;
    EXPECT_EQ("Status:", Text(window.findChild<QLabel*>("lblStatusHead")->text()));
    EXPECT_EQ(" Idle", Text(window.StatusLabel()->text()));
    EXPECT_EQ("", Text(window.ConnectStatusLabel()->text()));
    for (const char* name : {"lblStatusHead", "lblstatus", "lblPOPCommand", "lblConnectStatus"})
        EXPECT_EQ(17, window.findChild<QLabel*>(name)->height()) << name << ": 255 twips high";

    ASSERT_EQ(2, window.tabAccount()->count());
    EXPECT_EQ("Alice", Text(window.tabAccount()->tabText(0)));
    EXPECT_EQ("Bob", Text(window.tabAccount()->tabText(1)));
    EXPECT_FALSE(window.tabAccount()->tabIcon(0).isNull()) << "every tab has its picture";

    // The Account menu: the hidden separator, then one entry per account.
    EXPECT_EQ("&1  Alice", Text(window.Action("mnuAccount1")->text()));
    EXPECT_EQ("&2  Bob", Text(window.Action("mnuAccount2")->text()));
    EXPECT_TRUE(window.Action("mnuAccountHeader")->isEnabled());
    EXPECT_FALSE(window.Action("mnuViewHeader")->isVisible()) << "View is hidden without /OV";
}

// /OV on the command line makes the View header visible, where the default rig hides it.
TEST(MainWindowControls, TheCommandLineCanShowTheViewMenu) {
    MainWindowRig rig("/OV");
    EXPECT_TRUE(rig.Window().Action("mnuViewHeader")->isVisible());
}

// One row of the menu table: the object name, the caption with its & access key, and the shortcut
// text as QKeySequence parses it.
struct MenuCase {
    const char* Name;
    const char* Caption;
    const char* Shortcut;
};

// Captions such as "&All Messages" repeat under different parents, so the test tells items apart
// by object name only.
const MenuCase Menus[] = {
    {"mnuFileHeader", "&File", ""},
    {"mnuConfigureHeader", "&Configure", ""},
    {"mnuConfigure", "&Accounts ...", ""},
    {"mnuMailKill", "Mail &Kill ...", ""},
    {"mnuOptions", "&Global Options ...", ""},
    {"mnuAlways", "&Always On Top", ""},
    {"mnuExit", "E&xit", ""},
    {"mnuAccountHeader", "&Account", ""},
    {"mnuConnection", "&Connection", ""},
    {"mnuConnect", "&Connect", "Ctrl+C"},
    {"mnuDisconnect", "&Disconnect", "Ctrl+X"},
    {"mnuAccountOptions", "&Account Options ...", ""},
    {"mnuViewHeader", "&View", ""},
    {"mnuViewMessageFile", "&Current Message File", ""},
    {"mnuViewOtherFile", "&Message File ...", ""},
    {"mnuViewLog", "&Session Log", ""},
    {"mnuViewKillLog", "Mail &Kill Log", ""},
    {"mnuViewIniFile", "&Initialisation File", ""},
    {"mnuViewKillFile", "Mail Kill &Configuration", ""},
    {"mnuOnlineHeader", "&Online", ""},
    {"mnuRetrieveEnvelopes", "Retrieve &Envelopes", ""},
    {"mnuRetrieveSizes", "Retrieve Message &Sizes", ""},
    {"mnuRetrieveHeaders", "Retrieve &Headers", ""},
    {"mnuMessageHeader", "&Message", ""},
    {"mnuHeader", "Display Message &Headers", "Ctrl+H"},
    {"mnuMessage", "Display &Message", "Ctrl+M"},
    {"mnuPartOfMessage", "Display &Part of Message", "Ctrl+P"},
    {"mnuSaveMessages", "&Save Messages to file", ""},
    {"mnuSaveAllMessages", "&All Messages", ""},
    {"mnuSaveSelectedMessages", "&Selected Messages", "Ctrl+S"},
    {"mnuApplyKillRules", "&Apply Mail Kill Rules", ""},
    {"mnuSelectAllMessages", "Select &All Messages", "Ctrl+A"},
    {"mnuDelete", "&Delete Messages", ""},
    {"mnuDeleteAllMessages", "&All Messages", ""},
    {"mnuDeleteSelectedMessages", "&Selected Messages", ""},
    {"mnuUndelete", "&Undelete Messages", ""},
    {"mnuUndeleteAllMessages", "&All Messages", ""},
    {"mnuUndeleteSelectedMessages", "&Selected Messages", ""},
    {"mnuCopy", "&Copy Message Details to Clipboard", ""},
    {"mnuCopyMessageDetails", "All Details of &Selected Messages", ""},
    {"mnuCopyAllDetails", "All Details of &All Messages", ""},
    {"mnuFields", "&Fields of Selected Message", ""},
    {"mnuCopyTo", "&To", ""},
    {"mnuCopyEnvTo", "&Envelope To", ""},
    {"mnuCopyFrom", "&From", ""},
    {"mnuCopyEnvFrom", "E&nvelope From", ""},
    {"mnuCopySubject", "&Subject", ""},
    {"mnuCopySize", "Si&ze", ""},
    {"mnuClearDisplay", "&Clear Display", ""},
    {"mnuHelpHeader", "&Help", ""},
    {"mnuContents", "&Contents", "F1"},
    {"mnuSearch", "&Search for Help On ...", ""},
    {"mnuManual", "&Manual", ""},
    {"mnuManualWord", "&Word Format", ""},
    {"mnuManualPdf", "&PDF Format", ""},
    {"mnuReleaseNotes", "&Release Notes", ""},
    {"mnuAbout", "&About", ""},
};

TEST(MainWindowMenus, EveryItemHasItsCaptionAndShortcut) {
    MainWindowRig rig;
    for (const MenuCase& c : Menus) {
        QAction* item = rig.Window().Action(c.Name);
        ASSERT_NE(nullptr, item) << c.Name;
        EXPECT_EQ(c.Name, item->objectName().toStdString());
        EXPECT_EQ(c.Caption, Text(item->text())) << c.Name;
        // An empty Shortcut in the table builds an empty QKeySequence, so those rows check that
        // the item has no shortcut.
        EXPECT_EQ(QKeySequence(QString::fromLatin1(c.Shortcut)), item->shortcut()) << c.Name;
    }
    // Top level in order; the hidden Clear Display stays disabled.
    QStringList bar;
    // actions() also lists hidden menus, so "&View" is expected here even though the default
    // command line hides it.
    for (QAction* item : rig.Window().menuBar()->actions())
        bar << item->text();
    EXPECT_EQ(QStringList({"&File", "&Account", "&Connection", "&View", "&Online", "&Message", "&Help"}),
              bar);
    EXPECT_FALSE(rig.Window().Action("mnuClearDisplay")->isVisible());
    EXPECT_FALSE(rig.Window().Action("mnuClearDisplay")->isEnabled());
}

TEST(MainWindowMenus, AlwaysOnTopTogglesTheSettingAndTheCheckMark) {
    MainWindowRig rig;
    QAction* always = rig.Window().Action("mnuAlways");
    // trigger() runs the action as a click would, flipping the option, the check mark and the
    // stay-on-top flag together.
    always->trigger();
    EXPECT_EQ(1, rig.State().Options.AlwaysOnTop);
    EXPECT_TRUE(always->isChecked());
    EXPECT_TRUE(rig.Window().windowFlags().testFlag(Qt::WindowStaysOnTopHint));
    // A dialog takes the mark away; the next activation puts it back.
    rig.Window().SetMenuChecked("mnuAlways", false);
    rig.Window().Form_Activate();
    EXPECT_TRUE(always->isChecked());
    always->trigger();
    EXPECT_EQ(0, rig.State().Options.AlwaysOnTop);
    EXPECT_FALSE(always->isChecked());
    EXPECT_FALSE(rig.Window().windowFlags().testFlag(Qt::WindowStaysOnTopHint));
}

// The command states on the real items and toolbar buttons.
struct StateCase {
    // Each case gives the state to apply, whether the session is connected first, the expected
    // enabled flag of the listed menu items, and the expected states of toolbar buttons 8, 11 and
    // 14.
    CommandStatus State;
    bool Connected;
    bool Connect, Disconnect, Display, SelectAll, Copy, ApplyKill;
    int Button8, Button11, Button14;
};

// Short names for the two toolbar button states used in the table.
constexpr int Up = ToolbarButtonState::Up;
constexpr int Off = ToolbarButtonState::Disabled;
// Only ConnectedWithMail turns every listed item and button on. DisconnectedWithMail keeps Select
// All, Copy and button 11 on but disables display and the kill rules.
const StateCase States[] = {
    {CommandStatus::Nothing, false, true, false, false, false, false, false, Off, Off, Off},
    {CommandStatus::FirstRetrieval, true, false, true, false, false, false, false, Off, Off, Off},
    {CommandStatus::ConnectedEmpty, true, false, true, false, false, false, false, Off, Off, Off},
    {CommandStatus::ConnectedWithMail, true, false, true, true, true, true, true, Up, Up, Up},
    {CommandStatus::DisconnectedEmpty, false, true, false, false, false, false, false, Off, Off, Off},
    {CommandStatus::DisconnectedWithMail, false, true, false, false, true, true, false, Off, Up, Off},
};

TEST(MainWindowCommandState, ItemsAndButtonsFollowEachState) {
    MainWindowRig rig;
    MainWindow& window = rig.Window();
    for (const StateCase& c : States) {
        // The session is connected or disconnected before the state is applied, so
        // ToolbarConnected can be checked against c.Connected.
        if (c.Connected)
            rig.Steps().Connect(1);
        else
            rig.Steps().Disconnect();
        window.SetCommandAndMenuStatus(c.State);
        // The enum's numeric value labels each failure with its case.
        const std::string at = "state " + std::to_string(static_cast<int>(c.State));
        EXPECT_EQ(c.Connect, window.Action("mnuConnect")->isEnabled()) << at;
        EXPECT_EQ(c.Disconnect, window.Action("mnuDisconnect")->isEnabled()) << at;
        EXPECT_EQ(c.Display, window.Action("mnuHeader")->isEnabled()) << at;
        EXPECT_EQ(c.Display, window.Action("mnuMessage")->isEnabled()) << at;
        EXPECT_EQ(c.SelectAll, window.Action("mnuSelectAllMessages")->isEnabled()) << at;
        EXPECT_EQ(c.Copy, window.Action("mnuCopy")->isEnabled()) << at;
        EXPECT_EQ(c.ApplyKill, window.Action("mnuApplyKillRules")->isEnabled()) << at;
        // Button 0 is Up in every state, because it serves as both Connect and Disconnect.
        EXPECT_EQ(Up, window.picToolbar()->ButtonState(0)) << at;
        EXPECT_EQ(c.Connected, window.picToolbar()->ToolbarConnected()) << at;
        EXPECT_EQ(c.Button8, window.picToolbar()->ButtonState(8)) << at;
        EXPECT_EQ(c.Button11, window.picToolbar()->ButtonState(11)) << at;
        EXPECT_EQ(c.Button14, window.picToolbar()->ButtonState(14)) << at;
    }
    rig.Steps().Disconnect();
}

TEST(MainWindowToolbar, ButtonZeroRunsConnectOrDisconnect) {
    MainWindowRig rig;
    ToolbarWidget* toolbar = rig.Window().picToolbar();
    // A point inside button 0: 12 pixels right of its left edge and 12 down from the toolbar's
    // top.
    const QPoint button0(ToolbarButtonLeft(0) + 12, 12);
    // Alice's server port has nothing listening: the program's own Connect says so.
    rig.Boxes.Expect(BoxAnswer::Ok);
    QTest::mouseClick(toolbar, Qt::LeftButton, {}, button0);
    ASSERT_EQ(1u, rig.Boxes.Shown.size());
    EXPECT_EQ("Failed to connect to 127.0.0.1", rig.Boxes.Shown[0].Text);
    // During a scan the same button is the program's Disconnect, which forces the end.
    rig.Steps().ConnectBusy(1);
    rig.Window().SetCommandAndMenuStatus(CommandStatus::FirstRetrieval);
    QTest::mouseClick(toolbar, Qt::LeftButton, {}, button0);
    EXPECT_FALSE(rig.State().Session.Connected);
    EXPECT_FALSE(rig.State().Session.Busy);
}

TEST(MainWindowTabs, ChoosingATabShowsItsRowsAndItsOwnStatusText) {
    MainWindowRig rig;
    rig.Store(1, 3, "Alice");
    rig.Store(2, 2, "Bob");
    // Bob's text is stored only in his list, and Alice's only on the window. Getting Alice's back
    // after the round trip shows that leaving a tab keeps its caption.
    rig.State().ListOf(2).StatusText = " Bob's summary";
    rig.Window().SetStatusCaption(" Alice's summary");

    rig.ClickTab(2);
    EXPECT_EQ(2, rig.State().DisplayedAccount);
    EXPECT_EQ((std::vector<std::string>{"Bob 1", "Bob 2"}), rig.Subjects());
    EXPECT_EQ(" Bob's summary", Text(rig.Window().StatusLabel()->text()));
    EXPECT_EQ("Bob", rig.State().Options.ActiveAccountName);
    EXPECT_TRUE(rig.Window().Action("mnuSelectAllMessages")->isEnabled()) << "a list from an earlier session";

    rig.ClickTab(1);
    EXPECT_EQ((std::vector<std::string>{"Alice 1", "Alice 2", "Alice 3"}), rig.Subjects());
    EXPECT_EQ(" Alice's summary", Text(rig.Window().StatusLabel()->text()));

    // The Account menu chooses the tab too.
    rig.Window().Action("mnuAccount2")->trigger();
    // currentIndex counts from 0, so 1 is added to compare it with the account number.
    EXPECT_EQ(2, rig.Window().tabAccount()->currentIndex() + 1);
    EXPECT_EQ(2, rig.State().DisplayedAccount);
}

TEST(MainWindowTabs, AnAmpersandInAnAccountNameIsShownAndLookedUpAsItIs) {
    // The first account's name contains a single ampersand, which the tab, the menu and the
    // settings file must each treat differently.
    MainWindowRig rig("", 1, {{"Slow & Steady", "slow", "secret", 1}, {"Bob", "bob", "secret", 1}});
    MainWindow& window = rig.Window();
    // Qt shows "&&" as "&" and takes a single "&" for an access key.
    EXPECT_EQ("Slow && Steady", Text(window.tabAccount()->tabText(0)));
    EXPECT_EQ("Slow & Steady", window.TabCaption(1)) << "the program's own lookups see the real name";
    EXPECT_EQ("&1  Slow && Steady", Text(window.Action("mnuAccount1")->text()));
    EXPECT_EQ("Slow & Steady", window.Tabs().AccountMenuName(1));

    // The settings file finds each account's tab by its caption: the account keeps its option lines.
    ASSERT_TRUE(rig.Program().QueryClose());
    // The file is read in binary mode so the "\r\n" line endings reach the search unchanged.
    std::ifstream file(rig.Folder() + "/pelnor.ini", std::ios::binary);
    const std::string ini{std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>()};
    const auto slow = ini.find("Account=Slow & Steady\r\n");
    ASSERT_NE(std::string::npos, slow) << ini;
    // TabColWidths must appear after Slow & Steady's Account line and before Bob's, so it belongs
    // to the account whose name has the ampersand.
    EXPECT_LT(ini.find("TabColWidths=", slow), ini.find("Account=Bob", slow)) << ini;

    // SetTabCaption doubles the ampersand for display, and TabCaption still returns the name as
    // given.
    window.SetTabCaption(2, "R&D");
    EXPECT_EQ("R&&D", Text(window.tabAccount()->tabText(1)));
    EXPECT_EQ("R&D", window.TabCaption(2));
}

// Names are long enough that nine of them cannot share one row of tabs.
std::vector<RigAccount> ManyAccounts(int count) {
    std::vector<RigAccount> accounts;
    for (int k = 1; k <= count; ++k)
        accounts.push_back({"Mailbox number " + std::to_string(k), "user", "secret", 1});
    return accounts;
}

TEST(MainWindowTabs, SeveralRowsOfTabsWrapAndTheSelectedRowComesNextToThePage) {
    // The last argument turns multi-row tabs on in the written settings file.
    MainWindowRig rig("", 1, ManyAccounts(9), 1);
    MainWindow& window = rig.Window();
    AccountTabBar* strip = window.tabAccount();
    ASSERT_TRUE(strip->MultiRow()) << "OptAccountTabs=1";
    const int rows = strip->RowCount();
    ASSERT_GE(rows, 2) << "nine long names do not fit one row";
    // Layout settles after events run, so qWaitFor polls until the strip is exactly rows tabs
    // high, or returns false when its timeout ends.
    ASSERT_TRUE(QTest::qWaitFor([&] { return strip->height() == rows * strip->TabRectangle(0).height(); }));
    EXPECT_GE(window.Grid()->y(), strip->geometry().bottom()) << "the page and the grid sit below every row";

    for (int i = 0; i < strip->count(); ++i) {
        const QRect tab = strip->TabRectangle(i);
        EXPECT_TRUE(strip->rect().contains(tab)) << "tab " << i << " is inside the strip";
        for (int j = 0; j < i; ++j)
            EXPECT_FALSE(tab.intersects(strip->TabRectangle(j))) << "tabs " << j << " and " << i;
        // TabIndexAt counts from 0, so hit-testing each tab's centre must give back its own index.
        EXPECT_EQ(i, strip->TabIndexAt(tab.center()));
    }
    // For example, with three rows of 24-pixel tabs the strip is 72 high and the bottom row starts
    // at 48.
    const int bottomRow = strip->height() - strip->TabRectangle(0).height();
    EXPECT_EQ(bottomRow, strip->TabRectangle(0).top()) << "the selected first tab's row is at the bottom";

    // A click on the last tab, in another row, chooses it and brings its row down.
    const int last = strip->count();
    // This guard makes sure the last tab starts in another row, so its move to the bottom can be
    // seen.
    ASSERT_NE(bottomRow, strip->TabRectangle(last - 1).top());
    rig.ClickTab(last);
    EXPECT_EQ(last, rig.State().DisplayedAccount);
    EXPECT_EQ(bottomRow, strip->TabRectangle(last - 1).top());
    // Bringing the last tab's row down moves the first tab's row up out of the bottom position.
    EXPECT_NE(bottomRow, strip->TabRectangle(0).top());

    // Back to one row that scrolls.
    window.SetMultiRowTabs(false);
    EXPECT_EQ(1, strip->RowCount());
    // With one scrolling row, the strip's height falls back to its size hint.
    EXPECT_TRUE(QTest::qWaitFor([&] { return strip->height() == strip->sizeHint().height(); }));
}

TEST(MainWindowTabs, RightClickChoosesTheTabAndOpensTheConnectionMenuOnce) {
    MainWindowRig rig;
    QMenu* connection = rig.Window().Menu("mnuConnection");
    rig.ClickTab(2, Qt::RightButton);
    EXPECT_EQ(2, rig.State().DisplayedAccount);
    EXPECT_TRUE(connection->isVisible());
    // Hides the popup so the test does not end with a menu open.
    connection->hide();
}

TEST(MainWindowTabs, ASecondQuickClickConnects) {
    MainWindowRig rig;
    // Tab 1 is already chosen, so a single click raises no box.
    rig.ClickTab(1);
    EXPECT_TRUE(rig.Boxes.Shown.empty());
    // The second click runs the program's Connect, which finds nothing listening.
    rig.Boxes.Expect(BoxAnswer::Ok);
    // Two clicks in a row on the same tab run Connect, which fails because nothing listens on port
    // 1.
    rig.ClickTab(1);
    ASSERT_EQ(1u, rig.Boxes.Shown.size());
    EXPECT_EQ("Failed to connect to 127.0.0.1", rig.Boxes.Shown[0].Text);
}

TEST(MainWindowKeys, GridKeysSelectAndWindowKeysMoveTheFocus) {
    MainWindowRig rig;
    rig.Store(1, 5, "Alice");
    rig.Window().Tabs().RebuildGrid();
    MailGridWidget& grid = rig.Grid();
    // The wait expects six model rows for five stored messages, so the layout has caught up before
    // any row is clicked.
    ASSERT_TRUE(WaitUntil([&] { return grid.model()->rowCount() == 6; })) << "the rows are on the screen";
    QWidget* cells = grid.viewport();
    // Model row 2 is grid row 3, since grid rows count from 1. Down moves to row 4, then
    // Shift+Down extends to row 5 with 4 as the anchor, so messages 4 and 5 are selected.
    QTest::mouseClick(cells, Qt::LeftButton, {}, grid.visualRect(grid.model()->index(2, 0)).center());
    QTest::keyClick(&grid, Qt::Key_Down);
    QTest::keyClick(&grid, Qt::Key_Down, Qt::ShiftModifier);
    std::string selected;
    for (int k = 1; k <= 5; ++k)
        if (rig.State().EntryOf(1, k)->SelectMark == 1)
            selected += std::to_string(k);
    EXPECT_EQ("45", selected);
    EXPECT_EQ(5, grid.CurrentRow());
    EXPECT_EQ(4, rig.State().ListOf(1).AnchorRow);

    // Ctrl+T sends the focus from the grid to the tab strip, and Ctrl+G sends it back.
    QTest::keyClick(&grid, Qt::Key_T, Qt::ControlModifier);
    EXPECT_TRUE(rig.Window().tabAccount()->hasFocus());
    QTest::keyClick(rig.Window().tabAccount(), Qt::Key_G, Qt::ControlModifier);
    EXPECT_TRUE(grid.hasFocus());
}

// Ctrl+F reaches the filter field from anywhere in the window; Esc there shows
// every row again. A sort stays with its account across tab changes.
TEST(MainWindowGrid, CtrlFFiltersEscapeClearsAndEachAccountKeepsItsSort) {
    MainWindowRig rig;
    rig.Store(1, 5, "Alice");
    rig.Store(2, 2, "Bob");
    rig.Window().Tabs().RebuildGrid();
    MailGridWidget& grid = rig.Grid();
    // Rows must be on screen before filtering, or Subjects would read an empty grid.
    ASSERT_TRUE(WaitUntil([&] { return grid.model()->rowCount() == 6; }));
    auto* filter = rig.Window().findChild<QLineEdit*>("txtFilter");
    QLabel* shown = rig.Window().ShownLabel();
    QLabel* status = rig.Window().StatusLabel();
    ASSERT_TRUE(filter && shown);
    EXPECT_TRUE(shown->isHidden()) << "no count while nothing is filtered";

    grid.setFocus();
    QTest::keyClick(&grid, Qt::Key_F, Qt::ControlModifier);
    EXPECT_TRUE(filter->hasFocus());
    // The lower-case text still matches "Alice 4", so the filter ignores letter case, and the
    // count label reports one shown of five.
    QTest::keyClicks(filter, "alice 4");
    EXPECT_EQ((std::vector<std::string>{"Alice 4"}), rig.Subjects());
    EXPECT_EQ("Showing 1 of 5 messages", Text(shown->text()));
    // The count sits in the status row, right of the status text, as high as its other boxes.
    EXPECT_FALSE(shown->isHidden());
    // The count label shares the status row's top, lies between the status text and the POP
    // command label, and is wide enough for its text.
    EXPECT_EQ(status->geometry().top(), shown->geometry().top());
    EXPECT_EQ(17, shown->height()) << "255 twips high";
    EXPECT_LT(status->geometry().right(), shown->geometry().left());
    EXPECT_LT(shown->geometry().right(), rig.Window().PopCommandLabel()->geometry().left());
    EXPECT_GE(shown->width(), shown->fontMetrics().horizontalAdvance(shown->text()))
        << "the count is not cut";
    // Escape in the filter field clears it, brings back all five rows and hides the count again.
    QTest::keyClick(filter, Qt::Key_Escape);
    EXPECT_EQ(5u, rig.Subjects().size());
    EXPECT_EQ("", Text(shown->text()));
    EXPECT_TRUE(shown->isHidden());

    QHeaderView& header = *grid.horizontalHeader();
    const int subject = rig.Window().GridFlags().Positions.SubjectColumn;
    // A point 5 pixels into the subject column's header section, halfway down the header.
    const QPoint title(header.sectionViewportPosition(subject) + 5, header.height() / 2);
    QTest::mouseClick(header.viewport(), Qt::LeftButton, {}, title);
    // Two clicks on the same title leave the column sorted in descending order, as the expected
    // list shows.
    QTest::mouseClick(header.viewport(), Qt::LeftButton, {}, title);
    const std::vector<std::string> down{"Alice 5", "Alice 4", "Alice 3", "Alice 2", "Alice 1"};
    EXPECT_EQ(down, rig.Subjects());
    rig.ClickTab(2);
    EXPECT_EQ((std::vector<std::string>{"Bob 1", "Bob 2"}), rig.Subjects()) << "Bob's list is not sorted";
    rig.ClickTab(1);
    EXPECT_EQ(down, rig.Subjects());
    // The sort is kept in the account's settings by column name and direction, which is how it
    // comes back after the tab change.
    EXPECT_EQ("Subject", rig.State().AccountOf(1).SortColumn);
    EXPECT_TRUE(rig.State().AccountOf(1).SortDescending);
}

TEST(MainWindowKeys, TheContextMenuKeyCentresItsMenuOnTheMiddleOfTheWindow) {
    MainWindowRig rig;
    rig.Store(1, 3, "Alice");
    rig.Window().Tabs().RebuildGrid();
    QWidget* inner = rig.Window().centralWidget();
    // The centre is mapped to global coordinates, because popup menus are placed on the screen.
    const QPoint centre = inner->mapToGlobal(inner->rect().center());

    QTest::keyClick(&rig.Grid(), Qt::Key_Menu);
    QMenu* message = rig.Window().Menu("mnuMessageHeader");
    ASSERT_TRUE(message->isVisible());
    // Centring is checked to within 1 pixel, which leaves room for rounding an odd menu width.
    EXPECT_NEAR(message->geometry().center().x(), centre.x(), 1);
    message->hide();

    QTest::keyClick(rig.Window().tabAccount(), Qt::Key_Menu);
    QMenu* connection = rig.Window().Menu("mnuConnection");
    ASSERT_TRUE(connection->isVisible());
    EXPECT_NEAR(connection->geometry().center().x(), centre.x(), 1);
    // The connection menu's top edge must sit exactly on the centre's y coordinate.
    EXPECT_EQ(connection->geometry().top(), centre.y());
    connection->hide();
}

// One key event as the window system delivers it, with the modifiers held before
// the key (QTest would release the modifiers too).
void SendKey(QWidget* to, QEvent::Type type, int key, Qt::KeyboardModifiers modifiers) {
    // sendEvent delivers the event at once and sends nothing else, so no modifier release follows
    // it.
    QKeyEvent event(type, key, modifiers);
    QApplication::sendEvent(to, &event);
}

TEST(MainWindowKeys, ShiftAndCtrlAreTrackedUntilTheirRelease) {
    MainWindowRig rig;
    QWidget* strip = rig.Window().tabAccount();
    // Each press carries only the modifiers held before that key, as the window system reports
    // them.
    SendKey(strip, QEvent::KeyPress, Qt::Key_Shift, Qt::NoModifier);
    SendKey(strip, QEvent::KeyPress, Qt::Key_Control, Qt::ShiftModifier);
    EXPECT_TRUE(rig.Window().ShiftHeld());
    EXPECT_TRUE(rig.Window().CtrlHeld());
    // Releasing Shift while Ctrl stays down must clear only the Shift flag.
    SendKey(strip, QEvent::KeyRelease, Qt::Key_Shift, Qt::ShiftModifier | Qt::ControlModifier);
    EXPECT_FALSE(rig.Window().ShiftHeld());
    EXPECT_TRUE(rig.Window().CtrlHeld());
    // A mouse button released over the window clears them as a key release does.
    SendKey(strip, QEvent::KeyPress, Qt::Key_Shift, Qt::ControlModifier);
    // A mouse release on the grid viewport must clear both flags, even though no key was released.
    QTest::mouseRelease(rig.Window().Grid()->viewport(), Qt::LeftButton, {}, QPoint(5, 5));
    EXPECT_FALSE(rig.Window().ShiftHeld());
    EXPECT_FALSE(rig.Window().CtrlHeld());
}

TEST(MainWindowLayout, SnapsToTheMinimumAndRemembersTheNormalPlacement) {
    MainWindowRig rig;
    MainWindow& window = rig.Window();
    // 200 by 100 is far below the minimum, so the window is expected to snap up to at least the
    // minimum in the units Width() and Height() use.
    window.resize(200, 100);
    EXPECT_TRUE(QTest::qWaitFor([&] { return window.Width() >= 8100 && window.Height() >= 3600; }))
        << window.Width() << " x " << window.Height();

    const GlobalOptions& options = rig.State().Options;
    window.resize(800, 500);
    // Waits for the exact size, so the saved placement is read only after the resize has been
    // handled.
    ASSERT_TRUE(QTest::qWaitFor([&] { return window.size() == QSize(800, 500); }));
    EXPECT_EQ(window.Width(), options.MainWidth);
    EXPECT_EQ(window.Height(), options.MainHeight);
    // The status row sits 1060 twips above the window's bottom edge.
    EXPECT_EQ(window.StatusLabel()->y(), (options.MainHeight - 1060 + 7) / 15);
    // The status label's width is the window width less 3735 in the same units, converted the same
    // way.
    EXPECT_EQ(window.StatusLabel()->width(), (options.MainWidth - 3735 + 7) / 15);

    const int width = options.MainWidth;
    window.showMaximized();
    ASSERT_TRUE(QTest::qWaitFor([&] { return window.isMaximized(); }));
    // Form_Resize is called directly, so the maximised size is handled before the check that
    // MainWidth is unchanged.
    window.Form_Resize();
    EXPECT_EQ(width, options.MainWidth) << "the normal placement is kept while maximised";
}

TEST(MainWindowLayout, TheStatusLineEndsATextTooLongForItWithAnEllipsis) {
    MainWindowRig rig;
    ElidedLabel* status = rig.Window().StatusLabel();
    std::string text = " Disconnected.  There were 4 messages for user alice";
    // Twenty appended tails make the text much longer than the label can show.
    for (int k = 0; k < 20; ++k)
        text += " and a long tail of words";
    rig.Window().SetStatusCaption(text);
    EXPECT_EQ(text, Text(status->text())) << "the caption itself stays whole";
    const QString shown = status->ShownText();
    // U+2026 is the horizontal ellipsis character.
    ASSERT_TRUE(shown.endsWith(QChar(0x2026))) << shown.toStdString();
    // The shown text, without its ellipsis, must be a prefix of the full caption.
    EXPECT_TRUE(status->text().startsWith(shown.chopped(1)));
    // The shown text must fit the label's contents rectangle.
    EXPECT_LE(status->fontMetrics().horizontalAdvance(shown), status->contentsRect().width());

    rig.Window().SetStatusCaption(" Idle");
    EXPECT_EQ(" Idle", status->ShownText().toStdString()) << "a text that fits is shown as it is";
}

// Counts the paint events a control receives.
class PaintCounter : public QObject {
public:
    int Paints = 0;
    bool eventFilter(QObject*, QEvent* event) override {
        if (event->type() == QEvent::Paint)
            ++Paints;
        // Returning false lets the paint event still reach the label, so counting does not stop
        // the painting.
        return false;
    }
};

TEST(MainWindowLayout, TheProgressBarTakesTheEndOfTheStatusTextWhileAPassRuns) {
    MainWindowRig rig;
    MainWindow& window = rig.Window();
    auto* bar = window.findChild<QProgressBar*>("prgProgress");
    ASSERT_NE(nullptr, bar);
    ElidedLabel* status = window.StatusLabel();
    EXPECT_TRUE(bar->isHidden()) << "hidden while nothing runs";
    // The status label's full geometry is kept before any progress appears, to compare against
    // while the bar is shown and after it is hidden.
    const QRect whole = status->geometry();

    // ShowProgress(0, 250) starts the pass, and the loop then advances it to 120, which the bar
    // shows as "120 of 250".
    window.ShowProgress(0, 250);
    window.SetStatusCaption(" Retrieving 250 message headers. Mailbox size=9000 bytes");
    for (int k = 1; k <= 120; ++k)
        window.ShowProgress(k, 250);
    EXPECT_FALSE(bar->isHidden());
    EXPECT_EQ("120 of 250", Text(bar->text()));
    EXPECT_EQ(" Retrieving 250 message headers. Mailbox size=9000 bytes", Text(status->text()));
    EXPECT_EQ(whole.left(), status->x());
    // The status text keeps its left edge and gives up width on the right. The bar fills that end
    // at the same top and height and does not pass the row's original right edge.
    EXPECT_LT(status->width(), whole.width());
    EXPECT_EQ(whole.top(), bar->y());
    EXPECT_EQ(whole.height(), bar->height());
    EXPECT_GT(bar->x(), status->geometry().right());
    EXPECT_LE(bar->geometry().right(), whole.right());

    window.HideProgress();
    EXPECT_TRUE(bar->isHidden());
    EXPECT_EQ(whole, status->geometry()) << "the status text has the row again";
}

// The session changes the status texts with every command and lets events run
// after each: the labels hold the newest text at once, but are painted only
// every few tens of milliseconds.
TEST(MainWindowLayout, StatusTextsChangedWithEveryCommandArePaintedInBatches) {
    MainWindowRig rig;
    MainWindow& window = rig.Window();
    window.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));
    auto* command = window.findChild<QLabel*>("lblPOPCommand");
    PaintCounter counter;
    // The counter sees every paint event the POP command label receives.
    command->installEventFilter(&counter);
    QElapsedTimer clock;
    clock.start();
    for (int k = 1; k <= 300; ++k) {
        window.SetPopCommandCaption(" TOP " + std::to_string(k) + " 0");
        window.ShowProgress(k, 300);
        EXPECT_EQ(" TOP " + std::to_string(k) + " 0", Text(command->text()));
        // Letting events run after each command, as the session does, gives the label every chance
        // to repaint.
        QApplication::processEvents();
    }
    const qint64 elapsed = clock.elapsed();
    // The allowance is one paint per 40 ms plus 3. For example, 300 commands in 200 ms may cause
    // at most 8 paints.
    EXPECT_LE(counter.Paints, elapsed / 40 + 3)
        << "painted per batch, not per command, in " << elapsed << " ms";
    // After the loop, the label must have updates enabled again and must have been painted at
    // least once.
    EXPECT_TRUE(WaitUntil([&] { return command->updatesEnabled() && counter.Paints >= 1; }))
        << "the last text is painted";
}

TEST(MainWindowLayout, WithoutTheToolbarTheTabsMoveUpAndGrow) {
    MainWindowRig with;
    // The second argument 0 writes the settings file with the toolbar hidden. Each rig has its own
    // temporary folder, so both can run at once.
    MainWindowRig without("", 0);
    with.Window().resize(800, 500);
    without.Window().resize(800, 500);
    ASSERT_TRUE(QTest::qWaitFor([&] {
        return with.Window().size() == QSize(800, 500) && without.Window().size() == QSize(800, 500);
    }));
    EXPECT_FALSE(without.Window().picToolbar()->isVisible());
    EXPECT_EQ(0, without.Window().tabAccount()->y());
    EXPECT_EQ(32, with.Window().tabAccount()->y());
    // With the toolbar shown the tabs start 32 pixels down. Without it they start at 0, and the
    // grid gains those 32 pixels.
    EXPECT_EQ(with.Window().Grid()->height() + 32, without.Window().Grid()->height());
}

TEST(MainWindowGrid, RightClickOnARowSelectsItAndPopsTheMessageMenu) {
    MainWindowRig rig;
    rig.Store(1, 4, "Alice");
    rig.Window().Tabs().RebuildGrid();
    MailGridWidget& grid = rig.Grid();
    ASSERT_TRUE(WaitUntil([&] { return grid.model()->rowCount() == 5; })) << "the rows are on the screen";
    // Model row 1 is grid row 2, so the right click selects message 2 and makes it the current
    // row.
    QTest::mouseClick(grid.viewport(), Qt::RightButton, {},
                      grid.visualRect(grid.model()->index(1, 0)).center());
    EXPECT_EQ(1, rig.State().EntryOf(1, 2)->SelectMark);
    EXPECT_EQ(2, grid.CurrentRow());
    QMenu* message = rig.Window().Menu("mnuMessageHeader");
    EXPECT_TRUE(message->isVisible());
    message->hide();
    // Enter runs the grid's click action: after a right click it opens no menu again.
    QTest::keyClick(&grid, Qt::Key_Return);
    EXPECT_FALSE(message->isVisible());
}

TEST(MainWindowDiagnostics, TheFatalReportCarriesTheWindowsValues) {
    // /K on the command line should show up in the diagnostic lines, both in the command-line text
    // and as the K flag.
    MainWindowRig rig("/K");
    rig.Program().Kill().OptMailKill = 1;
    rig.Program().Kill().MailKillTab = 2;
    const std::vector<std::string> lines = rig.Program().DiagnosticLines().Lines();
    // Finds the first line starting with the given number and a colon, and returns an empty string
    // if there is none, so a missing line fails the comparison instead of crashing.
    auto line = [&](const std::string& number) {
        for (const std::string& text : lines)
            if (text.rfind(number + ":", 0) == 0)
                return text;
        return std::string();
    };
    // This line must reflect the two kill settings made just above, with zeros between them.
    EXPECT_EQ("013: 1 0 0 0 0 0 2", line("013"));
    EXPECT_NE(std::string::npos, line("024").find(" /K ")) << line("024");
    // The two numbers are the count of account entries and the count of tabs, both 2 in the
    // default rig.
    EXPECT_NE(std::string::npos, line("028").find(" 2 2"))
        << "two account entries, two tabs: " << line("028");
    EXPECT_NE(std::string::npos, line("031").find("True")) << "the K flag: " << line("031");
    // The whole line must match, including -1 where no button is pressed and 1 for the toolbar
    // being shown.
    EXPECT_EQ("033: -1 -1 -1 1", line("033")) << "no button pressed, the toolbar shown";
}

} // namespace
} // namespace pelnor::test
