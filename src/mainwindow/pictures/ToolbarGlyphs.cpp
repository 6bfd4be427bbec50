// One simple glyph per toolbar command. Related commands share a motif: the
// retrieval passes carry a down arrow, the display commands are the blue pages
// of the mail list, delete and undelete work on envelopes.
#include "mainwindow/pictures/ToolbarGlyphs.h"
#include "mainwindow/pictures/PictureShapes.h"

#include <QPainterPath>

namespace pelnor {

using namespace Shapes;

namespace {

QColor Navy() {
    return QColor(0, 0, 140);
}

void Plug(QPainter& p, int right) {
    // Cable, body and two prongs, ending at x = right.
    const QColor body(70, 70, 70);
    p.fillRect(QRect(0, 7, right - 7, 2), QColor(20, 20, 20));
    p.fillRect(QRect(right - 8, 4, 5, 8), body);
    p.fillRect(QRect(right - 8, 4, 5, 1), QColor(130, 130, 130));
    p.fillRect(QRect(right - 3, 5, 3, 2), QColor(200, 170, 40));
    p.fillRect(QRect(right - 3, 9, 3, 2), QColor(200, 170, 40));
}

void Socket(QPainter& p, int left) {
    p.fillRect(QRect(left, 2, 5, 12), QColor(235, 235, 235));
    p.fillRect(QRect(left, 2, 1, 12), Outline());
    p.fillRect(QRect(left, 2, 5, 1), Outline());
    p.fillRect(QRect(left, 13, 5, 1), Outline());
    p.fillRect(QRect(left + 4, 2, 1, 12), Outline());
    p.fillRect(QRect(left + 1, 5, 2, 2), QColor(20, 20, 20));
    p.fillRect(QRect(left + 1, 9, 2, 2), QColor(20, 20, 20));
}

void Connection(QPainter& p, bool disconnectFace) {
    if (!disconnectFace) {
        // Plug going into the socket, with a green lamp: "connect".
        Plug(p, 11);
        Socket(p, 11);
        p.save();
        p.setRenderHint(QPainter::Antialiasing, true);
        p.setPen(QPen(Green().darker(150), 1));
        p.setBrush(Green());
        p.drawEllipse(QPointF(3, 2.5), 2, 2);
        p.restore();
        return;
    }
    // Plug pulled out of the socket, with a red spark in the gap: "disconnect".
    Plug(p, 7);
    Socket(p, 11);
    p.save();
    p.setRenderHint(QPainter::Antialiasing, true);
    p.setPen(Qt::NoPen);
    p.setBrush(Red());
    const QPointF spark[] = {{9.5, 1}, {7.5, 7}, {9.5, 7}, {8, 14}, {11, 6}, {9, 6}, {10.5, 1}};
    p.drawPolygon(spark, 7);
    p.restore();
}

void KillList(QPainter& p) {
    Page(p, QPoint(3, 1), Outline(), PageLines::None, Outline());
    // Entries of the kill lists: a red mark and a line each.
    for (int row = 0; row < 3; ++row) {
        const qreal y = 4 + row * 3.5;
        Cross(p, QRectF(4.5, y, 2, 2), Red(), 1.2);
        p.fillRect(QRectF(8, y + 1, 3, 1), Outline());
    }
}

void Funnel(QPainter& p) {
    p.save();
    p.setRenderHint(QPainter::Antialiasing, true);
    p.setPen(QPen(Outline(), 1));
    p.setBrush(Red());
    const QPointF shape[] = {{0.5, 1.5}, {15.5, 1.5}, {9.5, 8}, {9.5, 14.5}, {6.5, 12.5}, {6.5, 8}};
    p.drawPolygon(shape, 6);
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(255, 255, 255, 140));
    p.drawRect(QRectF(2.5, 2.5, 11, 1));
    p.restore();
}

void SelectAll(QPainter& p) {
    for (int row = 0; row < 3; ++row) {
        const int y = 1 + row * 5;
        ArrowheadRight(p, QRectF(0, y, 4, 4), Green());
        p.fillRect(QRect(6, y + 1, 10, 2), Outline());
    }
}

void Sizes(QPainter& p) {
    // Bars of growing height: how large the messages are.
    const int heights[] = {4, 7, 11};
    for (int i = 0; i < 3; ++i) {
        const QRect bar(i * 3, 15 - heights[i], 3, heights[i]);
        p.fillRect(bar, QColor(250, 210, 0));
        p.fillRect(QRect(bar.left(), bar.top(), 3, 1), Outline());
        p.fillRect(QRect(bar.left(), bar.top(), 1, bar.height()), Outline());
    }
    p.fillRect(QRect(8, 4, 1, 11), Outline());
    p.fillRect(QRect(0, 15, 9, 1), Outline());
}

void RetrieveArrow(QPainter& p) {
    ArrowDown(p, QRectF(10, 4, 6, 11), Navy());
}

void Envelopes(QPainter& p, bool two) {
    if (two)
        Envelope(p, QPoint(3, 1), 13, 9);
    Envelope(p, two ? QPoint(0, 5) : QPoint(1, 3), 13, two ? 9 : 10);
}

} // namespace

void DrawToolbarGlyph(QPainter& p, int button, bool disconnectFace) {
    switch (button) {
    case 0:
        Connection(p, disconnectFace);
        break;
    case 1: // configure accounts: two people
        Person(p, QRectF(6, 0, 9, 12), QColor(120, 150, 220));
        Person(p, QRectF(1, 3, 10, 13), QColor(40, 90, 200));
        break;
    case 2:
        KillList(p);
        break;
    case 3:
        Cog(p, QPointF(8, 8), 7.5, QColor(170, 170, 170));
        break;
    case 4: // account options: a person with a cog
        Person(p, QRectF(0, 0, 11, 15), QColor(40, 90, 200));
        Cog(p, QPointF(11.5, 11.5), 4.5, QColor(170, 170, 170));
        break;
    case 5:
        Envelope(p, QPoint(0, 2), 10, 8);
        RetrieveArrow(p);
        break;
    case 6:
        Sizes(p);
        RetrieveArrow(p);
        break;
    case 7:
        Page(p, QPoint(0, 1), Red(), PageLines::One, Red());
        RetrieveArrow(p);
        break;
    case 8:
    case 9:
    case 10: {
        const PageLines lines[] = {PageLines::One, PageLines::Broken, PageLines::Full};
        Page(p, QPoint(3, 1), Blue(), lines[button - 8], Blue());
        break;
    }
    case 11:
        SelectAll(p);
        break;
    case 12:
        Floppy(p, QPoint(1, 1));
        break;
    case 13:
        Floppy(p, QPoint(2, 0));
        Floppy(p, QPoint(0, 2));
        break;
    case 14:
        Funnel(p);
        break;
    case 15:
    case 16:
        Envelopes(p, button == 16);
        Cross(p, QRectF(3.5, 4.5, 9, 9), Red(), 2);
        break;
    case 17:
    case 18:
        Envelopes(p, button == 18);
        UndoArrow(p, QRectF(5, 7, 11, 8), Green());
        break;
    default:
        break;
    }
}

} // namespace pelnor
