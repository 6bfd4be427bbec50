/*
 * Tests GlobalOptionsForm against a ProgramState and recording doubles. Text boxes, option buttons
 * and check boxes write into state.Options as they change. cmdOK_Click lays out the tab window
 * again and writes or removes the autostart entry, while cmdCancel_Click puts back what the
 * options were when Form_Load ran, so most tests call Load first. RecordingShell serves as both
 * tab-window arguments and logs the layout calls in order, and grid records each request to
 * recompute column widths. AutostartTest points XDG_CONFIG_HOME at a temporary folder so the
 * desktop entry is written there.
 */
#include "forms/GlobalOptionsForm.h"

#include "config/AutostartEntry.h"
#include "maillist/TabDoubles.h"
#include "support/TempFolder.h"

#include <cstdlib>
#include <filesystem>

#include <gtest/gtest.h>

namespace pelnor::test {
namespace {

// The tab strip as OK drives it, each call written down in order.
class RecordingShell : public FakeTabWindow {
public:
    // The hold flag and the row choice are written into each entry, so the OK test can tell the
    // calls apart and check their order.
    void SetUpLayout(bool hold) override { Calls.push_back(hold ? "SetUpLayout(hold)" : "SetUpLayout"); }
    void SetMultiRowTabs(bool multiRow) override { Calls.push_back(multiRow ? "MultiRow" : "SingleRow"); }
};

class GlobalOptionsFormTest : public ::testing::Test {
protected:
    ProgramState state;
    RecordingTabCalls grid;
    RecordingShell shell;
    StrictFatalReporter fatal;
    // The form takes shell for both tab-window arguments. It is declared after every member it
    // refers to, since members are built in declaration order.
    GlobalOptionsForm form{state, grid, shell, shell, fatal};

    GlobalOptions& Options() { return state.Options; }
    void Load() { form.Form_Load({}); }
};

// Level keeps the parsed number within 0 to 4, and Lines keeps it within -32768 to 32767. A
// leading decimal is rounded (3.6 gives 4, 1.5 gives 2), trailing text is ignored, and text that
// does not begin with a number stores 0.
TEST_F(GlobalOptionsFormTest, TheNumberBoxesStoreTheNumberTheirTextBeginsWith) {
    Load();
    const struct {
        const char* Text;
        int Level;
        int Lines;
    } cases[] = {
        {"2", 2, 2},   {"7", 4, 7},       {"-3", 0, -3}, {"", 0, 0},          {"abc", 0, 0},
        {"3.6", 4, 4}, {"2 lines", 2, 2}, {"1.5", 2, 2}, {"99999", 4, 32767}, {"-99999", 0, -32768},
    };
    for (const auto& c : cases) {
        form.txtLoggingLevel_Change(c.Text);
        form.txtPartMessageLines_Change(c.Text);
        EXPECT_EQ(c.Level, Options().LoggingLevel) << '"' << c.Text << '"';
        EXPECT_EQ(c.Lines, Options().PartMessageLines) << '"' << c.Text << '"';
    }
}

// SelectedButton returns the index of the button that matches the stored value, or -1 when none
// does (DoubleClickAction 4). For PartMessageWithHeaders 5 and MultiRowTabs -1, button 1 is
// selected. Clicking button 1 then stores 1 whatever the value was before.
TEST_F(GlobalOptionsFormTest, EachOptionButtonSelectsAndStoresItsValue) {
    const struct {
        const char* Group;
        int GlobalOptions::*Field;
        int Value;
        int Selected;
    } cases[] = {
        {"optionDoubleClick", &GlobalOptions::DoubleClickAction, 0, 0},
        {"optionDoubleClick", &GlobalOptions::DoubleClickAction, 3, 3},
        {"optionDoubleClick", &GlobalOptions::DoubleClickAction, 4, -1},
        {"optionPartMessage", &GlobalOptions::PartMessageWithHeaders, 0, 0},
        {"optionPartMessage", &GlobalOptions::PartMessageWithHeaders, 5, 1},
        {"optionLogFile", &GlobalOptions::LogFileMode, 1, 1},
        {"optionTabs", &GlobalOptions::MultiRowTabs, -1, 1},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.Group) + " " + std::to_string(c.Value));
        // A pointer to member lets one loop set and read each option field.
        Options().*c.Field = c.Value;
        EXPECT_EQ(c.Selected, form.SelectedButton(c.Group));
        form.OptionClick(c.Group, 1);
        EXPECT_EQ(1, Options().*c.Field);
    }
}

