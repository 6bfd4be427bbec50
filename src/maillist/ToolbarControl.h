#pragma once
// The toolbar's behaviour without its window: the state each button was drawn
// in, the press-drag-release rules and the tooltip decisions of the timer tick.
// The window supplies drawing, the tooltip window, the timer and the clock
// through ToolbarSurface and turns its mouse events into the calls below.

#include "maillist/ToolbarLayout.h"

#include <array>
#include <optional>
#include <string>
#include <utility>

namespace pelnor {

class ToolbarSurface {
public:
    virtual ~ToolbarSurface() = default;
    // Paints one face at the button's left edge; disconnectFace picks button 0's Disconnect face.
    virtual void DrawToolbarFace(int button, int state, bool disconnectFace) = 0;
    // Shows the tooltip window with this text beside the pointer.
    virtual void ShowTooltipWindow(const std::string& text) = 0;
    virtual void HideTooltipWindow() = 0;
    virtual void SetTimerInterval(int milliseconds) = 0;
    // Seconds of a steady clock, with fractions.
    virtual double NowSeconds() = 0;
    // Runs a command; called from the mouse-up handler, so it runs synchronously.
    virtual void RunToolbarCommand(ToolbarCommand command) = 0;
};

// What the timer tick needs to know about the pointer.
struct ToolbarPointer {
    bool MainWindowActive = false;
    bool OverToolbar = false; // the window under the pointer is the toolbar
    float X = 0;              // pointer position on the toolbar, pixels
    float Y = 0;
};

constexpr int ToolbarIdleInterval = 1000;
constexpr int ToolbarFollowInterval = 5;
constexpr double ToolbarTooltipSeconds = 4.0;

class ToolbarControl {
public:
    explicit ToolbarControl(ToolbarSurface& surface) : surface_(surface) {}

    // Draws a button in a state (ToolbarButtonState) and records it.
    void ChangeToolbarButton(int button, int state);
    int ButtonState(int button) const;
    const std::array<int, ToolbarTableSize>& ButtonStates() const { return buttonState_; }

    // Whether button 0 shows and runs Disconnect. Takes effect at its next drawing.
    bool ToolbarConnected() const { return toolbarConnected_; }
    void SetToolbarConnected(bool connected) { toolbarConnected_ = connected; }

    // Mouse events on the toolbar; mouseButton 1 is the left button, others are ignored.
    void MouseDown(int mouseButton, float x, float y);
    void MouseMove(bool leftHeld, float x, float y);
    void MouseUp(int mouseButton, float x, float y);
    // A press from assistive technology (a screen reader, a switch): a click in the
    // middle of the button, so it runs exactly what a click would, or nothing when disabled.
    void Press(int button);

    // Shows the tooltip text, or hides the tooltip when text is empty.
    void DisplayTooltip(const std::string& text);
    // Timer1's tick.
    void TimerTick(const ToolbarPointer& pointer);

    int PressedButton() const { return pressedButton_; }
    int HitButton() const { return hitButton_; }
    int TooltipButton() const { return tooltipButton_; }
    bool TooltipShown() const { return tooltipShown_; }

private:
    int Identify(float x, float y);
    bool IsDisabled(int button) const { return buttonState_[button] == ToolbarButtonState::Disabled; }

    ToolbarSurface& surface_;
    std::array<int, ToolbarTableSize> buttonState_{};
    bool toolbarConnected_ = false;
    int pressedButton_ = NoToolbarButton;
    int hitButton_ = NoToolbarButton;
    // Tooltip
    bool tooltipShown_ = false;
    double tooltipShownAt_ = 0;
    int tooltipButton_ = NoToolbarButton;
    std::optional<std::pair<float, float>> decisionPosition_;
};

} // namespace pelnor
