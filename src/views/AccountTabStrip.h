#pragma once
// The account tab strip: one tab per account, numbered from 1 in the order
// they were added, and the tab under the mouse pointer.

#include "views/SessionView.h" // TabPicture

#include <string>

namespace pelnor {

class AccountTabStrip {
public:
    virtual ~AccountTabStrip() = default;
    virtual void RemoveAllTabs() = 0;
    virtual void AddTab(const std::string& key, const std::string& caption) = 0;
    virtual void SetTabCaption(int tab, const std::string& caption) = 0;
    virtual int TabCount() = 0;
    virtual std::string TabCaption(int tab) = 0;
    virtual void SetTabPicture(int tab, TabPicture picture) = 0;
    // Selects a tab; with runChangeHandling the usual tab-change handling follows
    // (it makes the tab the displayed account), without it only the strip moves.
    virtual void SelectTab(int tab, bool runChangeHandling) = 0;
    // Position of the selected tab, from 1; 0 when none.
    virtual int SelectedTab() = 0;
    // Position of the tab under the mouse pointer, from 1; 0 when none.
    virtual int TabAtPointer() = 0;
    virtual void FocusTabs() = 0;
    virtual void SetMultiRowTabs(bool multiRow) = 0;
};

} // namespace pelnor
