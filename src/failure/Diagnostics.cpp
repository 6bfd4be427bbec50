/*
 * Collects values contributed for numbered diagnostic lines and renders them as text lines.
 * Contribute keeps the parts sorted by line and position. Lines walks every used line number from
 * FirstLine to LastLine once and joins that line's parts in order, so each used line appears even
 * when nothing was contributed.
 */
#include "failure/Diagnostics.h"

#include <algorithm>
#include <cstdio>
#include <stdexcept>

namespace pelnor {

bool Diagnostics::IsUsedLine(int line) {
    if (line < FirstLine || line > LastLine)
        return false;
    return line != 8 && line != 11 && line != 12 && line != 17;
}

std::string Diagnostics::FormatLine(int line, const std::vector<std::string>& values) {
    char number[8];
    std::snprintf(number, sizeof number, "%03d: ", line % 1000);
    std::string text = number;
    for (std::size_t i = 0; i < values.size(); ++i) {
        if (i > 0)
            text += ' ';
        text += values[i];
    }
    return text;
}

void Diagnostics::Contribute(int line, int position, Values values) {
    if (!IsUsedLine(line))
        throw std::out_of_range("diagnostic line " + std::to_string(line) + " is not used");
    // upper_bound places a new part after any with the same line and position, so equal keys keep
    // the order they were contributed in.
    const auto after = std::upper_bound(parts_.begin(), parts_.end(), std::make_pair(line, position),
                                        [](const std::pair<int, int>& key, const Part& part) {
                                            return key < std::make_pair(part.Line, part.Position);
                                        });
    parts_.insert(after, Part{line, position, std::move(values)});
}

std::vector<std::string> Diagnostics::Lines() const {
    std::vector<std::string> lines;
    auto part = parts_.begin();
    // One iterator serves all lines. This works because parts stay sorted and Contribute rejects
    // unused lines, so no part is skipped.
    for (int line = FirstLine; line <= LastLine; ++line) {
        if (!IsUsedLine(line))
            continue;
        std::vector<std::string> values;
        // Each part's values are appended in position order and later joined with single spaces.
        for (; part != parts_.end() && part->Line == line; ++part) {
            std::vector<std::string> more = part->Read();
            values.insert(values.end(), more.begin(), more.end());
        }
        lines.push_back(FormatLine(line, values));
    }
    return lines;
}

} // namespace pelnor
