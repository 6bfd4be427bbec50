#pragma once
// Message boxes through QMessageBox. With autoAnswer (PELNOR_TEST_AUTO_OK=1) no
// box is shown: each is written to stderr and answered at once with its first
// button (OK or Yes), so the program can run unattended in tests.

#include "views/MessageBoxes.h"

class QWidget;

namespace pelnor {

class QtMessageBoxes : public MessageBoxes {
public:
    QtMessageBoxes(QWidget* parent, bool autoAnswer) : parent_(parent), autoAnswer_(autoAnswer) {}

    BoxAnswer Show(const std::string& text, BoxIcon icon, BoxButtons buttons = BoxButtons::Ok,
                   const std::string& title = ProgramTitle) override;

    // Whether PELNOR_TEST_AUTO_OK asks for unattended boxes.
    static bool AutoAnswerRequested();

private:
    QWidget* parent_;
    bool autoAnswer_;
};

} // namespace pelnor
