#pragma once
// Conversions between the program's 8-bit texts (Windows-1252) and Unicode,
// for window titles, keysyms and file paths.

#include <cstdint>
#include <string>

namespace pelnor {

// The Unicode code point of one Windows-1252 byte (undefined bytes map to themselves).
std::uint32_t Windows1252ToUnicode(unsigned char c);
// UTF-8 text as Windows-1252; characters it cannot hold become "?".
std::string Utf8ToWindows1252(const std::string& utf8);
std::string Windows1252ToUtf8(const std::string& text);

} // namespace pelnor
