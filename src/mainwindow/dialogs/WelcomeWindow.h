#pragma once
// frmWelcome: the first-run welcome, a white window without border or title
// bar. One of its two buttons must be pressed: "Configure Now" (the default)
// or "Configure Later".

#include <QDialog>

class QPushButton;

namespace pelnor {

class WelcomeWindow : public QDialog {
    Q_OBJECT

public:
    explicit WelcomeWindow(QWidget* parent = nullptr);

    // Centred on the screen and modal; ConfigureNow: true for "Configure Now".
    bool ShowCentredModal();

protected:
    // No Esc: the window has no close box, so a button decides.
    void keyPressEvent(QKeyEvent* event) override;

private:
    bool configureNow_ = false;
};

} // namespace pelnor
