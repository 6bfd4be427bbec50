#pragma once
// The account tabs and the Account menu: one tab and one menu entry per
// configured account. Choosing a tab makes its account the one on show and
// rebuilds the grid from its stored messages, so one account can be looked at
// while another is being read. A quick second click on the displayed tab
// connects or disconnects it; a right click opens the Connection menu.
//
// Events the window delivers, in this order for a click on the strip:
//   tabAccount_BeforeClick (just before the selection moves), then
//   tabAccount_Click (after it moved, and after every left release that
//   follows tabAccount_MouseUp). Selecting a tab from the keyboard, or through
//   AccountTabStrip::SelectTab with change handling, gives BeforeClick and Click.

#include "session/ConnectionCommands.h"
#include "session/ProgramState.h"
#include "session/Services.h"
#include "views/AccountMenus.h"
#include "views/AccountTabStrip.h"
#include "views/ConnectionView.h"
#include "views/InputTiming.h"
#include "views/WindowLayout.h"

#include <cstdint>
#include <string>
#include <vector>

namespace pelnor {

inline const std::string NoAccountCaption = "No Account";

struct TabRecord {
    std::string TabAccountName; // also the tab's caption
    std::string TabKey;         // "T" and the account's slot number
};

struct AccountTabWindows {
    AccountTabStrip& Strip;     // the tabs, the selected one and the one under the pointer
    WindowLayout& Layout;       // grid columns
    AccountMenus& Menus;        // the Account menu and the Connection pop-up
    ConnectionView& Connection; // emptying the grid
    InputTiming& Timing;
};

// The mail list grid as the tabs drive it.
class TabGrid {
public:
    virtual ~TabGrid() = default;
    virtual void ResizeColumnWidths(int mode) = 0;
    // Empties the grid and rebuilds it for the displayed tab from its stored
    // entries: columns, rows, the cursor at the tab's AnchorRow (the grid's own
    // MailGrid::RebuildRows, or AccountTabs::RebuildGrid on a plain GridView).
    virtual void RebuildGrid() = 0;
};

class AccountTabs {
public:
    static constexpr int LeftButton = 1;
    static constexpr int RightButton = 2;
    static constexpr int ContextMenuKey = 93;

    // commands: a second click on the displayed tab gives Connect or Disconnect.
    AccountTabs(ProgramState& state, Services& services, AccountTabWindows windows,
                ConnectionCommands& commands, TabGrid& grid);

    // AccountTabs.cpp
    // All tabs anew: "No Account", then one per account in slot order, each with picture 2.
    void MakeTabs();
    // Takes over the tabs that start-up made (names and keys from the account slots).
    void RecordTabs();
    // The tab of the account just added as the ActiveAccount.
    void CreateNewTab();
    void SetCurrentAccount();
    void SetDynamicMenus();
    void mnuAccount_Click(int index);

    // AccountTabsChange.cpp
    void tabAccount_BeforeClick(const std::string& statusCaption);
    void tabAccount_Click();
    // The displayed tab's grid anew through the window's layout and GridView: emptied,
    // columns, rows from its entries, cursor.
    void RebuildGrid();
    // How many of the tab's entries have rows: all of them, except while the
    // tab's own initial scan runs, when only the ones the scan has read.
    int RowsToRebuild(int tab);
    CommandStatus CommandStateOfTab(int tab);

    // AccountTabsEvents.cpp
    void tabAccount_MouseUp(int button, int shift);
    void tabAccount_KeyUp(int keyCode, int shift);

    int TabCount() const { return static_cast<int>(tabs_.size()) - 1; }
    const TabRecord& Tab(int tab) const { return tabs_.at(static_cast<std::size_t>(tab)); }
    bool SelectingTab() const { return selectingTab_; }
    bool TabDoubleClick() const { return tabDoubleClick_; }
    int AccountMenuCount() const { return static_cast<int>(accountMenuNames_.size()) - 1; }
    const std::string& AccountMenuName(int k) const {
        return accountMenuNames_.at(static_cast<std::size_t>(k));
    }
    // Button of the last mouse press or release on the strip (or the grid): 1 left,
    // 2 right, 0 once the tab strip consumed it.
    int LastMouseButton() const { return *lastMouseButton_; }
    void SetLastMouseButton(int button) { *lastMouseButton_ = button; }
    // The grid keeps the same variable: the tabs then read and clear that one.
    void ShareLastMouseButton(int& shared) { lastMouseButton_ = &shared; }

private:
    void SelectNewTab(int tab);
    void ShowTab(int tab);
    void PopUpConnectionMenuOnce();

    ProgramState& state_;
    Services& services_;
    AccountTabWindows windows_;
    ConnectionCommands& commands_;
    TabGrid& grid_;

    std::vector<TabRecord> tabs_ = std::vector<TabRecord>(1); // by tab number; 0 unused
    bool selectingTab_ = false;
    bool tabDoubleClick_ = false;
    int lastTabIndex_ = 0;
    std::uint32_t lastTabReleaseTime_ = 0;
    std::vector<std::string> accountMenuNames_ = std::vector<std::string>(1); // 0 is the separator
    int ownLastMouseButton_ = 0;
    int* lastMouseButton_ = &ownLastMouseButton_;
    bool connectionMenuShown_ = false;
};

// The Account menu caption of entry k: "&", its access character, two blanks, the
// name with each "&" doubled (a single one would mark an access key).
std::string AccountMenuCaption(int k, const std::string& name);

} // namespace pelnor
