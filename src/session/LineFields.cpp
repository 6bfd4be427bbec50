/*
 * Cuts server replies and header lines into fields and numbers: space-separated fields, decimal
 * numbers read from a field's start with overflow checks, and pieces taken from either end or from
 * a position counted from 1.
 */
#include "session/LineFields.h"

#include <limits>
#include <stdexcept>

namespace pelnor {

std::string SpaceField(const std::string& text, int i) {
    std::size_t start = 0;
    // Skips i-1 spaces. For "+OK 3 420", field 2 starts after the first space and stops at the
    // next: "3". Field 4 finds no third space and is empty.
    for (int field = 1; field < i; ++field) {
        const auto space = text.find(' ', start);
        if (space == std::string::npos)
            return {};
        start = space + 1;
    }
    // For i below 1 the loop never ran, so field 0 or a negative field is empty.
    if (i < 1)
        return {};
    const auto end = text.find(' ', start);
    return text.substr(start, end == std::string::npos ? std::string::npos : end - start);
}

std::int64_t LeadingNumber(const std::string& field) {
    constexpr auto Max = std::numeric_limits<std::int64_t>::max();
    std::int64_t value = 0;
    for (char c : field) {
        // Reading stops at the first non-digit: "12abc" gives 12.
        if (c < '0' || c > '9')
            break;
        const int digit = c - '0';
        // value*10+digit stays within Max exactly when value ≤ (Max-digit)/10, so the test runs
        // before the multiply can overflow.
        if (value > (Max - digit) / 10)
            throw std::overflow_error("number too large: " + field);
        value = value * 10 + digit;
    }
    return value;
}

int LeadingCount(const std::string& field) {
    const std::int64_t value = LeadingNumber(field);
    if (value > std::numeric_limits<int>::max())
        throw std::overflow_error("count too large: " + field);
    return static_cast<int>(value);
}

std::string LeftText(const std::string& text, std::size_t n) {
    return text.substr(0, n);
}

std::string RightText(const std::string& text, std::size_t n) {
    return text.size() <= n ? text : text.substr(text.size() - n);
}

std::string FromCharacter(const std::string& text, std::size_t n) {
    // n=1 gives the whole text, n equal to the size gives the last character, and n=0 gives an
    // empty text.
    return n >= 1 && text.size() >= n ? text.substr(n - 1) : std::string();
}

} // namespace pelnor
