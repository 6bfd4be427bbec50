/*
 * Converts the text values of pelnor.ini into numbers and Booleans. NumericPrefixLength finds
 * where a number's text ends, and NumericValue parses it with from_chars, independent of locale.
 * WholeNumber requires the number to fill the value apart from blanks. StrictNumber, LenientNumber
 * and LenientNumberHeld differ in how much text they accept and in whether an out-of-range value
 * throws or is held at the range end. All three round halves to even.
 */
#include "config/ValueConversions.h"

#include "failure/ErrorTrap.h"
#include "text/Text8Bit.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <optional>

namespace pelnor {

namespace {

// Only space and tab count as blanks; any other character ends the number.
bool IsBlank(char c) {
    return c == ' ' || c == '\t';
}
bool IsDigit(char c) {
    return c >= '0' && c <= '9';
}

[[noreturn]] void Fail(int number) {
    throw RuntimeError(number, ErrorDescriptionOf(number));
}

// Length of the numeric text at the start of text (sign, digits with at most
// one point, an exponent only when digits follow it); 0 when it has no digit.
std::size_t NumericPrefixLength(const std::string& text, std::size_t start) {
    std::size_t p = start;
    if (p < text.size() && (text[p] == '+' || text[p] == '-'))
        ++p;
    bool digits = false;
    bool point = false;
    for (; p < text.size(); ++p) {
        if (IsDigit(text[p]))
            digits = true;
        else if (text[p] == '.' && !point)
            point = true;
        else
            break;
    }
    // A sign or point alone is no number: "+" and "." give 0, while "-.5" gives 3.
    if (!digits)
        return 0;
    // The exponent is taken only with at least one digit, so "12.5e3x" has length 6 but "1e" has
    // length 1.
    if (p < text.size() && (text[p] == 'e' || text[p] == 'E')) {
        std::size_t q = p + 1;
        if (q < text.size() && (text[q] == '+' || text[q] == '-'))
            ++q;
        if (q < text.size() && IsDigit(text[q])) {
            while (q < text.size() && IsDigit(text[q]))
                ++q;
            p = q;
        }
    }
    return p - start;
}

// The value of a numeric text as NumericPrefixLength accepted it; locale-free.
double NumericValue(const std::string& numeric) {
    std::string digits = numeric;
    // from_chars rejects a leading plus, which NumericPrefixLength allows.
    if (!digits.empty() && digits.front() == '+')
        digits.erase(0, 1);
    double value = 0;
    const auto result = std::from_chars(digits.data(), digits.data() + digits.size(), value);
    // A value beyond a double's range reports overflow.
    if (result.ec == std::errc::result_out_of_range)
        Fail(ErrorNumber::Overflow);
    return value;
}

std::optional<double> WholeNumber(const std::string& value) {
    std::size_t start = 0;
    while (start < value.size() && IsBlank(value[start]))
        ++start;
    const std::size_t length = NumericPrefixLength(value, start);
    if (length == 0)
        return std::nullopt;
    // Anything but blanks after the number rejects it: " 12 " gives 12, "12x" gives nothing.
    for (std::size_t p = start + length; p < value.size(); ++p)
        if (!IsBlank(value[p]))
            return std::nullopt;
    return NumericValue(value.substr(start, length));
}

std::int64_t InRange(double value, std::int64_t low, std::int64_t high) {
    // Rounding comes before the range test: 32767.4 passes as 32767, but 32767.5 rounds to 32768
    // and overflows the default 16-bit range.
    const double rounded = RoundHalfEven(value);
    if (!std::isfinite(rounded) || rounded < static_cast<double>(low) || rounded > static_cast<double>(high))
        Fail(ErrorNumber::Overflow);
    return static_cast<std::int64_t>(rounded);
}

} // namespace

double RoundHalfEven(double value) {
    const double floor = std::floor(value);
    const double fraction = value - floor;
    // Example: -2.5 has floor -3 and fraction 0.5; -3 is odd, so the result is -2. 2.5 has the
    // even floor 2 and stays 2.
    if (fraction > 0.5 || (fraction == 0.5 && std::fmod(floor, 2.0) != 0.0))
        return floor + 1.0;
    return floor;
}

std::int64_t StrictNumber(const std::string& value, std::int64_t low, std::int64_t high) {
    const auto number = WholeNumber(value);
    if (!number)
        Fail(ErrorNumber::TypeMismatch);
    return InRange(*number, low, high);
}

std::int64_t LenientNumber(const std::string& value, std::int64_t low, std::int64_t high) {
    std::size_t start = 0;
    while (start < value.size() && IsBlank(value[start]))
        ++start;
    const std::size_t length = NumericPrefixLength(value, start);
    // No numeric beginning gives 0 without a range check: "abc" gives 0 and "12abc" gives 12.
    if (length == 0)
        return 0;
    return InRange(NumericValue(value.substr(start, length)), low, high);
}

std::int64_t LenientNumberHeld(const std::string& value, std::int64_t low, std::int64_t high) {
    std::size_t start = 0;
    while (start < value.size() && IsBlank(value[start]))
        ++start;
    const std::size_t length = NumericPrefixLength(value, start);
    // A value without digits stores 0 held in the range, for instance 1 when low is 1.
    if (length == 0)
        return std::clamp<std::int64_t>(0, low, high);
    std::string digits = value.substr(start, length);
    const bool negative = digits.front() == '-';
    if (digits.front() == '+')
        digits.erase(0, 1);
    double number = 0;
    const auto result = std::from_chars(digits.data(), digits.data() + digits.size(), number);
    if (result.ec == std::errc::result_out_of_range) {
        // A negative exponent means a value too near zero for a double; otherwise the sign picks
        // the end, so "-1e400" gives low and "1e400" gives high.
        const std::size_t exponent = digits.find_first_of("eE");
        if (exponent != std::string::npos && digits.compare(exponent + 1, 1, "-") == 0)
            return std::clamp<std::int64_t>(0, low, high); // too small to be anything but 0
        return negative ? low : high;
    }
    const double rounded = RoundHalfEven(number);
    // Compared as doubles before the cast, so a value such as 1e30 never reaches the integer
    // conversion; "40000" with the 16-bit defaults gives 32767.
    if (rounded <= static_cast<double>(low))
        return low;
    if (rounded >= static_cast<double>(high))
        return high;
    return static_cast<std::int64_t>(rounded);
}

bool FlagText(const std::string& value) {
    std::size_t first = 0;
    std::size_t last = value.size();
    while (first < last && IsBlank(value[first]))
        ++first;
    while (last > first && IsBlank(value[last - 1]))
        --last;
    // Words compare after trimming blanks and in upper case, so " false " is false.
    const std::string word = UpperAscii(value.substr(first, last - first));
    if (word == "TRUE")
        return true;
    if (word == "FALSE")
        return false;
    // Any other text must be a whole number and is not rounded, so "0.4" is true and "yes" throws
    // type mismatch.
    const auto number = WholeNumber(value);
    if (!number)
        Fail(ErrorNumber::TypeMismatch);
    return *number != 0.0;
}

bool TrueTest(const std::string& value) {
    // No trimming and no numbers: " True" and "1" both test false.
    return UpperAscii(value) == "TRUE";
}

} // namespace pelnor
