/*
 * Keeps the program-wide options behind a windowless dialog. Option button groups are described by
 * a table of field pointers; check boxes and text boxes each have their own handler. Every handler
 * writes GlobalOptions at once. Form_Load takes the snapshot that cmdCancel_Click copies back, so
 * it must run before any change. cmdOK_Click applies the layout, the tab rows and the tab
 * selection to the main window and remembers the tab on show.
 */
#include "forms/GlobalOptionsForm.h"

#include "config/ValueConversions.h"
#include "maillist/GridWidths.h"

#include <algorithm>

namespace pelnor {

namespace {

const GlobalOptionGroup& GroupNamed(const std::string& name) {
    // A linear search. An unknown group name throws an InternalError, which Trapped catches in
    // OptionClick but which passes to the caller of SelectedButton.
    const auto& groups = GlobalOptionGroups();
    const auto found = std::find_if(groups.begin(), groups.end(),
                                    [&](const GlobalOptionGroup& g) { return name == g.Name; });
    if (found == groups.end())
        throw RuntimeError(ErrorNumber::InternalError, "no option group named " + name);
    return *found;
}

} // namespace

const std::vector<GlobalOptionGroup>& GlobalOptionGroups() {
    // Only the double-click group has four buttons; the others are two-way.
    static const std::vector<GlobalOptionGroup> groups = {
        {"optionDoubleClick", &GlobalOptions::DoubleClickAction, 4},
        {"optionPartMessage", &GlobalOptions::PartMessageWithHeaders, 2},
        {"optionLogFile", &GlobalOptions::LogFileMode, 2},
        {"optionTabs", &GlobalOptions::MultiRowTabs, 2},
    };
    return groups;
}

GlobalOptionsForm::GlobalOptionsForm(ProgramState& state, TabGrid& grid, AccountTabStrip& strip,
                                     WindowLayout& layout, FatalErrorReporter& fatal)
    : state_(state), grid_(grid), strip_(strip), layout_(layout), fatal_(fatal) {}

int GlobalOptionsForm::FirstTab() const {
    const int tab = options().GlobalOptionsTab;
    // An out-of-range value, such as 6, opens the first tab.
    return tab >= 0 && tab < GlobalOptionsTab::Count ? tab : GlobalOptionsTab::DoubleClick;
}

void GlobalOptionsForm::Form_Load(const std::function<void()>& setControls) {
    Trapped(fatal_, "frmOptions", "Form_Load", [&] {
        // Taken before setControls, whose handlers write the same values back.
        snapshot_ = options();
        if (setControls)
            setControls();
    });
}

// The double-click action selects its own button; the two-way options select
// their second button for any value but 0.
int GlobalOptionsForm::SelectedButton(const std::string& group) const {
    const GlobalOptionGroup& g = GroupNamed(group);
    const int value = options().*g.Field;
    if (g.Buttons == 2)
        return value != 0 ? 1 : 0;
    // The four-way group selects no button for a value outside 0 to 3.
    return value >= 0 && value < g.Buttons ? value : -1;
}

void GlobalOptionsForm::OptionClick(const std::string& group, int button) {
    // The button index is stored as given, with no check against the group's button count.
    Trapped(fatal_, "frmOptions", "option_Click", [&] { options().*GroupNamed(group).Field = button; });
}

void GlobalOptionsForm::txtPartMessageLines_Change(const std::string& text) {
    Trapped(fatal_, "frmOptions", "txtPartMessageLines_Change",
            [&] { options().PartMessageLines = static_cast<int>(LenientNumberHeld(text)); });
}

void GlobalOptionsForm::txtLoggingLevel_Change(const std::string& text) {
    Trapped(fatal_, "frmOptions", "txtLoggingLevel_Change",
            [&] { options().LoggingLevel = static_cast<int>(LenientNumberHeld(text, 0, 4)); });
}

void GlobalOptionsForm::chkAutoColumnResizing_Click(bool ticked) {
    Trapped(fatal_, "frmOptions", "chkAutoColumnResizing_Click", [&] {
        options().AutoResizeColumns = ticked ? 1 : 0;
        // Widths are recomputed for every tab only when resizing is switched on; switching it off
        // leaves them as they are.
        if (ticked)
            grid_.ResizeColumnWidths(ResizeMode::EveryTab);
    });
}

void GlobalOptionsForm::chkAutoScroll_Click(bool ticked) {
    Trapped(fatal_, "frmOptions", "chkAutoScroll_Click", [&] {
        options().AutoScroll = ticked ? 1 : 0;
        // Reads the stored AutoResizeColumns, so this box resizes the columns only while resizing
        // is on.
        if (options().AutoResizeColumns == 1)
            grid_.ResizeColumnWidths(ResizeMode::EveryTab);
    });
}

// Takes effect when the settings are next saved, which closing the dialog does.
void GlobalOptionsForm::chkKeyring_Click(bool ticked) {
    Trapped(fatal_, "frmOptions", "chkKeyring_Click", [&] { options().KeyringPasswords = ticked ? 1 : 0; });
}

void GlobalOptionsForm::chkToolbar_Click(bool ticked) {
    Trapped(fatal_, "frmOptions", "chkToolbar_Click", [&] { options().ShowToolbar = ticked ? 1 : 0; });
}

// The main window's layout shows and enables the toolbar by ShowToolbar and
// places the grid in the tab strip's client area.
void GlobalOptionsForm::cmdOK_Click(int shownTab) {
    Trapped(fatal_, "frmOptions", "cmdOK_Click", [&] {
        // Called both before and after the tab rows change, so the grid is placed in the strip's
        // client area again once the rows are set.
        layout_.SetUpLayout(false);
        strip_.SetMultiRowTabs(options().MultiRowTabs != 0);
        // With no accounts there is no account tab to select.
        if (options().AccountsExist)
            strip_.SelectTab(state_.DisplayedAccount, false);
        layout_.SetUpLayout(false);
        options().GlobalOptionsTab = shownTab;
    });
}

void GlobalOptionsForm::cmdCancel_Click() {
    Trapped(fatal_, "frmOptions", "cmdCancel_Click", [&] {
        // Only these ten fields go back. GlobalOptionsTab and any column widths resized by the two
        // check boxes stay as they are.
        GlobalOptions& o = options();
        o.DoubleClickAction = snapshot_.DoubleClickAction;
        o.PartMessageLines = snapshot_.PartMessageLines;
        o.PartMessageWithHeaders = snapshot_.PartMessageWithHeaders;
        o.LoggingLevel = snapshot_.LoggingLevel;
        o.LogFileMode = snapshot_.LogFileMode;
        o.MultiRowTabs = snapshot_.MultiRowTabs;
        o.AutoResizeColumns = snapshot_.AutoResizeColumns;
        o.AutoScroll = snapshot_.AutoScroll;
        o.ShowToolbar = snapshot_.ShowToolbar;
        o.KeyringPasswords = snapshot_.KeyringPasswords;
    });
}

} // namespace pelnor
