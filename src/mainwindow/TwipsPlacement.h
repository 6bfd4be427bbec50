#pragma once
// A window's placement in twips, 15 to the pixel, as pelnor.ini and the display
// window's settings keep it. The sizes in twips are those of the whole window
// with its title bar, menu bar and borders; the window's own size in pixels is
// the area below the menu bar and the menu bar itself.
//
// A twip count seldom falls on a whole pixel, so the placement last given in
// twips is kept with the pixels it became: while the window still has those
// pixels it reads back the twips it was given, and a placement that is not
// changed is stored again as it was read.

#include "maillist/GridControl.h" // TwipsPerPixel

namespace pelnor {

// The nearest whole pixels.
int PixelsOfTwips(int twips);

class TwipsPlacement {
public:
    // The twips the frame takes beside and above the area below the menu bar.
    static constexpr int FrameWidthTwips = 120;
    static constexpr int FrameHeightTwips = 715;

    // Reading, from the frame's position and the window's size in pixels.
    int Top(int framePixels) const { return top_.Read(framePixels, TwipsOfPosition(framePixels)); }
    int Left(int framePixels) const { return left_.Read(framePixels, TwipsOfPosition(framePixels)); }
    int Width(int pixels) const { return width_.Read(pixels, TwipsOfWidth(pixels)); }
    int Height(int pixels, int menuPixels) const {
        return height_.Read(pixels, TwipsOfHeight(pixels, menuPixels));
    }

    // Moving: the frame's position in pixels for the twips, kept as given.
    int MoveTop(int twips) { return Give(top_, twips, twips / TwipsPerPixel); }
    int MoveLeft(int twips) { return Give(left_, twips, twips / TwipsPerPixel); }

    // Sizing: whole pixels that hold at least the twips (a window sized to a
    // minimum stays at it); once sized, the pixels the window took are kept.
    static int WidthPixels(int twips);
    static int HeightPixels(int twips, int menuPixels);
    void SizedWidth(int twips, int pixels) { Give(width_, twips, pixels); }
    void SizedHeight(int twips, int pixels) { Give(height_, twips, pixels); }

    // A new window: nothing given yet.
    void Forget() { top_ = left_ = width_ = height_ = Given{}; }

    // The twips of a frame position and of a window size in pixels.
    static int TwipsOfPosition(int pixels) { return pixels * TwipsPerPixel; }
    static int TwipsOfWidth(int pixels) { return pixels * TwipsPerPixel + FrameWidthTwips; }
    static int TwipsOfHeight(int pixels, int menuPixels) {
        return (pixels - menuPixels) * TwipsPerPixel + FrameHeightTwips;
    }

private:
    struct Given {
        int Twips = 0;
        int Pixels = -1;
        int Read(int pixels, int twipsOfPixels) const { return pixels == Pixels ? Twips : twipsOfPixels; }
    };
    static int Give(Given& edge, int twips, int pixels) {
        edge = {twips, pixels};
        return pixels;
    }
    Given top_, left_, width_, height_;
};

} // namespace pelnor
