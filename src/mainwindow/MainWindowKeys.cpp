// The window's own key and mouse handling: it sees every key before the focused
// control does. It tracks Shift and Ctrl and handles Enter, Ctrl+G and Ctrl+T.
#include "mainwindow/MainWindow.h"

#include "mainwindow/grid/MailGridWidget.h"

#include <QKeyEvent>
#include <QMouseEvent>
#include <QTabBar>

namespace pelnor {

namespace {
constexpr int KeyEnter = 13;
constexpr int KeyCtrlG = 7;
constexpr int KeyCtrlT = 20;

// The character code of a key press as the window sees it: Ctrl with a letter gives 1 to 26.
int KeyPressCode(const QKeyEvent& key) {
    if (key.key() == Qt::Key_Return || key.key() == Qt::Key_Enter)
        return KeyEnter;
    const bool ctrl = key.modifiers().testFlag(Qt::ControlModifier);
    if (ctrl && key.key() >= Qt::Key_A && key.key() <= Qt::Key_Z)
        return key.key() - Qt::Key_A + 1;
    return 0;
}
} // namespace

bool MainWindow::eventFilter(QObject* watched, QEvent* event) {
    if (watched == tabAccount_ && TabStripEvent(event))
        return true;
    return KeyPreview(watched, event);
}

bool MainWindow::KeyPreview(QObject* watched, QEvent* event) {
    auto* widget = qobject_cast<QWidget*>(watched);
    if (widget == nullptr || widget->window() != this)
        return false;
    switch (event->type()) {
    case QEvent::KeyPress: {
        auto* key = static_cast<QKeyEvent*>(event);
        Form_KeyDown(key->modifiers());
        return Form_KeyPress(KeyPressCode(*key));
    }
    case QEvent::KeyRelease: {
        auto* key = static_cast<QKeyEvent*>(event);
        Qt::KeyboardModifiers modifiers = key->modifiers();
        // The released modifier key may still be reported among the modifiers.
        if (key->key() == Qt::Key_Shift)
            modifiers &= ~Qt::ShiftModifier;
        if (key->key() == Qt::Key_Control)
            modifiers &= ~Qt::ControlModifier;
        Form_KeyUp(modifiers);
        return false;
    }
    case QEvent::MouseButtonRelease:
        Trapped(fatal_, "frmMain", "Form_MouseUp",
                [&] { Form_KeyUp(static_cast<QMouseEvent*>(event)->modifiers()); });
        return false;
    default:
        return false;
    }
}

void MainWindow::Form_KeyDown(Qt::KeyboardModifiers modifiers) {
    Trapped(fatal_, "frmMain", "Form_KeyDown", [&] {
        if (modifiers.testFlag(Qt::ShiftModifier))
            grid_.ShiftHeld = true;
        if (modifiers.testFlag(Qt::ControlModifier))
            grid_.CtrlHeld = true;
    });
}

void MainWindow::Form_KeyUp(Qt::KeyboardModifiers modifiers) {
    Trapped(fatal_, "frmMain", "Form_KeyUp", [&] {
        if (!modifiers.testFlag(Qt::ShiftModifier))
            grid_.ShiftHeld = false;
        if (!modifiers.testFlag(Qt::ControlModifier))
            grid_.CtrlHeld = false;
    });
}

// True when the key was used here and goes no further.
bool MainWindow::Form_KeyPress(int code) {
    bool used = false;
    Trapped(fatal_, "frmMain", "Form_KeyPress", [&] {
        switch (code) {
        case KeyEnter:
            if (services_)
                grdMail_->Logic().grdMail_Click();
            used = true;
            break;
        case KeyCtrlG:
            grdMail_->setFocus(Qt::ShortcutFocusReason);
            used = true;
            break;
        case KeyCtrlT:
            tabAccount_->setFocus(Qt::ShortcutFocusReason);
            used = true;
            break;
        default:
            break;
        }
    });
    return used;
}

} // namespace pelnor
