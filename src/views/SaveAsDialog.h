#pragma once

#include <string>

namespace pelnor {

// The platform's Save As dialog for text files, titled "Save As", with the one
// filter "Text files (*.txt)". It never asks to replace an existing file: the
// chosen file is appended to.
class SaveAsDialog {
public:
    virtual ~SaveAsDialog() = default;
    // Starts in directory with fileName (either may be empty). True and the full
    // path of the chosen file, or false when the user cancelled.
    virtual bool AskSaveAs(const std::string& directory, const std::string& fileName,
                           std::string& chosenPath) = 0;
};

} // namespace pelnor
