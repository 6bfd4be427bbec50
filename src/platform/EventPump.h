#pragma once

namespace pelnor {

// "Let pending events run": handlers of other events may run inside these calls.
class EventPump {
public:
    virtual ~EventPump() = default;
    // Runs the events that are pending now, then returns.
    virtual void DoEvents() = 0;
    // Runs pending events; when there are none, sleeps until one arrives or at
    // most maxMilliseconds have passed. Waiting loops use this, so a wait costs
    // no processor time while nothing happens.
    virtual void WaitForEvents(int maxMilliseconds) = 0;
};

} // namespace pelnor
