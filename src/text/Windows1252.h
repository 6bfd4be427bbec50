#pragma once
// The program's 8-bit texts as Windows-1252: conversions to and from Unicode
// (window titles, keysyms, file paths, Qt) and the code page's letter case.

#include <cstdint>
#include <string>

namespace pelnor {

// The Unicode code point of one Windows-1252 byte. The five bytes the code page
// leaves undefined (0x81, 0x8D, 0x8F, 0x90, 0x9D) map to the same code points and back.
std::uint32_t Windows1252ToUnicode(unsigned char c);
// The Windows-1252 byte of a code point; "?" when the code page cannot hold it.
char UnicodeToWindows1252(std::uint32_t cp);
// UTF-8 text as Windows-1252; characters it cannot hold become "?".
std::string Utf8ToWindows1252(const std::string& utf8);
std::string Windows1252ToUtf8(const std::string& text);

// Lower case of one Windows-1252 character: ASCII letters, the accented letters
// 0xC0-0xDE (but not the multiplication sign) and the pairs S/Z/OE/Y with caron or
// diaeresis at 0x8A, 0x8C, 0x8E, 0x9F. Other bytes are returned unchanged.
unsigned char FoldCase1252(unsigned char c);

} // namespace pelnor
