#include "session/HeaderRules.h"

#include "mailtext/HeaderText.h"
#include "mailtext/MailDate.h"
#include "session/LineFields.h"

#include <initializer_list>
#include <tuple>
#include <utility>

namespace pelnor {
namespace {

bool IsBlank(char c) {
    return c == ' ' || c == '\t';
}

// The text without blanks or TABs at either end.
std::string TrimWhiteSpace(const std::string& text) {
    std::size_t first = 0, last = text.size();
    while (first < last && IsBlank(text[first]))
        ++first;
    while (last > first && IsBlank(text[last - 1]))
        --last;
    return text.substr(first, last - first);
}

// Stores a value cut to MaxHeaderValue.
void Store(std::string& value, std::string text) {
    if (text.size() > MaxHeaderValue)
        text.resize(MaxHeaderValue);
    value = std::move(text);
}

// A continuation: the line break and the white space that starts the line
// become one blank. Once the value is full the rest is dropped.
void Continue(std::string& value, const std::string& line) {
    const std::string part = TrimWhiteSpace(line);
    if (part.empty() || value.size() >= MaxHeaderValue)
        return;
    if (!value.empty())
        value += ' ';
    value.append(part, 0, MaxHeaderValue - value.size());
}

std::string* OpenValue(ParsedHeader& parsed) {
    switch (parsed.Open) {
    case OpenHeader::From:
        return &parsed.From;
    case OpenHeader::To:
        return &parsed.To;
    case OpenHeader::Cc:
        return &parsed.Cc;
    case OpenHeader::Subject:
        return &parsed.Subject;
    case OpenHeader::Date:
        return &parsed.Date;
    default:
        return nullptr;
    }
}

// The decoded text when it differs from the value; empty when the value reads as it is.
std::string TextOf(const std::string& value) {
    if (IsPlainHeaderText(value))
        return {};
    std::string text = DecodeHeaderText(value);
    if (text == value)
        text.clear();
    return text;
}

// Stores the raw values and their decoded texts; a message whose values all
// read as they are holds no decoded texts.
void StoreValues(
    MessageEntry& entry,
    std::initializer_list<std::tuple<std::string*, std::string DecodedHeaderTexts::*, const std::string*>>
        values) {
    DecodedHeaderTexts texts = entry.Decoded ? *entry.Decoded : DecodedHeaderTexts{};
    for (const auto& [raw, text, value] : values) {
        *raw = *value;
        texts.*text = TextOf(*value);
    }
    if (texts.Empty())
        entry.Decoded.reset();
    else
        entry.Decoded = std::make_shared<const DecodedHeaderTexts>(std::move(texts));
}

} // namespace

void ApplyHeaderLine(ParsedHeader& parsed, const std::string& line) {
    if (!line.empty() && IsBlank(line.front())) {
        if (std::string* value = OpenValue(parsed))
            Continue(*value, line);
        return;
    }
    parsed.Open = OpenHeader::None;
    const std::size_t colon = line.find(':');
    if (colon == std::string::npos)
        return;
    // Header names in any case; the obsolete form allows blanks before the colon.
    const std::string key = UpperAscii(TrimWhiteSpace(line.substr(0, colon)));
    const std::string value = TrimWhiteSpace(line.substr(colon + 1));
    const struct {
        const char* Name;
        OpenHeader Header;
        std::string ParsedHeader::*Value;
    } kept[] = {
        {"FROM", OpenHeader::From, &ParsedHeader::From},
        {"TO", OpenHeader::To, &ParsedHeader::To},
        {"CC", OpenHeader::Cc, &ParsedHeader::Cc},
        {"SUBJECT", OpenHeader::Subject, &ParsedHeader::Subject},
        {"DATE", OpenHeader::Date, &ParsedHeader::Date},
    };
    for (const auto& header : kept) {
        if (key == header.Name) {
            Store(parsed.*header.Value, value);
            parsed.Open = header.Header;
            return;
        }
    }
}

void ApplyEnvelopeLine(ParsedHeader& parsed, int& envelopeLine, const std::string& line) {
    if (envelopeLine == 3)
        Store(parsed.EnvelopeFrom, TrimBlanks(line));
    if (envelopeLine == 4)
        Store(parsed.EnvelopeTo, TrimBlanks(line));
    ++envelopeLine;
}

void StoreHeaderValues(MessageEntry& entry, const ParsedHeader& parsed) {
    ShownDateTime shown = ShownMailDate(parsed.Date);
    entry.Date = std::move(shown.Date);
    entry.Time = std::move(shown.Time);
    StoreValues(entry, {{&entry.From, &DecodedHeaderTexts::From, &parsed.From},
                        {&entry.To, &DecodedHeaderTexts::To, &parsed.To},
                        {&entry.Cc, &DecodedHeaderTexts::Cc, &parsed.Cc},
                        {&entry.Subject, &DecodedHeaderTexts::Subject, &parsed.Subject}});
}

void StoreEnvelopeValues(MessageEntry& entry, const ParsedHeader& parsed) {
    StoreValues(entry, {{&entry.EnvelopeFrom, &DecodedHeaderTexts::EnvelopeFrom, &parsed.EnvelopeFrom},
                        {&entry.EnvelopeTo, &DecodedHeaderTexts::EnvelopeTo, &parsed.EnvelopeTo}});
}

} // namespace pelnor
