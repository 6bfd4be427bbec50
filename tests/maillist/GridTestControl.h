/*
 * Stands in for the mail grid control with plain in-memory rows, so the grid logic can be tested
 * without a window. Rows keeps the header at index 0 and the empty trailing row last, with message
 * rows between them. Cells live in maps keyed by column position, and PictureAt and TextAt turn a
 * logical column into its position through the shared GridState. Scrolling is kept as a top row
 * and a count of visible rows, and column widths are stored rounded to whole pixels, as the
 * control would show them.
 */
#pragma once
// A window-free grid control for the grid logic's tests: cells by position,
// a header row, the empty trailing row and a window of visibleRows rows.

#include "maillist/GridControl.h"
#include "maillist/GridSelection.h"
#include "maillist/GridState.h"

#include <map>
#include <string>
#include <vector>

namespace pelnor::test {

class GridTestControl : public GridControl {
public:
    struct Row {
        std::map<int, std::string> Texts;
        std::map<int, int> Pictures;
        bool Bold = false;
    };
    // The control keeps a reference to the GridState it reads column positions and row order from,
    // so that state must outlive it.
    explicit GridTestControl(GridState& grid) : grid_(grid) {}

    std::vector<GridColumnSpec> Columns;
    std::vector<int> Widths;                     // twips as shown: whole pixels
    std::vector<Row> Rows = std::vector<Row>(2); // header and trailing row
    int Current = 0;
    int CurrentColumn = 0;
    int Top = 1;
    int VisibleRows = 10;
    int ControlWidth = 9000;
    int ControlHeight = 3000;
    int RowTwips = 240;

    int Messages() const { return static_cast<int>(Rows.size()) - 2; }
    int PictureAt(int row, GridColumn column) const {
        const auto& pictures = Rows.at(static_cast<std::size_t>(row)).Pictures;
        auto it = pictures.find(grid_.Positions.Of(column));
        return it == pictures.end() ? 0 : it->second;
    }
    std::string TextAt(int row, GridColumn column) const {
        const auto& texts = Rows.at(static_cast<std::size_t>(row)).Texts;
        auto it = texts.find(grid_.Positions.Of(column));
        return it == texts.end() ? "" : it->second;
    }

    // GridView
    void InsertRow(int row, const std::string& firstText) override {
        Row inserted;
        inserted.Texts[0] = firstText;
        Rows.insert(Rows.begin() + row, inserted);
    }
    void SetCurrentRow(int row) override { Current = row; }
    int CurrentRow() const override { return Current; }
    void SetCellText(int row, GridColumn column, const std::string& text) override {
        Rows.at(static_cast<std::size_t>(row)).Texts[grid_.Positions.Of(column)] = text;
    }
    void SetCellPicture(int row, GridColumn column, int picture) override {
        Rows.at(static_cast<std::size_t>(row)).Pictures[grid_.Positions.Of(column)] = picture;
    }
    // Rows in view are rows as shown; the session names messages.
    void ScrollRowIntoView(int row) override {
        // In the server's order a message number is its shown row; otherwise the order maps the
        // message to its row before the shared scrolling routine runs.
        pelnor::ScrollRowIntoView(*this, grid_.Order.ServerOrder() ? row : grid_.Order.ViewRowOf(row));
    }
    void SetRowEmphasis(int row, bool on) override { Rows.at(static_cast<std::size_t>(row)).Bold = on; }

    // GridControl
    int RowCount() const override { return static_cast<int>(Rows.size()); }
    void SetColumns(const std::vector<GridColumnSpec>& columns) override {
        Columns = columns;
        Widths.clear();
        for (const auto& column : columns)
            Widths.push_back(TwipsToPixels(column.Width) * TwipsPerPixel);
    }
    int ColumnCount() const override { return static_cast<int>(Columns.size()); }
    int ColumnWidth(int position) const override { return Widths.at(static_cast<std::size_t>(position)); }
    void SetColumnWidth(int position, int twips) override {
        Widths.at(static_cast<std::size_t>(position)) = TwipsToPixels(twips) * TwipsPerPixel;
    }
    void SetCurrentColumn(int position) override { CurrentColumn = position; }
    std::string CellText(int row, int position) const override {
        const auto& texts = Rows.at(static_cast<std::size_t>(row)).Texts;
        auto it = texts.find(position);
        return it == texts.end() ? "" : it->second;
    }
    // Goes back to just the header and trailing row, and the order forgets its mapping so no stale
    // message rows are looked up.
    void RemoveMessageRows() override {
        Rows = std::vector<Row>(2);
        grid_.Order.Forget();
    }
    int TopRow() const override { return Top; }
    void SetTopRow(int row) override { Top = row; }
    // The window is half-open: Top 8 with three visible rows shows rows 8, 9 and 10.
    bool RowIsVisible(int row) const override { return row >= Top && row < Top + VisibleRows; }
    int Width() const override { return ControlWidth; }
    int Height() const override { return ControlHeight; }
    int RowHeight() const override { return RowTwips; }

private:
    GridState& grid_;
};

} // namespace pelnor::test
