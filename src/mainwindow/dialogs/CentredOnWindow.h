#pragma once
// Where the program's small windows appear: dialogs centred on the main window
// and kept inside the screen vertically, the welcome window centred on the screen.

class QWidget;

namespace pelnor {

// Sizes the window to its contents first when it has not been shown yet.
void CentreOnWindow(QWidget& window, const QWidget* owner);
void CentreOnScreen(QWidget& window);

} // namespace pelnor
