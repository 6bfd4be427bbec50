// The stand-in grid: one table column per GridColumn, pictures drawn as short marks.
#include "mainwindow/StandInWindow.h"

#include "mainwindow/QtText.h"

#include <QTableWidget>

namespace pelnor {

namespace {
// Maps a grid picture number to the short text drawn in its cell. The three Displayed pictures
// share one mark, as do the three Saved ones. Any other number, 0 included, leaves the cell empty.
QString PictureMark(int picture) {
    switch (picture) {
    case Picture::Selected:
        return QStringLiteral("\u25B6");
    case Picture::MarkedConnected:
        return QStringLiteral("\u2716");
    case Picture::MarkedDisconnected:
        return QStringLiteral("\u2717 gone");
    case Picture::HeadersRead:
        return QStringLiteral("H");
    case Picture::HeadersDisplayed:
    case Picture::PartDisplayed:
    case Picture::MessageDisplayed:
        return QStringLiteral("R");
    case Picture::HeadersSaved:
    case Picture::PartSaved:
    case Picture::MessageSaved:
        return QStringLiteral("S");
    default:
        return {};
    }
}
} // namespace

void StandInWindow::EnsureRow(int row) {
    // Rows are 1-based. Asking for row 5 in a 3-row grid grows it to 5 rows, while a row inside
    // the grid changes nothing.
    if (row > grid_->rowCount())
        grid_->setRowCount(row);
}

void StandInWindow::InsertRow(int row, const std::string& firstText) {
    // The 1-based row is clamped. Row 1 or less inserts at the top, and a row past the end
    // appends.
    const int index = std::clamp(row - 1, 0, grid_->rowCount());
    grid_->insertRow(index);
    grid_->setItem(index, 0, new QTableWidgetItem(ToQt(firstText)));
}

void StandInWindow::SetCurrentRow(int row) {
    // The requested row is kept even when it is out of range, so CurrentRow reports what was asked
    // rather than what the table shows.
    currentRow_ = row;
    if (row >= 1 && row <= grid_->rowCount())
        grid_->setCurrentCell(row - 1, std::max(grid_->currentColumn(), 0));
}

int StandInWindow::CurrentRow() const {
    return currentRow_;
}

void StandInWindow::SetCellText(int row, GridColumn column, const std::string& text) {
    // Rows below 1 are ignored. Any other row grows the grid first so the cell exists before the
    // item is set.
    if (row < 1)
        return;
    EnsureRow(row);
    grid_->setItem(row - 1, static_cast<int>(column), new QTableWidgetItem(ToQt(text)));
}

void StandInWindow::SetCellPicture(int row, GridColumn column, int picture) {
    if (row < 1)
        return;
    EnsureRow(row);
    auto* item = new QTableWidgetItem(PictureMark(picture));
    // The same row rule as SetCellText applies here, and the mark is centred in its column.
    item->setTextAlignment(Qt::AlignCenter);
    grid_->setItem(row - 1, static_cast<int>(column), item);
}

void StandInWindow::ScrollRowIntoView(int row) {
    // The view scrolls to the row's first cell, and rows outside the grid are ignored.
    if (row >= 1 && row <= grid_->rowCount())
        grid_->scrollToItem(grid_->item(row - 1, 0));
}

} // namespace pelnor
