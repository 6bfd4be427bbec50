// Until the program's picture library is built: simple drawings that keep each picture's role, colour and
// shape: an envelope, arrowheads, a red cross, and pages whose colour says where the message has been (red
// listed, blue displayed, green saved) and whose lines say how much.
#include "mainwindow/grid/GridPictureSource.h"

#ifdef PELNOR_HAVE_PICTURES
#include "Pictures.h"
#else
#include <QPainter>
#include <QPainterPath>
#include <QPolygonF>
#endif

namespace pelnor {

#ifndef PELNOR_HAVE_PICTURES
namespace {

constexpr int Side = 16;
const QColor Grey(0xc0, 0xc0, 0xc0);
const QColor Red(0xc0, 0x00, 0x00);
const QColor Blue(0x00, 0x00, 0xc0);
const QColor Green(0x00, 0x80, 0x00);

enum class Lines { None, One, Broken, Full };

void DrawEnvelope(QPainter& p) {
    p.setPen(QPen(Qt::black, 1));
    p.setBrush(Qt::white);
    p.drawRect(QRectF(1.5, 3.5, 13, 9));
    p.drawPolyline(QPolygonF({QPointF(1.5, 3.5), QPointF(8, 8.5), QPointF(14.5, 3.5)}));
}

void DrawCross(QPainter& p, qreal inset, qreal width) {
    p.setPen(QPen(Red, width, Qt::SolidLine, Qt::RoundCap));
    p.drawLine(QPointF(inset, inset), QPointF(Side - inset, Side - inset));
    p.drawLine(QPointF(Side - inset, inset), QPointF(inset, Side - inset));
}

void DrawArrowhead(QPainter& p, const QColor& colour) {
    p.setPen(QPen(colour.darker(130), 1));
    p.setBrush(colour);
    p.drawPolygon(QPolygonF({QPointF(4.5, 2.5), QPointF(12.5, 8), QPointF(4.5, 13.5)}));
}

void DrawPage(QPainter& p, const QColor& colour, Lines lines) {
    p.setPen(QPen(colour, 1));
    p.setBrush(Qt::white);
    p.drawRect(QRectF(3.5, 1.5, 9, 13));
    if (lines == Lines::None)
        return;
    p.setPen(QPen(colour, 1));
    const int last = lines == Lines::One ? 4 : 12;
    for (int y = 4; y <= last; y += 2) {
        if (lines == Lines::Broken) {
            p.drawLine(QPointF(5, y + 0.5), QPointF(7, y + 0.5));
            p.drawLine(QPointF(9, y + 0.5), QPointF(11, y + 0.5));
        } else {
            p.drawLine(QPointF(5, y + 0.5), QPointF(11, y + 0.5));
        }
    }
}

QPixmap DrawnPicture(int number) {
    QPixmap pixmap(Side, Side);
    pixmap.fill(number <= 3 ? Grey : QColor(Qt::transparent));
    QPainter p(&pixmap);
    p.setRenderHint(QPainter::Antialiasing, true);
    switch (number) {
    case 1:
    case 5:
        DrawEnvelope(p);
        break;
    case 2:
        DrawArrowhead(p, QColor(0x20, 0x20, 0x20));
        break;
    case 3:
        DrawPage(p, Qt::black, Lines::Full);
        break;
    case 4:
        DrawArrowhead(p, QColor(0x00, 0xb0, 0x00));
        break;
    case 6:
        DrawEnvelope(p);
        DrawCross(p, 3, 2);
        break;
    case 7:
        DrawCross(p, 3.5, 2.5);
        break;
    default: {
        // 8 to 19: three colours of four pages each (none, one, broken, full lines).
        const QColor colours[] = {Red, Blue, Green};
        const Lines kinds[] = {Lines::None, Lines::One, Lines::Broken, Lines::Full};
        const int index = number - 8;
        DrawPage(p, colours[index / 4], kinds[index % 4]);
        break;
    }
    }
    return pixmap;
}

} // namespace
#endif

QPixmap MailGridPicture(int number) {
    if (number < 1 || number > 19)
        return {};
#ifdef PELNOR_HAVE_PICTURES
    return GridPicture(number); // the program's artwork, drawn for the screen's pixel ratio
#else
    return DrawnPicture(number);
#endif
}

} // namespace pelnor
