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

GMimeParserOptions* MailParserOptions() {
    static GMimeParserOptions* options = [] {
        StartMailLibrary();
        GMimeParserOptions* made = g_mime_parser_options_new();
        const char* fallback[] = {"UTF-8", "windows-1252", nullptr};
        g_mime_parser_options_set_fallback_charsets(made, fallback);
        return made;
    }();
    return options;
}

} // namespace pelnor
