#pragma once
// Runs an account's token command: a program line (blanks separate, double quotes
// group) started without a shell, whose first output line is the access token.
// The events go on while it runs; one that runs past its time is ended.

#include "platform/AccessTokenSource.h"

#include <string>

namespace pelnor {

TokenReply RunTokenCommand(const std::string& commandLine, int seconds);

} // namespace pelnor
