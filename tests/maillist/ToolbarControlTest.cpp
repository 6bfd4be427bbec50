// Press-drag-release, button 0's two faces and the tooltip decisions of the timer tick.
#include "maillist/ToolbarControl.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace pelnor {
namespace {

// Stands in for the toolbar's window: records each face drawn, command run, tooltip text shown and
// hide, keeps the last timer interval set, and serves a clock in seconds that tests move forward
// by hand from 100.
class RecordingSurface : public ToolbarSurface {
public:
    struct Drawing {
        int Button, State;
        bool DisconnectFace;
        bool operator==(const Drawing&) const = default;
    };
    std::vector<Drawing> Drawings;
    std::vector<ToolbarCommand> Commands;
    std::vector<std::string> Shown; // tooltip texts shown, in order
    int Hides = 0;
    int Interval = ToolbarIdleInterval;
    double Now = 100;
    // The state of button 0 when the last command ran.
    int ButtonZeroStateAtCommand = -1;
    // Set in SetUp, before any command can run, since RunToolbarCommand reads button 0's state
    // through it.
    ToolbarControl* Control = nullptr;

    void DrawToolbarFace(int button, int state, bool disconnectFace) override {
        Drawings.push_back({button, state, disconnectFace});
    }
    void ShowTooltipWindow(const std::string& text) override { Shown.push_back(text); }
    void HideTooltipWindow() override { ++Hides; }
    void SetTimerInterval(int milliseconds) override { Interval = milliseconds; }
    double NowSeconds() override { return Now; }
    void RunToolbarCommand(ToolbarCommand command) override {
        Commands.push_back(command);
        ButtonZeroStateAtCommand = Control->ButtonState(0);
    }
};

class ToolbarControlTest : public ::testing::Test {
protected:
    RecordingSurface surface;
    ToolbarControl toolbar{surface};
    void SetUp() override { surface.Control = &toolbar; }

