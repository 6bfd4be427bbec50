#pragma once
// The password scrambler of pelnor.ini: an XOR with a 12-character key,
// written as upper-case hexadecimal.

#include <string>

namespace pelnor {

// The key: $PELNOR_SCRAMBLER_KEY when set, else the build's default. A file
// is readable only by a program using the same key.
std::string ScramblerKey();

// XOR of each character with the key character at its position (the key
// repeating); applying it twice restores the text.
void Encrypt(std::string& text, const std::string& key);

// The stored form of a password: scrambled, two upper-case hex digits a character.
std::string ScrambledPasswordText(const std::string& password, const std::string& key);
// The password back from its stored form; pairs that are not hex read as far as they are.
std::string UnscrambledPassword(const std::string& stored, const std::string& key);

} // namespace pelnor
