#pragma once
// The menus and the toolbar as start-up sets them from the options and the
// command line.

namespace pelnor {

class MenuSetup {
public:
    virtual ~MenuSetup() = default;
    virtual void ShowViewMenu() = 0;
    // Checks "&Always On Top" and puts the window into the topmost band.
    virtual void SetAlwaysOnTop() = 0;
    virtual void HideToolbar() = 0;
    // Help menu entries for the manuals found beside the program.
    virtual void SetManualEntries(bool wordManual, bool pdfManual) = 0;
};

} // namespace pelnor
