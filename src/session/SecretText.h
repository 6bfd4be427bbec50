#pragma once
// Secrets never reach the logs or the screen: a server may echo the password
// in a reply (in an error, or in a +OK), and every server text that is logged,
// shown or reported passes through BlankSecret first. The PASS command itself
// is logged and shown as "PASS" and a fixed row of asterisks, so not even the
// password's length is told.

#include <string>

namespace pelnor {

// Stands in for a secret wherever one would be logged or shown.
inline constexpr const char* BlankedSecret = "********";

// text with every occurrence of secret replaced by BlankedSecret; text as it is
// for an empty secret.
std::string BlankSecret(const std::string& text, const std::string& secret);

} // namespace pelnor
