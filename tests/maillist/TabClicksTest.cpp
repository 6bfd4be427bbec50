/*
 * Checks how the account tabs answer mouse and key input: quick left clicks on the tab on show
 * connect or disconnect, clicks that move between tabs only select, a right click selects the tab
 * under the pointer and pops the connection menu, and the context-menu key pops it centred.
 * LeftClick selects on the press, sets the tick, then runs MouseUp and Click, so the tabs compare
 * each release's tick against the rig's double-click time of 500.
 */
#include "maillist/TabRig.h"

#include <gtest/gtest.h>

namespace pelnor::test {
namespace {

TEST(TabDoubleClick, SecondQuickClickOnTheDisplayedTabConnectsOrDisconnects) {
    // A gap of 499 or 0 counts as quick and exactly 500 does not; 0xFFFFFF00 to 0x10 is a gap of
    // 0x110 ticks in unsigned arithmetic, so the wrap case also connects.
    const struct {
        const char* name;
        std::uint32_t first, second; // tick counts of the two releases
        bool connected;
        int connectionAccount;
        int connects, disconnects;
    } cases[] = {
        {"quick, not connected", 1000, 1499, false, 0, 1, 0},
        {"at the same tick", 1000, 1000, false, 0, 1, 0},
        {"exactly the double-click time apart", 1000, 1500, false, 0, 0, 0},
        {"slow", 1000, 4000, false, 0, 0, 0},
        {"quick on the connected tab", 1000, 1100, true, 1, 0, 1},
        {"quick while another account is connected", 1000, 1100, true, 2, 0, 0},
        {"quick across the wrap of the tick count", 0xFFFFFF00u, 0x10u, false, 0, 1, 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        TabRig rig;
        rig.Accounts({{1, "First"}, {2, "Second"}});
        // The connected account's own tab disconnects on a double click, while a connection on
        // account 2 blocks both commands.
        if (c.connected)
            rig.steps.Connect(c.connectionAccount);
        rig.LeftClick(1, c.first);
        EXPECT_FALSE(rig.tabs.TabDoubleClick());
        rig.LeftClick(1, c.second);
        EXPECT_EQ(rig.connects, c.connects);
        EXPECT_EQ(rig.disconnects, c.disconnects);
        EXPECT_FALSE(rig.tabs.TabDoubleClick()); // consumed by the Click
        EXPECT_EQ(rig.state.DisplayedAccount, 1);
    }
}

TEST(TabDoubleClick, QuickClicksOnTwoTabsOnlySelect) {
    TabRig rig;
    rig.Accounts({{1, "First"}, {2, "Second"}});
    // This click moves the selection to tab 2, so although it comes 100 ticks later it only
    // selects.
    rig.LeftClick(1, 1000);
    rig.LeftClick(2, 1100);
    EXPECT_EQ(rig.connects, 0);
    EXPECT_EQ(rig.state.DisplayedAccount, 2);
    // A third quick click, now on the tab on show, connects it.
    rig.LeftClick(2, 1200);
    EXPECT_EQ(rig.connects, 1);
}

TEST(TabDoubleClick, WithAnotherAccountConnectedTheFirstClickOnAnotherTabOnlySelectsIt) {
    TabRig rig;
    rig.Accounts({{1, "First"}, {2, "Second"}});
    rig.steps.Connect(1);
    rig.LeftClick(2, 1000);
    // This second quick click lands on the tab now on show, yet nothing runs, since account 1
    // holds the connection.
    rig.LeftClick(2, 1100);
    EXPECT_EQ(rig.state.DisplayedAccount, 2);
    EXPECT_EQ(rig.connects + rig.disconnects, 0);
}

TEST(TabRightClick, ChoosesTheTabUnderThePointerAndOpensTheConnectionMenuOnce) {
    const struct {
        const char* name;
        int atPointer;
        int displayed;
    } cases[] = {
        {"on another tab", 3, 3},
        {"on the tab on show", 1, 1},
        {"beside the tabs", 0, 1},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        TabRig rig;
        rig.Accounts({{1, "First"}, {2, "Second"}, {3, "Third"}});
        rig.Store(3, {Mail("c1")});
        rig.window.AtPointer = c.atPointer;
        // A pointer position of 0, beside the tabs, leaves tab 1 selected, and the remembered
        // button is cleared again after the popup.
        rig.tabs.tabAccount_MouseUp(AccountTabs::RightButton, 0);
        EXPECT_EQ(rig.state.DisplayedAccount, c.displayed);
        EXPECT_EQ(rig.window.Selected, c.displayed);
        EXPECT_EQ(rig.window.PopUpsAtPointer, 1);
        EXPECT_EQ(rig.tabs.LastMouseButton(), 0);
        EXPECT_EQ(rig.connects + rig.disconnects, 0);
    }
}

TEST(TabRightClick, TheLastMouseButtonIsSharedWithTheGrid) {
    TabRig rig;
    rig.Accounts({{1, "First"}, {2, "Second"}});
    int gridsButton = 0;
    rig.tabs.ShareLastMouseButton(gridsButton);
    rig.window.AtPointer = 2;
    // The grid's shared copy must already read RightButton while the change handling runs Click.
    rig.window.OnChange = [&] {
        EXPECT_EQ(gridsButton, AccountTabs::RightButton);
        rig.tabs.tabAccount_Click();
    };
    rig.tabs.tabAccount_MouseUp(AccountTabs::RightButton, 0);
    EXPECT_EQ(gridsButton, 0);
    EXPECT_EQ(rig.window.PopUpsAtPointer, 1);
}

TEST(TabKeys, TheContextMenuKeyOpensTheConnectionMenuInTheWindowCentre) {
    TabRig rig;
    rig.Accounts({{1, "First"}});
    // Key 40 is not the context-menu key, so nothing pops up.
    rig.tabs.tabAccount_KeyUp(40, 0);
    EXPECT_EQ(rig.window.PopUpsCentred, 0);
    rig.tabs.tabAccount_KeyUp(AccountTabs::ContextMenuKey, 0);
    EXPECT_EQ(rig.window.PopUpsCentred, 1);
    EXPECT_EQ(rig.window.PopUpsAtPointer, 0);
}

} // namespace
} // namespace pelnor::test
