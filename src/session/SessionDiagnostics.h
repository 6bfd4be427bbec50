#pragma once
// The diagnostic values held by the session records, the settings and the logs.

#include "failure/Diagnostics.h"
#include "logs/FileLogger.h"
#include "session/ProgramState.h"

#include <string>

namespace pelnor {

// "64 bit" on a 64-bit build.
std::string PlatformText();
// The build date as "19 July 1998".
std::string BuildDateText();
// The same from a compiler date text "Jul 19 1998"; the text unchanged when it has another form.
std::string BuildDateText(const std::string& compilerDate);

// Contributes lines 001 to 006, 010, 015, 016, 023, 027 and the existing parts
// of 024, 029 and 031. The values are read when the report is written.
void ContributeSessionDiagnostics(Diagnostics& diagnostics, ProgramState& state, const FileLogger& logger);

} // namespace pelnor
