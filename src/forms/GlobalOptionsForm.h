#pragma once
// frmOptions without a window: the program-wide options, edited in place. Every
// control writes its field the moment it changes; Cancel puts back the snapshot
// taken at loading; OK applies the toolbar and the tab rows to the main window.

#include "maillist/AccountTabs.h"
#include "session/ProgramState.h"
#include "views/AccountTabStrip.h"
#include "views/WindowLayout.h"

#include <functional>
#include <string>
#include <vector>

namespace pelnor {

namespace GlobalOptionsTab {
constexpr int DoubleClick = 0;
constexpr int PartMessage = 1;
constexpr int LogFiles = 2;
constexpr int AccountTabs = 3;
constexpr int Miscellaneous = 4;
constexpr int Unused = 5;
constexpr int Count = 6;
} // namespace GlobalOptionsTab

// A set of option buttons named Name0, Name1, ...; button k stores k in Field.
struct GlobalOptionGroup {
    const char* Name;
    int GlobalOptions::*Field;
    int Buttons;
};

const std::vector<GlobalOptionGroup>& GlobalOptionGroups();

class GlobalOptionsForm {
public:
    GlobalOptionsForm(ProgramState& state, TabGrid& grid, AccountTabStrip& strip, WindowLayout& layout,
                      FatalErrorReporter& fatal);

    // GlobalOptionsTab when 0 to 5, else the first tab.
    int FirstTab() const;

    // Loading: the snapshot, then setControls puts the fields into the controls
    // (their change handling storing the same values again).
    void Form_Load(const std::function<void()>& setControls);

    // The button of a group that the field selects; -1 for none.
    int SelectedButton(const std::string& group) const;
    std::string PartMessageLinesText() const { return std::to_string(options().PartMessageLines); }
    std::string LoggingLevelText() const { return std::to_string(options().LoggingLevel); }
    const GlobalOptions& Options() const { return options(); }

    // The changes, as the controls report them.
    void OptionClick(const std::string& group, int button);
    void txtPartMessageLines_Change(const std::string& text);
    void txtLoggingLevel_Change(const std::string& text);
    void chkAutoColumnResizing_Click(bool ticked);
    void chkAutoScroll_Click(bool ticked);
    void chkToolbar_Click(bool ticked);
    void chkKeyring_Click(bool ticked);

    void cmdOK_Click(int shownTab);
    void cmdCancel_Click();

private:
    GlobalOptions& options() { return state_.Options; }
    const GlobalOptions& options() const { return state_.Options; }

    ProgramState& state_;
    TabGrid& grid_;
    AccountTabStrip& strip_;
    WindowLayout& layout_;
    FatalErrorReporter& fatal_;
    GlobalOptions snapshot_;
};

} // namespace pelnor
