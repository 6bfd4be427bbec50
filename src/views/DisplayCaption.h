#pragma once

#include <string>

namespace pelnor {

// The display window's caption as saving changes it: the caption the window
// last recorded, and a new one to show (the window need not be on show).
class DisplayCaption {
public:
    virtual ~DisplayCaption() = default;
    virtual std::string RecordedCaption() = 0;
    virtual void SetDisplayCaption(const std::string& caption) = 0;
};

} // namespace pelnor
