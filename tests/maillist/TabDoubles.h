#pragma once
// Stand-ins for the menus, the toolbar and the tab strip that the command state
// and the account tabs drive, keeping the final state of each item.

#include "maillist/AccountTabs.h"
#include "support/Doubles.h"
#include "views/AccountMenus.h"
#include "views/AccountTabStrip.h"
#include "views/ConnectionView.h"
#include "views/InputTiming.h"
#include "views/MenuView.h"
#include "views/WindowLayout.h"

#include <functional>
#include <map>
#include <optional>
#include <string>
#include <vector>

namespace pelnor::test {

class RecordingMenus : public MenuView {
public:
    std::map<std::string, bool> Enabled;
    void SetMenuEnabled(const std::string& name, bool enabled) override { Enabled[name] = enabled; }
    void SetMenuChecked(const std::string&, bool) override {}
    void SetMenuVisible(const std::string&, bool) override {}
    // "E", "D" or "-" when never set.
    std::string State(const std::string& name) const {
        auto it = Enabled.find(name);
        return it == Enabled.end() ? "-" : it->second ? "E" : "D";
    }
};

// The toolbar's button faces and the grid emptying; the grid is a RecordingGrid.
class RecordingToolbar : public ConnectionView {
public:
    explicit RecordingToolbar(RecordingGrid* grid = nullptr) : grid_(grid) {}
    std::map<int, int> Buttons; // last state drawn per button
    bool Connected = false;
    bool Button0DrawnConnected = false; // ToolbarConnected when button 0 was last drawn
    int GridClears = 0;
    void ChangeToolbarButton(int button, int state) override {
        Buttons[button] = state;
        if (button == 0)
            Button0DrawnConnected = Connected;
    }
    void HideToolTip() override {}
    void SetToolbarConnected(bool connected) override { Connected = connected; }
    void SetConnectCommandsEnabled(bool, bool) override {}
    void SetAccountMenuEnabled(bool) override {}
    void ClearGridRows() override {
        ++GridClears;
        if (grid_)
            grid_->Rows.resize(1);
    }
    void FocusGrid() override {}
    void SetGridCurrentCell(int, int) override {}
    // "E", "D" or "-" when never drawn.
    std::string State(int button) const {
        auto it = Buttons.find(button);
        return it == Buttons.end() ? "-" : it->second == 0 ? "E" : "D";
    }

    bool ShiftDown() override { return false; }

private:
    RecordingGrid* grid_;
};

// The Connect and Disconnect commands and the grid as the tabs reach them: the
// commands and resizes counted, the grid rebuilt by the tabs' own RebuildGrid
// on the plain GridView unless a test gives the grid's own rebuild.
class RecordingTabCalls : public ConnectionCommands, public TabGrid {
public:
    int Connects = 0;
    int Disconnects = 0;
    std::vector<int> Resizes;
    AccountTabs* Tabs = nullptr; // set once the tabs are made
    std::function<void()> Rebuild;

    void mnuConnect_Click() override { ++Connects; }
    void mnuDisconnect_Click() override { ++Disconnects; }
    void ResizeColumnWidths(int mode) override { Resizes.push_back(mode); }
    void RebuildGrid() override {
        if (Rebuild)
            Rebuild();
        else
            Tabs->RebuildGrid();
    }
};

struct FakeTab {
    std::string Key, Caption;
    std::optional<TabPicture> Picture; // none until one is set
};

// The tab strip, the grid columns, the Account menu and the input timing of the main window.
class FakeTabWindow : public AccountTabStrip, public WindowLayout, public AccountMenus, public InputTiming {
public:
    std::vector<FakeTab> Tabs; // index 0 = tab 1
    int Selected = 0;
    int AtPointer = 0;
    int PopUpsAtPointer = 0;
    int PopUpsCentred = 0;
    std::map<int, std::string> AccountItems;
    std::vector<bool> AccountMenuEnabled;
    std::vector<std::string> Calls; // SetGridColumns, SelectTab(t,change)
    std::uint32_t Tick = 0;
    std::uint32_t DoubleClick = 500;
    // The window's change handling: before-change with the status caption, then Click.
    std::function<void()> OnChange;
    std::function<void()> OnSelectWithoutChange;

    void RemoveAllTabs() override {
        Tabs.clear();
        Selected = 0;
    }
    void AddTab(const std::string& key, const std::string& caption) override {
        Tabs.push_back({key, caption, {}});
    }
    void SetTabCaption(int tab, const std::string& caption) override { At(tab).Caption = caption; }
    int TabCount() override { return static_cast<int>(Tabs.size()); }
    std::string TabCaption(int tab) override { return At(tab).Caption; }
    void SelectTab(int tab, bool runChangeHandling) override {
        Calls.push_back("SelectTab(" + std::to_string(tab) + (runChangeHandling ? ",change)" : ")"));
        const bool moved = tab != Selected;
        Selected = tab;
        if (runChangeHandling && moved && OnChange)
            OnChange();
        if (!runChangeHandling && OnSelectWithoutChange)
            OnSelectWithoutChange();
    }
    void FocusTabs() override {}
    void SetMultiRowTabs(bool) override {}
    void SetTabPicture(int tab, TabPicture picture) override { At(tab).Picture = picture; }
    int SelectedTab() override { return Selected; }
    int TabAtPointer() override { return AtPointer; }

    void SetUpLayout(bool) override {}
    void SetGridColumns() override { Calls.push_back("SetGridColumns"); }

    void SetAccountMenuEnabled(bool enabled) override { AccountMenuEnabled.push_back(enabled); }
    void PopUpConnectionMenuAtPointer() override { ++PopUpsAtPointer; }
    void PopUpConnectionMenuCentred() override { ++PopUpsCentred; }
    void RemoveAccountMenuItems() override { AccountItems.clear(); }
    void AddAccountMenuItem(int index, const std::string& caption) override { AccountItems[index] = caption; }

    std::uint32_t TickCount() override { return Tick; }
    std::uint32_t DoubleClickTime() override { return DoubleClick; }

    FakeTab& At(int tab) { return Tabs.at(static_cast<std::size_t>(tab) - 1); }
};

} // namespace pelnor::test
