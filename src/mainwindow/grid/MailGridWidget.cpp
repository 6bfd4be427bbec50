// grdMail's rows, cells, columns and scrolling.
#include "mainwindow/grid/MailGridWidget.h"

#include "mainwindow/grid/GridPainting.h"
#include "platform/qt/QtText.h"

#include <QHeaderView>
#include <QScrollBar>

#include <algorithm>

namespace pelnor {

namespace {
constexpr int RowHeightPixels = 18; // a 16-pixel picture with a pixel above and below
}

MailGridWidget::MailGridWidget(ProgramState& state, GridState& grid, QWidget* parent)
    : QTableWidget(parent), state_(state), grid_(grid) {
    setObjectName(QStringLiteral("grdMail"));
    setHorizontalHeader(new GridHeaderView(this));
    horizontalHeader()->setSectionResizeMode(QHeaderView::Interactive);
    horizontalHeader()->setMinimumSectionSize(1);
    horizontalHeader()->viewport()->installEventFilter(this);
    verticalHeader()->setVisible(false);
    verticalHeader()->setSectionResizeMode(QHeaderView::Fixed);
    verticalHeader()->setDefaultSectionSize(RowHeightPixels);
    setItemDelegate(new GridPictureDelegate(this));
    // The selection is kept in the messages and shown by pictures; the table's own
    // selection, editing, drag scrolling and context menu stay out of the way.
    setSelectionMode(QAbstractItemView::NoSelection);
    setEditTriggers(QAbstractItemView::NoEditTriggers);
    setAutoScroll(false);
    setTabKeyNavigation(false);
    setContextMenuPolicy(Qt::PreventContextMenu);
    setWordWrap(false);
    setFocusPolicy(Qt::StrongFocus);
    setVerticalScrollMode(QAbstractItemView::ScrollPerItem);
    setRowCount(1); // the empty trailing row
}

MailGridWidget::~MailGridWidget() = default;

void MailGridWidget::AttachServices(Services& services, MessageMenu& menu) {
    logic_ = std::make_unique<MailGrid>(state_, grid_, *this, services, menu);
}

MailGrid& MailGridWidget::Logic() {
    return *logic_;
}

QTableWidgetItem* MailGridWidget::ItemAt(int row, GridColumn column) {
    const int position = grid_.Positions.Of(column);
    if (row < 1 || row > rowCount() || position < 0 || position >= columnCount())
        return nullptr;
    QTableWidgetItem* cell = item(row - 1, position);
    if (cell == nullptr) {
        cell = new QTableWidgetItem;
        cell->setFlags(Qt::ItemIsEnabled);
        if (position < static_cast<int>(centred_.size()) && centred_[static_cast<std::size_t>(position)])
            cell->setTextAlignment(Qt::AlignCenter);
        setItem(row - 1, position, cell);
    }
    return cell;
}

int MailGridWidget::PictureAt(int row, int position) const {
    if (row == 0) {
        const QTableWidgetItem* header = horizontalHeaderItem(position);
        return header ? header->data(PictureRole).toInt() : 0;
    }
    const QTableWidgetItem* cell = item(row - 1, position);
    return cell ? cell->data(PictureRole).toInt() : 0;
}

QString MailGridWidget::TextAt(int row, int position) const {
    const QTableWidgetItem* cell = row == 0 ? horizontalHeaderItem(position) : item(row - 1, position);
    return cell ? cell->text() : QString();
}

void MailGridWidget::InsertRow(int row, const std::string& firstText) {
    // Rows go in above the empty trailing row at the latest.
    const int index = std::clamp(row - 1, 0, rowCount() - 1);
    insertRow(index);
    auto* first = new QTableWidgetItem(ToQt(firstText));
    first->setFlags(Qt::ItemIsEnabled);
    setItem(index, 0, first);
}

void MailGridWidget::SetCurrentRow(int row) {
    currentRow_ = row;
    // The cursor the keys start from is the grid's own: the session moves it
    // while it empties and fills the rows, without going through MailGrid.
    grid_.CurrentRow = row;
    if (row >= 1 && row <= rowCount() && columnCount() > 0)
        setCurrentCell(row - 1, std::clamp(currentColumn_, 0, columnCount() - 1),
                       QItemSelectionModel::NoUpdate);
}

void MailGridWidget::SetCurrentColumn(int position) {
    currentColumn_ = position;
    SetCurrentRow(currentRow_);
}

void MailGridWidget::SetCellText(int row, GridColumn column, const std::string& text) {
    if (QTableWidgetItem* cell = ItemAt(row, column))
        cell->setText(ToQt(text.size() > MaxShownCharacters ? text.substr(0, MaxShownCharacters) : text));
}

void MailGridWidget::SetCellPicture(int row, GridColumn column, int picture) {
    if (QTableWidgetItem* cell = ItemAt(row, column))
        cell->setData(PictureRole, picture > 0 ? QVariant(picture) : QVariant());
}

void MailGridWidget::ScrollRowIntoView(int row) {
    pelnor::ScrollRowIntoView(static_cast<GridControl&>(*this), row);
}

void MailGridWidget::SetColumns(const std::vector<GridColumnSpec>& columns) {
    setColumnCount(static_cast<int>(columns.size()));
    centred_.clear();
    roles_.clear();
    twips_.clear();
    for (const GridColumnSpec& column : columns) {
        centred_.push_back(column.Centred);
        roles_.push_back(column.Role);
        twips_.push_back(column.Width);
    }
    shown_.assign(columns.size(), -1);
    for (int i = 0; i < static_cast<int>(columns.size()); ++i) {
        const GridColumnSpec& column = columns[static_cast<std::size_t>(i)];
        auto* header = new QTableWidgetItem(ToQt(column.Header));
        if (column.HeaderPicture > 0)
            header->setData(PictureRole, column.HeaderPicture);
        // Text columns keep the grid's default: left.
        header->setTextAlignment(column.Centred ? Qt::AlignCenter : Qt::AlignLeft | Qt::AlignVCenter);
        setHorizontalHeaderItem(i, header);
        for (int r = 0; r < rowCount(); ++r)
            if (QTableWidgetItem* cell = item(r, i))
                cell->setTextAlignment(column.Centred ? Qt::AlignCenter : Qt::AlignLeft | Qt::AlignVCenter);
    }
    ShowColumnWidths();
}

void MailGridWidget::RemoveMessageRows() {
    if (rowCount() > 1)
        model()->removeRows(0, rowCount() - 1);
    for (int c = 0; c < columnCount(); ++c)
        delete takeItem(0, c);
}

int MailGridWidget::TopRow() const {
    const int index = rowAt(0);
    return index < 0 ? 1 : index + 1;
}

void MailGridWidget::SetTopRow(int row) {
    verticalScrollBar()->setValue(row - 1);
}

bool MailGridWidget::RowIsVisible(int row) const {
    if (row < 1 || row > rowCount())
        return false;
    const int top = rowViewportPosition(row - 1);
    return top >= 0 && top + rowHeight(row - 1) <= viewport()->height();
}

int MailGridWidget::RowHeight() const {
    return (rowCount() > 0 ? rowHeight(0) : RowHeightPixels) * TwipsPerPixel;
}

} // namespace pelnor
