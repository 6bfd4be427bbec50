#pragma once

namespace pelnor {

// Ends the program at once: no unload handlers run, no settings are saved.
class ProgramExit {
public:
    virtual ~ProgramExit() = default;
    [[noreturn]] virtual void EndNow(int exitCode) = 0;
};

} // namespace pelnor
