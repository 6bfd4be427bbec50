/*
 * Builds the readable view of a message. ReadableMessage parses the bytes with the shared parser
 * options. ComposedView then writes the header block, each non-blank text from SortParts after a
 * blank line, and one line per listed part. The whole view is finally given CR LF line ends. Body
 * lines without headers skip parsing altogether, and bytes from which GMime makes no message are
 * shown as raw UTF-8 text.
 */
#include "mailtext/ReadableMessage.h"

#include "mailtext/BytesAsText.h"
#include "mailtext/HeaderText.h"
#include "mailtext/MailLibrary.h"
#include "mailtext/MimeParts.h"

#include <mutex>

namespace pelnor {

namespace {

// Every CR LF, lone CR and lone LF becomes one CR LF, so "a\nb\r\nc\r" gives "a\r\nb\r\nc\r\n".
// The reserve allows one added byte per 16.
std::string CrLfLineEnds(const std::string& text) {
    std::string out;
    out.reserve(text.size() + text.size() / 16);
    for (std::size_t i = 0; i < text.size(); ++i) {
        if (text[i] == '\r' || text[i] == '\n') {
            out += "\r\n";
            if (text[i] == '\r' && i + 1 < text.size() && text[i + 1] == '\n')
                ++i;
        } else {
            out += text[i];
        }
    }
    return out;
}

// A header's value on one line: each line break with the blanks after it becomes one blank.
std::string Unfolded(const char* raw) {
    // Example: "Re:\r\n\t hello" becomes "Re: hello". A break before any text adds no blank, and
    // blanks at either end are trimmed.
    std::string value;
    bool breaking = false;
    for (const char* c = raw; *c; ++c) {
        if (*c == '\r' || *c == '\n') {
            breaking = true;
        } else if (breaking && (*c == ' ' || *c == '\t')) {
            continue;
        } else {
            if (breaking && !value.empty())
                value += ' ';
            breaking = false;
            value += *c;
        }
    }
    const auto first = value.find_first_not_of(" \t");
    const auto last = value.find_last_not_of(" \t");
    return first == std::string::npos ? std::string() : value.substr(first, last - first + 1);
}

// Only the first header of that name is read. Its raw value is taken, so the grid's decoder and
// not GMime's handles the encoded words.
std::string DecodedHeader(GMimeMessage* message, const char* name) {
    GMimeHeader* header =
        g_mime_header_list_get_header(g_mime_object_get_header_list(GMIME_OBJECT(message)), name);
    if (!header)
        return {};
    const char* raw = g_mime_header_get_raw_value(header);
    const std::string value = Unfolded(raw ? raw : "");
    // The grid's decoding, which works round GMime's loss of a padded B word after another.
    std::string shown = DecodeHeaderText(value);
    // An encoded line break must not start a line of its own.
    for (char& c : shown)
        if (static_cast<unsigned char>(c) < 0x20 || c == 0x7F)
            c = ' ';
    return shown;
}

// Names are padded to eight columns so the values line up: "From:" gets four blanks, "Subject:"
// one. An empty or absent header gives no line.
std::string HeaderBlock(GMimeMessage* message) {
    std::string block;
    for (const char* name : {"From", "To", "Cc", "Date", "Subject"}) {
        const std::string value = DecodedHeader(message, name);
        if (!value.empty())
            block += std::string(name) + ":" + std::string(8 - std::char_traits<char>::length(name), ' ') +
                     value + "\n";
    }
    return block;
}

// Commas go in from the right. For 1234567 they go in at 4 and then at 1, giving 1,234,567;
// numbers under 1000 stay as they are.
std::string WithThousands(std::size_t number) {
    std::string digits = std::to_string(number);
    for (int at = static_cast<int>(digits.size()) - 3; at > 0; at -= 3)
        digits.insert(static_cast<std::size_t>(at), ",");
    return digits;
}

std::string PartLine(const mime::ListedPart& part) {
    std::string line = "  - ";
    if (!part.Name.empty())
        line += part.Name + ", ";
    line += part.Type + ", ";
    // Example: a cut 1234-byte part named a.pdf reads "  - a.pdf, application/pdf, cut short after
    // 1,234 bytes".
    const std::string size = WithThousands(part.Size) + (part.Size == 1 ? " byte" : " bytes");
    line += part.Cut ? "cut short after " + size : size;
    return line + "\n";
}

std::string ComposedView(GMimeMessage* message, TextAtHand atHand) {
    // Only CutMessage marks the last listed part as cut.
    const mime::ReadableParts parts = mime::SortParts(message, atHand == TextAtHand::CutMessage);
    std::string view = HeaderBlock(message);
    for (const std::string& text : parts.Texts) {
        // Texts of nothing but blanks, tabs and line feeds are dropped. Each kept text gets a
        // blank line before it and always ends with a line feed.
        if (text.find_first_not_of(" \t\n") == std::string::npos)
            continue;
        view += "\n" + text;
        if (view.back() != '\n')
            view += '\n';
    }
    if (!parts.Listed.empty()) {
        view += "\nAttachments and other parts:\n";
        for (const mime::ListedPart& part : parts.Listed)
            view += PartLine(part);
    }
    return view;
}

} // namespace

std::string ReadableMessage(const std::string& bytes, TextAtHand atHand) {
    // Lines of a body without its headers say nothing of its type or encoding.
    if (atHand == TextAtHand::BodyLines)
        return CrLfLineEnds(BytesAsUtf8(bytes));
    GMimeParserOptions* options = MailParserOptions();
    GMimeStream* stream = g_mime_stream_mem_new_with_buffer(bytes.data(), bytes.size());
    GMimeParser* parser = g_mime_parser_new_with_stream(stream);
    GMimeMessage* message = g_mime_parser_construct_message(parser, options);
    // When parsing gives no message, the raw bytes are shown as text, so a view is returned for
    // any input.
    std::string view = message ? ComposedView(message, atHand) : BytesAsUtf8(bytes);
    if (message)
        g_object_unref(message);
    g_object_unref(parser);
    g_object_unref(stream);
    return CrLfLineEnds(view);
}

} // namespace pelnor
