#pragma once
// Texts compared as a person reads them: letter case ignored by Unicode full
// case folding ("GRÖSSE" and "größe" are the same) and both sides in the same
// normal form (NFC), so a composed "é" and an "e" with a combining accent match.

#include <string>

namespace pelnor {

// The text (UTF-8) case-folded and normalised to NFC; a text holds another when
// its key holds the other's key. Plain ASCII takes a fast path without ICU.
std::string MatchKey(const std::string& utf8);

} // namespace pelnor