// Widths are requested again, with mode 1, only when a change leaves automatic resizing on.
// Turning resizing on asks once, and turning scrolling on while resizing is on asks again. Turning
// resizing off, changing scrolling while it is off, or changing the toolbar asks nothing.
TEST_F(GlobalOptionsFormTest, TheResizingAndScrollingBoxesRecomputeTheWidthsOfEveryTab) {
    Load();
    form.chkAutoColumnResizing_Click(false);
    EXPECT_EQ(0, Options().AutoResizeColumns);
    form.chkAutoScroll_Click(false); // no automatic resizing: nothing recomputed
    EXPECT_EQ(0, Options().AutoScroll);
    EXPECT_TRUE(grid.Resizes.empty());
    form.chkAutoColumnResizing_Click(true);
    EXPECT_EQ(std::vector<int>{1}, grid.Resizes);
    form.chkAutoScroll_Click(true);
    EXPECT_EQ(1, Options().AutoScroll);
    EXPECT_EQ((std::vector<int>{1, 1}), grid.Resizes);
    form.chkToolbar_Click(false);
    EXPECT_EQ(0, Options().ShowToolbar);
    EXPECT_EQ(2u, grid.Resizes.size());
}

// OK lays the window out, sets the tab rows, selects the displayed account's tab again when
// accounts exist and lays out once more. The tab number passed in, 4 here, is kept as
// GlobalOptionsTab.
TEST_F(GlobalOptionsFormTest, OkLaysTheWindowOutAgainAndKeepsTheTabShown) {
    Options().AccountsExist = true;
    state.DisplayedAccount = 2;
    Load();
    form.chkToolbar_Click(false);
    form.OptionClick("optionTabs", 1);
    form.cmdOK_Click(4);
    EXPECT_EQ(4, Options().GlobalOptionsTab);
    EXPECT_EQ((std::vector<std::string>{"SetUpLayout", "MultiRow", "SelectTab(2)", "SetUpLayout"}),
              shell.Calls);

    shell.Calls.clear();
    Options().AccountsExist = false; // "No Account": no tab to select again
    form.cmdOK_Click(0);
    EXPECT_EQ((std::vector<std::string>{"SetUpLayout", "MultiRow", "SetUpLayout"}), shell.Calls);
}

// After Load, each of the nine settings is changed once, and Cancel must restore every one of them
// and make no call on the tab window. LoggingLevel, the three check boxes and GlobalOptionsTab are
// compared with their literal values.
TEST_F(GlobalOptionsFormTest, CancelPutsBackTheNineOptionsAndAppliesNothing) {
    Options().GlobalOptionsTab = 3;
    Options().LoggingLevel = 2;
    Load();
    const GlobalOptions before = Options();
    form.OptionClick("optionDoubleClick", 3);
    form.txtPartMessageLines_Change("40");
    form.OptionClick("optionPartMessage", 1);
    form.txtLoggingLevel_Change("4");
    form.OptionClick("optionLogFile", 1);
    form.OptionClick("optionTabs", 1);
    form.chkAutoColumnResizing_Click(false);
    form.chkAutoScroll_Click(false);
    form.chkToolbar_Click(false);
    form.cmdCancel_Click();
    EXPECT_EQ(before.DoubleClickAction, Options().DoubleClickAction);
    EXPECT_EQ(before.PartMessageLines, Options().PartMessageLines);
    EXPECT_EQ(before.PartMessageWithHeaders, Options().PartMessageWithHeaders);
    EXPECT_EQ(2, Options().LoggingLevel);
    EXPECT_EQ(before.LogFileMode, Options().LogFileMode);
    EXPECT_EQ(before.MultiRowTabs, Options().MultiRowTabs);
    EXPECT_EQ(1, Options().AutoResizeColumns);
    EXPECT_EQ(1, Options().AutoScroll);
    EXPECT_EQ(1, Options().ShowToolbar);
    EXPECT_EQ(3, Options().GlobalOptionsTab);
    EXPECT_TRUE(shell.Calls.empty());
}

// FirstTab returns the stored tab when it lies from 0 to 6 and 0 otherwise, so 7 and -2 both open
// the first tab.
TEST_F(GlobalOptionsFormTest, OpensOnTheTabLastKeptByOk) {
    const std::pair<int, int> cases[] = {{0, 0}, {4, 4}, {5, 5}, {6, 6}, {7, 0}, {-2, 0}};
    for (const auto& [stored, first] : cases) {
        Options().GlobalOptionsTab = stored;
        EXPECT_EQ(first, form.FirstTab()) << stored;
    }
}

