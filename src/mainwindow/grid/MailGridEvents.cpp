// grdMail's mouse, key and focus events, handed to the window-free MailGrid.
#include "mainwindow/grid/MailGridWidget.h"

#include "maillist/GridWidths.h"

#include <QHeaderView>
#include <QKeyEvent>
#include <QMouseEvent>

namespace pelnor {

namespace {

int ButtonNumber(Qt::MouseButton button) {
    switch (button) {
    case Qt::LeftButton:
        return MouseButton::Left;
    case Qt::RightButton:
        return MouseButton::Right;
    case Qt::MiddleButton:
        return 4;
    default:
        return 0;
    }
}

int KeyCode(int qtKey) {
    switch (qtKey) {
    case Qt::Key_Down:
        return GridKey::Down;
    case Qt::Key_Up:
        return GridKey::Up;
    case Qt::Key_Space:
        return GridKey::Space;
    case Qt::Key_PageDown:
        return GridKey::PageDown;
    case Qt::Key_PageUp:
        return GridKey::PageUp;
    case Qt::Key_Home:
        return GridKey::Home;
    case Qt::Key_End:
        return GridKey::End;
    case Qt::Key_Menu:
        return GridKey::ContextMenu;
    default:
        return 0;
    }
}

} // namespace

void MailGridWidget::NoteModifiers(Qt::KeyboardModifiers modifiers) {
    // The modifiers of the event itself: a Shift held since before the grid had
    // the focus still counts.
    grid_.ShiftHeld = modifiers.testFlag(Qt::ShiftModifier);
    grid_.CtrlHeld = modifiers.testFlag(Qt::ControlModifier);
}

int MailGridWidget::RowUnderPointer(const QPoint& position) const {
    const int index = rowAt(position.y());
    // Below the last row counts as the empty trailing row.
    return index < 0 ? model()->rowCount() : index + 1;
}

void MailGridWidget::mousePressEvent(QMouseEvent* event) {
    const int button = ButtonNumber(event->button());
    if (button == 0 || !logic_) {
        event->ignore();
        return;
    }
    Refresh();
    setFocus(Qt::MouseFocusReason);
    releaseEndsDoubleClick_ = false;
    NoteModifiers(event->modifiers());
    logic_->grdMail_MouseDown(button, RowUnderPointer(event->position().toPoint()));
    Refresh();
    event->accept();
}

void MailGridWidget::mouseReleaseEvent(QMouseEvent* event) {
    const int button = ButtonNumber(event->button());
    if (button == 0 || !logic_) {
        event->ignore();
        return;
    }
    Refresh();
    logic_->grdMail_MouseUp(button, RowUnderPointer(event->position().toPoint()));
    // A double click's second release raises no Click.
    if (!releaseEndsDoubleClick_)
        logic_->grdMail_Click();
    releaseEndsDoubleClick_ = false;
    Refresh();
    event->accept();
}

void MailGridWidget::mouseDoubleClickEvent(QMouseEvent* event) {
    releaseEndsDoubleClick_ = true;
    Refresh();
    // Which row counts is the double-click handler's matter: the grid's current row.
    if (event->button() == Qt::LeftButton && doubleClick_)
        doubleClick_();
    event->accept();
}

void MailGridWidget::mouseMoveEvent(QMouseEvent* event) {
    // No drag selection: the selection follows clicks only.
    event->accept();
}

void MailGridWidget::keyPressEvent(QKeyEvent* event) {
    int code = KeyCode(event->key());
    NoteModifiers(event->modifiers());
    if (code == 0 || !logic_) {
        // Other keys do nothing here; the window may still want them (Enter, shortcuts).
        event->ignore();
        return;
    }
    // Keys answer at once: the view catches up before and after.
    Refresh();
    logic_->grdMail_KeyDown(code);
    Refresh();
    event->accept();
}

void MailGridWidget::keyReleaseEvent(QKeyEvent* event) {
    Qt::KeyboardModifiers modifiers = event->modifiers();
    // Releasing a modifier key may still report it among the modifiers.
    if (event->key() == Qt::Key_Shift)
        modifiers &= ~Qt::ShiftModifier;
    if (event->key() == Qt::Key_Control)
        modifiers &= ~Qt::ControlModifier;
    const int shift =
        (modifiers.testFlag(Qt::ShiftModifier) ? 1 : 0) | (modifiers.testFlag(Qt::ControlModifier) ? 2 : 0);
    if (logic_)
        logic_->grdMail_KeyUp(KeyCode(event->key()), shift);
    event->accept();
}

void MailGridWidget::focusInEvent(QFocusEvent* event) {
    QTableView::focusInEvent(event);
    if (logic_) {
        Refresh();
        logic_->grdMail_GotFocus();
        Refresh();
    }
}

bool MailGridWidget::eventFilter(QObject* watched, QEvent* event) {
    // A released button on the header ends a column drag: keep the widths with the account.
    if (watched == horizontalHeader()->viewport() && event->type() == QEvent::MouseButtonRelease) {
        CopyColumnWidthsBack(state_, *this);
        KeepDraggedWidths();
    }
    return QTableView::eventFilter(watched, event);
}

} // namespace pelnor
