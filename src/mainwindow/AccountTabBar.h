#pragma once
// tabAccount's strip: one row of tabs that scrolls, or several rows that wrap
// (OptAccountTabs=1). In several rows the row holding the selected tab is the
// bottom one, next to the page, as a multi-row tab strip shows it; the other
// rows keep their order above it, turned round like a drum.

#include <QTabBar>

#include <vector>

namespace pelnor {

class AccountTabBar : public QTabBar {
    Q_OBJECT

public:
    explicit AccountTabBar(QWidget* parent = nullptr);

    void SetMultiRow(bool multiRow);
    bool MultiRow() const { return multiRow_; }
    // Rows of tabs at the strip's present width (1 in the single-row mode).
    int RowCount() const;
    // The strip's height for a width: one row, or as many rows as the tabs need.
    int BarHeight(int width) const;
    // A tab's place and the tab at a point, in either mode (tabRect and tabAt
    // know only the single row).
    QRect TabRectangle(int index) const;
    int TabIndexAt(const QPoint& point) const;

    bool hasHeightForWidth() const override { return multiRow_; }
    int heightForWidth(int width) const override;
    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;

signals:
    // The number of rows changed: the window lays its controls out again.
    void RowsChanged();

protected:
    bool event(QEvent* event) override;
    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void tabLayoutChange() override;

private:
    struct Placed {
        QRect Rect;
        int Row = 0; // in strip order, before the rows are turned
    };
    std::vector<Placed> Layout(int width, int* rows = nullptr) const;
    int RowHeight() const;
    void NoteRows();

    bool multiRow_ = false;
    int rows_ = 1;
    int hover_ = -1;
};

} // namespace pelnor
