#pragma once
// The program's texts are 8-bit strings holding the bytes as received or stored
// (Windows-1252 when shown). These helpers work byte by byte and never consult
// the locale, so a text reads the same under any user setting.

#include <string>

namespace pelnor {

// Field n (counted from 1) of text split at delimiter. The last field runs to
// the end of the text, a field beyond the last is "", n of 1 or less gives the first.
std::string ParseString(const std::string& text, char delimiter, int n);

// The text without blanks (spaces) at either end.
std::string TrimBlanks(const std::string& text);

// ASCII letters upper-cased; every other byte unchanged.
char UpperAscii(char c);
std::string UpperAscii(std::string text);

} // namespace pelnor
