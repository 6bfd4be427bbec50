// The mail list's pictures and the account tabs' dots.
#include "mainwindow/pictures/PictureShapes.h"
#include "mainwindow/pictures/Pictures.h"

#include <QPainter>

namespace pelnor {

using namespace Shapes;

namespace {

QColor FamilyOf(int number) {
    if (number >= 16)
        return Green();
    if (number >= 12)
        return Blue();
    return Red();
}

// Pictures 8 to 19 are four pages per colour: empty, one line, broken lines, full lines.
PageLines LinesOf(int number) {
    static const PageLines order[] = {PageLines::None, PageLines::One, PageLines::Broken, PageLines::Full};
    const int first = number >= 16 ? 16 : number >= 12 ? 12 : 8;
    return order[number - first];
}

void DrawGridPicture(QPainter& p, int number) {
    const QRect all(0, 0, GridPictureSize, GridPictureSize);
    switch (number) {
    case 1: // header of the deletion column
        p.fillRect(all, Grey());
        Envelope(p, QPoint(1, 3));
        break;
    case 2: // header of the selection column
        p.fillRect(all, Grey());
        ArrowheadRight(p, QRectF(5, 3, 7, 10), QColor(24, 24, 24));
        break;
    case 3: // header of the symbol column
        p.fillRect(all, Grey());
        Page(p, QPoint(3, 1), Outline(), PageLines::Full, Outline());
        break;
    case 4: // selected
        ArrowheadRight(p, QRectF(4, 2, 8, 12), Green());
        break;
    case 5: // not marked for deletion
        Envelope(p, QPoint(1, 3));
        break;
    case 6: // marked, connection up
        Envelope(p, QPoint(1, 3));
        Cross(p, QRectF(2.5, 2.5, 11, 11), Red(), 2);
        break;
    case 7: // marked, no connection
        Cross(p, QRectF(3, 3, 10, 10), Red(), 2.6);
        break;
    default: {
        const QColor family = FamilyOf(number);
        Page(p, QPoint(3, 1), family, LinesOf(number), family);
        break;
    }
    }
}

} // namespace

QPixmap GridPicture(int number, qreal devicePixelRatio) {
    if (number < 1 || number > GridPictureCount)
        return QPixmap();
    QPixmap pixmap = Canvas(GridPictureSize, GridPictureSize, devicePixelRatio);
    QPainter painter(&pixmap);
    DrawGridPicture(painter, number);
    return pixmap;
}

QPixmap TabPixmap(int number, qreal devicePixelRatio) {
    if (number < 1 || number > TabPictureCount)
        return QPixmap();
    static const QColor fills[] = {Red(), QColor(250, 210, 0), Green(), Green()};
    QPixmap pixmap = Canvas(TabPictureSize, TabPictureSize, devicePixelRatio);
    QPainter p(&pixmap);
    p.setRenderHint(QPainter::Antialiasing, true);
    const QPointF centre(6, 6);
    const QColor fill = fills[number - 1];
    p.setPen(QPen(fill.darker(170), 1));
    p.setBrush(fill);
    p.drawEllipse(centre, 4.5, 4.5);
    // A small highlight makes the dot read as a lamp at 12 pixels.
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(255, 255, 255, 110));
    p.drawEllipse(QPointF(4.8, 4.6), 1.4, 1.2);
    if (number == 4) {
        p.setBrush(Red());
        p.drawEllipse(centre, 2.2, 2.2);
    }
    return pixmap;
}

QIcon TabIcon(int number) {
    QIcon icon;
    for (qreal ratio : {1.0, 2.0, 3.0})
        icon.addPixmap(TabPixmap(number, ratio));
    return icon;
}

} // namespace pelnor
