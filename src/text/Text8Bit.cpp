/*
 * Byte-wise string helpers that look only at ASCII spaces and letters and leave every other byte
 * as it is.
 */
#include "text/Text8Bit.h"

namespace pelnor {

// Skips n-1 delimiters: for 'a,b,c' and n 2 the field starts at 2 and ends before the comma at 3,
// giving 'b'. For n 4 no third comma is found, giving ''.
std::string ParseString(const std::string& text, char delimiter, int n) {
    std::string::size_type start = 0;
    for (int field = 1; field < n; ++field) {
        const auto found = text.find(delimiter, start);
        if (found == std::string::npos)
            return "";
        start = found + 1;
    }
    const auto end = text.find(delimiter, start);
    return text.substr(start, end == std::string::npos ? std::string::npos : end - start);
}

std::string TrimBlanks(const std::string& text) {
    const auto first = text.find_first_not_of(' ');
    if (first == std::string::npos)
        return "";
    const auto last = text.find_last_not_of(' ');
    return text.substr(first, last - first + 1);
}

char UpperAscii(char c) {
    return c >= 'a' && c <= 'z' ? static_cast<char>(c - 'a' + 'A') : c;
}

std::string UpperAscii(std::string text) {
    for (char& c : text)
        c = UpperAscii(c);
    return text;
}

} // namespace pelnor
