#pragma once

#include "platform/EventPump.h"

namespace pelnor {

// Lets the Qt events that are already pending run, then returns.
class QtEventPump : public EventPump {
public:
    void DoEvents() override;
};

} // namespace pelnor
