#include "failure/StdProgramExit.h"

#include <cstdio>
#include <cstdlib>

namespace pelnor {

void StdProgramExit::EndNow(int exitCode) {
    try {
        if (flush_)
            flush_();
    } catch (...) {
    }
    std::fflush(nullptr);
    std::_Exit(exitCode);
}

} // namespace pelnor
