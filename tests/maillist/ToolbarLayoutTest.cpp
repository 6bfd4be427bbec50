// The toolbar's edges, hit test, commands and tooltip texts.
#include "maillist/ToolbarLayout.h"

#include <gtest/gtest.h>

namespace pelnor {
namespace {

TEST(ToolbarLayoutTest, EdgesFollowTheGroupSteps) {
    const std::array<int, ToolbarTableSize> expected{0,   31,  55,  86,  110, 141, 165, 189, 220, 244,
                                                     268, 299, 330, 354, 385, 416, 440, 471, 495, 0};
    EXPECT_EQ(ToolbarButtonLefts(), expected);
}

TEST(ToolbarLayoutTest, HitTestHasStrictBounds) {
    struct Case {
        float X, Y;
        int Button;
    };
    const Case cases[] = {
        {22, 10, 0},                  // last hitting column of button 0
        {0, 10, NoToolbarButton},     // the first column of a face
        {0.5f, 10, 0},                // just inside
        {23, 10, NoToolbarButton},    // the last two columns of a face
        {24, 10, NoToolbarButton},    // still on the face of button 0
        {28, 10, NoToolbarButton},    // the gap between groups
        {31, 10, NoToolbarButton},    // first column of button 1
        {32, 10, 1},                  //
        {53, 10, 1},                  // button 1's last hitting column
        {54, 10, NoToolbarButton},    //
        {55, 10, NoToolbarButton},    // button 2's first column, inside a group
        {56, 10, 2},                  //
        {496, 10, 18},                // last button
        {517, 10, 18},                //
        {518, 10, NoToolbarButton},   // past the last button
        {22, 0, NoToolbarButton},     // above the faces
        {22, 0.9f, NoToolbarButton},  //
        {22, 1, 0},                   // first row
        {22, 25, 0},                  // last row
        {22, 25.5f, NoToolbarButton}, //
        {22, 26, NoToolbarButton},    // below the faces
        {-3, 10, NoToolbarButton},    //
    };
    for (const Case& c : cases)
        EXPECT_EQ(IdentifyToolbarButton(c.X, c.Y), c.Button) << "x=" << c.X << " y=" << c.Y;
}

TEST(ToolbarLayoutTest, ButtonZeroSwitchesBetweenConnectAndDisconnect) {
    EXPECT_EQ(ToolbarCommandFor(0, false), ToolbarCommand::Connect);
    EXPECT_EQ(ToolbarCommandFor(0, true), ToolbarCommand::Disconnect);
    EXPECT_EQ(ToolbarTooltipText(0, false), "Connect");
    EXPECT_EQ(ToolbarTooltipText(0, true), "Disconnect");
    // Other buttons do not depend on the connection.
    EXPECT_EQ(ToolbarCommandFor(3, true), ToolbarCommand::GlobalOptions);
    EXPECT_EQ(ToolbarTooltipText(12, true), "Save Selected Messages");
    EXPECT_EQ(ToolbarTooltipText(18, false), "Undelete All Messages");
    EXPECT_THROW(ToolbarCommandFor(19, false), std::out_of_range);
    EXPECT_THROW(ToolbarCommandFor(-1, false), std::out_of_range);
}

} // namespace
} // namespace pelnor
