/*
 * Tests an options form that writes each account setting into the displayed account's
 * `AccountSettings` as soon as its control is clicked or changed. Loading enables or disables
 * dependent controls from the stored fields and keeps a snapshot; Cancel restores that snapshot
 * except the options tab and column widths. OK records the tab and rebuilds the grid only if a
 * column tick changed. Each test drives a fixture whose `Load` replays every control's value, as a
 * real window does while its controls are being filled. The grid double counts rebuilds, and a
 * lambda reports whether the copy menu is on.
 */
#include "forms/AccountOptionsForm.h"

#include "maillist/TabDoubles.h"

#include <gtest/gtest.h>

namespace pelnor::test {
namespace {

// The account on show is slot 2 ("Bob"); the grid's work is counted.
class AccountOptionsFormTest : public ::testing::Test {
protected:
    ProgramState state;
    RecordingTabCalls grid;
    RecordingMenus menus;
    StrictFatalReporter fatal;
    // Handed to the form through the lambda below. `TheCopyItemsAreLeftAloneWhileTheCopyMenuIsOff`
    // sets it to false before loading, and OK then leaves the copy items untouched.
    bool copyMenuEnabled = true;
    // Counts the grid's `Rebuild` calls, which the constructor wires to increment it. Tests expect
    // 0 when OK or Cancel should leave the mail list alone.
    int rebuilds = 0;
    AccountOptionsForm form{state, grid, menus, fatal, [this] { return copyMenuEnabled; }};

