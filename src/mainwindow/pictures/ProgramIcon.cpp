// The program's icon: a letter with a magnifying glass over its corner, mail
// looked at where it lies. Drawn as shapes on a 64 x 64 design grid, so every
// size is sharp; lines are thickened a little at the smallest sizes.
#include "mainwindow/pictures/PictureShapes.h"
#include "mainwindow/pictures/Pictures.h"

#include <QPainter>
#include <QPainterPath>

#include <algorithm>

namespace pelnor {

namespace {

void DrawEnvelope(QPainter& p, qreal line) {
    const QRectF body(3, 13, 46, 33);
    QPainterPath outline;
    outline.addRoundedRect(body, 3, 3);
    p.fillPath(outline, QColor(255, 252, 228));
    p.setPen(QPen(Shapes::Outline(), line, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
    p.setBrush(Qt::NoBrush);
    // The flap, then the folds that meet it from the lower corners.
    const QPointF flap[] = {{body.left() + 2, body.top() + 2},
                            {body.center().x(), body.top() + 19},
                            {body.right() - 2, body.top() + 2}};
    p.drawPolyline(flap, 3);
    p.drawLine(QPointF(body.left() + 2, body.bottom() - 2), QPointF(body.left() + 17, body.top() + 15));
    p.drawPath(outline);
}

void DrawMagnifier(QPainter& p, qreal line) {
    const QPointF centre(41, 40);
    const qreal radius = 13;
    // The handle first, so the rim covers its end.
    p.setPen(QPen(QColor(90, 60, 30), std::max(line * 2.6, 6.5), Qt::SolidLine, Qt::RoundCap));
    p.drawLine(centre + QPointF(8, 8), QPointF(58, 57));
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(205, 228, 255, 215));
    p.drawEllipse(centre, radius, radius);
    // A glint on the glass.
    p.setPen(QPen(QColor(255, 255, 255, 230), std::max(line, 2.5), Qt::SolidLine, Qt::RoundCap));
    p.drawArc(QRectF(centre.x() - 8, centre.y() - 8, 16, 16), 100 * 16, 70 * 16);
    p.setPen(QPen(Shapes::Blue(), std::max(line * 1.6, 4.0)));
    p.setBrush(Qt::NoBrush);
    p.drawEllipse(centre, radius, radius);
}

} // namespace

QImage ProgramIconImage(int pixels) {
    QImage image(pixels, pixels, QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::transparent);
    QPainter p(&image);
    p.setRenderHint(QPainter::Antialiasing);
    const qreal scale = pixels / 64.0;
    p.scale(scale, scale);
    // At least about one device pixel wide, in design units.
    const qreal line = std::max(2.0, 1.1 / scale);
    DrawEnvelope(p, line);
    DrawMagnifier(p, line);
    return image;
}

QPixmap ProgramPixmap(int size, qreal devicePixelRatio) {
    const qreal ratio = Shapes::EffectiveRatio(devicePixelRatio);
    QPixmap pixmap = QPixmap::fromImage(ProgramIconImage(qRound(size * ratio)));
    pixmap.setDevicePixelRatio(ratio);
    return pixmap;
}

QIcon ProgramIcon() {
    QIcon icon;
    for (const int size : ProgramIconSizes)
        icon.addPixmap(QPixmap::fromImage(ProgramIconImage(size)));
    return icon;
}

} // namespace pelnor
