/*
 * Tests how TwipsPlacement turns window positions and sizes between twips and pixels at 15 twips a
 * pixel. Widths add 120 twips of frame, and heights add 715 after taking away the menu bar's
 * pixels. Twips given through MoveTop, MoveLeft, SizedWidth or SizedHeight read back exactly while
 * the window keeps the pixels they produced. Forget drops them, and PixelsOfTwips rounds to the
 * nearest pixel.
 */
#include "mainwindow/TwipsPlacement.h"

#include <gtest/gtest.h>

namespace pelnor::test {
namespace {

// (300 - 20) * 15 + 715 = 4915: the menu bar's 20 pixels come off before scaling.
TEST(TwipsPlacement, WithNothingGivenTheTwipsComeFromThePixelsAndTheFrame) {
    const TwipsPlacement placement;
    EXPECT_EQ(66 * 15, placement.Top(66));
    EXPECT_EQ(40 * 15, placement.Left(40));
    EXPECT_EQ(443 * 15 + 120, placement.Width(443));
    EXPECT_EQ((300 - 20) * 15 + 715, placement.Height(300, 20))
        << "the menu bar is part of the frame's twips";
}

// Twips between two pixels are stored again as they were read while the window
// keeps the pixels they became; once it has other pixels, those count.
TEST(TwipsPlacement, GivenTwipsReadBackUntilThePixelsChange) {
    TwipsPlacement placement;
    // 1000 twips land on 66 pixels; 66 then reads back 1000, not 990, while 67 reads the computed
    // 1005.
    const int top = placement.MoveTop(1000);
    EXPECT_EQ(66, top);
    EXPECT_EQ(1000, placement.Top(top));
    EXPECT_EQ(67 * 15, placement.Top(67));

    const int left = placement.MoveLeft(7);
    // 7 twips give pixel 0, yet Left(0) returns the 7 given rather than 0.
    EXPECT_EQ(0, left);
    EXPECT_EQ(7, placement.Left(0));

    const int width = TwipsPlacement::WidthPixels(9440);
    EXPECT_EQ(622, width) << "(9440 - 120) / 15 = 621.3, held by 622 pixels";
    placement.SizedWidth(9440, width);
    EXPECT_EQ(9440, placement.Width(width));
    EXPECT_EQ(623 * 15 + 120, placement.Width(623));

    const int height = TwipsPlacement::HeightPixels(4050, 20);
    EXPECT_EQ(20 + 223, height) << "(4050 - 715) / 15 = 222.3, held by 223 pixels below the menu bar";
    // SizedHeight has not run yet, so 223 * 15 + 715 = 4060 is computed, not 4050.
    EXPECT_EQ(223 * 15 + 715, placement.Height(height, 20)) << "nothing given yet";
    placement.SizedHeight(4050, height);
    EXPECT_EQ(4050, placement.Height(height, 20));
    // One pixel more no longer matches the stored pixels, so the computed 4075 wins.
    EXPECT_EQ(224 * 15 + 715, placement.Height(height + 1, 20));

    // Forget drops every given value, top and width alike.
    placement.Forget();
    EXPECT_EQ(66 * 15, placement.Top(66));
    EXPECT_EQ(622 * 15 + 120, placement.Width(622));
}

TEST(TwipsPlacement, SizesHoldAtLeastTheirTwipsAndOnePixel) {
    const struct {
        int Twips;
        int Pixels;
    } widths[] = {{120 + 15, 1}, {120 + 16, 2}, {120 + 30, 2}, {120, 1}, {0, 1}};
    for (const auto& c : widths)
        EXPECT_EQ(c.Pixels, TwipsPlacement::WidthPixels(c.Twips)) << c.Twips;
    // 715 twips is the frame alone, yet the height still gets one pixel below the 20-pixel menu
    // bar.
    EXPECT_EQ(20 + 1, TwipsPlacement::HeightPixels(715, 20));
}

TEST(TwipsPlacement, PositionsInsideTheWindowRoundToTheNearestPixel) {
    const struct {
        int Twips;
        int Pixels;
    } cases[] = {{0, 0}, {7, 0}, {8, 1}, {15, 1}, {22, 1}, {23, 2}, {-8, -1}, {255, 17}};
    for (const auto& c : cases)
        EXPECT_EQ(c.Pixels, PixelsOfTwips(c.Twips)) << c.Twips;
}

} // namespace
} // namespace pelnor::test
