// grdMail's rows, cells, columns and scrolling.
#include "mainwindow/grid/MailGridWidget.h"

#include "mainwindow/grid/GridPainting.h"
#include "mainwindow/grid/GridRowsModel.h"
#include "platform/qt/QtText.h"

#include <QHeaderView>
#include <QScrollBar>
#include <QTimer>

#include <algorithm>

namespace pelnor {

namespace {
constexpr int RowHeightPixels = 18; // a 16-pixel picture with a pixel above and below
}

MailGridWidget::MailGridWidget(ProgramState& state, GridState& grid, QWidget* parent)
    : QTableView(parent), state_(state), grid_(grid), model_(new GridRowsModel(PictureRole, this)),
      refreshTimer_(new QTimer(this)) {
    setObjectName(QStringLiteral("grdMail"));
    setModel(model_);
    setHorizontalHeader(new GridHeaderView(this));
    horizontalHeader()->setSectionResizeMode(QHeaderView::Interactive);
    horizontalHeader()->setMinimumSectionSize(1);
    horizontalHeader()->viewport()->installEventFilter(this);
    // A click on a column title sorts by that column.
    horizontalHeader()->setSectionsClickable(true);
    horizontalHeader()->setHighlightSections(false);
    const auto sortBy = [this](int position) {
        if (!logic_)
            return;
        Refresh();
        logic_->SortByColumn(position);
        Refresh();
    };
    connect(horizontalHeader(), &QHeaderView::sectionClicked, this, sortBy);
    // Two quick clicks are a double click to the header: the second still reverses.
    connect(horizontalHeader(), &QHeaderView::sectionDoubleClicked, this, sortBy);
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
    refreshTimer_->setSingleShot(true);
    refreshTimer_->setInterval(RefreshMilliseconds);
    connect(refreshTimer_, &QTimer::timeout, this, [this] { Refresh(); });
}

MailGridWidget::~MailGridWidget() = default;

void MailGridWidget::AttachServices(Services& services, MessageMenu& menu) {
    logic_ = std::make_unique<MailGrid>(state_, grid_, *this, services, menu);
}

MailGrid& MailGridWidget::Logic() {
    return *logic_;
}

void MailGridWidget::RefreshLater() {
    if (!refreshTimer_->isActive())
        refreshTimer_->start();
}

void MailGridWidget::Refresh() const {
    refreshTimer_->stop();
    auto& self = const_cast<MailGridWidget&>(*this);
    const bool rowsCame = model_->StoredRows() != model_->rowCount() || model_->Ordered();
    ArrangeRows();
    model_->Publish();
    // New rows change the scroll range: lay them out before anything scrolls.
    if (rowsCame)
        self.executeDelayedItemsLayout();
    if (cursorPending_)
        ApplyCursor();
    if (scrollPending_ > 0) {
        const int row = ViewIndexOf(scrollPending_) + 1;
        scrollPending_ = 0;
        // A scan asks for its newest row, often hundreds of rows below the view:
        // one jump to where that row is the last one in view, so the rows are
        // not moved (and the view told, and the pointer asked for) one at a time.
        const int height = model_->rowCount() > 0 ? rowHeight(0) : RowHeightPixels;
        const int rowsInView = std::max(1, viewport()->height() / std::max(1, height));
        const int top = row - rowsInView; // the index of the top row then
        if (row >= 1 && !RowIsVisible(row) && top > verticalScrollBar()->value())
            verticalScrollBar()->setValue(top);
        pelnor::ScrollRowIntoView(static_cast<GridControl&>(self), row);
    }
}

int MailGridWidget::ViewIndexOf(int message) const {
    const RowOrder& order = grid_.Order;
    if (!model_->Ordered())
        return message - 1;
    return order.ViewRowOf(message) - 1;
}

void MailGridWidget::ArrangeRows(bool orderChanged) const {
    const RowOrder& order = OrderOnShow(grid_.Order, state_, *this);
    if (order.ServerOrder()) {
        if (model_->Ordered())
            model_->ShowStoredOrder();
    } else if (orderChanged || !model_->Ordered() || model_->Pending() ||
               order.Rows() + 1 != model_->rowCount()) {
        // New rows or texts (a scan, a LIST's sizes) go to their places as shown.
        if (model_->Pending())
            grid_.Order.Arrange(state_, state_.DisplayedAccount, model_->StoredRows() - 1);
        model_->ShowOrder(order.ShownMessages());
        cursorPending_ = true;
    }
    ShowSortIndicator();
    if (order.Rows() != shownRows_ || order.Total() != totalRows_) {
        shownRows_ = order.Rows();
        totalRows_ = order.Total();
        emit const_cast<MailGridWidget*>(this)->RowsShown(shownRows_, totalRows_);
    }
}

void MailGridWidget::RowsReordered() {
    ArrangeRows(true);
    ApplyCursor();
}

void MailGridWidget::ShowSortIndicator() const {
    const SortChoice& sort = grid_.Order.Sort();
    const int position = sort.ServerOrder() ? -1 : grid_.Positions.Of(sort.Column);
    horizontalHeader()->setSortIndicatorShown(position >= 0);
    horizontalHeader()->setSortIndicator(position,
                                         sort.Descending ? Qt::DescendingOrder : Qt::AscendingOrder);
}

bool MailGridWidget::CellOf(int row, GridColumn column, int& index, int& position) const {
    position = grid_.Positions.Of(column);
    index = row - 1;
    return row >= 1 && index < model_->StoredRows() && position >= 0 && position < model_->columnCount();
}

int MailGridWidget::PictureAt(int row, int position) const {
    if (row == 0) {
        const GridRowsModel::Column* header = model_->HeaderAt(position);
        return header ? header->HeaderPicture : 0;
    }
    const GridRowsModel::Cell* cell = model_->CellAt(row - 1, position);
    return cell ? cell->Picture : 0;
}

QString MailGridWidget::TextAt(int row, int position) const {
    if (row == 0) {
        const GridRowsModel::Column* header = model_->HeaderAt(position);
        return header ? header->Header : QString();
    }
    const GridRowsModel::Cell* cell = model_->CellAt(row - 1, position);
    return cell ? QString::fromStdString(cell->Text) : QString();
}

std::string MailGridWidget::CellText(int row, int position) const {
    const GridRowsModel::Cell* cell = row >= 1 ? model_->CellAt(row - 1, position) : nullptr;
    return cell ? cell->Text : TextAt(row, position).toStdString();
}

void MailGridWidget::InsertRow(int row, const std::string& firstText) {
    // Rows go in above the empty trailing row at the latest.
    const int index = std::clamp(row - 1, 0, model_->StoredRows() - 1);
    model_->InsertRow(index);
    model_->SetText(index, 0, firstText);
    RefreshLater();
}

void MailGridWidget::SetCurrentRow(int row) {
    currentRow_ = row;
    // The cursor the keys start from is the grid's own: the session moves it
    // while it empties and fills the rows, without going through MailGrid.
    grid_.CurrentRow = row;
    cursorPending_ = true;
    // A row the view already shows takes the cursor now; a new one with its batch.
    const int index = ViewIndexOf(row);
    if (index >= 0 && index < model_->rowCount() && !model_->Pending())
        ApplyCursor();
    else
        RefreshLater();
}

void MailGridWidget::ApplyCursor() const {
    cursorPending_ = false;
    const int columns = model_->columnCount();
    const int index = ViewIndexOf(currentRow_);
    if (index >= 0 && index < model_->rowCount() && columns > 0)
        selectionModel()->setCurrentIndex(model_->index(index, std::clamp(currentColumn_, 0, columns - 1)),
                                          QItemSelectionModel::NoUpdate);
}

void MailGridWidget::SetCurrentColumn(int position) {
    currentColumn_ = position;
    SetCurrentRow(currentRow_);
}

void MailGridWidget::SetCellText(int row, GridColumn column, const std::string& text) {
    int index = 0, position = 0;
    if (!CellOf(row, column, index, position))
        return;
    std::size_t shown = std::min(text.size(), MaxShownCharacters);
    // The cut falls between characters, never inside one.
    while (shown < text.size() && shown > 0 && (static_cast<unsigned char>(text[shown]) & 0xC0) == 0x80)
        --shown;
    model_->SetText(index, position, text.substr(0, shown));
    RefreshLater();
}

void MailGridWidget::SetCellPicture(int row, GridColumn column, int picture) {
    int index = 0, position = 0;
    if (!CellOf(row, column, index, position))
        return;
    model_->SetPicture(index, position, picture);
    RefreshLater();
}

void MailGridWidget::SetRowEmphasis(int row, bool on) {
    if (row < 1 || row - 1 >= model_->StoredRows())
        return;
    model_->SetBold(row - 1, on);
    RefreshLater();
}

void MailGridWidget::ScrollRowIntoView(int row) {
    // The session asks after every row it adds: the last wish counts at the next refresh.
    scrollPending_ = row;
    RefreshLater();
}

int MailGridWidget::RowCount() const {
    return model_->StoredRows() + 1;
}

int MailGridWidget::ColumnCount() const {
    return model_->columnCount();
}

void MailGridWidget::SetColumns(const std::vector<GridColumnSpec>& columns) {
    std::vector<GridRowsModel::Column> shown;
    centred_.clear();
    roles_.clear();
    twips_.clear();
    for (const GridColumnSpec& column : columns) {
        centred_.push_back(column.Centred);
        roles_.push_back(column.Role);
        twips_.push_back(column.Width);
        // Text columns keep the grid's default: left.
        shown.push_back({ToQt(column.Header), column.HeaderPicture, column.Centred});
    }
    shown_.assign(columns.size(), -1);
    model_->SetColumns(std::move(shown));
    ShowColumnWidths();
}

void MailGridWidget::RemoveMessageRows() {
    scrollPending_ = 0;
    model_->RemoveMessageRows();
    grid_.Order.Forget();
}

int MailGridWidget::TopRow() const {
    Refresh();
    const int index = rowAt(0);
    return index < 0 ? 1 : index + 1;
}

void MailGridWidget::SetTopRow(int row) {
    Refresh();
    verticalScrollBar()->setValue(row - 1);
}

bool MailGridWidget::RowIsVisible(int row) const {
    Refresh();
    if (row < 1 || row > model_->rowCount())
        return false;
    const int top = rowViewportPosition(row - 1);
    return top >= 0 && top + rowHeight(row - 1) <= viewport()->height();
}

int MailGridWidget::RowHeight() const {
    return (model_->rowCount() > 0 ? rowHeight(0) : RowHeightPixels) * TwipsPerPixel;
}

} // namespace pelnor
