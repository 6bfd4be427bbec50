#pragma once

#include <string>

namespace pelnor {

// The platform's file chooser for opening a text file, titled "Open", with the
// one filter "Text files (*.txt)" selected.
class OpenFileDialog {
public:
    virtual ~OpenFileDialog() = default;
    // Starts in directory. True and the full path of the chosen file, or false
    // when the user cancelled.
    virtual bool AskOpen(const std::string& directory, std::string& chosenPath) = 0;
};

} // namespace pelnor
