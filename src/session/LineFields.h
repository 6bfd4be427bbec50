#pragma once
// Small text helpers of the POP3 dialogue: 8-bit texts, cut and read the way
// the server's replies and header lines are read.

#include "text/Text8Bit.h"

#include <cstdint>
#include <string>

namespace pelnor {

// Field i (from 1) of a text cut at every single space; two spaces in a row
// make an empty field, and a field past the end is empty.
std::string SpaceField(const std::string& text, int i);

// The decimal number at the start of a field, like BASIC's Val: a field that
// does not begin with a digit is 0. Throws std::overflow_error past int64.
std::int64_t LeadingNumber(const std::string& field);

// LeadingNumber for counts and message numbers; throws std::overflow_error past int.
int LeadingCount(const std::string& field);

// The first n characters (the whole text when shorter), and the last n.
std::string LeftText(const std::string& text, std::size_t n);
std::string RightText(const std::string& text, std::size_t n);

// The text from its n-th character on (counted from 1); empty when shorter.
std::string FromCharacter(const std::string& text, std::size_t n);

} // namespace pelnor
