// The tab strip's mouse and key events: the second quick click on a tab and
// the Connection menu.
#include "maillist/AccountTabs.h"

namespace pelnor {

void AccountTabs::tabAccount_MouseUp(int button, int /*shift*/) {
    Trapped(services_.Fatal, "frmMain", "tabAccount_MouseUp", [&] {
        *lastMouseButton_ = button;
        if (button == RightButton) {
            // Handled directly rather than by injecting a left click: the tab
            // under the pointer is chosen (the change handling opens the menu),
            // and the menu opens here only when the change handling did not.
            connectionMenuShown_ = false;
            const int tab = windows_.Strip.TabAtPointer();
            if (tab >= 1 && tab != windows_.Strip.SelectedTab())
                windows_.Strip.SelectTab(tab, true);
            if (!connectionMenuShown_)
                windows_.Menus.PopUpConnectionMenuAtPointer();
            connectionMenuShown_ = false;
            *lastMouseButton_ = 0;
            return;
        }
        if (button == LeftButton) {
            const std::uint32_t now = windows_.Timing.TickCount();
            const int selected = windows_.Strip.SelectedTab();
            // Unsigned difference: correct across the wrap of the tick count.
            tabDoubleClick_ =
                now - lastTabReleaseTime_ < windows_.Timing.DoubleClickTime() && selected == lastTabIndex_;
            lastTabReleaseTime_ = now;
            lastTabIndex_ = selected;
        }
    });
}

void AccountTabs::tabAccount_KeyUp(int keyCode, int /*shift*/) {
    Trapped(services_.Fatal, "frmMain", "tabAccount_KeyUp", [&] {
        if (keyCode == ContextMenuKey)
            windows_.Menus.PopUpConnectionMenuCentred();
    });
}

} // namespace pelnor
