#pragma once
// The parts of a parsed message as the readable view uses them: the texts to
// show, in order, and every other part to list. Inside mailtext only (GMime).

#include <gmime/gmime.h>

#include <cstddef>
#include <string>
#include <vector>

namespace pelnor::mime {

struct ListedPart {
    std::string Name;     // UTF-8; empty when the part has none
    std::string Type;     // "application/pdf"
    std::size_t Size = 0; // decoded bytes
    bool Cut = false;     // the lines at hand end inside it
};

struct ReadableParts {
    std::vector<std::string> Texts; // UTF-8, LF line ends
    std::vector<ListedPart> Listed;
};

// Sorts the parts of message (walked at most a bounded depth): the text a person
// would read, and the rest. cut: the lines at hand stop inside the last part.
ReadableParts SortParts(GMimeMessage* message, bool cut);

// The decoded bytes of a part's content (quoted-printable and base64 undone).
std::string DecodedContent(GMimePart* part);

// Bytes in charset (as a part declares it; null when none) as UTF-8; unknown
// or undeclared charsets are read as UTF-8 when valid, else as Windows-1252.
std::string CharsetAsUtf8(const std::string& bytes, const char* charset);

} // namespace pelnor::mime
