// The status row, the mouse pointer, the command state and the toolbar and grid
// operations the session needs (SessionView and ConnectionView).
#include "mainwindow/MainWindow.h"

#include "mailtext/BytesAsText.h"
#include "mainwindow/grid/MailGridWidget.h"
#include "mainwindow/toolbar/ToolbarWidget.h"
#include "platform/qt/QtText.h"

#include <QLabel>
#include <QProgressBar>
#include <QTimer>

#include <algorithm>
#include <initializer_list>

namespace pelnor {

// The session changes these texts with every command; the labels hold the
// newest at once, and the screen shows them at most every few tens of
// milliseconds, so a scan is not held up laying out and painting each one.
void MainWindow::PaintLater(QWidget* control) {
    control->setUpdatesEnabled(false);
    if (!statusTimer_->isActive())
        statusTimer_->start();
}

void MainWindow::PaintStatusRow() {
    for (QWidget* control :
         std::initializer_list<QWidget*>{lblstatus_, lblPOPCommand_, lblConnectStatus_, prgProgress_})
        if (!control->updatesEnabled())
            control->setUpdatesEnabled(true); // and repaints it
}

void MainWindow::SetStatusCaption(const std::string& text) {
    PaintLater(lblstatus_);
    // Copies quote the grid's UTF-8 texts here; the program's own texts are Windows-1252.
    lblstatus_->setText(QString::fromStdString(BytesAsUtf8(text)) + statusNote_);
}

void MainWindow::SetStatusNote(const std::string& note) {
    PaintLater(lblstatus_);
    QString text = lblstatus_->text();
    if (!statusNote_.isEmpty() && text.endsWith(statusNote_))
        text.chop(statusNote_.size());
    statusNote_ = note.empty() ? QString() : QStringLiteral(" ") + ToQt(note);
    lblstatus_->setText(text + statusNote_);
}

void MainWindow::SetPopCommandCaption(const std::string& text) {
    PaintLater(lblPOPCommand_);
    lblPOPCommand_->setText(ToQt(text));
}

void MainWindow::SetConnectStatusCaption(const std::string& text) {
    PaintLater(lblConnectStatus_);
    lblConnectStatus_->setText(ToQt(text));
}

void MainWindow::ShowProgress(int done, int total) {
    PaintLater(prgProgress_);
    if (prgProgress_->maximum() != total)
        prgProgress_->setRange(0, std::max(total, 0));
    prgProgress_->setValue(std::clamp(done, 0, std::max(total, 0)));
    if (prgProgress_->isHidden()) {
        prgProgress_->show();
        PlaceStatusRow(statusRowWidth_, statusRowHeight_);
    }
}

void MainWindow::HideProgress() {
    if (prgProgress_->isHidden())
        return;
    prgProgress_->hide();
    PlaceStatusRow(statusRowWidth_, statusRowHeight_);
}

void MainWindow::SetMousePointer(Pointer pointer) {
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

void MainWindow::SetCommandAndMenuStatus(CommandStatus state) {
    if (commandState_)
        commandState_->SetCommandAndMenuStatus(state);
}

void MainWindow::ChangeToolbarButton(int button, int state) {
    picToolbar_->ChangeToolbarButton(button, state);
}

void MainWindow::HideToolTip() {
    picToolbar_->HideToolTip();
}

void MainWindow::SetToolbarConnected(bool connected) {
    picToolbar_->SetToolbarConnected(connected);
}

void MainWindow::SetConnectCommandsEnabled(bool connectEnabled, bool disconnectEnabled) {
    SetMenuEnabled(MenuItem::Connect, connectEnabled);
    SetMenuEnabled(MenuItem::Disconnect, disconnectEnabled);
}

void MainWindow::ClearGridRows() {
    grdMail_->RemoveMessageRows();
}

void MainWindow::FocusGrid() {
    grdMail_->setFocus();
}

void MainWindow::ReturnFocusToGrid() {
    activateWindow();
    grdMail_->setFocus(Qt::OtherFocusReason);
}

void MainWindow::SetGridCurrentCell(int row, int column) {
    grdMail_->SetCurrentRow(row);
    grdMail_->SetCurrentColumn(column);
}

void MainWindow::SetGridColumns() {
    if (services_ && state_.DisplayedAccount >= 1)
        grdMail_->Logic().SetGridColumns();
}

} // namespace pelnor
