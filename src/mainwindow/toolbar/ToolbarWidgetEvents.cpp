// picToolbar: mouse events, Timer1's tick and the tooltip window.
#include "mainwindow/toolbar/ToolTipWindow.h"
#include "mainwindow/toolbar/ToolbarWidget.h"

#include "failure/ErrorTrap.h"

#include <QApplication>
#include <QCursor>
#include <QMouseEvent>

namespace pelnor {

namespace {

// Translates Qt's button into the control's numbering; any button other than these three gives 0.
int MouseButtonNumber(Qt::MouseButton button) {
    switch (button) {
    case Qt::LeftButton:
        return 1;
    case Qt::RightButton:
        return 2;
    case Qt::MiddleButton:
        return 4;
    default:
        return 0;
    }
}

} // namespace

void ToolbarWidget::mousePressEvent(QMouseEvent* event) {
    // The position is widget-local, passed as floats; the call runs inside Trapped under the
    // picToolbar_MouseDown name.
    const QPointF at = event->position();
    Trapped(reporter_, "frmMain", "picToolbar_MouseDown",
            [&] { control_.MouseDown(MouseButtonNumber(event->button()), float(at.x()), float(at.y())); });
}

void ToolbarWidget::mouseMoveEvent(QMouseEvent* event) {
    // Tolerant: a failure here only costs one redraw.
    try {
        const QPointF at = event->position();
        // For moves only whether the left button is held matters; other buttons are ignored.
        control_.MouseMove(event->buttons().testFlag(Qt::LeftButton), float(at.x()), float(at.y()));
    } catch (...) {
    }
}

void ToolbarWidget::mouseReleaseEvent(QMouseEvent* event) {
    const QPointF at = event->position();
    Trapped(reporter_, "frmMain", "picToolbar_MouseUp",
            [&] { control_.MouseUp(MouseButtonNumber(event->button()), float(at.x()), float(at.y())); });
}

ToolbarPointer ToolbarWidget::ProbePointer() const {
    ToolbarPointer pointer;
    const QWidget* main = window();
    // Without a top-level window the main window counts as inactive.
    pointer.MainWindowActive = main && main->isActiveWindow();
    const QPoint global = QCursor::pos();
    // True only when the topmost widget under the cursor is this one, so any window covering the
    // toolbar, including the tooltip itself, makes it false.
    pointer.OverToolbar = QApplication::widgetAt(global) == this;
    const QPoint local = mapFromGlobal(global);
    pointer.X = float(local.x());
    pointer.Y = float(local.y());
    return pointer;
}

void ToolbarWidget::Timer1_Timer() {
    // Tolerant: a failed tick is simply skipped.
    try {
        // A probe set for tests replaces the live reading of cursor and window.
        control_.TimerTick(probe_ ? probe_() : ProbePointer());
    } catch (...) {
    }
}

void ToolbarWidget::DisplayTooltip(const std::string& text) {
    Trapped(reporter_, "frmMain", "DisplayTooltip", [&] { control_.DisplayTooltip(text); });
}

void ToolbarWidget::ShowTooltipWindow(const std::string& text) {
    if (!toolTip_) {
        // Loaded on first use, then hidden rather than unloaded between tooltips.
        Trapped(reporter_, "frmToolTip", "Form_Load", [&] { toolTip_ = new ToolTipWindow(this); });
    }
    // The text is converted as Latin-1, one character per byte, and the window is placed from the
    // global cursor position.
    toolTip_->ShowText(QString::fromLatin1(text.data(), qsizetype(text.size())), QCursor::pos());
}

void ToolbarWidget::HideTooltipWindow() {
    // Asking to hide before any tooltip was shown does nothing.
    if (toolTip_)
        toolTip_->hide();
}

} // namespace pelnor
