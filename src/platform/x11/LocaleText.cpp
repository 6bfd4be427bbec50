#include "platform/x11/LocaleText.h"

#include "text/Windows1252.h"

#include <cerrno>
#include <cstdint>

#include <iconv.h>
#include <langinfo.h>
#include <locale.h>
#include <strings.h>

namespace pelnor {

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
        out += UnicodeToWindows1252(cp);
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
