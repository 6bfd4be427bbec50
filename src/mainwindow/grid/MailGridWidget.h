#pragma once
// grdMail: the mail list grid, a QTableView over GridRowsModel. Row 0 of the grid
// is the table's header; grid row r (1-based) is table row r - 1, and the last
// table row is the empty trailing row. Columns are reached by role through the
// column positions of the account on show. Mouse and key events go to the
// window-free MailGrid.
//
// The session writes cells, rows, the cursor and the scrolling one message at a
// time; they are stored at once, and the view is brought up to date by a timer
// at most every RefreshMilliseconds, or before anything that asks where rows
// are on the screen. Painting follows the view, so it costs what is visible,
// once per batch.

#include "maillist/GridControl.h"
#include "maillist/GridSelection.h"
#include "maillist/GridState.h"
#include "platform/qt/QtText.h"
#include "session/ProgramState.h"
#include "session/Services.h"

#include <QTableView>

#include <functional>
#include <memory>
#include <vector>

class QTimer;

namespace pelnor {

class GridRowsModel;

class MailGridWidget : public QTableView, public GridControl {
    Q_OBJECT

public:
    // Data role of a cell or header item holding the number of its picture.
    static constexpr int PictureRole = Qt::UserRole + 1;

    MailGridWidget(ProgramState& state, GridState& grid, QWidget* parent = nullptr);
    ~MailGridWidget() override;

    // Connects the selection logic; services.Grid must be this widget.
    void AttachServices(Services& services, MessageMenu& menu);
    MailGrid& Logic();
    // Called on a double click in a message row (the double-click action).
    void SetDoubleClickHandler(std::function<void()> handler) { doubleClick_ = std::move(handler); }

    // Picture number of a cell (grid row, column position); 0 when it has none.
    int PictureAt(int row, int position) const;
    // The text a cell shows: at most MaxShownCharacters of what was written.
    QString TextAt(int row, int position) const;
    // More than any cell can show on any screen: a longer text is cut before
    // Qt lays it out, so a header of megabytes costs no more than a short one.
    static constexpr std::size_t MaxShownCharacters = 1024;
    // How long the screen may lag behind what the session wrote.
    static constexpr int RefreshMilliseconds = 50;

    // Brings the view up to date with the stored rows, their order as shown, the
    // cursor and the scrolling now.
    void Refresh() const;
    // The view's row (0-based) of a message, the trailing row for one past the
    // last; -1 when the filter hides it.
    int ViewIndexOf(int message) const;

    // GridView
    void InsertRow(int row, const std::string& firstText) override;
    void SetCurrentRow(int row) override;
    int CurrentRow() const override { return currentRow_; }
    void SetCellText(int row, GridColumn column, const std::string& text) override;
    void SetCellPicture(int row, GridColumn column, int picture) override;
    void SetRowEmphasis(int row, bool on) override;
    void ScrollRowIntoView(int row) override;

    // GridControl
    int RowCount() const override;
    void SetColumns(const std::vector<GridColumnSpec>& columns) override;
    int ColumnCount() const override;
    int ColumnWidth(int position) const override;
    void SetColumnWidth(int position, int twips) override;
    void SetCurrentColumn(int position) override;
    std::string CellText(int row, int position) const override;
    void RemoveMessageRows() override;
    int TopRow() const override;
    void SetTopRow(int row) override;
    bool RowIsVisible(int row) const override;
    int Width() const override { return width() * TwipsPerPixel; }
    int Height() const override { return height() * TwipsPerPixel; }
    int RowHeight() const override;
    void RowsReordered() override;

signals:
    // The rows shown and the messages in the grid, after they changed.
    void RowsShown(int shown, int total);

protected:
    void mousePressEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void mouseDoubleClickEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void keyReleaseEvent(QKeyEvent* event) override;
    void focusInEvent(QFocusEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;
    void changeEvent(QEvent* event) override;

private:
    // GridShownWidths.cpp: the widths in twips as given, shown in pixels so that
    // the number, size, date and time columns hold their widest values whole in
    // the grid's font; the text columns give up what those take beyond their twips.
    void ShowColumnWidths();
    int ContentPixels(int position) const;
    void KeepDraggedWidths();
    // Stored row index and column position of a cell the session writes; false when there is none.
    bool CellOf(int row, GridColumn column, int& index, int& position) const;
    void RefreshLater();
    void ApplyCursor() const;
    int RowUnderPointer(const QPoint& position) const;
    void NoteModifiers(Qt::KeyboardModifiers modifiers);
    // Puts the view's rows in the order of GridState's RowOrder; a sorted grid
    // whose texts changed is sorted again.
    void ArrangeRows(bool orderChanged = false) const;
    void ShowSortIndicator() const;

    ProgramState& state_;
    GridState& grid_;
    GridRowsModel* model_;
    QTimer* refreshTimer_;
    mutable bool cursorPending_ = false;
    mutable int scrollPending_ = 0; // a row to scroll into view at the next refresh
    std::unique_ptr<MailGrid> logic_;
    std::vector<bool> centred_;
    std::vector<GridColumn> roles_;               // by position
    std::vector<int> twips_;                      // the width each column was given
    std::vector<int> shown_;                      // the pixels it was shown at for those twips
    int currentRow_ = 1;                          // a message number
    mutable int shownRows_ = -1, totalRows_ = -1; // as last told by RowsShown
    int currentColumn_ = 1;
    bool releaseEndsDoubleClick_ = false;
    std::function<void()> doubleClick_;
};

} // namespace pelnor
