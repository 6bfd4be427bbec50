#pragma once
// The conversions of pelnor.ini values. Failures throw RuntimeError: 13 (type
// mismatch) for a text that is no number, 6 (overflow) for one out of range.

#include <cstdint>
#include <string>

namespace pelnor {

constexpr std::int64_t Int16Min = -32768;
constexpr std::int64_t Int16Max = 32767;
constexpr std::int64_t Int32Min = -2147483647LL - 1;
constexpr std::int64_t Int32Max = 2147483647LL;

// Rounds to the nearest whole number, halves to the even neighbour.
double RoundHalfEven(double value);

// The whole value must be a number (blanks around it allowed: sign, digits with
// at most one decimal point, optional exponent), rounded, within [low, high].
std::int64_t StrictNumber(const std::string& value, std::int64_t low = Int16Min,
                          std::int64_t high = Int16Max);

// The numeric beginning of the value (leading blanks skipped; no digits gives 0), rounded.
std::int64_t LenientNumber(const std::string& value, std::int64_t low = Int16Min,
                           std::int64_t high = Int16Max);

// As LenientNumber, but a value beyond [low, high] is held at the nearer end:
// what a dialog's number box stores, so the file can always read it back.
std::int64_t LenientNumberHeld(const std::string& value, std::int64_t low = Int16Min,
                               std::int64_t high = Int16Max);

// "True" or "False" in any case, or a number (0 false, anything else true).
bool FlagText(const std::string& value);

// True only when the value in upper case is "TRUE".
bool TrueTest(const std::string& value);

} // namespace pelnor
