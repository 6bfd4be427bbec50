#pragma once
// What the session shows on the main window outside the grid: the status row,
// the tab pictures, the mouse pointer and the command state.

#include <string>

namespace pelnor {

namespace Pointer {
constexpr int Default = 0;
constexpr int Hourglass = 11;
constexpr int ArrowHourglass = 13;
} // namespace Pointer

class SessionView {
public:
    virtual ~SessionView() = default;
    virtual void SetStatusCaption(const std::string& text) = 0;        // lblstatus
    virtual void SetPopCommandCaption(const std::string& text) = 0;    // lblPOPCommand
    virtual void SetConnectStatusCaption(const std::string& text) = 0; // lblConnectStatus
    virtual void SetTabPicture(int tab, int picture) = 0;
    virtual void SetMousePointer(int pointer) = 0;
    // Enables menus and toolbar buttons for one of the session's command states.
    virtual void SetCommandAndMenuStatus(int state) = 0;
};

} // namespace pelnor
