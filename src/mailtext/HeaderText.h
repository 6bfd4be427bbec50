#pragma once
// The text a person reads in a header value as received: RFC 2047 encoded
// words decoded (B and Q, any charset the system's converters know, RFC 2231
// language suffixes, adjacent words joined), and 8-bit bytes outside them read
// as UTF-8 when they are valid UTF-8, else as Windows-1252. Never fails: a word
// that cannot be decoded (unknown charset, broken base64, malformed) shows as
// written.

#include <cstddef>
#include <string>

namespace pelnor {

// The most of a value that is decoded; the rest is dropped. The session keeps
// no longer values, so this only bounds the work for other callers.
constexpr std::size_t MaxDecodedHeaderInput = 64 * 1024;

// The decoded text of a header value (unfolded, without its name), as UTF-8.
// Control characters other than TAB that decoding brings in (an encoded line
// break, say) become blanks, so the text stays on one line.
std::string DecodeHeaderText(const std::string& raw);

// Whether DecodeHeaderText would give the value itself: plain ASCII without
// anything that looks like an encoded word. Cheap; most mail passes it.
bool IsPlainHeaderText(const std::string& raw);

} // namespace pelnor
