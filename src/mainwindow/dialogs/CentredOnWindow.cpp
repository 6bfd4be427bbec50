/*
 * Places a window by centring it either on a visible owner's frame or, with no visible owner, on
 * its screen. ScreenArea gives the usable area of the owner's screen, or of the primary screen,
 * and both functions size the window to its contents before measuring it.
 */
#include "mainwindow/dialogs/CentredOnWindow.h"

#include <QGuiApplication>
#include <QScreen>
#include <QWidget>

#include <algorithm>

namespace pelnor {

namespace {

QRect ScreenArea(const QWidget* near) {
    const QScreen* screen = near && near->screen() ? near->screen() : QGuiApplication::primaryScreen();
    // An invalid rectangle means there is no screen: CentreOnWindow then skips the clamping, and
    // CentreOnScreen leaves the window where it is.
    return screen ? screen->availableGeometry() : QRect();
}

} // namespace

void CentreOnWindow(QWidget& window, const QWidget* owner) {
    window.adjustSize();
    if (!owner || !owner->isVisible()) {
        CentreOnScreen(window);
        return;
    }
    const QSize size = window.frameGeometry().size();
    QPoint topLeft = owner->frameGeometry().center() - QPoint(size.width() / 2, size.height() / 2);
    const QRect area = ScreenArea(owner);
    if (area.isValid()) {
        // Moved up so that it ends at the screen's bottom edge, then down to its top edge.
        topLeft.setY(std::min(topLeft.y(), area.bottom() + 1 - size.height()));
        // The max comes after the min, so a window taller than the area ends with its top at the
        // area's top.
        topLeft.setY(std::max(topLeft.y(), area.top()));
    }
    window.move(topLeft);
}

void CentreOnScreen(QWidget& window) {
    window.adjustSize();
    const QRect area = ScreenArea(&window);
    if (!area.isValid())
        return;
    const QSize size = window.frameGeometry().size();
    window.move(area.center() - QPoint(size.width() / 2, size.height() / 2));
}

} // namespace pelnor
