#pragma once
// Conversions between the program's 8-bit texts (Windows-1252) and Unicode,
// for window titles, keysyms, file paths and the program's arguments.

#include <cstdint>
#include <string>

namespace pelnor {

// The Unicode code point of one Windows-1252 byte (undefined bytes map to themselves).
std::uint32_t Windows1252ToUnicode(unsigned char c);
// UTF-8 text as Windows-1252; characters it cannot hold become "?".
std::string Utf8ToWindows1252(const std::string& utf8);
std::string Windows1252ToUtf8(const std::string& text);

// Text in the named encoding (an iconv name: "UTF-8", "ISO-8859-15", ...) as
// Windows-1252; characters it cannot hold, and bytes that are no text in that
// encoding, become "?". An encoding iconv does not know is read as UTF-8.
std::string EncodedToWindows1252(const std::string& text, const std::string& encoding);
// Text in the encoding of the user's locale (LC_ALL, LC_CTYPE, LANG), such as
// the program's arguments, as Windows-1252. The C locale counts as UTF-8, as it
// does for Qt.
std::string LocaleToWindows1252(const std::string& text);

} // namespace pelnor
