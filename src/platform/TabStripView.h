#pragma once
// What the account tabs need of the tab strip and the menus beyond the tab
// operations of MainWindowShell (add, remove, caption, picture, select, count),
// and the system's input timing for the second quick click on a tab.

#include <cstdint>
#include <string>

namespace pelnor {

class TabStripView {
public:
    virtual ~TabStripView() = default;
    // Position of the selected tab, from 1; 0 when none.
    virtual int SelectedTab() = 0;
    // Position of the tab under the mouse pointer, from 1; 0 when none.
    virtual int TabAtPointer() = 0;
    // Pops the Connection menu (mnuConnection) up as a right-button menu: at the
    // pointer, or at the middle of the main window's inner area.
    virtual void PopUpConnectionMenuAtPointer() = 0;
    virtual void PopUpConnectionMenuCentred() = 0;
    // The Account menu's entries 1 to n (entry 0, the separator, always stays).
    virtual void RemoveAccountMenuItems() = 0;
    // Loads entry `index` with the caption and makes it visible.
    virtual void AddAccountMenuItem(int index, const std::string& caption) = 0;
};

class InputTiming {
public:
    virtual ~InputTiming() = default;
    // The system's millisecond tick count; it wraps around.
    virtual std::uint32_t TickCount() = 0;
    // The longest gap in milliseconds between the clicks of a double click.
    virtual std::uint32_t DoubleClickTime() = 0;
};

} // namespace pelnor
