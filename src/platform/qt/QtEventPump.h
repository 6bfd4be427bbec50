#pragma once

#include "platform/EventPump.h"

namespace pelnor {

// Lets the Qt events that are already pending run, then returns; or sleeps in
// the event loop until an event comes or a time limit passes.
class QtEventPump : public EventPump {
public:
    void DoEvents() override;
    void WaitForEvents(int maxMilliseconds) override;
};

} // namespace pelnor
