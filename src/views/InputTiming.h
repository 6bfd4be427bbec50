#pragma once
// The system's input timing, for the second quick click on a tab.

#include <cstdint>

namespace pelnor {

class InputTiming {
public:
    virtual ~InputTiming() = default;
    // The system's millisecond tick count; it wraps around.
    virtual std::uint32_t TickCount() = 0;
    // The longest gap in milliseconds between the clicks of a double click.
    virtual std::uint32_t DoubleClickTime() = 0;
};

} // namespace pelnor
