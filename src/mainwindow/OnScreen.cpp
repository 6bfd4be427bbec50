#include "mainwindow/OnScreen.h"

#include <QGuiApplication>
#include <QScreen>
#include <QWidget>
#include <QWindow>

#include <algorithm>
#include <limits>

namespace pelnor {

namespace {

QScreen* ScreenFor(const QRect& frame) {
    if (QScreen* under = QGuiApplication::screenAt(frame.center()))
        return under;
    QScreen* nearest = QGuiApplication::primaryScreen();
    long long best = std::numeric_limits<long long>::max();
    for (QScreen* screen : QGuiApplication::screens()) {
        const QRect area = screen->availableGeometry();
        const long long dx =
            std::max({0, area.left() - frame.center().x(), frame.center().x() - area.right()});
        const long long dy =
            std::max({0, area.top() - frame.center().y(), frame.center().y() - area.bottom()});
        if (dx * dx + dy * dy < best) {
            best = dx * dx + dy * dy;
            nearest = screen;
        }
    }
    return nearest;
}

// The start of a span of the given length inside [low, high]; when it is
// longer, it starts at low (the title bar and the left edge stay in reach).
int Inside(int start, int length, int low, int high) {
    return std::max(low, std::min(start, high + 1 - length));
}

// A shown window's frame as the window system has it now: the widget's own
// copy of the frame is brought up to date only by its next move or resize.
QRect FrameOf(const QWidget& window) {
    const QWindow* native = window.windowHandle();
    return native && window.isVisible() ? native->frameGeometry() : window.frameGeometry();
}

} // namespace

bool FrameKnown(const QWidget& window) {
    return FrameOf(window) != (window.windowHandle() ? window.windowHandle()->geometry() : window.geometry());
}

void KeepOnScreen(QWidget& window) {
    const QRect frame = FrameOf(window);
    QScreen* screen = ScreenFor(frame);
    if (!screen)
        return;
    const QRect area = screen->availableGeometry();
    const int x = Inside(frame.left(), frame.width(), area.left(), area.right());
    const int y = Inside(frame.top(), frame.height(), area.top(), area.bottom());
    if (x == frame.left() && y == frame.top())
        return;
    if (QWindow* native = window.windowHandle(); native && window.isVisible())
        native->setFramePosition(QPoint(x, y));
    else
        window.move(x, y); // before the first show, move() places the frame
}

} // namespace pelnor
