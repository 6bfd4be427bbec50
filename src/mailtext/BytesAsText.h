#pragma once
// Bytes from a server or a file whose charset nobody declared: read as UTF-8
// when they are valid UTF-8 (most mail written today), else as Windows-1252
// (the 8-bit text of older Western mail), so every byte shows as something.

#include <string>

namespace pelnor {

// The bytes as UTF-8 text: unchanged when they are valid UTF-8, else each byte
// read as Windows-1252.
std::string BytesAsUtf8(const std::string& bytes);

// Whether the bytes are valid UTF-8 (no overlong forms, no surrogates, nothing
// beyond U+10FFFF).
bool IsValidUtf8(const std::string& bytes);

} // namespace pelnor
