#pragma once

namespace pelnor {

// "Let pending events run": handlers of other events may run inside this call.
class EventPump {
public:
    virtual ~EventPump() = default;
    virtual void DoEvents() = 0;
};

} // namespace pelnor
