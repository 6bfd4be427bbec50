#pragma once
// The rows of grdMail as the table view reads them. Every write lands in the
// stored rows at once, so a reader always sees the latest text and picture;
// the view learns of new rows and changed cells only when Publish() runs (the
// grid calls it at most every few tens of milliseconds while the session
// writes), so a scan costs one layout and one repaint per batch, not per
// message. Rows hold the bytes as written; the view converts only what it shows.

#include <QAbstractTableModel>

#include <cstdint>
#include <string>
#include <vector>

namespace pelnor {

class GridRowsModel : public QAbstractTableModel {
    Q_OBJECT

public:
    struct Column {
        QString Header;
        int HeaderPicture = 0;
        bool Centred = false;
    };
    struct Cell {
        std::string Text;
        std::uint8_t Picture = 0;
        bool Bold = false; // kept in the row's first cell for the whole row
    };

    explicit GridRowsModel(int pictureRole, QObject* parent = nullptr);

    int rowCount(const QModelIndex& parent = {}) const override;
    int columnCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role) const override;
    Qt::ItemFlags flags(const QModelIndex& index) const override;

    void SetColumns(std::vector<Column> columns);
    const Column* HeaderAt(int position) const;

    // Stored rows, counted from 0 like the view's; the last one is the empty trailing row.
    int StoredRows() const { return static_cast<int>(rows_.size()); }
    void InsertRow(int index);
    void SetText(int index, int position, std::string text);
    void SetPicture(int index, int position, int picture);
    void SetBold(int index, bool bold);
    const Cell* CellAt(int index, int position) const;
    void RemoveMessageRows();

    // The view shows the stored rows of these messages (1-based), in this order,
    // above the trailing row; or all of them in the order they are stored.
    void ShowOrder(std::vector<int> messages);
    void ShowStoredOrder();
    bool Ordered() const { return ordered_; }

    // Whether the view is behind the stored rows; Publish brings it up to date.
    bool Pending() const { return shown_ != rows_.size() || changed_; }
    void Publish();

private:
    Cell* WritableCell(int index, int position);
    const std::vector<Cell>* ShownRow(int viewRow) const;

    int pictureRole_;
    std::vector<Column> columns_;
    // Message rows, then the trailing row. Rows the view has not been told of yet
    // are only ever appended before the trailing row.
    std::vector<std::vector<Cell>> rows_;
    std::size_t shown_ = 1; // rows the view knows, the trailing row included
    bool changed_ = false;  // a cell the view knows was written since the last Publish
    bool ordered_ = false;  // the view follows order_, not the stored order
    std::vector<int> order_;
};

} // namespace pelnor
