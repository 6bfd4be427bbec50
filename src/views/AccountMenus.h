#pragma once
// The Account menu, one entry per account, and the Connection menu popped up
// over the tab strip.

#include <string>

namespace pelnor {

class AccountMenus {
public:
    virtual ~AccountMenus() = default;
    virtual void SetAccountMenuEnabled(bool enabled) = 0;
    // The Account menu's entries 1 to n (entry 0, the separator, always stays).
    virtual void RemoveAccountMenuItems() = 0;
    // Loads entry `index` with the caption and makes it visible.
    virtual void AddAccountMenuItem(int index, const std::string& caption) = 0;
    // Pops the Connection menu (mnuConnection) up as a right-button menu: at the
    // pointer, or at the middle of the main window's inner area.
    virtual void PopUpConnectionMenuAtPointer() = 0;
    virtual void PopUpConnectionMenuCentred() = 0;
};

} // namespace pelnor
