// Toolbar button faces: a glyph on the grey face, raised when up, sunken when
// down, embossed grey when disabled.
#include "mainwindow/pictures/PictureShapes.h"
#include "mainwindow/pictures/Pictures.h"
#include "mainwindow/pictures/ToolbarGlyphs.h"

#include <QImage>
#include <QPainter>

namespace pelnor {

namespace {

// A 16-pixel glyph on a 25-pixel face leaves 9 pixels. Offset 4 puts it 4 from the top left and 5
// from the bottom right; a pressed face shifts it by one the other way.
constexpr int GlyphSize = 16;
constexpr int GlyphOffset = 4;

QImage GlyphImage(int button, bool disconnectFace, qreal ratio) {
    // The image is made in device pixels and given the ratio, so DrawToolbarGlyph can draw in 16 x
    // 16 design units.
    QImage image(qRound(GlyphSize * ratio), qRound(GlyphSize * ratio), QImage::Format_ARGB32_Premultiplied);
    image.setDevicePixelRatio(ratio);
    image.fill(Qt::transparent);
    QPainter p(&image);
    DrawToolbarGlyph(p, button, disconnectFace);
    return image;
}

// The glyph's darker strokes in one colour; light fills drop out, so a greyed
// face keeps the outlines of the glyph rather than a solid blot.
QImage Silhouette(const QImage& glyph, QColor colour) {
    QImage shape(glyph.size(), QImage::Format_ARGB32);
    shape.setDevicePixelRatio(glyph.devicePixelRatio());
    for (int y = 0; y < glyph.height(); ++y) {
        for (int x = 0; x < glyph.width(); ++x) {
            const QColor pixel = glyph.pixelColor(x, y);
            // A pixel counts as a stroke when it is fairly opaque and darker than mid-light grey.
            // Outline (48, 48, 48) passes; Paper (255) and Grey (192) fail and drop out.
            const bool stroke = pixel.alpha() > 96 && qGray(pixel.rgb()) < 170;
            QColor out = colour;
            // Every output pixel is either fully opaque in the given colour or fully transparent,
            // with no partial edges.
            out.setAlpha(stroke ? 255 : 0);
            shape.setPixelColor(x, y, out);
        }
    }
    return shape;
}

void Bevel(QPainter& p, ToolbarFaceState state) {
    const int last = ToolbarFacePixels - 1;
    const QColor white(255, 255, 255), dark(128, 128, 128), black(0, 0, 0);
    // Pressed: black and then dark grey on the top and left, white on the bottom and right, so the
    // face looks sunk.
    if (state == ToolbarFaceState::Down) {
        p.fillRect(QRect(0, 0, ToolbarFacePixels, 1), black);
        p.fillRect(QRect(0, 0, 1, ToolbarFacePixels), black);
        p.fillRect(QRect(1, 1, last - 1, 1), dark);
        p.fillRect(QRect(1, 1, 1, last - 1), dark);
        p.fillRect(QRect(0, last, ToolbarFacePixels, 1), white);
        p.fillRect(QRect(last, 0, 1, ToolbarFacePixels), white);
        return;
    }
    // Raised: the white top and left rows stop one short of the far edge, so the black bottom and
    // right lines own the corners.
    p.fillRect(QRect(0, 0, last, 1), white);
    p.fillRect(QRect(0, 0, 1, last), white);
    p.fillRect(QRect(1, last - 1, last - 1, 1), dark);
    p.fillRect(QRect(last - 1, 1, 1, last - 1), dark);
    p.fillRect(QRect(0, last, ToolbarFacePixels, 1), black);
    p.fillRect(QRect(last, 0, 1, ToolbarFacePixels), black);
}

} // namespace

QPixmap ToolbarFace(int button, ToolbarFaceState state, bool disconnectFace, qreal devicePixelRatio) {
    // Only buttons 0 to 18 have faces; any other number gives a null pixmap.
    if (button < 0 || button > 18)
        return QPixmap();
    const qreal ratio = Shapes::EffectiveRatio(devicePixelRatio);
    QPixmap face = Shapes::Canvas(ToolbarFacePixels, ToolbarFacePixels, ratio);
    // The canvas starts transparent; the grey fill gives every face an opaque background for the
    // bevel and glyph.
    face.fill(ToolbarGrey());
    QPainter p(&face);
    Bevel(p, state);
    const QImage glyph = GlyphImage(button, disconnectFace, ratio);
    switch (state) {
    case ToolbarFaceState::Up:
        p.drawImage(QPoint(GlyphOffset, GlyphOffset), glyph);
        break;
    case ToolbarFaceState::Down:
        p.drawImage(QPoint(GlyphOffset + 1, GlyphOffset + 1), glyph);
        break;
    case ToolbarFaceState::Disabled:
        // Embossed look: a white copy of the strokes one pixel down and right, then a grey copy at
        // the normal place, so only a white edge shows below and to the right.
        p.drawImage(QPoint(GlyphOffset + 1, GlyphOffset + 1), Silhouette(glyph, QColor(255, 255, 255)));
        p.drawImage(QPoint(GlyphOffset, GlyphOffset), Silhouette(glyph, QColor(128, 128, 128)));
        break;
    }
    return face;
}

} // namespace pelnor
