/*
 * Tests the per-account tabs of the main window, using a `TabRig` that wires `AccountTabs` to fake
 * window, grid, toolbar and view objects over one `ProgramState`. It covers building one tab per
 * configured account (or a single "No Account" tab), adding tabs as accounts are created, and the
 * Accounts menu's captions and choices. It also covers settling the active account by name and
 * what a tab change does: it rebuilds the grid from the chosen account's stored entries, restores
 * that tab's status text and anchor row, and sets the command state. `rig.window.SelectTab(n,
 * true)` drives the tab-change handling, as a user's click would.
 */
#include "maillist/CommandState.h"
#include "maillist/TabRig.h"

#include <gtest/gtest.h>

namespace pelnor::test {
namespace {

using Strings = std::vector<std::string>;

TEST(MakeTabs, OneTabPerAccountInSlotOrderOrNoAccount) {
    {
        TabRig rig;
        // With no accounts, a single tab keyed "T1" is shown, yet `TabCount` stays 0 because no
        // account tab exists.
        rig.Accounts({});
        ASSERT_EQ(rig.window.Tabs.size(), 1u);
        EXPECT_EQ(rig.window.Tabs[0].Key, "T1");
        EXPECT_EQ(rig.window.Tabs[0].Caption, "No Account");
        EXPECT_EQ(rig.window.Tabs[0].Picture, TabPicture::NotConnected);
        EXPECT_EQ(rig.tabs.TabCount(), 0);
        EXPECT_EQ(rig.state.Lists.size(), 2u); // the "No Account" tab has a list too
    }
    TabRig rig;
    // Slots 1, 3 and 4 give keys T1, T3 and T4. The key carries the slot, while tabs are numbered
    // by position.
    rig.Accounts({{1, "First"}, {3, "Third"}, {4, "Fourth"}});
    ASSERT_EQ(rig.window.Tabs.size(), 3u);
    Strings keys, captions;
    for (const FakeTab& tab : rig.window.Tabs) {
        keys.push_back(tab.Key);
        captions.push_back(tab.Caption);
        EXPECT_EQ(tab.Picture, TabPicture::NotConnected);
    }
    EXPECT_EQ(keys, (Strings{"T1", "T3", "T4"}));
    EXPECT_EQ(captions, (Strings{"First", "Third", "Fourth"}));
    EXPECT_EQ(rig.tabs.TabCount(), 3);
    // Tab 2 is the second tab shown, which holds slot 3's account.
    EXPECT_EQ(rig.tabs.Tab(2).TabAccountName, "Third");
    EXPECT_EQ(rig.tabs.Tab(2).TabKey, "T3");
    EXPECT_EQ(rig.state.ListOf(3).StatusText, " Idle");
    EXPECT_EQ(rig.state.ListOf(3).MessageCount, 0);
}

TEST(CreateNewTab, FirstAccountRenamesNoAccountAndLaterOnesAddTabs) {
    TabRig rig;
    rig.Accounts({});
    int selectingDuringEvents = 0;
    // Counts `DoEvents` waits made while `SelectingTab` is set. The expected 1 shows the flag is
    // set across the first wait and cleared before the second.
    rig.events.OnDoEvents = [&] { selectingDuringEvents += rig.tabs.SelectingTab() ? 1 : 0; };
    // The tab selection that `CreateNewTab` makes must happen while the flag is set.
    rig.window.OnSelectWithoutChange = [&] { EXPECT_TRUE(rig.tabs.SelectingTab()); };

    rig.state.AccountOf(1).Name = "First";
    rig.state.AccountOf(1).RetrieveSizes = 0;
    rig.state.AccountOf(1).ShowDate = true;
    rig.state.Options.ActiveAccount = 1;
    // While `AccountsExist` is false, the first account takes over the "No Account" tab instead of
    // adding a second one.
    rig.tabs.CreateNewTab();
    ASSERT_EQ(rig.window.Tabs.size(), 1u);
    EXPECT_EQ(rig.window.Tabs[0].Caption, "First");
    EXPECT_EQ(rig.tabs.Tab(1).TabKey, "T1");
    EXPECT_EQ(rig.tabs.TabCount(), 1);
    EXPECT_EQ(rig.state.DisplayedAccount, 1);
    EXPECT_EQ(rig.state.ListOf(1).StatusText, " Idle");
    // The option reset of a new account.
    EXPECT_EQ(rig.state.AccountOf(1).RetrieveSizes, 1);
    EXPECT_FALSE(rig.state.AccountOf(1).ShowDate);
    // One grid resize with argument 0, before the window sets the grid columns and selects the
    // tab.
    EXPECT_EQ(rig.resizes, (std::vector<int>{0}));
    EXPECT_EQ(rig.window.Calls, (Strings{"SetGridColumns", "SelectTab(1)"}));
    EXPECT_EQ(selectingDuringEvents, 1); // set across the first wait, clear at the second
    EXPECT_FALSE(rig.tabs.SelectingTab());

    // With accounts already present, the next `CreateNewTab` adds a tab keyed by the new slot.
    rig.state.Options.AccountsExist = true;
    rig.state.AccountOf(2).Name = "Second";
    rig.state.Options.ActiveAccount = 2;
    rig.window.Calls.clear();
    rig.tabs.CreateNewTab();
    ASSERT_EQ(rig.window.Tabs.size(), 2u);
    EXPECT_EQ(rig.window.Tabs[1].Key, "T2");
    EXPECT_EQ(rig.window.Tabs[1].Caption, "Second");
    EXPECT_EQ(rig.window.Tabs[1].Picture, TabPicture::NotConnected);
    EXPECT_EQ(rig.tabs.TabCount(), 2);
    EXPECT_EQ(rig.state.DisplayedAccount, 2);
    EXPECT_EQ(rig.window.Selected, 2);
    EXPECT_EQ(rig.window.Calls, (Strings{"SetGridColumns", "SelectTab(2)"}));
    // The tab-change handling did not run: no rebuild, no command state.
    EXPECT_EQ(rig.toolbar.GridClears, 0);
    EXPECT_TRUE(rig.view.CommandStates.empty());
}

// Entries 1 to 9 get their digit as access key; from 10 on, letters follow from A. For example, 12
// gives 'A' + 12 - 10 = 'C', and 20 gives 'K'. Each '&' in a name is doubled so it shows literally
// rather than as an access key.
TEST(AccountMenu, CaptionsCarryAccessCharactersOneToNineThenLettersAndEscapeTheNamesAmpersands) {
    const struct {
        int k;
        const char* name;
        const char* caption;
    } cases[] = {{1, "First", "&1  First"},  {9, "First", "&9  First"},
                 {10, "First", "&A  First"}, {12, "First", "&C  First"},
                 {20, "First", "&K  First"}, {2, "Slow & Steady", "&2  Slow && Steady"},
                 {3, "&&&", "&3  &&&&&&"}};
    for (const auto& c : cases)
        EXPECT_EQ(AccountMenuCaption(c.k, c.name), c.caption) << c.name;
}

TEST(AccountMenu, SetDynamicMenusListsTheAccountsInSlotOrder) {
    TabRig rig;
    for (int slot = 1; slot <= 12; ++slot)
        rig.state.AccountOf(slot).Name = "Acc" + std::to_string(slot);
    rig.state.AccountOf(5).Name.clear(); // a free slot is skipped, the numbering goes on
    rig.tabs.SetDynamicMenus();
    // Eleven entries: slot 5 is free and skipped.
    EXPECT_EQ(rig.tabs.AccountMenuCount(), 11);
    EXPECT_EQ(rig.window.AccountItems[1], "&1  Acc1");
    // Entry 5 is Acc6 because numbering counts entries, not slots; `AccountMenuName(5)` agrees.
    EXPECT_EQ(rig.window.AccountItems[5], "&5  Acc6");
    EXPECT_EQ(rig.window.AccountItems[10], "&A  Acc11");
    EXPECT_EQ(rig.window.AccountItems[11], "&B  Acc12");
    EXPECT_EQ(rig.tabs.AccountMenuName(5), "Acc6");
    // Each call that finds accounts records one enable of the menu.
    EXPECT_EQ(rig.window.AccountMenuEnabled, (std::vector<bool>{true}));

    // Rebuilt from scratch: no entry of the earlier list is left over.
    for (int slot = 3; slot <= 12; ++slot)
        rig.state.AccountOf(slot).Name.clear();
    rig.tabs.SetDynamicMenus();
    EXPECT_EQ(rig.tabs.AccountMenuCount(), 2);
    EXPECT_EQ(rig.window.AccountItems.size(), 2u);

    // Without accounts the menu is left as it was (disabled elsewhere).
    rig.state.AccountOf(1).Name.clear();
    rig.state.AccountOf(2).Name.clear();
    rig.tabs.SetDynamicMenus();
    EXPECT_EQ(rig.tabs.AccountMenuCount(), 0);
    EXPECT_TRUE(rig.window.AccountItems.empty());
    // The third call, finding no accounts, clears the items but records no enable. The two entries
    // come from the first two calls.
    EXPECT_EQ(rig.window.AccountMenuEnabled.size(), 2u);
}

TEST(AccountMenu, ChoosingAnEntryShowsThatAccountsTab) {
    TabRig rig;
    rig.Accounts({{1, "First"}, {2, "Second"}, {3, "Third"}});
    rig.Store(2, {Mail("b1", 100)});
    rig.tabs.SetDynamicMenus();
    // Index 0 is the separator, so nothing is selected and account 1 stays displayed.
    rig.tabs.mnuAccount_Click(0); // the separator
    EXPECT_EQ(rig.state.DisplayedAccount, 1);
    // Entry 2 selects the second account: its name and slot become active, its tab is selected,
    // and its stored mail fills the grid.
    rig.tabs.mnuAccount_Click(2);
    EXPECT_EQ(rig.state.Options.ActiveAccountName, "Second");
    EXPECT_EQ(rig.state.Options.ActiveAccount, 2);
    EXPECT_EQ(rig.window.Selected, 2);
    EXPECT_EQ(rig.state.DisplayedAccount, 2);
    EXPECT_EQ(rig.Subjects(), (Strings{"b1"}));
}

// An unknown name falls back to the first slot with a name. With duplicate names, the later slot
// wins. Names compare with case. With no account at all, the active slot becomes 0 and the name is
// cleared.
TEST(SetCurrentAccount, SettlesTheActiveAccountByName) {
    const struct {
        const char* name;
        std::vector<std::string> slots;
        std::string activeName;
        int active;
        std::string settledName;
    } cases[] = {
        {"named account", {"A", "B", "C"}, "B", 2, "B"},
        {"unknown name: the first account", {"", "B", "C"}, "X", 2, "B"},
        {"same name twice: the later slot", {"A", "B", "A"}, "A", 3, "A"},
        {"names compare with case", {"A", "B"}, "b", 1, "A"},
        {"no accounts", {"", ""}, "A", 0, ""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        TabRig rig;
        for (std::size_t i = 0; i < c.slots.size(); ++i)
            rig.state.AccountOf(static_cast<int>(i) + 1).Name = c.slots[i];
        rig.state.Options.ActiveAccountName = c.activeName;
        rig.tabs.SetCurrentAccount();
        EXPECT_EQ(rig.state.Options.ActiveAccount, c.active);
        EXPECT_EQ(rig.state.Options.ActiveAccountName, c.settledName);
    }
}

TEST(TabChange, RebuildsTheGridFromTheStoredEntriesOfTheChosenAccount) {
    TabRig rig;
    rig.Accounts({{1, "First"}, {2, "Second"}});
    rig.Store(1, {Mail("a1", 10)});
    MessageEntry marked = Mail("b2", 0, Picture::MessageDisplayed);
    marked.DeletionMark = 1;
    marked.SelectMark = 1;
    rig.Store(2, {Mail("b1", 2048), marked, Mail("b3", 7)});
    AccountSettings& second = rig.state.AccountOf(2);
    second.ShowDate = true;
    second.ShowFrom = false;
    rig.state.ListOf(2).AnchorRow = 2;
    rig.state.Session.SelectedMessage = 3;
    // A leftover row that the rebuild must clear.
    rig.grid.InsertRow(1, "stale");

    rig.window.SelectTab(2, true);

    EXPECT_EQ(rig.state.DisplayedAccount, 2);
    EXPECT_EQ(rig.state.Options.ActiveAccount, 2);
    EXPECT_EQ(rig.state.Options.ActiveAccountName, "Second");
    // The selected message is reset, because row numbers from the previous tab mean nothing here.
    EXPECT_EQ(rig.state.Session.SelectedMessage, 0);
    ASSERT_EQ(rig.Subjects(), (Strings{"b1", "b2", "b3"}));
    RecordingGrid::Row& row1 = rig.grid.At(1);
    EXPECT_EQ(row1.FirstText, "1");
    EXPECT_EQ(row1.Texts[GridColumn::Number], "1");
    // A known size is written with a leading space, while a size of 0 leaves the cell empty (row
    // 2).
    EXPECT_EQ(row1.Texts[GridColumn::Size], " 2048");
    EXPECT_EQ(row1.Texts[GridColumn::Date], "date b1");
    // `ShowFrom` is false, so the rebuild never writes the From cell.
    EXPECT_EQ(row1.Texts.count(GridColumn::From), 0u); // hidden column left alone
    EXPECT_EQ(row1.Pictures[GridColumn::Symbol], Picture::HeadersRead);
    EXPECT_EQ(row1.Pictures[GridColumn::Deletion], Picture::NotMarked);
    RecordingGrid::Row& row2 = rig.grid.At(2);
    EXPECT_EQ(row2.Texts[GridColumn::Size], ""); // no size known
    EXPECT_EQ(row2.Pictures[GridColumn::Symbol], Picture::MessageDisplayed);
    // An entry with a deletion mark shows the disconnected deletion picture and is set to
    // `Deletion::ToBeDeleted`, since no session is open.
    EXPECT_EQ(row2.Pictures[GridColumn::Deletion], Picture::MarkedDisconnected);
    EXPECT_EQ(row2.Pictures[GridColumn::Selection], Picture::Selected);
    EXPECT_EQ(rig.state.EntryOf(2, 2)->DeletionState, Deletion::ToBeDeleted);
    // The cursor goes back to the anchor row stored for this tab. With no connection and stored
    // mail, the command state becomes `DisconnectedWithMail`.
    EXPECT_EQ(rig.grid.Current, 2); // the tab's anchor row
    EXPECT_EQ(rig.view.CommandStates.back(), CommandStatus::DisconnectedWithMail);
    EXPECT_EQ(rig.window.Calls.back(), "SetGridColumns");

    // Choosing the tab already on show changes nothing.
    const int clears = rig.toolbar.GridClears;
    // A click on the tab already displayed leaves the grid uncleared.
    rig.tabs.tabAccount_Click();
    EXPECT_EQ(rig.toolbar.GridClears, clears);

    // Back to the first account: only its rows; an anchor of 0 counts as 1.
    rig.window.SelectTab(1, true);
    EXPECT_EQ(rig.Subjects(), (Strings{"a1"}));
    EXPECT_EQ(rig.grid.Current, 1);
}

TEST(TabChange, AnAnchorPastTheRowsPutsTheCursorOnTheLastRow) {
    TabRig rig;
    rig.Accounts({{1, "First"}, {2, "Second"}});
    rig.Store(2, {Mail("b1"), Mail("b2")});
    // An anchor of 9 with only two rows is held at the last row, 2.
    rig.state.ListOf(2).AnchorRow = 9;
    rig.window.SelectTab(2, true);
    EXPECT_EQ(rig.grid.Current, 2);
}

// The connected states apply only when the connection belongs to the chosen account. A first
// retrieval still running outranks the message count. With another account connected, the list
// counts as disconnected whatever `InitialScan` says.
TEST(TabChange, TheCommandStateFollowsTheChosenAccount) {
    const struct {
        const char* name;
        bool connected;
        int connectionAccount;
        bool initialScan;
        int messages;
        CommandStatus state;
    } cases[] = {
        {"connected, first retrieval running", true, 2, true, 3, CommandStatus::FirstRetrieval},
        {"connected, empty mailbox", true, 2, false, 0, CommandStatus::ConnectedEmpty},
        {"connected, with mail", true, 2, false, 3, CommandStatus::ConnectedWithMail},
        {"another account connected, empty list", true, 1, true, 0, CommandStatus::DisconnectedEmpty},
        {"another account connected, kept list", true, 1, true, 3, CommandStatus::DisconnectedWithMail},
        {"nothing connected, kept list", false, 0, false, 3, CommandStatus::DisconnectedWithMail},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        TabRig rig;
        rig.Accounts({{1, "First"}, {2, "Second"}});
        if (c.connected)
            rig.steps.Connect(c.connectionAccount);
        rig.state.Session.InitialScan = c.initialScan;
        MailList& list = rig.state.ListOf(2);
        list.FirstSlot = rig.state.Store.Grow(c.messages);
        list.MessageCount = c.messages;
        rig.window.SelectTab(2, true);
        ASSERT_FALSE(rig.view.CommandStates.empty());
        EXPECT_EQ(rig.view.CommandStates.back(), c.state);
    }
}

// The caption is saved with the tab being left and restored on return. A tab never shown before
// starts with " Idle".
TEST(TabChange, EachTabKeepsItsOwnStatusText) {
    TabRig rig;
    rig.Accounts({{1, "First"}, {2, "Second"}});
    rig.view.SetStatusCaption(" Connected to pop.first: 2 messages (100 bytes)");
    rig.window.SelectTab(2, true);
    EXPECT_EQ(rig.view.Status, " Idle");
    rig.view.SetStatusCaption(" Failed to connect to pop.second");
    rig.window.SelectTab(1, true);
    EXPECT_EQ(rig.view.Status, " Connected to pop.first: 2 messages (100 bytes)");
    rig.window.SelectTab(2, true);
    EXPECT_EQ(rig.view.Status, " Failed to connect to pop.second");
}

TEST(TabChange, NoAccountTabDoesNothing) {
    TabRig rig;
    rig.Accounts({});
    // Even after a right-button click, the "No Account" tab clears nothing, sets no command state
    // and opens no popup. The stored mouse button is reset to 0.
    rig.tabs.SetLastMouseButton(AccountTabs::RightButton);
    rig.tabs.tabAccount_Click();
    EXPECT_EQ(rig.toolbar.GridClears, 0);
    EXPECT_TRUE(rig.view.CommandStates.empty());
    EXPECT_EQ(rig.window.PopUpsAtPointer, 0);
    EXPECT_EQ(rig.tabs.LastMouseButton(), 0);
}

TEST(TabChange, TheGridsOwnRebuildTakesOverWhenWired) {
    TabRig rig;
    rig.Accounts({{1, "First"}, {2, "Second"}});
    rig.Store(2, {Mail("b1")});
    int rebuilds = 0;
    // When wired, the rebuild replaces the grid's own row filling, runs after `DisplayedAccount`
    // has changed, and still leads to a command state.
    rig.calls.Rebuild = [&] {
        ++rebuilds;
        EXPECT_EQ(rig.state.DisplayedAccount, 2);
    };
    rig.window.SelectTab(2, true);
    EXPECT_EQ(rebuilds, 1);
    EXPECT_EQ(rig.grid.MessageRows(), 0);
    EXPECT_EQ(rig.view.CommandStates.back(), CommandStatus::DisconnectedWithMail);
}

} // namespace
} // namespace pelnor::test
