/*
 * A delegate and a header view that draw a grid picture themselves, centred, instead of as a style
 * icon placed after the style's margins. For a cell whose PictureRole holds a number above 0, the
 * delegate has the style draw the item with its icon and text stripped, then draws the picture on
 * top. Other cells are painted as usual. The header paints each section normally, then overlays
 * its picture.
 */
#include "mainwindow/grid/GridPainting.h"

#include "mainwindow/grid/GridPictureSource.h"
#include "mainwindow/grid/MailGridWidget.h"

#include <QApplication>
#include <QPainter>

namespace pelnor {

namespace {
void DrawCentred(QPainter* painter, const QRect& rect, int picture) {
    const QPixmap pixmap = MailGridPicture(picture);
    if (pixmap.isNull())
        return;
    // The size is divided by the device pixel ratio to give the size on screen: a 32 by 32 pixmap
    // at ratio 2 centres as 16 by 16. In a 17-pixel column that leaves an offset of (17 - 16) / 2
    // = 0.
    const QSize size = pixmap.size() / pixmap.devicePixelRatio();
    const QPoint topLeft(rect.x() + (rect.width() - size.width()) / 2,
                         rect.y() + (rect.height() - size.height()) / 2);
    painter->save();
    // The clip keeps a picture wider than its cell out of the neighbouring cells.
    painter->setClipRect(rect);
    painter->drawPixmap(topLeft, pixmap);
    painter->restore();
}
} // namespace

void GridPictureDelegate::paint(QPainter* painter, const QStyleOptionViewItem& option,
                                const QModelIndex& index) const {
    const int picture = index.data(MailGridWidget::PictureRole).toInt();
    if (picture <= 0) {
        QStyledItemDelegate::paint(painter, option, index);
        return;
    }
    QStyleOptionViewItem plain = option;
    initStyleOption(&plain, index);
    // With no icon or text, the style draws only the background, the selection and the focus
    // frame.
    plain.icon = QIcon();
    plain.features &= ~QStyleOptionViewItem::HasDecoration;
    plain.text.clear();
    const QWidget* widget = option.widget;
    QStyle* style = widget ? widget->style() : QApplication::style();
    style->drawControl(QStyle::CE_ItemViewItem, &plain, painter, widget);
    DrawCentred(painter, option.rect, picture);
}

void GridHeaderView::paintSection(QPainter* painter, const QRect& rect, int logicalIndex) const {
    QHeaderView::paintSection(painter, rect, logicalIndex);
    const int picture =
        model() ? model()->headerData(logicalIndex, orientation(), MailGridWidget::PictureRole).toInt() : 0;
    if (picture > 0)
        DrawCentred(painter, rect, picture);
}

} // namespace pelnor
