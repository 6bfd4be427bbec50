#pragma once
// Base64 (RFC 4648, with padding), for the SASL exchanges of the log-in.

#include <optional>
#include <string>

namespace pelnor {

std::string Base64Encode(const std::string& bytes);
// The bytes, or nothing when the text is not Base64 (a wrong letter or length).
std::optional<std::string> Base64Decode(const std::string& text);

} // namespace pelnor
