#pragma once
// Stands in for the help window until it exists: every request says so.

#include "mainwindow/MainWindow.h"
#include "platform/HelpViewer.h"
#include "platform/MessageBoxes.h"

namespace pelnor {

class HelpPlaceholder final : public HelpViewer {
public:
    explicit HelpPlaceholder(MessageBoxes& boxes) : boxes_(boxes) {}
    void ActivateHelp(int command, int) override {
        if (command != HelpQuit) // nothing is open to close
            boxes_.Show(NotAvailableText, BoxIcon::Information);
    }
    void ActivateHelpString(int, const std::string&) override {
        boxes_.Show(NotAvailableText, BoxIcon::Information);
    }

private:
    MessageBoxes& boxes_;
};

} // namespace pelnor
