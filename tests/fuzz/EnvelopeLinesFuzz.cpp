// The data lines of an *ENV reply: only the third and fourth are kept, trimmed
// and bounded, and the line count advances by one per line.
#include "fuzz/FuzzSupport.h"
#include "session/HeaderRules.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    using namespace pelnor;
    ParsedHeader parsed;
    int envelopeLine = 1;
    const std::vector<std::string> lines = fuzz::Lines(fuzz::Text(data, size));
    for (const std::string& line : lines)
        ApplyEnvelopeLine(parsed, envelopeLine, line);
    fuzz::Require(envelopeLine == static_cast<int>(lines.size()) + 1, "one envelope line per call");
    if (lines.size() < 3)
        fuzz::Require(parsed.EnvelopeFrom.empty(), "no sender before the third line");
    if (lines.size() < 4)
        fuzz::Require(parsed.EnvelopeTo.empty(), "no recipient before the fourth line");
    for (const std::string* value : {&parsed.EnvelopeFrom, &parsed.EnvelopeTo}) {
        fuzz::Require(value->size() <= MaxHeaderValue, "an envelope value stays within its bound");
        fuzz::Require(value->empty() || (value->front() != ' ' && value->back() != ' '),
                      "an envelope value is trimmed");
    }
    fuzz::Require(parsed.From.empty() && parsed.To.empty() && parsed.Subject.empty(),
                  "envelope lines touch no header value");
    return 0;
}
