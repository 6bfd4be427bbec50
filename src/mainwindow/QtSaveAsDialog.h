#pragma once

#include "views/SaveAsDialog.h"

class QWidget;

namespace pelnor {

// Qt's Save As dialog. Paths go to and from the file system's own 8-bit form.
class QtSaveAsDialog : public SaveAsDialog {
public:
    explicit QtSaveAsDialog(QWidget* parent) : parent_(parent) {}
    bool AskSaveAs(const std::string& directory, const std::string& fileName,
                   std::string& chosenPath) override;

private:
    QWidget* parent_;
};

} // namespace pelnor
