#pragma once
// Where the toolbar's 19 buttons sit, which command each runs and its tooltip
// text. Window-free, so the hit test and the tables can be checked without Qt.

#include <array>
#include <string>

namespace pelnor {

constexpr int ToolbarButtonCount = 19;
// The diagnostic report prints 20 entries per toolbar table; entry 19 stays unused.
constexpr int ToolbarTableSize = 20;
constexpr int ToolbarFaceSize = 25;
constexpr int NoToolbarButton = -1;

// ButtonState values.
namespace ToolbarButtonState {
constexpr int Up = 0;
constexpr int Down = 1;
constexpr int Disabled = 2;
} // namespace ToolbarButtonState

// What a button runs. Buttons 1 to 18 run the command of their own index;
// button 0 runs Connect, or Disconnect while the toolbar shows it connected.
enum class ToolbarCommand : int {
    Connect = 0,
    ConfigureAccounts = 1,
    ConfigureMailKill = 2,
    GlobalOptions = 3,
    AccountOptions = 4,
    RetrieveEnvelopes = 5,
    RetrieveSizes = 6,
    RetrieveHeaders = 7,
    DisplayHeaders = 8,
    DisplayPartOfMessage = 9,
    DisplayMessage = 10,
    SelectAllMessages = 11,
    SaveSelectedMessages = 12,
    SaveAllMessages = 13,
    ApplyMailKillRules = 14,
    DeleteSelectedMessages = 15,
    DeleteAllMessages = 16,
    UndeleteSelectedMessages = 17,
    UndeleteAllMessages = 18,
    Disconnect = 19,
};

// Left edges in pixels, computed from the 24-pixel step within a group and the
// 31-pixel step between groups; entry 19 is 0.
const std::array<int, ToolbarTableSize>& ToolbarButtonLefts();
int ToolbarButtonLeft(int button);

// The button under a pointer position on the toolbar, or NoToolbarButton. The
// bounds are strict: the first pixel column and the last two of each face, the
// gaps, and the rows y < 1 and y > 25 hit nothing.
int IdentifyToolbarButton(float x, float y);

ToolbarCommand ToolbarCommandFor(int button, bool toolbarConnected);
const std::string& ToolbarTooltipText(int button, bool toolbarConnected);

} // namespace pelnor
