#pragma once
// frmAcOpt without a window: the options of the account on show, edited in
// place. Every control writes its field the moment it changes; Cancel puts back
// the snapshot taken at loading; OK keeps the changes and, when a column
// choice changed, rebuilds the mail list. Controls are named as in the window.

#include "maillist/AccountTabs.h"
#include "session/ProgramState.h"
#include "views/MenuView.h"

#include <functional>
#include <map>
#include <string>
#include <vector>

namespace pelnor {

namespace AccountOptionsTab {
constexpr int Mailer = 0;
constexpr int Retrieve = 1;
constexpr int MailList = 2;
constexpr int Saving = 3;
constexpr int MailKill = 4;
constexpr int Server = 5;
constexpr int Count = 6;
} // namespace AccountOptionsTab

// One check box or text box and the field it writes.
struct AccountOptionControl {
    enum class Kind { Tick, Flag, Text, TrimmedText, Seconds };
    const char* Name;
    Kind Type;
    int AccountSettings::*TickField = nullptr;
    bool AccountSettings::*FlagField = nullptr;
    std::string AccountSettings::*TextField = nullptr;
    bool Column = false; // a change sets the columns-changed flag
};

// Every control of the dialog that writes a field, tab by tab.
const std::vector<AccountOptionControl>& AccountOptionControls();

class AccountOptionsForm {
public:
    // copyMenuEnabled: whether "&Copy Message Details to Clipboard" is enabled now.
    AccountOptionsForm(ProgramState& state, TabGrid& grid, MenuView& menus, FatalErrorReporter& fatal,
                       std::function<bool()> copyMenuEnabled);

    // The tab shown first: the account's OptionsTab when 0 to 5, else "Server",
    // the tab the dialog shows when none is chosen.
    int FirstTab() const;
    const std::string& AccountName() const { return state_.Options.ActiveAccountName; }

    // Loading: the snapshot; setControls puts every field into its control (their
    // change handling storing the same values again); the enabling rules; the flag cleared.
    void Form_Load(const std::function<void()>& setControls);

    // A box's state or text as the field holds it (for setting the controls).
    bool Ticked(const std::string& control) const;
    std::string Text(const std::string& control) const;
    // Whether a control (or a label, by its name) is on now.
    bool Enabled(const std::string& control) const;

    // The changes, as the controls report them.
    void Click(const std::string& control, bool ticked);
    void Change(const std::string& control, const std::string& text);

    // OK with the number of the tab on show; Cancel.
    void cmdOK_Click(int shownTab);
    void cmdCancel_Click();

    bool ColumnsChanged() const { return columnsChanged_; }

private:
    AccountSettings& Account() { return state_.AccountOf(state_.DisplayedAccount); }
    const AccountSettings& Account() const { return state_.AccountOf(state_.DisplayedAccount); }
    const AccountOptionControl& Control(const std::string& name) const;
    void SetEnabled(const std::vector<std::string>& names, bool on);
    void ApplyEnablingRules();
    void RebuildMailList();

    ProgramState& state_;
    TabGrid& grid_;
    MenuView& menus_;
    FatalErrorReporter& fatal_;
    std::function<bool()> copyMenuEnabled_;
    AccountSettings snapshot_;
    bool columnsChanged_ = false;
    std::map<std::string, bool> enabled_;
};

} // namespace pelnor
