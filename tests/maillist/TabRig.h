#pragma once
// The account tabs wired to recording doubles: a strip whose change handling
// runs the before-change and Click handlers as the window does.

#include "maillist/AccountTabs.h"
#include "maillist/TabDoubles.h"
#include "support/SessionSteps.h"

namespace pelnor::test {

class TabRig : public RecordingServicesRig {
public:
    ProgramState state;
    FakeTabWindow window;
    RecordingToolbar toolbar{&grid};
    RecordingTabCalls calls;
    int& connects = calls.Connects;
    int& disconnects = calls.Disconnects;
    std::vector<int>& resizes = calls.Resizes;
    AccountTabs tabs{state, services, {window, window, window, toolbar, window}, calls, calls};
    SessionSteps steps{state, services};

    TabRig() {
        calls.Tabs = &tabs;
        window.OnChange = [this] {
            tabs.tabAccount_BeforeClick(view.Status);
            tabs.tabAccount_Click();
        };
    }
    // Accounts in the given slots, their tabs made and tab 1 on show.
    void Accounts(std::initializer_list<std::pair<int, const char*>> slots) {
        for (const auto& [slot, name] : slots)
            state.AccountOf(slot).Name = name;
        state.Options.AccountsExist = slots.size() > 0;
        tabs.MakeTabs();
        state.DisplayedAccount = 1;
        window.Selected = 1;
    }
    // Stored entries of a tab's list, as a finished session leaves them.
    void Store(int tab, std::initializer_list<MessageEntry> entries) {
        MailList& list = state.ListOf(tab);
        list.FirstSlot = state.Store.Grow(static_cast<int>(entries.size()));
        list.MessageCount = static_cast<int>(entries.size());
        int k = 0;
        for (const MessageEntry& entry : entries)
            *state.EntryOf(tab, ++k) = entry;
    }
    // A left click on a tab: the selection moves on the press, Click follows the release.
    void LeftClick(int tab, std::uint32_t tick) {
        window.SelectTab(tab, true);
        window.Tick = tick;
        tabs.tabAccount_MouseUp(AccountTabs::LeftButton, 0);
        tabs.tabAccount_Click();
    }
    std::vector<std::string> Subjects() {
        std::vector<std::string> subjects;
        for (int row = 1; row <= grid.MessageRows(); ++row)
            subjects.push_back(grid.At(row).Texts[GridColumn::Subject]);
        return subjects;
    }
};

inline MessageEntry Mail(const std::string& subject, std::int64_t size = 0,
                         int symbol = Picture::HeadersRead) {
    MessageEntry entry;
    entry.Subject = subject;
    entry.From = "from " + subject;
    entry.To = "to " + subject;
    entry.Date = "date " + subject;
    entry.Size = size;
    entry.Symbol = symbol;
    return entry;
}

} // namespace pelnor::test
