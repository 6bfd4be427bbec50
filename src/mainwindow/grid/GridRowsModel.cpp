/*
 * Keeps the grid's rows as vectors of cells, with an empty trailing row last. The view reads them
 * in one of two ways. In stored order, it knows the first shown_ rows, and its last row maps to
 * the trailing row. In ordered mode, view row i maps to message order_[i], counted from 1, and the
 * row after them maps to the trailing row. Writes land in rows_ at once and only mark the view as
 * behind. Publish announces appended rows as one insertion and changed cells as one dataChanged
 * over the whole table. ShowOrder, ShowStoredOrder and RemoveMessageRows reset the model instead.
 */
#include "mainwindow/grid/GridRowsModel.h"

#include "platform/qt/QtText.h"

#include <QFont>

#include <algorithm>

namespace pelnor {

GridRowsModel::GridRowsModel(int pictureRole, QObject* parent)
    : QAbstractTableModel(parent), pictureRole_(pictureRole), rows_(1) {}

int GridRowsModel::rowCount(const QModelIndex& parent) const {
    if (parent.isValid())
        return 0;
    // With order {3, 1} the view has 3 rows: two messages and the trailing row.
    return ordered_ ? static_cast<int>(order_.size()) + 1 : static_cast<int>(shown_);
}

void GridRowsModel::ShowOrder(std::vector<int> messages) {
    beginResetModel();
    order_ = std::move(messages);
    ordered_ = true;
    // A reset makes the view read every row again, so nothing is left pending.
    shown_ = rows_.size();
    changed_ = false;
    endResetModel();
}

void GridRowsModel::ShowStoredOrder() {
    beginResetModel();
    order_.clear();
    ordered_ = false;
    shown_ = rows_.size();
    changed_ = false;
    endResetModel();
}

int GridRowsModel::columnCount(const QModelIndex& parent) const {
    return parent.isValid() ? 0 : static_cast<int>(columns_.size());
}

// The view's last row is the trailing row, whatever was appended since it last looked.
const std::vector<GridRowsModel::Cell>* GridRowsModel::ShownRow(int viewRow) const {
    if (ordered_) {
        // With order {3, 1} and four stored rows, view row 0 reads rows_[2], row 1 reads rows_[0],
        // and row 2 reads the trailing row. A message number below 1 or past the stored messages
        // gives nullptr, which data turns into an empty value.
        if (viewRow < 0 || static_cast<std::size_t>(viewRow) > order_.size())
            return nullptr;
        if (static_cast<std::size_t>(viewRow) == order_.size())
            return &rows_.back();
        const int index = order_[static_cast<std::size_t>(viewRow)] - 1;
        return index >= 0 && index < StoredRows() - 1 ? &rows_[static_cast<std::size_t>(index)] : nullptr;
    }
    if (viewRow < 0 || static_cast<std::size_t>(viewRow) >= shown_)
        return nullptr;
    // With shown_ 3 and five stored rows, view rows 0 and 1 read rows_[0] and rows_[1], and view
    // row 2 reads rows_[4]. Rows 2 and 3 stay hidden until Publish.
    return static_cast<std::size_t>(viewRow) + 1 == shown_ ? &rows_.back()
                                                           : &rows_[static_cast<std::size_t>(viewRow)];
}

QVariant GridRowsModel::data(const QModelIndex& index, int role) const {
    const std::vector<Cell>* row = ShownRow(index.row());
    const auto position = static_cast<std::size_t>(index.column());
    if (row == nullptr || index.column() < 0 || position >= columns_.size())
        return {};
    if (role == Qt::TextAlignmentRole)
        return columns_[position].Centred ? int(Qt::AlignCenter) : int(Qt::AlignLeft | Qt::AlignVCenter);
    if (role == Qt::FontRole) {
        // Only the first cell's Bold counts; a row with no cells yet is never bold.
        if (row->empty() || !row->front().Bold)
            return {};
        QFont bold;
        bold.setBold(true);
        return bold;
    }
    // A row can hold fewer cells than there are columns, and the missing cells read as empty.
    if (position >= row->size())
        return {};
    const Cell& cell = (*row)[position];
    if (role == Qt::DisplayRole)
        return cell.Text.empty() ? QVariant() : QVariant(QString::fromStdString(cell.Text));
    if (role == pictureRole_)
        return cell.Picture > 0 ? QVariant(int(cell.Picture)) : QVariant();
    return {};
}

QVariant GridRowsModel::headerData(int section, Qt::Orientation orientation, int role) const {
    const Column* column = orientation == Qt::Horizontal ? HeaderAt(section) : nullptr;
    if (column == nullptr)
        return {};
    if (role == Qt::DisplayRole)
        return column->Header;
    if (role == Qt::TextAlignmentRole)
        return column->Centred ? int(Qt::AlignCenter) : int(Qt::AlignLeft | Qt::AlignVCenter);
    if (role == pictureRole_)
        return column->HeaderPicture > 0 ? QVariant(column->HeaderPicture) : QVariant();
    return {};
}

Qt::ItemFlags GridRowsModel::flags(const QModelIndex& index) const {
    return index.isValid() ? Qt::ItemIsEnabled : Qt::NoItemFlags;
}

const GridRowsModel::Column* GridRowsModel::HeaderAt(int position) const {
    if (position < 0 || static_cast<std::size_t>(position) >= columns_.size())
        return nullptr;
    return &columns_[static_cast<std::size_t>(position)];
}

void GridRowsModel::SetColumns(std::vector<Column> columns) {
    Publish();
    // Publish runs first, so the view's row count matches before the column notifications go out.
    const int before = columnCount();
    const int after = static_cast<int>(columns.size());
    // Cells of the positions that stay are kept, as a grid keeps them when its column count changes.
    if (after < before) {
        // Shrinking drops each row's cells past the new count. Growing leaves rows short, and
        // WritableCell pads them when they are written.
        beginRemoveColumns({}, after, before - 1);
        columns_.resize(columns.size());
        for (std::vector<Cell>& row : rows_)
            if (row.size() > columns.size())
                row.resize(columns.size());
        endRemoveColumns();
    } else if (after > before) {
        beginInsertColumns({}, before, after - 1);
        columns_.resize(columns.size());
        endInsertColumns();
    }
    columns_ = std::move(columns);
    if (after > 0) {
        emit headerDataChanged(Qt::Horizontal, 0, after - 1);
        // Headers and alignment may differ in every column, so the whole table is refreshed.
        // rowCount() is at least 1 because of the trailing row.
        emit dataChanged(index(0, 0), index(rowCount() - 1, after - 1));
    }
}

void GridRowsModel::InsertRow(int index) {
    // The index is clamped: a negative index becomes 0, and one past the trailing row becomes an
    // append before it.
    const int trailing = StoredRows() - 1;
    index = std::clamp(index, 0, trailing);
    if (index == trailing || ordered_) {
        // Appended: the view hears of it with the next Publish, or in order with
        // the next ShowOrder.
        changed_ = changed_ || index != trailing;
        rows_.insert(rows_.begin() + index, std::vector<Cell>());
        return;
    }
    // Publish runs first, so rows still waiting are announced before this insertion, whose row
    // number must fit the view's count.
    Publish();
    beginInsertRows({}, index, index);
    rows_.insert(rows_.begin() + index, std::vector<Cell>());
    ++shown_;
    endInsertRows();
}

GridRowsModel::Cell* GridRowsModel::WritableCell(int index, int position) {
    if (index < 0 || index >= StoredRows() || position < 0 || position >= columnCount())
        return nullptr;
    std::vector<Cell>& row = rows_[static_cast<std::size_t>(index)];
    if (static_cast<std::size_t>(position) >= row.size())
        row.resize(static_cast<std::size_t>(position) + 1);
    // A row the view has not been told of yet needs no word of its change.
    if (ordered_ || static_cast<std::size_t>(index) + 1 < shown_ || index == StoredRows() - 1)
        changed_ = true;
    return &row[static_cast<std::size_t>(position)];
}

void GridRowsModel::SetText(int index, int position, std::string text) {
    if (Cell* cell = WritableCell(index, position))
        cell->Text = std::move(text);
}

void GridRowsModel::SetBold(int index, bool bold) {
    if (Cell* cell = WritableCell(index, 0))
        cell->Bold = bold;
}

void GridRowsModel::SetPicture(int index, int position, int picture) {
    if (Cell* cell = WritableCell(index, position))
        cell->Picture = static_cast<std::uint8_t>(std::clamp(picture, 0, 255));
}

const GridRowsModel::Cell* GridRowsModel::CellAt(int index, int position) const {
    if (index < 0 || index >= StoredRows() || position < 0)
        return nullptr;
    const std::vector<Cell>& row = rows_[static_cast<std::size_t>(index)];
    // CellAt reads stored rows, not view rows, and returns nullptr for a cell the row has not
    // grown to.
    return static_cast<std::size_t>(position) < row.size() ? &row[static_cast<std::size_t>(position)]
                                                           : nullptr;
}

void GridRowsModel::RemoveMessageRows() {
    beginResetModel();
    ordered_ = false;
    order_.clear();
    rows_.assign(1, std::vector<Cell>());
    // shrink_to_fit also frees the capacity left by a large mailbox's rows.
    rows_.shrink_to_fit();
    shown_ = 1;
    changed_ = false;
    endResetModel();
}

void GridRowsModel::Publish() {
    if (ordered_)
        shown_ = rows_.size(); // new rows wait for the next ShowOrder
    if (shown_ < rows_.size()) {
        // The rows appended since the last look go in above the trailing row.
        const int first = static_cast<int>(shown_) - 1;
        beginInsertRows({}, first, static_cast<int>(rows_.size()) - 2);
        shown_ = rows_.size();
        endInsertRows();
    }
    if (changed_) {
        changed_ = false;
        // With no columns, index(0, 0) would be invalid, so no dataChanged is sent.
        if (!columns_.empty())
            emit dataChanged(index(0, 0), index(rowCount() - 1, columnCount() - 1));
    }
}

} // namespace pelnor
