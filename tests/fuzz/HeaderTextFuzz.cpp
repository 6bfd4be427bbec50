// One header value, decoded as the grid shows it, read as a Date, and made
// into a match key: whatever the bytes, nothing crashes or runs away, the texts
// are UTF-8 on one line within their bounds, and plain ASCII is left as it is.
#include "fuzz/FuzzSupport.h"
#include "mailtext/BytesAsText.h"
#include "mailtext/HeaderText.h"
#include "mailtext/MailDate.h"
#include "mailtext/TextMatching.h"

#include <algorithm>
#include <cstdlib>
#include <ctime>

namespace {

using namespace pelnor;

void CheckOneLine(const std::string& text) {
    for (const char c : text)
        fuzz::Require(c == '\t' || static_cast<unsigned char>(c) >= 0x20, "decoded text stays on one line");
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    static const bool zoned = [] {
        setenv("TZ", "Asia/Kolkata", 1); // a zone with half hours
        tzset();
        return true;
    }();
    (void)zoned;
    const std::string raw = fuzz::Text(data, size);

    const std::string text = DecodeHeaderText(raw);
    fuzz::Require(IsValidUtf8(text), "decoded text is UTF-8");
    CheckOneLine(text);
    // Every input byte gives a few bytes of UTF-8 at most, and at most the first 64 KiB are read.
    fuzz::Require(text.size() <= 4 * std::min(raw.size(), MaxDecodedHeaderInput), "decoded text is bounded");
    if (IsPlainHeaderText(raw)) {
        std::string expected = raw;
        for (char& c : expected)
            if ((static_cast<unsigned char>(c) < 0x20 && c != '\t') || c == '\x7f')
                c = ' ';
        fuzz::Require(text == expected, "plain text is left as it is");
    }

    const std::string key = MatchKey(text);
    fuzz::Require(IsValidUtf8(key), "a match key is UTF-8");

    const ShownDateTime shown = ShownMailDate(raw);
    fuzz::Require(shown.Date.empty() == shown.Time.empty(), "a date comes with its time");
    fuzz::Require(shown.Date.empty() || (shown.Date.size() == 9 && shown.Time.size() == 5),
                  "dd Mmm yy and hh:mm");
    if (const auto moment = ReadMailDate(raw))
        fuzz::Require(*moment > -2300000000LL && *moment < 253403000000LL,
                      "a date lies in years 1900 to 9999");
    return 0;
}