    AccountOptionsFormTest() {
        // Three lists, so index 2 exists for the displayed account set on the next line. `Bob()`
        // reads the same slot 2 of `Accounts`.
        state.Lists.resize(3);
        state.DisplayedAccount = 2;
        state.Options.ActiveAccountName = "Bob";
        Bob().Name = "Bob";
        grid.Rebuild = [this] { ++rebuilds; };
    }
    AccountSettings& Bob() { return state.Accounts[2]; }
    // Loading, with the window's controls storing the same values again as they are set.
    void Load() {
        // The callback passed to `Form_Load` replays each control's current value through `Click`
        // or `Change`. Ticks and flags go through `Click`; text boxes go through `Change`. These
        // echoed events must neither alter stored values nor count as a column change (see the
        // check after `Load` in `OkWithoutAColumnChangeLeavesTheMailListAlone`).
        form.Form_Load([this] {
            for (const AccountOptionControl& c : AccountOptionControls()) {
                if (c.Type == AccountOptionControl::Kind::Tick || c.Type == AccountOptionControl::Kind::Flag)
                    form.Click(c.Name, form.Ticked(c.Name));
                else
                    form.Change(c.Name, form.Text(c.Name));
            }
        });
    }
};

TEST_F(AccountOptionsFormTest, OpensOnTheTabLastShownAndOnServerWhenThatIsOutOfRange) {
    // Values 0 to 5 come back as given. Anything outside, such as 6, -1 or 32767, falls back to
    // tab 5.
    const std::pair<int, int> cases[] = {{0, 0}, {3, 3}, {5, 5}, {6, 5}, {-1, 5}, {32767, 5}};
    for (const auto& [optionsTab, first] : cases) {
        Bob().OptionsTab = optionsTab;
        EXPECT_EQ(first, form.FirstTab()) << optionsTab;
    }
}

TEST_F(AccountOptionsFormTest, EveryControlWritesItsFieldAtOnce) {
    Load();
    struct Case {
        const char* Control;
        const char* Text; // nullptr: a tick
        std::function<bool(const AccountSettings&)> Stored;
    };
    // Path and file-name boxes are stored trimmed, so "  /usr/bin/mail -x  " becomes
    // "/usr/bin/mail -x". The mailer title and the keys keep their spaces exactly as typed.
    const Case cases[] = {
        {"chkStartProgram", nullptr, [](const auto& a) { return a.StartProgram == 1; }},
        {"txtStartProgramName", "  /usr/bin/mail -x  ",
         [](const auto& a) { return a.StartProgramName == "/usr/bin/mail -x"; }},
        {"txtStartProgramDirectory", " /home/me ",
         [](const auto& a) { return a.StartProgramDirectory == "/home/me"; }},
        {"chkWaitTime", nullptr, [](const auto& a) { return a.WaitBeforeKeys == 1; }},
        {"chkCommandString", nullptr, [](const auto& a) { return a.SendKeys == 1; }},
        {"txtMailerName", " Mail - Inbox ", [](const auto& a) { return a.MailerTitle == " Mail - Inbox "; }},
        {"chkALT", nullptr, [](const auto& a) { return a.KeyAlt == 1; }},
        {"chkCTRL", nullptr, [](const auto& a) { return a.KeyCtrl == 1; }},
        {"txtKeys", " r ", [](const auto& a) { return a.Keys == " r "; }},
        {"chkRetrieveEnvelope", nullptr, [](const auto& a) { return a.RetrieveEnvelopes == 1; }},
        {"chkDate", nullptr, [](const auto& a) { return a.ShowDate; }},
        {"chkEnvTo", nullptr, [](const auto& a) { return a.ShowEnvTo; }},
        {"txtSavingDirectory", " /tmp/saved ",
         [](const auto& a) { return a.SavingDirectory == "/tmp/saved"; }},
        {"txtSavingFilename", " mail.txt", [](const auto& a) { return a.SavingFileName == "mail.txt"; }},
        {"chkSavingAuto", nullptr, [](const auto& a) { return a.AutoFileNames == 1; }},
        {"chkEnvelope", nullptr, [](const auto& a) { return a.AcceptOnEnvelope == 1; }},
        {"chkEnv", nullptr, [](const auto& a) { return a.SupportsEnv; }},
        {"chkPipelining", nullptr, [](const auto& a) { return a.SupportsPipelining; }},
        {"chkCheckInBackground", nullptr, [](const auto& a) { return a.IncludeInChecks; }},
        {"chkCheckKillRules", nullptr, [](const auto& a) { return a.KillDuringChecks; }},
        {"chkCheckDeleteKilled", nullptr, [](const auto& a) { return a.DeleteKilledDuringChecks; }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Control);
        // A null `Text` marks a tick, which is clicked on. Otherwise the text is typed, and the
        // case's predicate checks the field straight after.
        if (c.Text)
            form.Change(c.Control, c.Text);
        else
            form.Click(c.Control, true);
        EXPECT_TRUE(c.Stored(Bob()));
    }
    // Unticking stores 0 for a tick and false for a flag.
    form.Click("chkRetrieveSizes", false);
    form.Click("chkSubject", false);
    form.Click("chkTop", false);
    EXPECT_EQ(0, Bob().RetrieveSizes);
    EXPECT_FALSE(Bob().ShowSubject);
    EXPECT_FALSE(Bob().SupportsTop0);
}

TEST_F(AccountOptionsFormTest, TheSecondsAreTheNumberTheTextBeginsWith) {
    Load();
    // Only the leading number counts, so "12 s" gives 12 and "soon" or "" gives 0. Halves round to
    // the even neighbour: "2.5" gives 2 and "3.5" gives 4. "1e9" is read as an exponent and then
    // clamped to 32767.
    const std::pair<const char*, int> cases[] = {
        {"12", 12},
        {"12 s", 12},
        {"", 0},
        {"soon", 0},
        {"2.5", 2},
        {"3.5", 4},
        {" 7", 7},
        // Beyond the 16-bit field: held at its end, so the file can be read back.
        {"99999", 32767},
        {"-99999", -32768},
        {"1e9", 32767},
    };
    // Every case types into the same box, so each `Change` overwrites the previous value rather
    // than adding to it.
    for (const auto& [text, seconds] : cases) {
        form.Change("txtWaitTime", text);
        EXPECT_EQ(seconds, Bob().WaitSeconds) << '"' << text << '"';
    }
}

TEST_F(AccountOptionsFormTest, LoadingTurnsControlsOnAndOffByTheFields) {
    Bob().StartProgram = 1;
    Bob().SendKeys = 1;
    Bob().WaitBeforeKeys = 0;
    Bob().AutoFileNames = 1;
    Bob().SupportsEnv = false;
    Load();
    // `StartProgram` enables the program boxes, and `SendKeys` enables the key controls and the
    // wait label. The wait box also needs `WaitBeforeKeys`. `AutoFileNames` disables the file-name
    // box and its label but not the directory. Without `SupportsEnv`, every envelope control is
    // off.
    const std::pair<const char*, bool> cases[] = {
        {"chkStartProgram", true},
        {"txtStartProgramName", true},
        {"lblStartProgramDirectory", true},
        {"chkCommandString", true},
        {"chkWaitTime", true},
        {"txtWaitTime", false},
        {"lblWaitTime", true},
        {"txtMailerName", true},
        {"chkALT", true},
        {"txtKeys", true},
        {"chkRetrieveEnvelope", false},
        {"chkEnvFrom", false},
        {"chkEnvTo", false},
        {"chkDate", true},
        {"txtSavingFilename", false},
        {"lblSavingFilename", false},
        {"txtSavingDirectory", true},
        {"chkEnvelope", false},
        {"chkCheckKillRules", true},
        {"chkCheckDeleteKilled", false}, // the kill rules are not applied during checks
    };
    for (const auto& [control, on] : cases)
        EXPECT_EQ(on, form.Enabled(control)) << control;
}

TEST_F(AccountOptionsFormTest, DeletingDuringChecksCanBeChosenOnlyWithTheKillRulesApplied) {
    Bob().KillDuringChecks = true;
    Bob().DeleteKilledDuringChecks = true;
    Load();
    EXPECT_TRUE(form.Enabled("chkCheckDeleteKilled"));
    // Unticking the kill rules disables the delete box at once. Ticking them again re-enables it,
    // without waiting for a reload.
    form.Click("chkCheckKillRules", false);
    EXPECT_FALSE(form.Enabled("chkCheckDeleteKilled"));
    form.Click("chkCheckKillRules", true);
    EXPECT_TRUE(form.Enabled("chkCheckDeleteKilled"));
    // Cancel puts all three back.
    form.Click("chkCheckInBackground", true);
    form.Click("chkCheckDeleteKilled", false);
    // Restores the snapshot taken at `Load`. `IncludeInChecks` goes back to false, and both kill
    // fields go back to the true values set before loading.
    form.cmdCancel_Click();
    EXPECT_FALSE(Bob().IncludeInChecks);
    EXPECT_TRUE(Bob().KillDuringChecks);
    EXPECT_TRUE(Bob().DeleteKilledDuringChecks);
}

TEST_F(AccountOptionsFormTest, ClicksTurnTheirDependentControlsOnAndOff) {
    // The default-constructed account has no program to start, no keys to send and no *ENV
    // support. Its dependent controls therefore start disabled.
    Load(); // a new account: nothing to start, no keys, no *ENV
    EXPECT_FALSE(form.Enabled("txtStartProgramName"));
    EXPECT_FALSE(form.Enabled("chkWaitTime"));
    EXPECT_FALSE(form.Enabled("chkEnvFrom"));

    form.Click("chkStartProgram", true);
    EXPECT_TRUE(form.Enabled("txtStartProgramName"));
    EXPECT_TRUE(form.Enabled("lblStartProgramDirectory"));

    form.Click("chkCommandString", true);
    EXPECT_TRUE(form.Enabled("chkWaitTime"));
    // The wait box needs both "send keys" and "wait" ticked. Turning "send keys" back off (below)
    // disables it again, along with the key modifiers.
    EXPECT_FALSE(form.Enabled("txtWaitTime")); // "Wait for" is not ticked
    EXPECT_TRUE(form.Enabled("txtKeys"));
    form.Click("chkWaitTime", true);
    EXPECT_TRUE(form.Enabled("txtWaitTime"));
    form.Click("chkCommandString", false);
    EXPECT_FALSE(form.Enabled("txtWaitTime"));
    EXPECT_FALSE(form.Enabled("chkCTRL"));

    // *ENV turns on the envelope columns and their retrieval at once, but not the
    // "SMTP Envelope" box of the Mail Kill tab, which follows it only at loading.
    form.Click("chkEnv", true);
    EXPECT_TRUE(form.Enabled("chkEnvFrom"));
    EXPECT_TRUE(form.Enabled("chkEnvTo"));
    EXPECT_TRUE(form.Enabled("chkRetrieveEnvelope"));
    EXPECT_FALSE(form.Enabled("chkEnvelope"));

    form.Click("chkSavingAuto", true);
    // Automatic file names disable the file-name box, and unticking them re-enables it.
    EXPECT_FALSE(form.Enabled("txtSavingFilename"));
    form.Click("chkSavingAuto", false);
    EXPECT_TRUE(form.Enabled("txtSavingFilename"));
}

TEST_F(AccountOptionsFormTest, CancelPutsBackEveryOptionButNotTheTabOrTheWidths) {
    Bob().StartProgramName = "old";
    Bob().SavingDirectory = "/saved";
    Bob().OptionsTab = 2;
    Bob().ColumnCount = 3;
    Load();
    // The state just after loading, against which Cancel is checked field by field.
    const AccountSettings before = Bob();
    form.Click("chkStartProgram", true);
    form.Change("txtStartProgramName", "new");
    form.Change("txtWaitTime", "30");
    form.Click("chkRetrieveHeaders", false);
    form.Click("chkEnv", true);
    form.Click("chkPipelining", true);
    form.Click("chkEnvFrom", true);
    form.Click("chkDate", true);
    form.Change("txtSavingDirectory", "/elsewhere");
    form.Click("chkHeaders", false);
    // Meanwhile the widths were recomputed: not the dialog's to undo.
    Bob().ColumnCount = 5;
    Bob().ColumnWidths[4] = 900;

    // Although several column ticks changed, Cancel must leave `ColumnsChanged` false and skip the
    // rebuild. It must also keep `OptionsTab` at 2 and the widths set after loading at 5 and 900.
    form.cmdCancel_Click();
    EXPECT_EQ(before.StartProgram, Bob().StartProgram);
    EXPECT_EQ("old", Bob().StartProgramName);
    EXPECT_EQ(0, Bob().WaitSeconds);
    EXPECT_EQ(1, Bob().RetrieveHeaders);
    EXPECT_FALSE(Bob().SupportsEnv);
    EXPECT_FALSE(Bob().SupportsPipelining);
    EXPECT_FALSE(Bob().ShowEnvFrom);
    EXPECT_FALSE(Bob().ShowDate);
    EXPECT_EQ("/saved", Bob().SavingDirectory);
    EXPECT_EQ(1, Bob().AcceptOnHeaders);
    EXPECT_EQ(2, Bob().OptionsTab);
    EXPECT_EQ(5, Bob().ColumnCount);
    EXPECT_EQ(900, Bob().ColumnWidths[4]);
    EXPECT_FALSE(form.ColumnsChanged());
    EXPECT_EQ(0, rebuilds);
}

TEST_F(AccountOptionsFormTest, OkWithoutAColumnChangeLeavesTheMailListAlone) {
    Load();
    EXPECT_FALSE(form.ColumnsChanged()); // the loading's own clicks do not count
    form.Click("chkRetrieveSizes", false);
    form.Click("chkEnv", true);
    form.Change("txtKeys", "x");
    // The argument is the tab on show, stored as `OptionsTab`. With only non-column options
    // changed, no resize, rebuild or copy-menu update follows.
    form.cmdOK_Click(4);
    EXPECT_EQ(4, Bob().OptionsTab);
    EXPECT_TRUE(grid.Resizes.empty());
    EXPECT_EQ(0, rebuilds);
    EXPECT_TRUE(menus.Enabled.empty());
}

TEST_F(AccountOptionsFormTest, OkAfterAColumnChangeRebuildsTheListWithTheColumnsNowShown) {
    for (const char* control : {"chkRetrieveEnvelope", "chkDate", "chkTime", "chkFrom", "chkTo", "chkEnvFrom",
                                "chkEnvTo", "chkSubject"}) {
        SCOPED_TRACE(control);
        Load();
        // `Load` runs again on each pass, and the click flips the current tick, so every pass is a
        // real change to one column.
        form.Click(control, !form.Ticked(control));
        EXPECT_TRUE(form.ColumnsChanged());
        grid.Resizes.clear();
        rebuilds = 0;
        form.cmdOK_Click(2);
        // The grid is resized once with argument 0 and rebuilt once per OK.
        EXPECT_EQ(std::vector<int>{0}, grid.Resizes);
        EXPECT_EQ(1, rebuilds);
    }
}

TEST_F(AccountOptionsFormTest, WithoutEnvTheEnvelopeColumnsGoAtOk) {
    Bob().ShowEnvFrom = true;
    Bob().ShowEnvTo = true;
    Bob().SupportsEnv = false;
    Load();
    form.Click("chkDate", true);
    // At OK, the envelope columns are cleared because `SupportsEnv` is false, even though they
    // were shown at load. The date column just ticked stays.
    form.cmdOK_Click(2);
    EXPECT_FALSE(Bob().ShowEnvFrom);
    EXPECT_FALSE(Bob().ShowEnvTo);
    EXPECT_TRUE(Bob().ShowDate);
    // The copy menu's field items follow the columns.
    EXPECT_EQ("D", menus.State(MenuItem::CopyEnvFrom));
    EXPECT_EQ("D", menus.State(MenuItem::CopyEnvTo));
    EXPECT_EQ("E", menus.State(MenuItem::CopyFrom));
    EXPECT_EQ("E", menus.State(MenuItem::CopyTo));
    EXPECT_EQ("E", menus.State(MenuItem::CopySubject));
}

TEST_F(AccountOptionsFormTest, TheCopyItemsAreLeftAloneWhileTheCopyMenuIsOff) {
    copyMenuEnabled = false;
    Load();
    form.Click("chkFrom", false);
    // Hiding From still rebuilds the list once. With the copy menu reported off, no copy item is
    // enabled or disabled.
    form.cmdOK_Click(2);
    EXPECT_FALSE(Bob().ShowFrom);
    EXPECT_EQ(1, rebuilds);
    EXPECT_TRUE(menus.Enabled.empty());
}

} // namespace
} // namespace pelnor::test
