/*
 * Converts between bytes and padded Base64 text, three bytes to four letters. Encode packs up to
 * three bytes into a 24-bit group, emits four 6-bit indexes into Alphabet and pads a short last
 * group with '='. Decode reverses this one quartet at a time and returns nothing for malformed
 * text.
 */
#include "text/Base64.h"

#include <cstdint>

namespace pelnor {

namespace {

constexpr const char* Alphabet = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";

int ValueOf(char c) {
    if (c >= 'A' && c <= 'Z')
        return c - 'A';
    if (c >= 'a' && c <= 'z')
        return c - 'a' + 26;
    if (c >= '0' && c <= '9')
        return c - '0' + 52;
    if (c == '+')
        return 62;
    if (c == '/')
        return 63;
    return -1;
}

} // namespace

std::string Base64Encode(const std::string& bytes) {
    std::string text;
    // Four letters per started group of three: 5 bytes reserve (5+2)/3*4 = 8.
    text.reserve((bytes.size() + 2) / 3 * 4);
    for (std::size_t i = 0; i < bytes.size(); i += 3) {
        const std::size_t left = bytes.size() - i;
        std::uint32_t group = static_cast<std::uint32_t>(static_cast<unsigned char>(bytes[i])) << 16;
        if (left > 1)
            group |= static_cast<std::uint32_t>(static_cast<unsigned char>(bytes[i + 1])) << 8;
        if (left > 2)
            group |= static_cast<unsigned char>(bytes[i + 2]);
        text += Alphabet[(group >> 18) & 63];
        text += Alphabet[(group >> 12) & 63];
        // One byte 'M' (0x4D) gives group 0x4D0000, indexes 19 and 16, so the output is 'TQ=='.
        text += left > 1 ? Alphabet[(group >> 6) & 63] : '=';
        text += left > 2 ? Alphabet[group & 63] : '=';
    }
    return text;
}

std::optional<std::string> Base64Decode(const std::string& text) {
    if (text.size() % 4 != 0)
        return std::nullopt;
    std::string bytes;
    for (std::size_t i = 0; i < text.size(); i += 4) {
        const bool last = i + 4 == text.size();
        std::uint32_t group = 0;
        int padding = 0;
        for (std::size_t j = 0; j < 4; ++j) {
            const char c = text[i + j];
            // '=' is accepted only in the third and fourth place of the last quartet, and
            // elsewhere ValueOf rejects it. Shifting in zeros keeps the real bits in place: 'TQ=='
            // rebuilds 0x4D0000 and yields the single byte 0x4D.
            if (c == '=' && last && j >= 2) {
                ++padding;
                group <<= 6;
                continue;
            }
            const int value = ValueOf(c);
            // A letter after a '=' fails, so 'TQ=A' is rejected.
            if (value < 0 || padding > 0)
                return std::nullopt;
            group = (group << 6) | static_cast<std::uint32_t>(value);
        }
        bytes += static_cast<char>((group >> 16) & 255);
        if (padding < 2)
            bytes += static_cast<char>((group >> 8) & 255);
        if (padding < 1)
            bytes += static_cast<char>(group & 255);
    }
    return bytes;
}

} // namespace pelnor
