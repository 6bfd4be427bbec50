#pragma once
// Ends the process at once: runs the given flush, flushes the C streams and
// calls std::_Exit, so no destructor, unload handler or settings save runs.

#include "platform/ProgramExit.h"

#include <functional>
#include <utility>

namespace pelnor {

class StdProgramExit : public ProgramExit {
public:
    explicit StdProgramExit(std::function<void()> flush = {}) : flush_(std::move(flush)) {}
    [[noreturn]] void EndNow(int exitCode) override;

private:
    std::function<void()> flush_;
};

} // namespace pelnor
