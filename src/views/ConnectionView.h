#pragma once
// Main-window operations that starting and ending a session needs beyond the
// status row and the grid's cells: toolbar, tooltip, Account menu, grid cursor
// and the Shift key.

namespace pelnor {

// The toolbar's buttons as start-up draws them.
class ToolbarButtons {
public:
    virtual ~ToolbarButtons() = default;
    // Draws toolbar button `button` in a state (0 up, as the toolbar defines them).
    virtual void ChangeToolbarButton(int button, int state) = 0;
};

class ConnectionView : public ToolbarButtons {
public:
    virtual void HideToolTip() = 0;
    // Whether toolbar button 0 acts as Disconnect (true) or Connect (false).
    virtual void SetToolbarConnected(bool connected) = 0;
    // The Connect and Disconnect menu items.
    virtual void SetConnectCommandsEnabled(bool connectEnabled, bool disconnectEnabled) = 0;
    // The "&Account" menu (mnuAccountHeader).
    virtual void SetAccountMenuEnabled(bool enabled) = 0;
    // Removes every message row: the header row and the empty trailing row remain.
    virtual void ClearGridRows() = 0;
    virtual void FocusGrid() = 0;
    // The grid's current cell by row and column position.
    virtual void SetGridCurrentCell(int row, int column) = 0;
    // Whether Shift is held down (Disconnect then skips the other mail program).
    virtual bool ShiftDown() = 0;
};

} // namespace pelnor
