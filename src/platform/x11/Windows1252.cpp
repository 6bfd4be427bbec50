#include "platform/x11/Windows1252.h"

#include <array>
#include <cerrno>
#include <cstdint>

#include <iconv.h>
#include <langinfo.h>
#include <locale.h>
#include <strings.h>

namespace pelnor {

namespace {

// 0x80 to 0x9F; 0 where the code page leaves the byte undefined.
constexpr std::array<std::uint32_t, 32> High = {
    0x20AC, 0,      0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021, 0x02C6, 0x2030, 0x0160,
    0x2039, 0x0152, 0,      0x017D, 0,      0,      0x2018, 0x2019, 0x201C, 0x201D, 0x2022,
    0x2013, 0x2014, 0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0,      0x017E, 0x0178};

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

char FromUnicode(std::uint32_t cp) {
    if (cp < 0x80 || (cp >= 0xA0 && cp <= 0xFF))
        return static_cast<char>(cp);
    for (std::size_t i = 0; i < High.size(); ++i)
        if (High[i] == cp)
            return static_cast<char>(0x80 + i);
    return '?';
}

} // namespace

std::uint32_t Windows1252ToUnicode(unsigned char c) {
    if (c >= 0x80 && c <= 0x9F && High[c - 0x80] != 0)
        return High[c - 0x80];
    return c;
}

std::string Utf8ToWindows1252(const std::string& utf8) {
    std::string out;
    for (std::size_t i = 0; i < utf8.size();) {
        const auto lead = static_cast<unsigned char>(utf8[i]);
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
        std::uint32_t cp = length == 1 ? lead : lead & (0x7F >> length);
        for (int k = 1; k < length; ++k)
            cp = (cp << 6) | (static_cast<unsigned char>(utf8[i + k]) & 0x3F);
        out += FromUnicode(cp);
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

namespace {

bool IsUtf8(const std::string& encoding) {
    return strcasecmp(encoding.c_str(), "UTF-8") == 0 || strcasecmp(encoding.c_str(), "UTF8") == 0;
}

// The code points of a UTF-32LE buffer, each as Windows-1252.
void AppendFromUtf32(std::string& out, const char* bytes, std::size_t length) {
    for (std::size_t i = 0; i + 4 <= length; i += 4) {
        std::uint32_t cp = 0;
        for (int k = 3; k >= 0; --k)
            cp = (cp << 8) | static_cast<unsigned char>(bytes[i + static_cast<std::size_t>(k)]);
        out += FromUnicode(cp);
    }
}

} // namespace

std::string EncodedToWindows1252(const std::string& text, const std::string& encoding) {
    if (IsUtf8(encoding))
        return Utf8ToWindows1252(text);
    const iconv_t converter = iconv_open("UTF-32LE", encoding.c_str());
    if (converter == reinterpret_cast<iconv_t>(static_cast<std::intptr_t>(-1)))
        return Utf8ToWindows1252(text);
    std::string out;
    std::string input = text; // iconv wants a writable pointer
    char* in = input.data();
    std::size_t inLeft = input.size();
    char buffer[256];
    while (inLeft > 0) {
        char* target = buffer;
        std::size_t targetLeft = sizeof buffer;
        const std::size_t result = iconv(converter, &in, &inLeft, &target, &targetLeft);
        const int error = errno;
        AppendFromUtf32(out, buffer, sizeof buffer - targetLeft);
        if (result != static_cast<std::size_t>(-1) || error == E2BIG)
            continue;
        // Not text in that encoding (or cut off at the end): one "?" for the byte.
        out += '?';
        ++in;
        --inLeft;
        iconv(converter, nullptr, nullptr, nullptr, nullptr);
    }
    iconv_close(converter);
    return out;
}

std::string LocaleToWindows1252(const std::string& text) {
    std::string encoding = "UTF-8";
    if (const locale_t user = newlocale(LC_CTYPE_MASK, "", static_cast<locale_t>(nullptr))) {
        const std::string codeset = nl_langinfo_l(CODESET, user);
        // The C locale's 7-bit code set: terminals there still send UTF-8.
        if (!codeset.empty() && codeset != "ANSI_X3.4-1968")
            encoding = codeset;
        freelocale(user);
    }
    return EncodedToWindows1252(text, encoding);
}

} // namespace pelnor
