#pragma once
// Ends the process at once: flushes what must reach the disk, then the C
// streams, and calls std::_Exit, so no destructor, unload handler or settings
// save runs.

#include "platform/ProgramExit.h"

namespace pelnor {

// What must reach the disk before the process ends (the logs).
class ExitFlush {
public:
    virtual ~ExitFlush() = default;
    virtual void FlushBeforeExit() = 0;
};

class StdProgramExit : public ProgramExit {
public:
    explicit StdProgramExit(ExitFlush& flush) : flush_(flush) {}
    [[noreturn]] void EndNow(int exitCode) override;

private:
    ExitFlush& flush_;
};

} // namespace pelnor
