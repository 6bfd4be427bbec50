#pragma once
// The main window itself as start-up and the automatic connection sequence
// drive it: caption, showing, placement and state, closing, and Timer1.

#include "views/MainWindowFrame.h" // WindowState

#include <string>

namespace pelnor {

class MainWindowPlacement {
public:
    virtual ~MainWindowPlacement() = default;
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
    // Starts Timer1 with the given interval.
    virtual void StartTimer1(int intervalMs) = 0;
};

} // namespace pelnor
