#pragma once
// GMime must be started once before any of its calls; every function of this
// layer that uses it calls StartMailLibrary() first, so callers need not.

namespace pelnor {

// Starts GMime on its first call (thread-safe); later calls do nothing.
void StartMailLibrary();

} // namespace pelnor
