#include "mailtext/MailLibrary.h"

#include <gmime/gmime.h>

#include <mutex>

namespace pelnor {

void StartMailLibrary() {
    static std::once_flag started;
    // Never shut down: decoding may run until the process ends, and GMime's
    // tables are process-wide.
    std::call_once(started, [] { g_mime_init(); });
}

} // namespace pelnor