// The interval takes only plain non-negative whole numbers. A sign, a decimal point, letters, an
// empty box or a value as large as 999999 all store 0, while 1440 is kept. CheckMinutesText
// returns the last text given.
TEST_F(GlobalOptionsFormTest, TheCheckIntervalTakesWholeMinutesOnlyAndCancelPutsTheTrayOptionsBack) {
    Options().CheckMinutes = 10;
    Load();
    const std::pair<const char*, int> cases[] = {
        {"5", 5}, {"0", 0}, {"", 0}, {"-3", 0}, {"2.5", 0}, {"abc", 0}, {"999999", 0}, {"1440", 1440},
    };
    for (const auto& [text, minutes] : cases) {
        form.txtCheckMinutes_Change(text);
        EXPECT_EQ(minutes, Options().CheckMinutes) << '"' << text << '"';
    }
    EXPECT_EQ("1440", form.CheckMinutesText());
    form.chkCloseToTray_Click(true);
    form.chkStartInTray_Click(true);
    form.chkStartWithDesktop_Click(true);
    // Cancel restores the interval and the three tray check boxes to their values at Load.
    form.cmdCancel_Click();
    EXPECT_EQ(10, Options().CheckMinutes);
    EXPECT_FALSE(Options().CloseToTray);
    EXPECT_FALSE(Options().StartInTray);
    EXPECT_FALSE(Options().StartWithDesktop);
}

// XDG_CONFIG_HOME set for this test's own process (each test runs in one of its own).
class AutostartTest : public GlobalOptionsFormTest {
protected:
    // The overwrite argument 1 replaces any value the process inherited. The executable path holds
    // a space, so the Exec line has to quote it.
    void SetUp() override {
        setenv("XDG_CONFIG_HOME", folder.Path().c_str(), 1);
        form.SetExecutablePath("/opt/My Apps/pelnor");
    }
    void TearDown() override { unsetenv("XDG_CONFIG_HOME"); }
    std::string Entry() const { return folder.File("autostart/pelnor.desktop"); }
    TempFolder folder;
};

// OK with the box checked writes autostart/pelnor.desktop under XDG_CONFIG_HOME, with an Exec line
// that starts the program through env with the tray variable set. OK with the box unchecked
// deletes the file again.
TEST_F(AutostartTest, OkWritesTheDesktopEntryAndTakesItAwayAgain) {
    Load();
    form.chkStartWithDesktop_Click(true);
    form.cmdOK_Click(GlobalOptionsTab::Background);
    EXPECT_TRUE(form.StartWithDesktopFailure().empty());
    ASSERT_TRUE(std::filesystem::exists(Entry()));
    const std::string text = ReadBytes(Entry());
    EXPECT_NE(text.find("[Desktop Entry]\nType=Application\n"), std::string::npos);
    EXPECT_NE(text.find("\nExec=env PELNOR_START_IN_TRAY=1 \"/opt/My Apps/pelnor\"\n"), std::string::npos);

    Load();
    form.chkStartWithDesktop_Click(false);
    form.cmdOK_Click(GlobalOptionsTab::Background);
    EXPECT_FALSE(std::filesystem::exists(Entry()));
    EXPECT_FALSE(Options().StartWithDesktop);
}

// A regular file named autostart stops the folder from being made. OK then reports a failure text
// and leaves StartWithDesktop false instead of the checked value.
TEST_F(AutostartTest, AnEntryThatCannotBeWrittenLeavesTheOptionAsItWas) {
    WriteBytes(folder.File("autostart"), "a file where the folder should be");
    Load();
    form.chkStartWithDesktop_Click(true);
    form.cmdOK_Click(GlobalOptionsTab::Background);
    EXPECT_FALSE(form.StartWithDesktopFailure().empty());
    EXPECT_FALSE(Options().StartWithDesktop);
}

// Inside the quotes, $, ` and " each get a backslash that is itself doubled, a backslash in the
// path becomes four, and % is doubled, so "/p\q" is written as four backslashes between p and q.
TEST(AutostartEntryText, QuotesAndEscapesTheProgramPath) {
    const std::pair<const char*, const char*> cases[] = {
        {"/usr/bin/pelnor", "\"/usr/bin/pelnor\""},
        {"/a b/$x`y\"z", "\"/a b/\\\\$x\\\\`y\\\\\"z\""},
        {"/p\\q", "\"/p\\\\\\\\q\""},
        {"/100%/pelnor", "\"/100%%/pelnor\""},
    };
    for (const auto& [path, exec] : cases)
        EXPECT_NE(
            AutostartEntryText(path).find(std::string("Exec=env PELNOR_START_IN_TRAY=1 ") + exec + "\n"),
            std::string::npos)
            << path;
}

} // namespace
} // namespace pelnor::test