    // Centre of a button's face.
    static float Centre(int button) { return ToolbarButtonLeft(button) + 12.0f; }
    // A press and release at the same point, a button's centre, with the left mouse button.
    void Click(int button) {
        toolbar.MouseDown(1, Centre(button), 12);
        toolbar.MouseUp(1, Centre(button), 12);
    }
    // A pointer over the toolbar with the main window active; the tick tests that clear the first
    // flag stand for another application being active, and those that clear the second for the
    // pointer being off the toolbar.
    ToolbarPointer Over(float x, float y = 12) { return ToolbarPointer{true, true, x, y}; }
};

// Each of the three states is stored and drawn with the plain face; 19 as a button and 3 as a
// state throw std::out_of_range, and the failed call leaves button 3's state at 0.
TEST_F(ToolbarControlTest, ChangeToolbarButtonDrawsAndRecordsEveryState) {
    for (int state : {ToolbarButtonState::Down, ToolbarButtonState::Disabled, ToolbarButtonState::Up}) {
        toolbar.ChangeToolbarButton(7, state);
        EXPECT_EQ(toolbar.ButtonState(7), state);
        EXPECT_EQ(surface.Drawings.back(), (RecordingSurface::Drawing{7, state, false}));
    }
    EXPECT_THROW(toolbar.ChangeToolbarButton(19, 0), std::out_of_range);
    EXPECT_THROW(toolbar.ChangeToolbarButton(3, 3), std::out_of_range);
    EXPECT_EQ(toolbar.ButtonState(3), 0);
}

// The command runs on the release, not the press, and the release may land anywhere on the same
// face: 5 to the right and 8 lower still count as button 3.
TEST_F(ToolbarControlTest, ClickRunsTheCommandOnceAndLeavesTheButtonUp) {
    toolbar.MouseDown(1, Centre(3), 12);
    EXPECT_EQ(toolbar.ButtonState(3), ToolbarButtonState::Down);
    EXPECT_EQ(toolbar.PressedButton(), 3);
    EXPECT_TRUE(surface.Commands.empty()) << "nothing runs before the release";
    toolbar.MouseUp(1, Centre(3) + 5, 20); // still on the button
    EXPECT_EQ(surface.Commands, std::vector<ToolbarCommand>{ToolbarCommand::GlobalOptions});
    EXPECT_EQ(toolbar.ButtonState(3), ToolbarButtonState::Up);
    // A second release without a press runs nothing.
    toolbar.MouseUp(1, Centre(3), 12);
    EXPECT_EQ(surface.Commands.size(), 1u);
}

// Dragging off the pressed button raises it without pressing the one under the pointer, and a
// release away from it runs nothing; dragging back presses it again, so the final release runs its
// command.
TEST_F(ToolbarControlTest, DragOffPopsUpAndRunsNothingDragBackRuns) {
    toolbar.MouseDown(1, Centre(3), 12);
    toolbar.MouseMove(true, Centre(4), 12);
    EXPECT_EQ(toolbar.ButtonState(3), ToolbarButtonState::Up);
    EXPECT_EQ(toolbar.ButtonState(4), ToolbarButtonState::Up)
        << "the button under the pointer is not pressed";
    toolbar.MouseUp(1, Centre(4), 12);
    EXPECT_TRUE(surface.Commands.empty());
    EXPECT_EQ(toolbar.ButtonState(3), ToolbarButtonState::Up);

    toolbar.MouseDown(1, Centre(3), 12);
    toolbar.MouseMove(true, Centre(3), 40);
    EXPECT_EQ(toolbar.ButtonState(3), ToolbarButtonState::Up);
    toolbar.MouseMove(true, Centre(3), 12);
    EXPECT_EQ(toolbar.ButtonState(3), ToolbarButtonState::Down);
    toolbar.MouseUp(1, Centre(3), 12);
    EXPECT_EQ(surface.Commands, std::vector<ToolbarCommand>{ToolbarCommand::GlobalOptions});
}

// Drawings from disabling button 6 are cleared, so only what the ignored presses draw is counted.
TEST_F(ToolbarControlTest, PressesThatAreIgnored) {
    toolbar.ChangeToolbarButton(6, ToolbarButtonState::Disabled);
    surface.Drawings.clear();
    struct Case {
        const char* Name;
        int MouseButton;
        float PressX;
    };
    const Case cases[] = {
        {"disabled button", 1, Centre(6)},
        {"gap between groups", 1, 28},
        {"strict edge of a face", 1, 31},
        {"right button", 2, Centre(5)},
    };
    for (const Case& c : cases) {
        toolbar.MouseDown(c.MouseButton, c.PressX, 12);
        // Dragging onto an enabled and a disabled button and releasing there does nothing.
        toolbar.MouseMove(true, Centre(5), 12);
        toolbar.MouseMove(true, Centre(6), 12);
        toolbar.MouseUp(c.MouseButton, Centre(5), 12);
        EXPECT_TRUE(surface.Drawings.empty()) << c.Name;
        EXPECT_TRUE(surface.Commands.empty()) << c.Name;
        EXPECT_EQ(toolbar.PressedButton(), NoToolbarButton) << c.Name;
    }
    EXPECT_EQ(toolbar.ButtonState(6), ToolbarButtonState::Disabled);
}

// Greying a held button wins over the drag: passing over button 9 and back does not redraw it as
// pressed, and the release runs nothing.
TEST_F(ToolbarControlTest, ButtonDisabledDuringThePressKeepsItsFaceAndRunsNothing) {
    toolbar.MouseDown(1, Centre(10), 12);
    toolbar.ChangeToolbarButton(10, ToolbarButtonState::Disabled);
    toolbar.MouseMove(true, Centre(9), 12);
    toolbar.MouseMove(true, Centre(10), 12);
    toolbar.MouseUp(1, Centre(10), 12);
    EXPECT_EQ(toolbar.ButtonState(10), ToolbarButtonState::Disabled);
    EXPECT_TRUE(surface.Commands.empty());
}

// Button 0 runs Connect or Disconnect by SetToolbarConnected; the connect face greys itself before
// Connect runs, as ButtonZeroStateAtCommand shows, so a second click is ignored until the button
// is set up again.
TEST_F(ToolbarControlTest, ButtonZeroConnectsOrDisconnectsByToolbarConnected) {
    toolbar.ChangeToolbarButton(0, ToolbarButtonState::Up);
    EXPECT_FALSE(surface.Drawings.back().DisconnectFace);

    Click(0);
    EXPECT_EQ(surface.Commands.back(), ToolbarCommand::Connect);
    EXPECT_EQ(surface.ButtonZeroStateAtCommand, ToolbarButtonState::Disabled) << "greyed before Connect runs";
    EXPECT_EQ(toolbar.ButtonState(0), ToolbarButtonState::Disabled);
    Click(0);
    EXPECT_EQ(surface.Commands.size(), 1u) << "a greyed Connect ignores clicks";

    // Once connected, button 0 is drawn with the disconnect face both up and down, and a press 2
    // left of centre still hits it.
    toolbar.SetToolbarConnected(true);
    toolbar.ChangeToolbarButton(0, ToolbarButtonState::Up);
    EXPECT_EQ(surface.Drawings.back(), (RecordingSurface::Drawing{0, ToolbarButtonState::Up, true}));
    toolbar.MouseDown(1, Centre(0) - 2, 12);
    EXPECT_EQ(surface.Drawings.back(), (RecordingSurface::Drawing{0, ToolbarButtonState::Down, true}));
    toolbar.MouseUp(1, Centre(0) - 2, 12);
    EXPECT_EQ(surface.Commands.back(), ToolbarCommand::Disconnect);
    EXPECT_EQ(toolbar.ButtonState(0), ToolbarButtonState::Up) << "Disconnect does not grey the button";
}

// A shown tooltip moves the timer to the follow interval; a press both hides it and drops back to
// the idle interval.
TEST_F(ToolbarControlTest, PressHidesTheTooltipAndSlowsTheTimer) {
    toolbar.TimerTick(Over(Centre(5)));
    ASSERT_TRUE(toolbar.TooltipShown());
    ASSERT_EQ(surface.Interval, ToolbarFollowInterval);
    toolbar.MouseDown(1, Centre(5), 12);
    EXPECT_FALSE(toolbar.TooltipShown());
    EXPECT_EQ(surface.Interval, ToolbarIdleInterval);
}

// A single tick over a button shows its text at once, with no waiting tick before it.
TEST_F(ToolbarControlTest, TooltipShowsAtTheNextTickAndFollowsThePointer) {
    toolbar.TimerTick(Over(Centre(5)));
    EXPECT_EQ(surface.Shown, std::vector<std::string>{"Retrieve Envelopes"});
    EXPECT_EQ(surface.Interval, ToolbarFollowInterval);
    EXPECT_EQ(toolbar.TooltipButton(), 5);

    // Moving within the button keeps the tooltip; moving to the next button follows at once.
    toolbar.TimerTick(Over(Centre(5) + 3));
    EXPECT_EQ(surface.Shown.size(), 1u);
    toolbar.TimerTick(Over(Centre(6)));
    toolbar.TimerTick(Over(Centre(7)));
    EXPECT_EQ(surface.Shown,
              (std::vector<std::string>{"Retrieve Envelopes", "Retrieve Message Sizes", "Retrieve Headers"}));
    EXPECT_EQ(surface.Interval, ToolbarFollowInterval);

    // Into a gap: hidden, back to the slow tick.
    toolbar.TimerTick(Over(28));
    EXPECT_FALSE(toolbar.TooltipShown());
    EXPECT_EQ(surface.Interval, ToolbarIdleInterval);
    EXPECT_EQ(toolbar.TooltipButton(), NoToolbarButton);
}

// The limit is strictly more than four seconds: at exactly 4.0 the tooltip stays, at 4.1 it goes;
// afterwards only a change of pointer position, here by 1, shows it again, even 30 seconds on.
TEST_F(ToolbarControlTest, TooltipHidesAfterFourSecondsAndReturnsOnlyWhenThePointerMoves) {
    toolbar.TimerTick(Over(Centre(2)));
    surface.Now += 4.0;
    toolbar.TimerTick(Over(Centre(2)));
    EXPECT_TRUE(toolbar.TooltipShown()) << "not more than four seconds yet";
    surface.Now += 0.1;
    toolbar.TimerTick(Over(Centre(2)));
    EXPECT_FALSE(toolbar.TooltipShown());
    EXPECT_EQ(surface.Interval, ToolbarIdleInterval);

    surface.Now += 30;
    toolbar.TimerTick(Over(Centre(2)));
    EXPECT_FALSE(toolbar.TooltipShown()) << "the resting pointer does not bring it back";
    toolbar.TimerTick(Over(Centre(2) + 1));
    EXPECT_TRUE(toolbar.TooltipShown());
    EXPECT_EQ(surface.Shown.back(), "Configure Mail Kill");
}

// While the main window is inactive a tick neither hides the tooltip nor times it out, even 60
// seconds later; once active again with the pointer off the toolbar, the next tick hides it.
TEST_F(ToolbarControlTest, TickDoesNothingWhileAnotherApplicationIsActive) {
    toolbar.TimerTick(Over(Centre(1)));
    const int hides = surface.Hides;
    toolbar.TimerTick(ToolbarPointer{false, false, 0, 0});
    surface.Now += 60;
    toolbar.TimerTick(ToolbarPointer{false, true, Centre(1), 12});
    EXPECT_TRUE(toolbar.TooltipShown());
    EXPECT_EQ(surface.Hides, hides);

    // Back in the main window with the pointer elsewhere: hidden.
    toolbar.TimerTick(ToolbarPointer{true, false, 0, 0});
    EXPECT_FALSE(toolbar.TooltipShown());
    EXPECT_EQ(surface.Interval, ToolbarIdleInterval);
}

// Button 0's tooltip text follows the connected flag, as its face does.
TEST_F(ToolbarControlTest, ButtonZeroTooltipFollowsToolbarConnected) {
    toolbar.SetToolbarConnected(true);
    toolbar.TimerTick(Over(Centre(0)));
    EXPECT_EQ(surface.Shown.back(), "Disconnect");
}

} // namespace
} // namespace pelnor
