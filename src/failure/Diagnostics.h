#pragma once
// The numbered diagnostic lines 001 to 039 of the fatal error report. Each
// subsystem contributes the values of its own lines when it is set up, so a
// new subsystem adds its values without touching this registry.

#include <cstdint>
#include <functional>
#include <string>
#include <utility>
#include <vector>

namespace pelnor {

namespace Diag {
// Values in the fixed form of the lines.
inline std::string Flag(bool value) {
    return value ? "True" : "False";
}
inline std::string Number(std::int64_t value) {
    return std::to_string(value);
}
inline const std::string& Text(const std::string& value) {
    return value;
}
} // namespace Diag

class Diagnostics {
public:
    using Values = std::function<std::vector<std::string>()>;
    static constexpr int FirstLine = 1;
    static constexpr int LastLine = 39;

    // False for the numbers that are not used (008, 011, 012, 017) and those outside 1 to 39.
    static bool IsUsedLine(int line);
    // "001: " followed by the values joined by single blanks.
    static std::string FormatLine(int line, const std::vector<std::string>& values);

    // Adds values to a line, read when the report is written. position is the
    // index within the line where these values start, so parts of one line may be
    // contributed in any order; equal positions keep the order of contribution.
    // Throws std::out_of_range for a line that is not used.
    void Contribute(int line, int position, Values values);
    void Contribute(int line, Values values) { Contribute(line, 0, std::move(values)); }

    // Every used line from 001 to 039 in order; a line nobody contributed to shows only its number.
    std::vector<std::string> Lines() const;

private:
    struct Part {
        int Line;
        int Position;
        Values Read;
    };
    std::vector<Part> parts_;
};

} // namespace pelnor
