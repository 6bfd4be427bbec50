// Header lines of a TOP reply and the field helpers they are cut with: whatever
// the bytes, the values stay within their bound, and storing them (decoding and
// the date rule) gives texts within theirs.
#include "fuzz/FuzzSupport.h"
#include "session/HeaderRules.h"
#include "session/LineFields.h"

#include <algorithm>
#include <stdexcept>

namespace {

using namespace pelnor;

void CheckFieldHelpers(const std::string& line) {
    for (int i = 1; i <= 4; ++i)
        fuzz::Require(SpaceField(line, i).size() <= line.size(), "a space field lies within its text");
    try {
        fuzz::Require(LeadingNumber(line) >= 0, "a leading number has no sign");
    } catch (const std::overflow_error&) {
        // Too many digits: the callers turn this into their own reaction.
    }
    for (std::size_t n : {std::size_t{0}, std::size_t{1}, std::size_t{5}, line.size(), line.size() + 3}) {
        fuzz::Require(LeftText(line, n) == line.substr(0, n), "LeftText is the text's head");
        fuzz::Require(RightText(line, n).size() == std::min(n, line.size()), "RightText keeps n characters");
        fuzz::Require(FromCharacter(line, n).size() <= line.size(), "FromCharacter lies within its text");
    }
}

void CheckBounded(const ParsedHeader& parsed) {
    for (const std::string* value : {&parsed.From, &parsed.To, &parsed.Cc, &parsed.Subject, &parsed.Date})
        fuzz::Require(value->size() <= MaxHeaderValue, "a stored header value stays within its bound");
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    ParsedHeader parsed;
    for (const std::string& line : fuzz::Lines(fuzz::Text(data, size))) {
        ApplyHeaderLine(parsed, line);
        CheckBounded(parsed);
        CheckFieldHelpers(line);
    }
    MessageEntry entry;
    StoreHeaderValues(entry, parsed);
    fuzz::Require(entry.Date.empty() == entry.Time.empty(), "a date comes with its time");
    fuzz::Require(entry.Date.size() <= 9 && entry.Time.size() <= 5, "dd Mmm yy and hh:mm at most");
    return 0;
}
