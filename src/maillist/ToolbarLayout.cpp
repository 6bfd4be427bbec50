/*
 * Builds the toolbar's left-edge table once from the group flags and the two step widths, then
 * serves it for edge lookup, hit testing, command choice and tooltip text. ToolbarButtonLeft,
 * ToolbarCommandFor and ToolbarTooltipText throw std::out_of_range for a button outside 0 to 18.
 * IdentifyToolbarButton signals a miss with NoToolbarButton instead. Tooltip text is indexed by
 * command, not by button, so button 0 shows Disconnect while connected.
 */
#include "maillist/ToolbarLayout.h"

#include <stdexcept>

namespace pelnor {

namespace {

constexpr int GroupStep = 24;
// The within-group step plus the 7-pixel gap.
constexpr int GapStep = 31;
// The buttons that begin a new group after a 7-pixel gap.
constexpr std::array<bool, ToolbarButtonCount> StartsGroup{true,  true, false, true,  false, true, false,
                                                           false, true, false, false, true,  true, false,
                                                           true,  true, false, true,  false};

std::array<int, ToolbarTableSize> ComputeLefts() {
    std::array<int, ToolbarTableSize> lefts{};
    // Button 0 stays at 0, so its StartsGroup flag is never read, and entry 19 keeps its zero from
    // value-initialisation. Worked through: button 1 starts a group and sits at 31, button 2 at
    // 55, and button 3 starts a group at 86.
    for (int i = 1; i < ToolbarButtonCount; ++i)
        lefts[i] = lefts[i - 1] + (StartsGroup[i] ? GapStep : GroupStep);
    return lefts;
}

void CheckButton(int button) {
    if (button < 0 || button >= ToolbarButtonCount)
        throw std::out_of_range("toolbar button " + std::to_string(button));
}

} // namespace

const std::array<int, ToolbarTableSize>& ToolbarButtonLefts() {
    // A function-local static, so the table is computed once, on first use, and C++ makes that
    // initialisation thread-safe.
    static const std::array<int, ToolbarTableSize> lefts = ComputeLefts();
    return lefts;
}

int ToolbarButtonLeft(int button) {
    CheckButton(button);
    return ToolbarButtonLefts()[button];
}

int IdentifyToolbarButton(float x, float y) {
    if (y < 1 || y > 25)
        return NoToolbarButton;
    const auto& lefts = ToolbarButtonLefts();
    for (int i = 0; i < ToolbarButtonCount; ++i) {
        // With left edge 31, x = 40 hits button 1, while x = 31 and x = 54 miss. The first match
        // is returned, and the faces never overlap.
        if (lefts[i] < x && x < lefts[i] + 23)
            return i;
    }
    return NoToolbarButton;
}

ToolbarCommand ToolbarCommandFor(int button, bool toolbarConnected) {
    CheckButton(button);
    // Button 0's command value is 0, Connect, unless connected, when it becomes Disconnect, value
    // 19.
    if (button == 0 && toolbarConnected)
        return ToolbarCommand::Disconnect;
    return static_cast<ToolbarCommand>(button);
}

const std::string& ToolbarTooltipText(int button, bool toolbarConnected) {
    static const std::array<std::string, ToolbarButtonCount + 1> texts{
        "Connect",
        "Configure Accounts",
        "Configure Mail Kill",
        "Global Options",
        "Account Options",
        "Retrieve Envelopes",
        "Retrieve Message Sizes",
        "Retrieve Headers",
        "Display Message Headers",
        "Display Part of Message",
        "Display Message",
        "Select All Messages",
        "Save Selected Messages",
        "Save All Messages",
        "Apply Mail Kill Rules",
        "Delete Selected Messages",
        "Delete All Messages",
        "Undelete Selected Messages",
        "Undelete All Messages",
        "Disconnect",
    };
    // The command's value, 0 to 19, indexes the 20 texts, with Disconnect the last.
    return texts[static_cast<int>(ToolbarCommandFor(button, toolbarConnected))];
}

} // namespace pelnor
