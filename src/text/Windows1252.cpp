/*
 * Translates between Windows-1252 bytes and Unicode code points, between UTF-8 and Windows-1252
 * strings, and folds the code page's letter case. Bytes outside 0x80-0x9F equal their code points,
 * and the High table gives the rest. A 0 entry makes its byte its own code point. Both string
 * conversions go through the one-character functions, so those bytes survive a round trip.
 */
#include "text/Windows1252.h"

#include <array>

namespace pelnor {

namespace {

// 0x80 to 0x9F; 0 where the code page leaves the byte undefined.
constexpr std::array<std::uint32_t, 32> High = {
    0x20AC, 0,      0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021, 0x02C6, 0x2030, 0x0160,
    0x2039, 0x0152, 0,      0x017D, 0,      0,      0x2018, 0x2019, 0x201C, 0x201D, 0x2022,
    0x2013, 0x2014, 0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0,      0x017E, 0x0178};

// Writes at most three bytes; every code point Windows1252ToUnicode returns is below 0x10000.
void AppendUtf8(std::string& out, std::uint32_t cp) {
    if (cp < 0x80) {
        out += static_cast<char>(cp);
    } else if (cp < 0x800) {
        out += static_cast<char>(0xC0 | (cp >> 6));
        out += static_cast<char>(0x80 | (cp & 0x3F));
    } else {
        out += static_cast<char>(0xE0 | (cp >> 12));
        out += static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (cp & 0x3F));
    }
}

} // namespace

char UnicodeToWindows1252(std::uint32_t cp) {
    if (cp < 0x80 || (cp >= 0xA0 && cp <= 0xFF))
        return static_cast<char>(cp);
    // The five bytes the code page leaves undefined stand for themselves both ways,
    // so every byte comes back from Unicode as it went.
    if (cp >= 0x80 && cp <= 0x9F && High[cp - 0x80] == 0)
        return static_cast<char>(cp);
    // Searches the 32 entries; a code point found nowhere becomes '?'.
    for (std::size_t i = 0; i < High.size(); ++i)
        if (High[i] == cp)
            return static_cast<char>(0x80 + i);
    return '?';
}

std::uint32_t Windows1252ToUnicode(unsigned char c) {
    if (c >= 0x80 && c <= 0x9F && High[c - 0x80] != 0)
        return High[c - 0x80];
    return c;
}

std::string Utf8ToWindows1252(const std::string& utf8) {
    std::string out;
    for (std::size_t i = 0; i < utf8.size();) {
        const auto lead = static_cast<unsigned char>(utf8[i]);
        // A continuation byte or a lead of 0xF8 and above gets length 0 and becomes one '?', as
        // does a sequence cut off by the end of the text.
        int length = lead < 0x80         ? 1
                     : (lead >> 5) == 6  ? 2
                     : (lead >> 4) == 14 ? 3
                     : (lead >> 3) == 30 ? 4
                                         : 0;
        if (length == 0 || i + length > utf8.size()) {
            out += '?';
            ++i;
            continue;
        }
        // 0x7F >> length keeps the lead's payload bits: for C3 A9, 0xC3 & 0x1F = 0x03, then (0x03
        // << 6) | 0x29 = 0xE9.
        std::uint32_t cp = length == 1 ? lead : lead & (0x7F >> length);
        for (int k = 1; k < length; ++k)
            cp = (cp << 6) | (static_cast<unsigned char>(utf8[i + k]) & 0x3F);
        out += UnicodeToWindows1252(cp);
        i += static_cast<std::size_t>(length);
    }
    return out;
}

std::string Windows1252ToUtf8(const std::string& text) {
    std::string out;
    for (const char c : text)
        AppendUtf8(out, Windows1252ToUnicode(static_cast<unsigned char>(c)));
    return out;
}

unsigned char FoldCase1252(unsigned char c) {
    if (c >= 'A' && c <= 'Z')
        return static_cast<unsigned char>(c + 32);
    // Here each byte moves 32 up, for example 0xC9 to 0xE9.
    if (c >= 0xC0 && c <= 0xDE && c != 0xD7)
        return static_cast<unsigned char>(c + 32);
    switch (c) {
    case 0x8A: // S caron
    case 0x8C: // OE ligature
    case 0x8E: // Z caron
        // 0x8A + 16 = 0x9A, and the same step for 0x8C and 0x8E.
        return static_cast<unsigned char>(c + 16);
    case 0x9F: // Y diaeresis
        return 0xFF;
    default:
        return c;
    }
}

} // namespace pelnor
