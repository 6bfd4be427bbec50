#pragma once
// Pictures drawn centred in their cells and header sections, whatever the
// style's icon margins, so a 16-pixel picture fits a 17-pixel column.

#include <QHeaderView>
#include <QStyledItemDelegate>

namespace pelnor {

class GridPictureDelegate : public QStyledItemDelegate {
    Q_OBJECT

public:
    using QStyledItemDelegate::QStyledItemDelegate;
    void paint(QPainter* painter, const QStyleOptionViewItem& option,
               const QModelIndex& index) const override;
};

class GridHeaderView : public QHeaderView {
    Q_OBJECT

public:
    explicit GridHeaderView(QWidget* parent) : QHeaderView(Qt::Horizontal, parent) {}

protected:
    void paintSection(QPainter* painter, const QRect& rect, int logicalIndex) const override;
};

} // namespace pelnor
