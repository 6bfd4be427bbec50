#pragma once

#include <string>

namespace pelnor {

// The system clipboard's plain text.
class Clipboard {
public:
    virtual ~Clipboard() = default;
    // Replaces the clipboard's content by a UTF-8 text.
    virtual void SetText(const std::string& text) = 0;
};

} // namespace pelnor
