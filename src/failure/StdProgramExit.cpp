/*
 * Runs the exit flush and ignores its failure, then flushes every C stream and calls std::_Exit.
 */
#include "failure/StdProgramExit.h"

#include <cstdio>
#include <cstdlib>

namespace pelnor {

void StdProgramExit::EndNow(int exitCode) {
    try {
        flush_.FlushBeforeExit();
    } catch (...) {
    }
    std::fflush(nullptr);
    std::_Exit(exitCode);
}

} // namespace pelnor
