/*
 * Builds a main window out of a menu bar, an account tab strip, a message grid and a status row,
 * and connects their Qt signals. Menu actions call the callbacks in commands_, each only when it
 * is set. The tab strip drives OnTabChosen, which saves the status line of the account shown, sets
 * DisplayedAccount in the shared ProgramState and refills the grid from that account's list.
 * Closing asks the QueryClose callback and ends the Qt event loop only when it agrees.
 */
#include "mainwindow/StandInWindow.h"

#include "mainwindow/QtText.h"

#include <QAction>
#include <QCloseEvent>
#include <QCoreApplication>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QMenuBar>
#include <QTabBar>
#include <QTableWidget>
#include <QVBoxLayout>

namespace pelnor {

namespace {
// Column headers in the order of GridColumn.
const char* const ColumnTitles[] = {"Del",  "Sel", "",       "No",   "Size",     "Date",
                                    "Time", "To",  "Env To", "From", "Env From", "Subject"};
} // namespace

StandInWindow::StandInWindow(ProgramState& state) : state_(state) {
    setObjectName(QStringLiteral("frmMain"));
    BuildMenus();
    BuildCentre();
    // This is the initial size in pixels, before any saved placement is applied.
    resize(900, 500);
}

void StandInWindow::BuildMenus() {
    QMenu* connection = menuBar()->addMenu(QStringLiteral("&Connection"));
    connectAction_ = connection->addAction(QStringLiteral("&Connect"));
    connectAction_->setShortcut(QKeySequence(QStringLiteral("Ctrl+C")));
    disconnectAction_ = connection->addAction(QStringLiteral("&Disconnect"));
    disconnectAction_->setShortcut(QKeySequence(QStringLiteral("Ctrl+X")));
    connection->addSeparator();
    QAction* exitAction = connection->addAction(QStringLiteral("E&xit"));

    QMenu* message = menuBar()->addMenu(QStringLiteral("&Message"));
    mailKillAction_ = message->addAction(QStringLiteral("&Apply Mail Kill Rules"));

    accountMenu_ = menuBar()->addMenu(QStringLiteral("&Account"));
    accountMenu_->addAction(QStringLiteral("(account settings come with the full main window)"))
        ->setEnabled(false);
    viewMenu_ = menuBar()->addMenu(QStringLiteral("&View"));
    viewMenu_->menuAction()->setVisible(false);

    // Each action calls its command only when that callback is set, so the menus are harmless
    // before the commands are wired.
    connect(connectAction_, &QAction::triggered, this, [this] {
        if (commands_.Connect)
            commands_.Connect();
    });
    connect(disconnectAction_, &QAction::triggered, this, [this] {
        if (commands_.Disconnect)
            commands_.Disconnect();
    });
    connect(mailKillAction_, &QAction::triggered, this, [this] {
        if (commands_.ApplyMailKill)
            commands_.ApplyMailKill();
    });
    // Exit closes the window, which goes through closeEvent and so can be refused.
    connect(exitAction, &QAction::triggered, this, &QWidget::close);
}

void StandInWindow::BuildCentre() {
    auto* centre = new QWidget(this);
    auto* column = new QVBoxLayout(centre);
    column->setContentsMargins(4, 4, 4, 4);

    tabs_ = new QTabBar(centre);
    tabs_->setObjectName(QStringLiteral("tabAccounts"));
    tabs_->setExpanding(false);
    column->addWidget(tabs_);
    connect(tabs_, &QTabBar::currentChanged, this, &StandInWindow::OnTabChosen);

    // The column count comes from ColumnTitles, so the titles must stay in step with GridColumn.
    grid_ = new QTableWidget(0, static_cast<int>(std::size(ColumnTitles)), centre);
    grid_->setObjectName(QStringLiteral("grdMail"));
    QStringList titles;
    for (const char* title : ColumnTitles)
        titles << QString::fromLatin1(title);
    grid_->setHorizontalHeaderLabels(titles);
    grid_->verticalHeader()->setVisible(false);
    grid_->setEditTriggers(QAbstractItemView::NoEditTriggers);
    grid_->setSelectionBehavior(QAbstractItemView::SelectRows);
    grid_->setWordWrap(false);
    grid_->horizontalHeader()->setStretchLastSection(true);
    // The first four columns are narrow, at 40 pixels each.
    for (int c = 0; c < 4; ++c)
        grid_->setColumnWidth(c, 40);
    grid_->setColumnWidth(static_cast<int>(GridColumn::Size), 70);
    for (GridColumn c : {GridColumn::To, GridColumn::From, GridColumn::EnvTo, GridColumn::EnvFrom})
        grid_->setColumnWidth(static_cast<int>(c), 180);
    column->addWidget(grid_, 1);
    // Qt's 0-based row becomes the 1-based currentRow_. A row of -1, when no cell is current,
    // leaves the last row in place.
    connect(grid_, &QTableWidget::currentCellChanged, this, [this](int row, int, int, int) {
        if (row >= 0)
            currentRow_ = row + 1;
    });

    auto* statusRow = new QHBoxLayout;
    lblStatusHead_ = new QLabel(QStringLiteral("Status:"), centre);
    lblstatus_ = new QLabel(QStringLiteral(" Idle"), centre);
    lblPOPCommand_ = new QLabel(centre);
    lblConnectStatus_ = new QLabel(centre);
    lblStatusHead_->setObjectName(QStringLiteral("lblStatusHead"));
    lblstatus_->setObjectName(QStringLiteral("lblstatus"));
    lblPOPCommand_->setObjectName(QStringLiteral("lblPOPCommand"));
    lblConnectStatus_->setObjectName(QStringLiteral("lblConnectStatus"));
    lblstatus_->setMinimumWidth(380);
    lblPOPCommand_->setMinimumWidth(160);
    for (QLabel* label : {lblstatus_, lblPOPCommand_, lblConnectStatus_})
        label->setFrameStyle(QFrame::Panel | QFrame::Sunken);
    statusRow->addWidget(lblStatusHead_);
    statusRow->addWidget(lblstatus_, 3);
    statusRow->addWidget(lblPOPCommand_, 1);
    statusRow->addWidget(lblConnectStatus_);
    column->addLayout(statusRow);

    setCentralWidget(centre);
}

void StandInWindow::OnTabChosen(int index) {
    // Events with the signals muted (tabSignals_ false) are ignored, as is a cleared tab bar
    // (index -1).
    if (!tabSignals_ || index < 0)
        return;
    const int tab = index + 1;
    // Choosing the account already displayed does nothing, so the grid and status line are not
    // rebuilt.
    if (tab == state_.DisplayedAccount)
        return;
    // The status line belongs to the tab on show; keep it for when that tab comes back.
    if (state_.DisplayedAccount > 0 && state_.DisplayedAccount < static_cast<int>(state_.Lists.size()))
        state_.ListOf(state_.DisplayedAccount).StatusText = FromQt(lblstatus_->text());
    // DisplayedAccount changes before SetGridColumns, which reads the options of the newly
    // displayed account.
    state_.DisplayedAccount = tab;
    SetGridColumns();
    ShowListOf(tab);
}

void StandInWindow::ShowListOf(int tab) {
    // Only tabs from 1 up to Lists.size() - 1 are shown. Anything else leaves the grid as it was.
    if (tab <= 0 || tab >= static_cast<int>(state_.Lists.size()))
        return;
    const MailList& list = state_.ListOf(tab);
    grid_->setRowCount(0);
    for (int k = 1; k <= list.MessageCount; ++k) {
        // Message k of the list sits in store slot FirstSlot + k - 1. With FirstSlot 10, message 1
        // is in slot 10 and message 3 in slot 12.
        const MessageEntry& entry = state_.Store.Slot(list.FirstSlot + k - 1);
        // Rows are added in order, so each InsertRow appends at the end of the grid.
        InsertRow(k, "");
        SetCellText(k, GridColumn::Number, std::to_string(k));
        SetCellText(k, GridColumn::Size, std::to_string(entry.Size));
        SetCellText(k, GridColumn::Date, entry.Date);
        SetCellText(k, GridColumn::Time, entry.Time);
        SetCellText(k, GridColumn::To, entry.To);
        SetCellText(k, GridColumn::EnvTo, entry.EnvelopeTo);
        SetCellText(k, GridColumn::From, entry.From);
        SetCellText(k, GridColumn::EnvFrom, entry.EnvelopeFrom);
        SetCellText(k, GridColumn::Subject, entry.Subject);
        // Any nonzero deletion mark is drawn as the connected mark.
        SetCellPicture(k, GridColumn::Deletion, entry.DeletionMark != 0 ? Picture::MarkedConnected : 0);
        SetCellPicture(k, GridColumn::Symbol, entry.Symbol);
    }
    shownTab_ = tab;
    // The account's saved status text comes back with its list.
    lblstatus_->setText(ToQt(list.StatusText));
}

void StandInWindow::ComeToFront() {
    // A minimised window is restored first, then raised and activated to bring it in front.
    if (isMinimized())
        showNormal();
    show();
    raise();
    activateWindow();
}

void StandInWindow::closeEvent(QCloseEvent* event) {
    // With no QueryClose callback the window always closes. When the callback returns false, the
    // close is ignored and the window stays.
    if (commands_.QueryClose && !commands_.QueryClose()) {
        event->ignore();
        return;
    }
    event->accept();
    // Accepting also quits the application's event loop, so closing this window ends the program.
    QCoreApplication::quit();
}

} // namespace pelnor
