// The artwork: sizes at 1x and 2x, and the colour and line rules of the mail list pictures.
#include "mainwindow/pictures/Pictures.h"

#include <QImage>

#include <gtest/gtest.h>

namespace pelnor {
namespace {

// Opaque, clearly coloured pixels by hue family.
struct Colours {
    // Pixel counts for four hue families; Total adds them up.
    int Red = 0, Yellow = 0, Green = 0, Blue = 0;
    int Total() const { return Red + Yellow + Green + Blue; }
};

Colours Count(const QPixmap& pixmap) {
    const QImage image = pixmap.toImage();
    Colours c;
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x) {
            const QColor p = image.pixelColor(x, y);
            // Skips translucent pixels (alpha under 128), greyish ones (saturation under 150) and
            // dark ones (value under 100), so outlines and shading are not counted.
            if (p.alpha() < 128 || p.hsvSaturation() < 150 || p.value() < 100)
                continue;
            const int hue = p.hsvHue();
            // Hue bands: red is under 20 or over 340, yellow 20–69, green 70–169, blue 170–259.
            // Hues 260–340 are counted in no family, so Total leaves them out.
            if (hue < 20 || hue > 340)
                ++c.Red;
            else if (hue < 70)
                ++c.Yellow;
            else if (hue < 170)
                ++c.Green;
            else if (hue < 260)
                ++c.Blue;
        }
    return c;
}

// Any pixel with alpha above zero makes the picture non-blank.
bool IsBlank(const QPixmap& pixmap) {
    const QImage image = pixmap.toImage();
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            if (image.pixelColor(x, y).alpha() > 0)
                return false;
    return true;
}

// Each kind has numbers First..Last and a device-independent size. At ratio 2 the pixel size
// doubles, e.g. a 16-pixel grid picture is 32×32 pixels. The numbers just outside the range must
// give null pixmaps.
TEST(PicturesTest, EveryPictureHasItsSizeAtOneAndTwoTimes) {
    struct Kind {
        const char* Name;
        std::function<QPixmap(int, qreal)> Make;
        int First, Last, Size;
    };
    const Kind kinds[] = {
        {"grid", [](int n, qreal r) { return GridPicture(n, r); }, 1, 19, 16},
        {"tab", [](int n, qreal r) { return TabPixmap(n, r); }, 1, 4, 12},
        {"face up", [](int n, qreal r) { return ToolbarFace(n, ToolbarFaceState::Up, false, r); }, 0, 18, 25},
        {"face down", [](int n, qreal r) { return ToolbarFace(n, ToolbarFaceState::Down, false, r); }, 0, 18,
         25},
        {"face disabled", [](int n, qreal r) { return ToolbarFace(n, ToolbarFaceState::Disabled, false, r); },
         0, 18, 25},
    };
    for (const Kind& kind : kinds) {
        for (int n = kind.First; n <= kind.Last; ++n) {
            for (qreal ratio : {1.0, 2.0}) {
                const QPixmap pixmap = kind.Make(n, ratio);
                ASSERT_FALSE(pixmap.isNull()) << kind.Name << " " << n;
                EXPECT_EQ(pixmap.deviceIndependentSize().toSize(), QSize(kind.Size, kind.Size))
                    << kind.Name << " " << n;
                EXPECT_EQ(pixmap.size(), QSize(kind.Size, kind.Size) * ratio) << kind.Name << " " << n;
                EXPECT_FALSE(IsBlank(pixmap)) << kind.Name << " " << n;
            }
        }
        EXPECT_TRUE(kind.Make(kind.Last + 1, 1).isNull()) << kind.Name;
        EXPECT_TRUE(kind.Make(kind.First - 1, 1).isNull()) << kind.Name;
    }
}

// Grid pictures 8–11 are expected red, 12–15 blue and 16–19 green. Within each group of four, the
// ink must strictly increase; previousInk starts at -1 so the first picture may have no ink.
TEST(PicturesTest, PagesAreRedBlueOrGreenWithMoreInkForMoreOfTheMessage) {
    for (int first : {8, 12, 16}) {
        int previousInk = -1;
        for (int n = first; n < first + 4; ++n) {
            const Colours c = Count(GridPicture(n, 1));
            const int family = first == 8 ? c.Red : first == 12 ? c.Blue : c.Green;
            EXPECT_EQ(family, c.Total()) << "picture " << n << " mixes colour families";
            EXPECT_GT(family, previousInk) << "picture " << n << ": empty < one line < broken < full";
            previousInk = family;
        }
    }
}

TEST(PicturesTest, MarksAndDotsHaveTheirColours) {
    EXPECT_GT(Count(GridPicture(4, 1)).Green, 20) << "selected: green arrowhead";
    EXPECT_EQ(Count(GridPicture(4, 1)).Red, 0);
    EXPECT_GT(Count(GridPicture(7, 1)).Red, 20) << "red cross";
    EXPECT_EQ(Count(GridPicture(5, 1)).Total(), 0) << "a plain envelope has no signal colour";
    EXPECT_GT(Count(GridPicture(6, 1)).Red, 15) << "envelope crossed out in red";

    // The centre pixel (6,6) of each 12-pixel tab picture.
    const QColor centre[] = {
        TabPixmap(1, 1).toImage().pixelColor(6, 6), TabPixmap(2, 1).toImage().pixelColor(6, 6),
        TabPixmap(3, 1).toImage().pixelColor(6, 6), TabPixmap(4, 1).toImage().pixelColor(6, 6)};
    auto hue = [](QColor c) { return c.hsvHue(); };
    EXPECT_TRUE(hue(centre[0]) < 15 || hue(centre[0]) > 345) << "1: red dot";
    EXPECT_TRUE(hue(centre[1]) > 40 && hue(centre[1]) < 65) << "2: yellow dot";
    EXPECT_TRUE(hue(centre[2]) > 90 && hue(centre[2]) < 150) << "3: green dot";
    EXPECT_TRUE(hue(centre[3]) < 15 || hue(centre[3]) > 345) << "4: red centre";
    EXPECT_GT(Count(TabPixmap(4, 1)).Green, 10) << "4: in a green dot";
}

// Row 10 is sampled at x 0 and x 24, the left and right edges of the 25-pixel face.
TEST(PicturesTest, FacesDifferByStateAndButtonZeroHasTwo) {
    for (int button = 0; button <= 18; ++button) {
        const QImage up = ToolbarFace(button, ToolbarFaceState::Up, false, 1).toImage();
        const QImage down = ToolbarFace(button, ToolbarFaceState::Down, false, 1).toImage();
        const QImage disabled = ToolbarFace(button, ToolbarFaceState::Disabled, false, 1).toImage();
        EXPECT_NE(up, down) << button;
        EXPECT_NE(up, disabled) << button;
        // Raised: light top-left edge, black bottom-right; sunken: the other way round.
        EXPECT_EQ(up.pixelColor(0, 10), QColor(255, 255, 255)) << button;
        EXPECT_EQ(up.pixelColor(24, 10), QColor(0, 0, 0)) << button;
        EXPECT_EQ(down.pixelColor(0, 10), QColor(0, 0, 0)) << button;
        EXPECT_EQ(down.pixelColor(24, 10), QColor(255, 255, 255)) << button;
        // Disabled faces must have no pixel in any hue family.
        EXPECT_EQ(Count(ToolbarFace(button, ToolbarFaceState::Disabled, false, 1)).Total(), 0)
            << button << ": a greyed face has no colour";
    }
    // For button 0 only, the fourth argument is expected to give a different face.
    EXPECT_NE(ToolbarFace(0, ToolbarFaceState::Up, false, 1).toImage(),
              ToolbarFace(0, ToolbarFaceState::Up, true, 1).toImage());
}

} // namespace
} // namespace pelnor
