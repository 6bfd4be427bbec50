/*
 * Modal message boxes: the icons, button sets and answers a caller can choose from, and the title
 * each box uses unless the caller gives one.
 */
#pragma once

#include <string>

namespace pelnor {

enum class BoxIcon { None, Critical, Exclamation, Information, Question };
enum class BoxButtons { Ok, YesNo, YesNoCancel, OkCancel };
enum class BoxAnswer { Ok, Yes, No, Cancel };

// The title a box gets when the caller passes none.
inline const std::string ProgramTitle = "Pelnor";

class MessageBoxes {
public:
    virtual ~MessageBoxes() = default;
    // Modal: returns the button the user pressed.
    virtual BoxAnswer Show(const std::string& text, BoxIcon icon, BoxButtons buttons = BoxButtons::Ok,
                           const std::string& title = ProgramTitle) = 0;
};

} // namespace pelnor
