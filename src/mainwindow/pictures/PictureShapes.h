#pragma once
// Shapes shared by the grid pictures and the toolbar glyphs, drawn on a 16 x 16
// design grid in device-independent pixels.

#include <QColor>
#include <QPainter>
#include <QPixmap>
#include <QPoint>

namespace pelnor::Shapes {

// Colour families: red = known from the server only, blue = displayed, green = saved.
QColor Red();
QColor Blue();
QColor Green();
QColor Outline();
QColor Paper();
QColor Grey();

// A transparent pixmap of w x h device-independent pixels at the ratio (0: the application's).
QPixmap Canvas(int width, int height, qreal devicePixelRatio);
qreal EffectiveRatio(qreal devicePixelRatio);
// Antialiasing only where there are device pixels to spare.
void PrepareSmooth(QPainter& painter);

enum class PageLines { None, One, Broken, Full };
// A page with a folded corner inside the rectangle (x, y, 10 x 14 at scale 1).
void Page(QPainter& p, QPoint origin, QColor outline, PageLines lines, QColor lineColour);
// An envelope with its flap, 14 x 10 at the origin.
void Envelope(QPainter& p, QPoint origin, int width = 14, int height = 10);
// An arrowhead pointing right, filling the box.
void ArrowheadRight(QPainter& p, QRectF box, QColor colour);
// A thick diagonal cross.
void Cross(QPainter& p, QRectF box, QColor colour, qreal width);
// A solid arrow pointing down (shaft and head) in the box.
void ArrowDown(QPainter& p, QRectF box, QColor colour);
// A small cog wheel centred at the point.
void Cog(QPainter& p, QPointF centre, qreal radius, QColor colour);
// A person's head and shoulders; the box is the person's extent.
void Person(QPainter& p, QRectF box, QColor colour);
// A floppy disk, 14 x 14 at the origin.
void Floppy(QPainter& p, QPoint origin);
// A curved arrow turning back to the left (undo).
void UndoArrow(QPainter& p, QRectF box, QColor colour);

} // namespace pelnor::Shapes
