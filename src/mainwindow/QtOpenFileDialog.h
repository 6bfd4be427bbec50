#pragma once

#include "views/OpenFileDialog.h"

#include <functional>
#include <utility>

class QWidget;

namespace pelnor {

// Qt's file chooser for opening. Paths go to and from the file system's own 8-bit form.
class QtOpenFileDialog : public OpenFileDialog {
public:
    // beforeShowing: run as the chooser opens (the main window leaves the topmost band).
    QtOpenFileDialog(QWidget* parent, std::function<void()> beforeShowing)
        : parent_(parent), beforeShowing_(std::move(beforeShowing)) {}
    bool AskOpen(const std::string& directory, std::string& chosenPath) override;

private:
    QWidget* parent_;
    std::function<void()> beforeShowing_;
};

} // namespace pelnor
