#pragma once
// The main window as start-up and the automatic connection sequence drive it:
// caption, placement, menus, the account tabs and the modal first-run windows.
// Tabs are numbered from 1 in the order they were added.

#include "platform/MainWindowFrame.h" // WindowState
#include "platform/SessionView.h"     // TabPicture

#include <string>

namespace pelnor {

class MainWindowShell {
public:
    virtual ~MainWindowShell() = default;

    // Window
    virtual void SetCaption(const std::string& caption) = 0;
    // Shows the window; automatic column resizing is held off while it appears.
    virtual void ShowWindow() = 0;
    virtual void SetWindowState(WindowState state) = 0;
    virtual bool IsMinimised() = 0;
    virtual void CentreOnScreen() = 0;
    // No placement is stored yet: a size that shows about 20 rows of the mail
    // list and fits the screen, centred on it.
    virtual void PlaceAsFirstRun() = 0;
    // The window sees key presses before its controls do.
    virtual void SetKeyPreview(bool on) = 0;
    // Closes the main window through the ordinary shutdown (which may refuse).
    virtual void CloseMainWindow() = 0;

    // Menus and toolbar
    virtual void ShowViewMenu() = 0;
    virtual void SetAccountMenuEnabled(bool enabled) = 0;
    // Checks "&Always On Top" and puts the window into the topmost band.
    virtual void SetAlwaysOnTop() = 0;
    virtual void HideToolbar() = 0;
    // Help menu entries for the manuals found beside the program.
    virtual void SetManualEntries(bool wordManual, bool pdfManual) = 0;

    // Account tabs
    virtual void RemoveAllTabs() = 0;
    virtual void AddTab(const std::string& key, const std::string& caption) = 0;
    virtual void SetTabCaption(int tab, const std::string& caption) = 0;
    virtual int TabCount() = 0;
    virtual std::string TabCaption(int tab) = 0;
    // Selects a tab; with runChangeHandling the usual tab-change handling follows
    // (it makes the tab the displayed account), without it only the strip moves.
    virtual void SelectTab(int tab, bool runChangeHandling) = 0;
    virtual void FocusTabs() = 0;
    virtual void SetMultiRowTabs(bool multiRow) = 0;
    virtual void SetTabPicture(int tab, TabPicture picture) = 0;

    // Layout: places the controls; with holdAutoResize the grid columns keep their widths.
    virtual void SetUpLayout(bool holdAutoResize) = 0;
    // Gives the grid the columns and saved widths of the displayed account.
    virtual void SetGridColumns() = 0;

    // First run: the welcome window, centred on the screen and modal; true when
    // the user chooses to configure an account now.
    virtual bool ShowWelcome() = 0;
    // The account configuration dialog, centred on the main window and modal.
    virtual void ShowAccountConfiguration() = 0;

    // Starts Timer1 with the given interval.
    virtual void StartTimer1(int intervalMs) = 0;
};

} // namespace pelnor
