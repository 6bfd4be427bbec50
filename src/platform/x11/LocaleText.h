#pragma once
// Texts in another encoding, such as the program's arguments, as the program's
// 8-bit Windows-1252 texts. Uses the C library's iconv and locale, so it lives
// outside the window-free core.

#include <string>

namespace pelnor {

// Text in the named encoding (an iconv name: "UTF-8", "ISO-8859-15", ...) as
// Windows-1252; characters it cannot hold, and bytes that are no text in that
// encoding, become "?". An encoding iconv does not know is read as UTF-8.
std::string EncodedToWindows1252(const std::string& text, const std::string& encoding);
// Text in the encoding of the user's locale (LC_ALL, LC_CTYPE, LANG), such as
// the program's arguments, as Windows-1252. The C locale counts as UTF-8, as it
// does for Qt.
std::string LocaleToWindows1252(const std::string& text);

} // namespace pelnor
