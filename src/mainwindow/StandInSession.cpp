// The status row, pointer and command state of the stand-in window.
#include "mainwindow/StandInWindow.h"

#include "mainwindow/QtText.h"

#include <QAction>
#include <QLabel>
#include <QTableWidget>

namespace pelnor {

void StandInWindow::SetStatusCaption(const std::string& text) {
    // Captions are the program's 8-bit Windows-1252 text and go through ToQt before reaching the
    // label.
    lblstatus_->setText(ToQt(text));
}

void StandInWindow::SetPopCommandCaption(const std::string& text) {
    lblPOPCommand_->setText(ToQt(text));
}

void StandInWindow::SetConnectStatusCaption(const std::string& text) {
    lblConnectStatus_->setText(ToQt(text));
}

void StandInWindow::SetMousePointer(int pointer) {
    // Hourglass maps to Qt's wait cursor and the arrow-with-hourglass to the busy cursor. Any
    // other value restores the window's default cursor.
    switch (pointer) {
    case Pointer::Hourglass:
        setCursor(Qt::WaitCursor);
        break;
    case Pointer::ArrowHourglass:
        setCursor(Qt::BusyCursor);
        break;
    default:
        unsetCursor();
        break;
    }
}

// States: 0 not connected; 2 first retrieval; 3 and 4 connected; 5 and 6 disconnected.
void StandInWindow::SetCommandAndMenuStatus(int state) {
    // States 2 to 4 count as connected: Connect is disabled and Disconnect enabled. States 0, 5
    // and 6 get the reverse.
    const bool connected = state >= 2 && state <= 4;
    SetConnectCommandsEnabled(!connected, connected);
    // The mail kill rules can be applied only in state 4.
    mailKillAction_->setEnabled(state == 4);
}

void StandInWindow::SetConnectCommandsEnabled(bool connectEnabled, bool disconnectEnabled) {
    connectAction_->setEnabled(connectEnabled);
    disconnectAction_->setEnabled(disconnectEnabled);
}

void StandInWindow::ClearGridRows() {
    // The table is emptied and the current row goes back to 1, ready for the next list.
    grid_->setRowCount(0);
    currentRow_ = 1;
}

void StandInWindow::FocusGrid() {
    grid_->setFocus();
}

void StandInWindow::SetGridCurrentCell(int row, int column) {
    currentRow_ = row;
    // The column is 1-based like the row, so 0 and 1 both give the first table column.
    if (row >= 1 && row <= grid_->rowCount())
        grid_->setCurrentCell(row - 1, std::max(column - 1, 0));
}

} // namespace pelnor
