// The Windows-1252 conversions: every 8-bit text goes to UTF-8 and back
// unchanged, any bytes taken as UTF-8 give a text that converts back the same,
// and case folding is settled after one step.
#include "fuzz/FuzzSupport.h"
#include "text/Windows1252.h"

namespace {

// Whether text is well-formed UTF-8 (no check of overlong forms).
bool WellFormedUtf8(const std::string& text) {
    for (std::size_t i = 0; i < text.size();) {
        const auto lead = static_cast<unsigned char>(text[i]);
        const std::size_t length = lead < 0x80 ? 1 : (lead >> 5) == 6 ? 2 : (lead >> 4) == 14 ? 3 : 0;
        if (length == 0 || i + length > text.size())
            return false;
        for (std::size_t k = 1; k < length; ++k)
            if ((static_cast<unsigned char>(text[i + k]) & 0xC0) != 0x80)
                return false;
        i += length;
    }
    return true;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    using namespace pelnor;
    const std::string bytes = fuzz::Text(data, size);

    const std::string utf8 = Windows1252ToUtf8(bytes);
    fuzz::Require(WellFormedUtf8(utf8), "8-bit text becomes well-formed UTF-8");
    fuzz::Require(Utf8ToWindows1252(utf8) == bytes, "8-bit text goes to UTF-8 and back unchanged");

    const std::string narrowed = Utf8ToWindows1252(bytes);
    fuzz::Require(narrowed.size() <= bytes.size(), "one 8-bit character per UTF-8 sequence at most");
    fuzz::Require(Utf8ToWindows1252(Windows1252ToUtf8(narrowed)) == narrowed,
                  "a text taken from UTF-8 converts back the same");

    for (unsigned char c : bytes) {
        const unsigned char folded = FoldCase1252(c);
        fuzz::Require(FoldCase1252(folded) == folded, "folding twice is folding once");
        fuzz::Require(Windows1252ToUnicode(c) != 0 || c == 0, "only NUL maps to U+0000");
    }
    return 0;
}
