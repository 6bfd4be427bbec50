#pragma once
// GMime must be started once before any of its calls; every function of this
// layer that uses it calls StartMailLibrary() first, so callers need not.

typedef struct _GMimeParserOptions GMimeParserOptions;

namespace pelnor {

// Starts GMime on its first call (thread-safe); later calls do nothing.
void StartMailLibrary();

// The one set of parser options for headers and bodies alike: bytes that are
// not valid in their declared charset are read as UTF-8, else as Windows-1252.
GMimeParserOptions* MailParserOptions();

} // namespace pelnor
