#pragma once
// The grid control as the window-free grid logic drives it: the cell writes of
// GridView plus columns, widths, rows and scrolling. Sizes are in twips; the
// control shows them at TwipsPerPixel. Rows of cells, the current row and
// CellText are message numbers, as GridView's; TopRow, SetTopRow and
// RowIsVisible speak of the rows as shown (RowOrder).

#include "views/GridView.h"

#include <string>
#include <vector>

namespace pelnor {

constexpr int TwipsPerPixel = 15;

// Pixels shown for a width in twips, to the nearest pixel.
constexpr int TwipsToPixels(int twips) {
    return (twips + TwipsPerPixel / 2) / TwipsPerPixel;
}

struct GridColumnSpec {
    GridColumn Role = GridColumn::Deletion;
    std::string Header;    // header text, "" for a picture header
    int HeaderPicture = 0; // picture number, 0 for a text header
    bool Centred = false;
    int Width = 0; // twips
};

class GridControl : public GridView {
public:
    // Rows including the header row and the empty trailing row: messages + 2.
    virtual int RowCount() const = 0;
    // Replaces the columns (position = index) and sets the header row.
    virtual void SetColumns(const std::vector<GridColumnSpec>& columns) = 0;
    virtual int ColumnCount() const = 0;
    virtual int ColumnWidth(int position) const = 0; // twips, as shown
    virtual void SetColumnWidth(int position, int twips) = 0;
    virtual void SetCurrentColumn(int position) = 0;
    // The text a cell shows (grid row, column position), as 8-bit text.
    virtual std::string CellText(int row, int position) const = 0;
    // Removes every message row; the header and the empty trailing row remain.
    virtual void RemoveMessageRows() = 0;
    // First row in view (1-based, as shown) and its setter; whether a row is in view.
    virtual int TopRow() const = 0;
    virtual void SetTopRow(int row) = 0;
    virtual bool RowIsVisible(int row) const = 0;
    virtual int Width() const = 0;
    virtual int Height() const = 0;
    virtual int RowHeight() const = 0; // height of row 1
    // The order of the rows as shown (GridState's RowOrder) changed: show it.
    virtual void RowsReordered() {}
};

} // namespace pelnor
