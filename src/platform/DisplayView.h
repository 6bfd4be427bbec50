#pragma once

#include <string>

namespace pelnor {

// The display window that shows a message, its headers or its first lines.
class DisplayView {
public:
    virtual ~DisplayView() = default;
    virtual void ShowText(const std::string& caption, const std::string& text) = 0;
};

} // namespace pelnor
