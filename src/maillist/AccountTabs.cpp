// Making the tabs, a new account's tab, the active account and the Account menu.
#include "maillist/AccountTabs.h"

#include "session/AutoConnection.h"

#include <algorithm>

namespace pelnor {

std::string AccountMenuCaption(int k, const std::string& name) {
    // 1 to 9, then A (10), B (11), ...
    const char access = k <= 9 ? static_cast<char>('0' + k) : static_cast<char>(55 + k);
    // An "&" of the name is doubled, or the menu would take it for an access key.
    std::string shown;
    for (const char c : name)
        shown += c == '&' ? std::string("&&") : std::string(1, c);
    return std::string("&") + access + "  " + shown;
}

AccountTabs::AccountTabs(ProgramState& state, Services& services, AccountTabWindows windows,
                         ConnectionCommands& commands, TabGrid& grid)
    : state_(state), services_(services), windows_(windows), commands_(commands), grid_(grid) {}

void AccountTabs::MakeTabs() {
    AccountTabStrip& tabStrip = windows_.Strip;
    tabStrip.RemoveAllTabs();
    tabStrip.AddTab("T1", NoAccountCaption);
    tabs_.assign(1, TabRecord{});
    for (int slot = 1; slot <= MaxAccounts; ++slot) {
        const std::string& name = state_.AccountOf(slot).Name;
        if (name.empty())
            continue;
        const std::string key = "T" + std::to_string(slot);
        if (TabCount() == 0)
            tabStrip.SetTabCaption(1, name); // keeps the strip's key "T1"
        else
            tabStrip.AddTab(key, name);
        tabs_.push_back({name, key});
    }
    // The "No Account" tab has a list too, so the displayed tab always has one.
    state_.Lists.assign(static_cast<std::size_t>(std::max(TabCount(), 1) + 1), MailList{});
    const int strip = tabStrip.TabCount();
    for (int tab = 1; tab <= strip; ++tab)
        tabStrip.SetTabPicture(tab, TabPicture::NotConnected);
}

void AccountTabs::RecordTabs() {
    tabs_.assign(1, TabRecord{});
    for (int slot = 1; slot <= MaxAccounts; ++slot) {
        const std::string& name = state_.AccountOf(slot).Name;
        if (!name.empty())
            tabs_.push_back({name, "T" + std::to_string(slot)});
    }
}

void AccountTabs::CreateNewTab() {
    Trapped(services_.Fatal, "DsSock", "CreateNewTab", [&] {
        AccountTabStrip& tabStrip = windows_.Strip;
        const int slot = state_.Options.ActiveAccount;
        const std::string name = state_.AccountOf(slot).Name;
        int tab = 0;
        std::string key;
        if (tabStrip.TabCount() == 1 &&
            (!state_.Options.AccountsExist || tabStrip.TabCaption(1) == NoAccountCaption)) {
            tabStrip.SetTabCaption(1, name);
            tab = 1;
            key = "T1"; // the strip keeps the key of the "No Account" tab
        } else {
            key = "T" + std::to_string(slot);
            tabStrip.AddTab(key, name);
            tab = tabStrip.TabCount();
            tabStrip.SetTabPicture(tab, TabPicture::NotConnected);
        }
        state_.DisplayedAccount = tab;
        tabs_.resize(static_cast<std::size_t>(tab) + 1);
        tabs_[static_cast<std::size_t>(tab)] = {name, key};
        if (static_cast<int>(state_.Lists.size()) <= tab)
            state_.Lists.resize(static_cast<std::size_t>(tab) + 1);
        // A whole fresh list: nothing of an earlier account at this position
        // (its anchor row, its retrieval flags) carries over.
        state_.ListOf(tab) = MailList{};
        ResetAccountOptions(state_.AccountOf(tab));
        grid_.ResizeColumnWidths(0);
        windows_.Layout.SetGridColumns();
        SelectNewTab(tab);
    });
}

// The program's own selection: the tab-change handling must not run for it.
void AccountTabs::SelectNewTab(int tab) {
    selectingTab_ = true;
    services_.Events.DoEvents();
    windows_.Strip.SelectTab(tab, false);
    selectingTab_ = false;
    services_.Events.DoEvents();
}

void AccountTabs::SetCurrentAccount() {
    Trapped(services_.Fatal, "DsSock", "SetCurrentAccount",
            [&] { SettleActiveAccount(state_.Options, state_.Accounts); });
}

void AccountTabs::SetDynamicMenus() {
    Trapped(services_.Fatal, "DsSock", "SetDynamicMenus", [&] {
        windows_.Menus.RemoveAccountMenuItems();
        accountMenuNames_.assign(1, std::string());
        for (int slot = 1; slot <= MaxAccounts; ++slot) {
            const std::string& name = state_.AccountOf(slot).Name;
            if (name.empty())
                continue;
            const int k = AccountMenuCount() + 1;
            windows_.Menus.AddAccountMenuItem(k, AccountMenuCaption(k, name));
            accountMenuNames_.push_back(name);
        }
        if (AccountMenuCount() >= 1)
            windows_.Menus.SetAccountMenuEnabled(true);
    });
}

void AccountTabs::mnuAccount_Click(int index) {
    Trapped(services_.Fatal, "frmMain", "mnuAccount_Click", [&] {
        if (index == 0)
            return;
        state_.Options.ActiveAccountName = AccountMenuName(index);
        SetCurrentAccount();
        services_.Events.DoEvents();
        windows_.Strip.SelectTab(index, true);
    });
}

} // namespace pelnor
