/*
 * Turns twips into pixels: rounding to the nearest for positions, and rounding up for sizes so the
 * pixels hold the twips.
 */
#include "mainwindow/TwipsPlacement.h"

#include <algorithm>
#include <cmath>

namespace pelnor {

int PixelsOfTwips(int twips) {
    return static_cast<int>(std::lround(twips / static_cast<double>(TwipsPerPixel)));
}

namespace {
// 4695 twips give (4695 + 14) / 15 = 313 pixels; zero or negative twips give 1.
int PixelsHolding(int twips) {
    return std::max(1, (twips + TwipsPerPixel - 1) / TwipsPerPixel);
}
} // namespace

int TwipsPlacement::WidthPixels(int twips) {
    return PixelsHolding(twips - FrameWidthTwips);
}

int TwipsPlacement::HeightPixels(int twips, int menuPixels) {
    return PixelsHolding(twips - FrameHeightTwips) + menuPixels;
}

} // namespace pelnor
