#pragma once
// Keeps a top-level window where a person can reach it: its frame on the
// available part of a screen, the title bar first when the window is larger.

class QWidget;

namespace pelnor {

// The screen under the window's centre, else the one nearest to it. Moves the
// window only when its frame reaches outside that screen's available area; a
// window already inside stays exactly where it is.
void KeepOnScreen(QWidget& window);

// True once the window system has put a frame round the window.
bool FrameKnown(const QWidget& window);

} // namespace pelnor
