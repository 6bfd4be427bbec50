/*
 * Toolbar press and tooltip logic. MouseDown records the pressed button and draws it down,
 * MouseMove draws it up or down as the pointer leaves or returns, and MouseUp runs its command
 * only when released over the same button. buttonState_ remembers each drawn state, so a disabled
 * button ignores presses. Press replays a down and up at a button's centre. TimerTick decides when
 * the tooltip shows and hides, switching the timer between the follow and idle intervals.
 */
#include "maillist/ToolbarControl.h"

#include <stdexcept>

namespace pelnor {

void ToolbarControl::ChangeToolbarButton(int button, int state) {
    // Both range checks throw before anything is drawn, so buttonState_ is never indexed out of
    // range.
    if (button < 0 || button >= ToolbarButtonCount)
        throw std::out_of_range("toolbar button " + std::to_string(button));
    if (state < ToolbarButtonState::Up || state > ToolbarButtonState::Disabled)
        throw std::out_of_range("toolbar button state " + std::to_string(state));
    // Only button 0 takes the Disconnect face, and only while connected.
    surface_.DrawToolbarFace(button, state, button == 0 && toolbarConnected_);
    buttonState_[button] = state;
}

int ToolbarControl::ButtonState(int button) const {
    if (button < 0 || button >= ToolbarButtonCount)
        throw std::out_of_range("toolbar button " + std::to_string(button));
    return buttonState_[button];
}

int ToolbarControl::Identify(float x, float y) {
    hitButton_ = IdentifyToolbarButton(x, y);
    return hitButton_;
}

void ToolbarControl::MouseDown(int mouseButton, float x, float y) {
    if (mouseButton != 1)
        return;
    // Cleared first, so a press on no button or a disabled one leaves no press for MouseMove and
    // MouseUp.
    pressedButton_ = NoToolbarButton;
    const int hit = Identify(x, y);
    if (hit == NoToolbarButton || IsDisabled(hit))
        return;
    // A press hides the tooltip and slows the timer to idle.
    DisplayTooltip("");
    surface_.SetTimerInterval(ToolbarIdleInterval);
    pressedButton_ = hit;
    ChangeToolbarButton(hit, ToolbarButtonState::Down);
}

void ToolbarControl::MouseMove(bool leftHeld, float x, float y) {
    if (!leftHeld || pressedButton_ == NoToolbarButton)
        return;
    // A button disabled during the press keeps its disabled face.
    if (IsDisabled(pressedButton_))
        return;
    const int state = Identify(x, y) == pressedButton_ ? ToolbarButtonState::Down : ToolbarButtonState::Up;
    if (buttonState_[pressedButton_] != state)
        ChangeToolbarButton(pressedButton_, state);
}

void ToolbarControl::MouseUp(int mouseButton, float x, float y) {
    if (mouseButton != 1 || pressedButton_ == NoToolbarButton)
        return;
    const int pressed = pressedButton_;
    // Cleared before the command runs, so a command that re-enters these handlers sees no press.
    pressedButton_ = NoToolbarButton;
    if (IsDisabled(pressed))
        return;
    // Released away from the button: it is raised and no command runs.
    if (Identify(x, y) != pressed) {
        ChangeToolbarButton(pressed, ToolbarButtonState::Up);
        return;
    }
    ChangeToolbarButton(pressed, ToolbarButtonState::Up);
    // The connected flag picks button 0's command, the same flag that picks its face.
    const ToolbarCommand command = ToolbarCommandFor(pressed, toolbarConnected_);
    // Connect greys its button at once, before the connection starts.
    if (command == ToolbarCommand::Connect)
        ChangeToolbarButton(0, ToolbarButtonState::Disabled);
    surface_.RunToolbarCommand(command);
}

void ToolbarControl::Press(int button) {
    if (button < 0 || button >= ToolbarButtonCount)
        return;
    // The middle of the face: half the face size from the button's left edge, and half the face
    // size down.
    const float x = static_cast<float>(ToolbarButtonLeft(button)) + ToolbarFaceSize / 2.0f;
    const float y = ToolbarFaceSize / 2.0f;
    MouseDown(1, x, y);
    MouseUp(1, x, y);
}

void ToolbarControl::DisplayTooltip(const std::string& text) {
    surface_.HideTooltipWindow();
    if (text.empty()) {
        tooltipShown_ = false;
        return;
    }
    surface_.ShowTooltipWindow(text);
    tooltipShown_ = true;
    // Recorded for the time limit in TimerTick.
    tooltipShownAt_ = surface_.NowSeconds();
}

void ToolbarControl::TimerTick(const ToolbarPointer& pointer) {
    if (!pointer.MainWindowActive)
        return;
    if (!pointer.OverToolbar) {
        DisplayTooltip("");
        surface_.SetTimerInterval(ToolbarIdleInterval);
        return;
    }
    const int hit = Identify(pointer.X, pointer.Y);
    if (hit != tooltipButton_ || !tooltipShown_) {
        const std::pair<float, float> position{pointer.X, pointer.Y};
        // The pointer has not moved since the last decision, so nothing changes. After the tooltip
        // times out it stays hidden until the pointer moves.
        if (decisionPosition_ == position)
            return;
        tooltipButton_ = hit;
        // A new decision switches to the fast interval so the tooltip follows the pointer.
        surface_.SetTimerInterval(ToolbarFollowInterval);
        decisionPosition_ = position;
        if (hit != NoToolbarButton) {
            DisplayTooltip(ToolbarTooltipText(hit, toolbarConnected_));
        } else {
            DisplayTooltip("");
            surface_.SetTimerInterval(ToolbarIdleInterval);
        }
        return;
    }
    // After ToolbarTooltipSeconds (4 s) the tooltip hides and the timer returns to idle. The next
    // tick then meets the unchanged decision position and does not show it again.
    if (surface_.NowSeconds() - tooltipShownAt_ > ToolbarTooltipSeconds) {
        DisplayTooltip("");
        surface_.SetTimerInterval(ToolbarIdleInterval);
    }
}

} // namespace pelnor
