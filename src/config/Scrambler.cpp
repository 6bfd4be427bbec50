/*
 * Keeps pelnor.ini passwords out of plain view: each password is XORed byte by byte with a
 * repeating key, then written as two hex digits per byte. Reading reverses both steps with the
 * same key. ScramblerKey chooses that key from the environment, the build or a fixed fallback, and
 * stored text reads back only with the key that wrote it.
 */
#include "config/Scrambler.h"

#include <cstdlib>

#ifndef PELNOR_DEFAULT_SCRAMBLER_KEY
#define PELNOR_DEFAULT_SCRAMBLER_KEY ""
#endif

namespace pelnor {

namespace {

// Used only when a build directory was configured with an empty key, so that
// passwords are never written in the clear; equal to the CMake default.
constexpr const char* FallbackKey = "Pn7rQw2Lk9Xz";

int HexDigitValue(char c) {
    if (c >= '0' && c <= '9')
        return c - '0';
    if (c >= 'A' && c <= 'F')
        return c - 'A' + 10;
    if (c >= 'a' && c <= 'f')
        return c - 'a' + 10;
    return -1;
}

} // namespace

std::string ScramblerKey() {
    // An empty environment value counts as unset.
    if (const char* fromEnvironment = std::getenv("PELNOR_SCRAMBLER_KEY");
        fromEnvironment && *fromEnvironment)
        return fromEnvironment;
    const std::string built = PELNOR_DEFAULT_SCRAMBLER_KEY;
    return built.empty() ? std::string(FallbackKey) : built;
}

void Encrypt(std::string& text, const std::string& key) {
    // An empty key leaves the text unchanged and keeps the modulo below from dividing by zero.
    if (key.empty())
        return;
    for (std::string::size_type p = 0; p < text.size(); ++p)
        text[p] = static_cast<char>(static_cast<unsigned char>(key[p % key.size()]) ^
                                    static_cast<unsigned char>(text[p]));
}

std::string ScrambledPasswordText(const std::string& password, const std::string& key) {
    static constexpr char Digits[] = "0123456789ABCDEF";
    std::string scrambled = password;
    Encrypt(scrambled, key);
    std::string hex;
    hex.reserve(scrambled.size() * 2);
    for (const char c : scrambled) {
        const auto code = static_cast<unsigned char>(c);
        // High nibble first: byte 0x3C gives "3C", so the result is twice the password's length.
        hex += Digits[code >> 4];
        hex += Digits[code & 0x0F];
    }
    return hex;
}

std::string UnscrambledPassword(const std::string& stored, const std::string& key) {
    std::string text;
    // Two characters per byte; an odd last character is read alone, so a trailing "A" gives byte
    // 10.
    for (std::string::size_type p = 0; p < stored.size(); p += 2) {
        int code = 0;
        for (std::string::size_type q = p; q < stored.size() && q < p + 2; ++q) {
            const int digit = HexDigitValue(stored[q]);
            // Example: "4G" gives byte 4 and "G4" gives byte 0; either way the pair is consumed.
            if (digit < 0)
                break; // the longest valid beginning counts
            code = code * 16 + digit;
        }
        text += static_cast<char>(code);
    }
    Encrypt(text, key);
    return text;
}

} // namespace pelnor
