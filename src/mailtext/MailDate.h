#pragma once
// The Date header read as RFC 5322 writes it, the obsolete forms included
// (optional weekday, one- or two-digit day, month names in any case, two-,
// three- or four-digit years, numeric and named zones, seconds optional,
// comments), and shown in the user's local time zone as the grid lays it out.

#include <cstdint>
#include <optional>
#include <string>

namespace pelnor {

// The moment a Date value names, in seconds since 1970 UTC; nullopt when the
// value cannot be read. An unknown or missing zone counts as UTC, as RFC 5322
// asks for "-0000", and so do the military letters (RFC 822 had their sign wrong).
std::optional<std::int64_t> ReadMailDate(const std::string& value);

struct ShownDateTime {
    std::string Date; // "dd Mmm yy"
    std::string Time; // "hh:mm"
};

// The moment in the local time zone (the TZ environment, as the C library reads it).
ShownDateTime LocalDateTimeOf(std::int64_t utcSeconds);

// A Date value as the grid shows it: both texts empty when it cannot be read.
ShownDateTime ShownMailDate(const std::string& value);

} // namespace pelnor
