#pragma once
// The main window's controls laid out again after a change of settings or accounts.

namespace pelnor {

class WindowLayout {
public:
    virtual ~WindowLayout() = default;
    // Places the controls; with holdAutoResize the grid columns keep their widths.
    virtual void SetUpLayout(bool holdAutoResize) = 0;
    // Gives the grid the columns and saved widths of the displayed account.
    virtual void SetGridColumns() = 0;
};

} // namespace pelnor
