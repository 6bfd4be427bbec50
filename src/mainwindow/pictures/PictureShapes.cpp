/*
 * Shared colours and small drawing pieces for the grid pictures and toolbar glyphs, all in
 * device-independent pixels on a 16 x 16 design grid. Canvas makes a transparent pixmap sized in
 * device pixels for the effective ratio, and the shapes are then painted onto it. Square-edged
 * shapes (Page, Frame, Floppy, the envelope body) are built from fillRect calls so their edges
 * stay on whole pixels. The curved shapes save the painter, switch antialiasing on (through
 * PrepareSmooth or outright), draw, and restore it, so the caller's painter state is left as it
 * was.
 */
#include "mainwindow/pictures/PictureShapes.h"

#include <QGuiApplication>
#include <QPainterPath>
#include <QPolygonF>

#include <cmath>
#include <numbers>

namespace pelnor::Shapes {

QColor Red() {
    return QColor(210, 0, 0);
}
QColor Blue() {
    return QColor(0, 60, 220);
}
QColor Green() {
    return QColor(0, 150, 0);
}
QColor Outline() {
    return QColor(48, 48, 48);
}
QColor Paper() {
    return QColor(255, 255, 255);
}
QColor Grey() {
    return QColor(192, 192, 192);
}

// A positive ratio is used as given; zero or a negative value falls back to the application's
// ratio, or 1.0 when no application object exists.
qreal EffectiveRatio(qreal devicePixelRatio) {
    if (devicePixelRatio > 0)
        return devicePixelRatio;
    return qGuiApp ? qGuiApp->devicePixelRatio() : 1.0;
}

QPixmap Canvas(int width, int height, qreal devicePixelRatio) {
    const qreal ratio = EffectiveRatio(devicePixelRatio);
    // The pixmap is sized in device pixels, rounded: 25 x 25 at ratio 1.5 gives qRound(37.5) = 38
    // on each side.
    QPixmap pixmap(qRound(width * ratio), qRound(height * ratio));
    // With the ratio set, a painter on this pixmap works in device-independent coordinates, so the
    // same shape code serves every ratio.
    pixmap.setDevicePixelRatio(ratio);
    // A new QPixmap's contents are undefined, so it is cleared before anything is drawn.
    pixmap.fill(Qt::transparent);
    return pixmap;
}

void PrepareSmooth(QPainter& painter) {
    // At ratio 1 the shapes' edges fall on whole pixels and would only blur with antialiasing;
    // above 1 the extra device pixels smooth the curves.
    painter.setRenderHint(QPainter::Antialiasing, painter.device()->devicePixelRatioF() > 1.0);
}

namespace {

// A one-pixel frame drawn by filling, so it stays on whole pixels at any ratio.
void Frame(QPainter& p, QRect r, QColor c) {
    // QRect's bottom() and right() are the last row and column inside r, so the whole frame lies
    // within r.
    p.fillRect(QRect(r.left(), r.top(), r.width(), 1), c);
    p.fillRect(QRect(r.left(), r.bottom(), r.width(), 1), c);
    p.fillRect(QRect(r.left(), r.top(), 1, r.height()), c);
    p.fillRect(QRect(r.right(), r.top(), 1, r.height()), c);
}

} // namespace

void Page(QPainter& p, QPoint o, QColor outline, PageLines lines, QColor lineColour) {
    // The page is fixed at 10 x 14 with a 3 x 3 fold at the top right, whatever the caller's
    // scale.
    const int w = 10, h = 14, fold = 3;
    // Body without the folded corner, then the fold's outline.
    p.fillRect(QRect(o.x(), o.y(), w - fold, h), Paper());
    // The two overlapping fills leave the top-right 3 x 3 square unpainted, which becomes the
    // folded-away corner.
    p.fillRect(QRect(o.x(), o.y() + fold, w, h - fold), Paper());
    p.fillRect(QRect(o.x(), o.y(), w - fold, 1), outline);                // top
    p.fillRect(QRect(o.x(), o.y(), 1, h), outline);                       // left
    p.fillRect(QRect(o.x(), o.y() + h - 1, w, 1), outline);               // bottom
    p.fillRect(QRect(o.x() + w - 1, o.y() + fold, 1, h - fold), outline); // right
    // With fold = 3 this sets pixels (7, 0), (8, 1) and (9, 2) relative to the origin, joining the
    // top edge to the right edge.
    for (int i = 0; i < fold; ++i)                                        // the fold's diagonal
        p.fillRect(QRect(o.x() + w - fold + i, o.y() + i, 1, 1), outline);
    // The fold's own edges: a column at x = 7 for rows 0 to 2 and a row at y = 2 for columns 7 to
    // 9, drawn over the paper square.
    p.fillRect(QRect(o.x() + w - fold, o.y(), 1, fold), outline); // the fold's edges
    p.fillRect(QRect(o.x() + w - fold, o.y() + fold - 1, fold, 1), outline);

    // Text lines run from column 2 to column 7 of the page, inclusive, inside the outline.
    const int left = o.x() + 2, right = o.x() + w - 3;
    switch (lines) {
    case PageLines::None:
        break;
    case PageLines::One:
        // A single 2-pixel-high bar at rows 4 and 5, 6 columns wide.
        p.fillRect(QRect(left, o.y() + 4, right - left + 1, 2), lineColour);
        break;
    case PageLines::Broken:
        // Five lines at rows 3, 5, 7, 9 and 11, each split by a one-pixel gap at left + 2 on even
        // rows and left + 4 on odd rows. Row 0: columns 2 and 3 of the page, gap at 4, then 3
        // columns from 5 to 7.
        for (int row = 0; row < 5; ++row) {
            const int y = o.y() + 3 + row * 2;
            const int split = left + (row % 2 == 0 ? 2 : 4);
            p.fillRect(QRect(left, y, split - left, 1), lineColour);
            // The right-hand segment is two pixels shorter on rows where row % 3 == 1 (rows 1 and
            // 4), giving the lines ragged ends.
            p.fillRect(QRect(split + 1, y, right - split - (row % 3 == 1 ? 2 : 0), 1), lineColour);
        }
        break;
    case PageLines::Full:
        for (int row = 0; row < 5; ++row)
            p.fillRect(QRect(left, o.y() + 3 + row * 2, right - left + 2, 1), lineColour);
        break;
    }
}

void Envelope(QPainter& p, QPoint o, int width, int height) {
    const QRect body(o.x(), o.y(), width, height);
    // The cream body is filled first and the frame is painted over its outermost pixels.
    p.fillRect(body, QColor(255, 255, 236));
    Frame(p, body, Outline());
    p.save();
    PrepareSmooth(p);
    p.setPen(QPen(Outline(), 1));
    // The flap runs from both top corners to a point mid-width at 55% of the height: 14 x 10 gives
    // (7, 5.5) from the origin. The 0.5 offsets put the 1-pixel pen on pixel centres.
    const qreal midX = o.x() + width / 2.0;
    const qreal flapY = o.y() + height * 0.55;
    const QPointF flap[] = {{o.x() + 0.5, o.y() + 0.5}, {midX, flapY}, {o.x() + width - 0.5, o.y() + 0.5}};
    p.drawPolyline(flap, 3);
    p.restore();
}

void ArrowheadRight(QPainter& p, QRectF box, QColor colour) {
    p.save();
    PrepareSmooth(p);
    p.setPen(Qt::NoPen);
    p.setBrush(colour);
    // The triangle's corners are top-left, the middle of the right edge and bottom-left, so the
    // point touches the box's right side.
    const QPointF head[] = {box.topLeft(), {box.right(), box.center().y()}, box.bottomLeft()};
    p.drawPolygon(head, 3);
    p.restore();
}

void Cross(QPainter& p, QRectF box, QColor colour, qreal width) {
    p.save();
    PrepareSmooth(p);
    // SquareCap carries each stroke half the pen width past the box corners, so the cross looks
    // square-ended.
    p.setPen(QPen(colour, width, Qt::SolidLine, Qt::SquareCap));
    p.drawLine(box.topLeft(), box.bottomRight());
    p.drawLine(box.topRight(), box.bottomLeft());
    p.restore();
}

void ArrowDown(QPainter& p, QRectF box, QColor colour) {
    p.save();
    PrepareSmooth(p);
    p.setPen(Qt::NoPen);
    p.setBrush(colour);
    const qreal cx = box.center().x();
    // The shaft is a third of the box width and the head starts at 45% of the height. Box (10, 4,
    // 6, 11): shaft 2, head from y = 8.95.
    const qreal shaft = box.width() / 3;
    const qreal headTop = box.top() + box.height() * 0.45;
    // Seven corners going clockwise from the shaft's top left: shaft top, shaft side, head's right
    // barb, tip, head's left barb, back to the shaft.
    const QPointF arrow[] = {{cx - shaft / 2, box.top()}, {cx + shaft / 2, box.top()},
                             {cx + shaft / 2, headTop},   {box.right(), headTop},
                             {cx, box.bottom()},          {box.left(), headTop},
                             {cx - shaft / 2, headTop}};
    p.drawPolygon(arrow, 7);
    p.restore();
}

void Cog(QPainter& p, QPointF c, qreal radius, QColor colour) {
    p.save();
    p.setRenderHint(QPainter::Antialiasing, true);
    QPolygonF teeth;
    // 8 teeth times 4 points gives 32 points, 11.25 degrees apart. Within each group of four,
    // points 1 and 2 sit on the full radius and points 0 and 3 on 72% of it, giving flat-topped
    // teeth.
    const int count = 8;
    for (int i = 0; i < count * 4; ++i) {
        const qreal angle = (i / (count * 4.0)) * 2 * std::numbers::pi;
        const bool outer = (i % 4 == 1 || i % 4 == 2);
        const qreal r = outer ? radius : radius * 0.72;
        teeth << QPointF(c.x() + r * std::cos(angle), c.y() + r * std::sin(angle));
    }
    QPainterPath path;
    path.addPolygon(teeth);
    path.closeSubpath();
    // QPainterPath fills with the odd-even rule by default, so this inner circle stays unfilled
    // and becomes the hole.
    path.addEllipse(c, radius * 0.3, radius * 0.3);
    p.setPen(QPen(Outline(), 1));
    p.setBrush(colour);
    p.drawPath(path);
    p.restore();
}

void Person(QPainter& p, QRectF box, QColor colour) {
    p.save();
    p.setRenderHint(QPainter::Antialiasing, true);
    p.setPen(QPen(Outline(), 1));
    p.setBrush(colour);
    // The head radius is 26% of the box width, and the head's top sits half a pixel below the box
    // top, inside the pen.
    const qreal headR = box.width() * 0.26;
    const QPointF head(box.center().x(), box.top() + headR + 0.5);
    QPainterPath body;
    // The ellipse starts just under the head and is 1.2 times the box height. Only its upper half
    // is traced, with the sides cut off at the box bottom.
    const QRectF shoulders(box.left() + 0.5, box.top() + headR * 2 + 1, box.width() - 1, box.height() * 1.2);
    body.moveTo(shoulders.left(), box.bottom() - 0.5);
    // Qt angles go counter-clockwise from three o'clock, so starting at 180 and sweeping -180
    // traces the upper half from left to right.
    body.arcTo(shoulders, 180, -180);
    body.lineTo(shoulders.right(), box.bottom() - 0.5);
    body.closeSubpath();
    p.drawPath(body);
    // The head is drawn after the body so its outline lies on top where they meet.
    p.drawEllipse(head, headR, headR);
    p.restore();
}

void Floppy(QPainter& p, QPoint o) {
    const QColor body(30, 40, 130);
    p.fillRect(QRect(o.x(), o.y(), 14, 14), body);
    p.save();
    // Clear erases the pixel outright; filling with transparent in the default SourceOver mode
    // would leave the blue pixel unchanged.
    p.setCompositionMode(QPainter::CompositionMode_Clear);
    p.fillRect(QRect(o.x() + 13, o.y(), 1, 1), Qt::transparent); // the cut corner
    p.restore();
    p.fillRect(QRect(o.x() + 3, o.y(), 8, 6), Paper());                   // label
    p.fillRect(QRect(o.x() + 4, o.y() + 2, 6, 1), QColor(90, 90, 90));    // writing on the label
    p.fillRect(QRect(o.x() + 4, o.y() + 9, 6, 5), QColor(200, 200, 210)); // shutter
    // A body-coloured slot inside the grey shutter.
    p.fillRect(QRect(o.x() + 5, o.y() + 10, 2, 3), body);
}

void UndoArrow(QPainter& p, QRectF box, QColor colour) {
    p.save();
    p.setRenderHint(QPainter::Antialiasing, true);
    // The head is 55% of the box height. The curve starts near the bottom-right corner and bends
    // up over the top.
    const qreal headSize = box.height() * 0.55;
    QPainterPath curve;
    const QPointF start(box.right() - 1, box.bottom() - 1);
    curve.moveTo(start);
    curve.cubicTo(QPointF(box.right(), box.top() + headSize * 0.5), QPointF(box.left() + headSize, box.top()),
                  QPointF(box.left() + headSize * 0.8, box.top() + headSize * 0.5));
    p.setPen(QPen(colour, 2.2, Qt::SolidLine, Qt::RoundCap));
    p.setBrush(Qt::NoBrush);
    p.drawPath(curve);
    p.setPen(Qt::NoPen);
    p.setBrush(colour);
    const QPointF tip(box.left(), box.top() + headSize * 0.5);
    const QPointF head[] = {
        tip, {box.left() + headSize, box.top()}, {box.left() + headSize, box.top() + headSize}};
    p.drawPolygon(head, 3);
    p.restore();
}

} // namespace pelnor::Shapes
