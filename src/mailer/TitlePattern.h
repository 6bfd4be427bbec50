#pragma once
// Window titles are matched with the classic "Like" rules, letter case included:
// "*" any run of characters, "?" any one character, "#" one digit, "[list]" one
// character of the list (ranges such as "a-z" allowed), "[!list]" one character
// not in it; every other character matches itself.

#include <string>

namespace pelnor {

// True when the whole title matches. A malformed pattern (an unclosed "[") matches nothing.
bool MatchesTitlePattern(const std::string& title, const std::string& pattern);

} // namespace pelnor
