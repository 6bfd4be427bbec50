#pragma once

#include <string>

namespace pelnor {

// Field n (counted from 1) of text split at delimiter. The last field runs to
// the end of the text, a field beyond the last is "", n of 1 or less gives the first.
std::string ParseString(const std::string& text, char delimiter, int n);

// The text without blanks (spaces) at either end.
std::string TrimBlanks(const std::string& text);

} // namespace pelnor
