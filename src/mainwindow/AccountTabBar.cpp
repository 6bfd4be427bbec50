/*
 * In multi-row mode the strip lays out, paints and hit-tests its tabs itself; in single-row mode
 * it leaves all of that to QTabBar. Layout is the one source of multi-row geometry. Painting,
 * hover, clicks, size hints and the row count each recompute it from the present width and
 * selection, and nothing is cached. NoteRows compares the row count with rows_ after resizes, tab
 * changes and mode switches. It emits RowsChanged only when the count differs.
 */
#include "mainwindow/AccountTabBar.h"

#include <QHoverEvent>
#include <QMouseEvent>
#include <QStyleOptionTab>
#include <QStylePainter>

#include <algorithm>

namespace pelnor {

AccountTabBar::AccountTabBar(QWidget* parent) : QTabBar(parent) {
    // A new selection can turn the rows, so the multi-row strip is repainted.
    connect(this, &QTabBar::currentChanged, this, [this] {
        if (multiRow_)
            update(); // the selected tab's row moves to the bottom
    });
}

void AccountTabBar::SetMultiRow(bool multiRow) {
    if (multiRow == multiRow_)
        return;
    multiRow_ = multiRow;
    // Wrapped rows never overflow sideways, so scroll buttons serve only the single row.
    // updateGeometry runs because hasHeightForWidth and the size hints change with the mode.
    setUsesScrollButtons(!multiRow);
    updateGeometry();
    update();
    NoteRows();
}

int AccountTabBar::RowHeight() const {
    int height = 0;
    for (int i = 0; i < count(); ++i)
        height = std::max(height, tabSizeHint(i).height());
    // Every row is as tall as the tallest tab. With no tabs, the base class's hint gives the
    // height.
    return height > 0 ? height : QTabBar::sizeHint().height();
}

// Tabs flow left to right and wrap at the width; then the rows are turned so
// that the selected tab's row comes last, at the bottom.
std::vector<AccountTabBar::Placed> AccountTabBar::Layout(int width, int* rows) const {
    std::vector<Placed> placed(static_cast<std::size_t>(count()));
    const int height = RowHeight();
    int row = 0;
    int x = 0;
    for (int i = 0; i < count(); ++i) {
        // A tab wider than the strip is narrowed to it, and never below 1 pixel. The x > 0 test
        // keeps the first tab of a row even when it does not fit, so no row is ever empty.
        const int tabWidth = std::min(tabSizeHint(i).width(), std::max(width, 1));
        if (x > 0 && x + tabWidth > width) {
            ++row;
            x = 0;
        }
        placed[static_cast<std::size_t>(i)] = {QRect(x, 0, tabWidth, height), row};
        x += tabWidth;
    }
    const int rowCount = row + 1;
    // With no current tab, row 0 is treated as the selected one.
    const int selectedRow = currentIndex() >= 0 ? placed[static_cast<std::size_t>(currentIndex())].Row : 0;
    for (Placed& tab : placed) {
        // Example: with 2 rows and the selection in row 0, row 0 is shown at 1 (the bottom) and
        // row 1 at 0. With 3 rows, rows 1 and 2 stay in order above row 0.
        const int shownRow = (tab.Row + rowCount - 1 - selectedRow) % rowCount;
        tab.Rect.moveTop(shownRow * height);
    }
    if (rows)
        *rows = rowCount;
    return placed;
}

int AccountTabBar::RowCount() const {
    if (!multiRow_)
        return 1;
    int rows = 1;
    // Measured at the strip's present width, so the count follows resizes.
    Layout(width(), &rows);
    return rows;
}

int AccountTabBar::heightForWidth(int width) const {
    if (!multiRow_)
        return QTabBar::sizeHint().height();
    int rows = 1;
    Layout(width, &rows);
    return rows * RowHeight();
}

int AccountTabBar::BarHeight(int width) const {
    return multiRow_ ? heightForWidth(width) : sizeHint().height();
}

QSize AccountTabBar::sizeHint() const {
    const QSize single = QTabBar::sizeHint();
    // The width is the single row's hint; the height is what the rows need at the present width.
    return multiRow_ ? QSize(single.width(), heightForWidth(width())) : single;
}

QSize AccountTabBar::minimumSizeHint() const {
    if (!multiRow_)
        return QTabBar::minimumSizeHint();
    // At least the first tab's width and one row.
    return QSize(count() > 0 ? tabSizeHint(0).width() : 0, RowHeight());
}

QRect AccountTabBar::TabRectangle(int index) const {
    if (!multiRow_)
        return tabRect(index);
    if (index < 0 || index >= count())
        return {};
    return Layout(width())[static_cast<std::size_t>(index)].Rect;
}

int AccountTabBar::TabIndexAt(const QPoint& point) const {
    if (!multiRow_)
        return tabAt(point);
    const std::vector<Placed> placed = Layout(width());
    for (std::size_t i = 0; i < placed.size(); ++i)
        if (placed[i].Rect.contains(point))
            return static_cast<int>(i);
    return -1;
}

void AccountTabBar::paintEvent(QPaintEvent* event) {
    if (!multiRow_) {
        QTabBar::paintEvent(event);
        return;
    }
    const std::vector<Placed> placed = Layout(width());
    QStylePainter painter(this);
    const auto draw = [&](int i) {
        QStyleOptionTab option;
        initStyleOption(&option, i);
        const Placed& tab = placed[static_cast<std::size_t>(i)];
        option.rect = tab.Rect;
        // Where the tab sits in its own row, for the style's joins.
        const bool first = i == 0 || placed[static_cast<std::size_t>(i - 1)].Row != tab.Row;
        const bool last = i == count() - 1 || placed[static_cast<std::size_t>(i + 1)].Row != tab.Row;
        option.position = first && last ? QStyleOptionTab::OnlyOneTab
                          : first       ? QStyleOptionTab::Beginning
                          : last        ? QStyleOptionTab::End
                                        : QStyleOptionTab::Middle;
        // Hover is taken from hover_, which event() keeps from Layout's rectangles.
        option.state.setFlag(QStyle::State_MouseOver, i == hover_);
        painter.drawControl(QStyle::CE_TabBarTab, option);
    };
    for (int i = 0; i < count(); ++i)
        if (i != currentIndex())
            draw(i);
    if (currentIndex() >= 0)
        draw(currentIndex()); // drawn last: it overlaps its neighbours
}

bool AccountTabBar::event(QEvent* event) {
    if (multiRow_ && (event->type() == QEvent::HoverMove || event->type() == QEvent::HoverEnter ||
                      event->type() == QEvent::HoverLeave)) {
        // Hover events in multi-row mode are consumed here. Leaving clears the hover, moving finds
        // the tab under the pointer, and only a change repaints.
        const int over = event->type() == QEvent::HoverLeave
                             ? -1
                             : TabIndexAt(static_cast<QHoverEvent*>(event)->position().toPoint());
        if (over != hover_) {
            hover_ = over;
            update();
        }
        return true;
    }
    return QTabBar::event(event);
}

// In several rows the strip's own hit testing, made for one row, is not used.
void AccountTabBar::mousePressEvent(QMouseEvent* event) {
    if (!multiRow_) {
        QTabBar::mousePressEvent(event);
        return;
    }
    // Other buttons are ignored and so pass to the parent. A left click on an enabled tab selects
    // it, and a click off every tab is still accepted.
    if (event->button() != Qt::LeftButton) {
        event->ignore();
        return;
    }
    const int index = TabIndexAt(event->position().toPoint());
    if (index >= 0 && isTabEnabled(index))
        setCurrentIndex(index);
    event->accept();
}

// In multi-row mode, moves and releases are accepted here and never reach QTabBar.
void AccountTabBar::mouseMoveEvent(QMouseEvent* event) {
    if (!multiRow_)
        QTabBar::mouseMoveEvent(event);
    else
        event->accept();
}

void AccountTabBar::mouseReleaseEvent(QMouseEvent* event) {
    if (!multiRow_)
        QTabBar::mouseReleaseEvent(event);
    else
        event->accept();
}

void AccountTabBar::resizeEvent(QResizeEvent* event) {
    QTabBar::resizeEvent(event);
    NoteRows();
}

// Tabs added, removed or resized can change the rows, so geometry, paint and the row count are all
// refreshed.
void AccountTabBar::tabLayoutChange() {
    QTabBar::tabLayoutChange();
    updateGeometry();
    update();
    NoteRows();
}

// rows_ starts at 1, the single-row count, so a first layout in one row emits nothing.
void AccountTabBar::NoteRows() {
    const int rows = RowCount();
    if (rows != rows_) {
        rows_ = rows;
        emit RowsChanged();
    }
}

} // namespace pelnor
