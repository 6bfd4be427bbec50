/*
 * Sorts a parsed MIME tree into texts to show and parts to list, and turns part content into
 * UTF-8. SortParts hands the message body to a Sorter, which walks it depth first. At each
 * multipart it decides which children are read (Walk) and which are only listed (ListAll). Inline
 * plain or HTML leaves are decoded through DecodedContent and CharsetAsUtf8; every other part
 * becomes a ListedPart. The Sorter appends straight into the caller's ReadableParts and remembers
 * whether its last step listed a part, which SortParts then reads to mark that entry as cut.
 */
#include "mailtext/MimeParts.h"

#include "mailtext/BytesAsText.h"
#include "mailtext/HtmlAsText.h"
#include "text/Windows1252.h"

#include <algorithm>
#include <cctype>

namespace pelnor::mime {

namespace {

// Deeper nesting than real mail ever has is listed, not walked.
constexpr int MaxDepth = 32;

// Lowers the text byte by byte; each char goes through unsigned char, so bytes above 0x7F are
// valid tolower arguments.
std::string Lower(std::string text) {
    std::transform(text.begin(), text.end(), text.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    return text;
}

// A part with no content type, or one whose type gives no text, is named application/octet-stream.
// The result is lowered, so "Text/PLAIN" lists as "text/plain".
std::string TypeOf(GMimeObject* object) {
    GMimeContentType* type = g_mime_object_get_content_type(object);
    char* text = type ? g_mime_content_type_get_mime_type(type) : nullptr;
    std::string shown = text ? BytesAsUtf8(text) : "application/octet-stream";
    // g_free accepts null, so the path with no type needs no branch of its own.
    g_free(text);
    return Lower(shown);
}

bool IsText(GMimeObject* object, const char* subtype) {
    GMimeContentType* type = g_mime_object_get_content_type(object);
    return type && g_mime_content_type_is_type(type, "text", subtype);
}

bool IsMultipart(GMimeObject* object, const char* subtype) {
    GMimeContentType* type = g_mime_object_get_content_type(object);
    return type && g_mime_content_type_is_type(type, "multipart", subtype);
}

bool IsAttachment(GMimeObject* object) {
    GMimeContentDisposition* disposition = g_mime_object_get_content_disposition(object);
    return disposition && g_mime_content_disposition_is_attachment(disposition);
}

std::string BytesOf(GMimeStream* memory) {
    GByteArray* bytes = g_mime_stream_mem_get_byte_array(GMIME_STREAM_MEM(memory));
    return bytes ? std::string(reinterpret_cast<const char*>(bytes->data), bytes->len) : std::string();
}

// CR LF and a lone CR both become LF: "a\r\nb\rc" gives "a\nb\nc".
std::string LfLineEnds(const std::string& text) {
    std::string out;
    out.reserve(text.size());
    for (std::size_t i = 0; i < text.size(); ++i) {
        if (text[i] == '\r') {
            out += '\n';
            if (i + 1 < text.size() && text[i + 1] == '\n')
                ++i;
        } else {
            out += text[i];
        }
    }
    return out;
}

// A name as a person reads it: no control characters to break the list's lines.
std::string ShownName(const char* name) {
    std::string shown = name ? BytesAsUtf8(name) : std::string();
    for (char& c : shown)
        if (static_cast<unsigned char>(c) < 0x20 || c == 0x7F)
            c = ' ';
    return shown;
}

class Sorter {
public:
    explicit Sorter(ReadableParts& parts) : parts_(parts) {}

    // Past MaxDepth even a multipart is listed as one entry. An inline text/plain or text/html
    // leaf is shown. Any other leaf is listed, and so is a text part whose disposition is
    // attachment.
    void Walk(GMimeObject* object, int depth) {
        if (depth > MaxDepth) {
            List(object);
        } else if (GMIME_IS_MULTIPART(object)) {
            WalkMultipart(GMIME_MULTIPART(object), depth);
        } else if (GMIME_IS_PART(object) && !IsAttachment(object) &&
                   (IsText(object, "plain") || IsText(object, "html"))) {
            Show(GMIME_PART(object));
        } else {
            List(object);
        }
    }

    // Every part below object, none of them shown.
    void ListAll(GMimeObject* object, int depth) {
        // Past MaxDepth the multipart itself becomes one entry instead of its children, so the
        // recursion always ends.
        if (GMIME_IS_MULTIPART(object) && depth <= MaxDepth) {
            GMimeMultipart* multipart = GMIME_MULTIPART(object);
            for (int i = 0; i < g_mime_multipart_get_count(multipart); ++i)
                ListAll(g_mime_multipart_get_part(multipart, i), depth + 1);
        } else {
            List(object);
        }
    }

    bool LastWasListed() const { return lastWasListed_; }

private:
    void WalkMultipart(GMimeMultipart* multipart, int depth) {
        GMimeObject* object = GMIME_OBJECT(multipart);
        const int count = g_mime_multipart_get_count(multipart);
        // Only one of the alternatives is read; only the first part of related
        // and signed ones is the message, the rest serves it.
        int shown = -1;
        // shown stays -1 for mixed and any other subtype, so every child is walked. For encrypted
        // it is count, an index no child has, so every child is only listed.
        if (IsMultipart(object, "alternative"))
            shown = PreferredAlternative(multipart);
        else if (IsMultipart(object, "related") || IsMultipart(object, "signed"))
            shown = 0;
        else if (IsMultipart(object, "encrypted"))
            shown = count;
        for (int i = 0; i < count; ++i) {
            GMimeObject* child = g_mime_multipart_get_part(multipart, i);
            if (shown < 0 || i == shown)
                Walk(child, depth + 1);
            else
                ListAll(child, depth + 1);
        }
    }

    // Plain text first, else HTML, else the first part that holds others.
    static int PreferredAlternative(GMimeMultipart* multipart) {
        // bestRank starts at 0, so attachments and unranked leaves never win. When nothing
        // outranks them, best stays -1 and max makes the first child the one read.
        int best = -1;
        int bestRank = 0;
        for (int i = 0; i < g_mime_multipart_get_count(multipart); ++i) {
            GMimeObject* child = g_mime_multipart_get_part(multipart, i);
            const int rank = IsAttachment(child)         ? 0
                             : IsText(child, "plain")    ? 3
                             : IsText(child, "html")     ? 2
                             : GMIME_IS_MULTIPART(child) ? 1
                                                         : 0;
            if (rank > bestRank) {
                best = i;
                bestRank = rank;
            }
        }
        return std::max(best, 0);
    }

    // The charset parameter may be null, which CharsetAsUtf8 takes as undeclared. HTML is
    // flattened only after conversion, so HtmlAsText always receives UTF-8.
    void Show(GMimePart* part) {
        GMimeObject* object = GMIME_OBJECT(part);
        std::string text =
            CharsetAsUtf8(DecodedContent(part), g_mime_object_get_content_type_parameter(object, "charset"));
        if (IsText(object, "html"))
            text = HtmlAsText(text);
        parts_.Texts.push_back(LfLineEnds(text));
        lastWasListed_ = false;
    }

    // A leaf counts its decoded bytes, so a base64 attachment lists smaller than its encoded form.
    // An attached message lists its subject and the size of its serialised form, measured by
    // writing it to a null stream that only counts bytes. A message part holding no message keeps
    // an empty name and a size of zero.
    void List(GMimeObject* object) {
        ListedPart listed;
        listed.Type = TypeOf(object);
        if (GMIME_IS_PART(object)) {
            GMimePart* part = GMIME_PART(object);
            listed.Name = ShownName(g_mime_part_get_filename(part));
            listed.Size = DecodedContent(part).size();
        } else if (GMIME_IS_MESSAGE_PART(object)) {
            GMimeMessage* message = g_mime_message_part_get_message(GMIME_MESSAGE_PART(object));
            if (message) {
                listed.Name = ShownName(g_mime_message_get_subject(message));
                GMimeStream* counted = g_mime_stream_null_new();
                g_mime_object_write_to_stream(GMIME_OBJECT(message), nullptr, counted);
                listed.Size = GMIME_STREAM_NULL(counted)->written;
                g_object_unref(counted);
            }
        }
        parts_.Listed.push_back(listed);
        lastWasListed_ = true;
    }

    ReadableParts& parts_;
    bool lastWasListed_ = false;
};

} // namespace

// A message with no MIME body gives empty lists. With cut set, only a walk that ended on a listed
// part marks that last entry; a walk that ends in shown text marks nothing.
ReadableParts SortParts(GMimeMessage* message, bool cut) {
    ReadableParts parts;
    GMimeObject* body = g_mime_message_get_mime_part(message);
    if (!body)
        return parts;
    Sorter sorter(parts);
    sorter.Walk(body, 0);
    if (cut && sorter.LastWasListed())
        parts.Listed.back().Cut = true;
    return parts;
}

// Writing the data wrapper to a memory stream undoes the transfer encoding. A part with no content
// gives an empty string.
std::string DecodedContent(GMimePart* part) {
    GMimeDataWrapper* content = g_mime_part_get_content(part);
    if (!content)
        return {};
    GMimeStream* memory = g_mime_stream_mem_new();
    g_mime_data_wrapper_write_to_stream(content, memory);
    std::string bytes = BytesOf(memory);
    g_object_unref(memory);
    return bytes;
}

// The label is canonicalised and lowered before any comparison, so case does not matter. No
// charset, an empty one or US-ASCII all go to BytesAsUtf8.
std::string CharsetAsUtf8(const std::string& bytes, const char* charset) {
    const char* canonical = charset ? g_mime_charset_canon_name(charset) : nullptr;
    const std::string name = Lower(canonical ? canonical : (charset ? charset : ""));
    if (name.empty() || name == "us-ascii")
        return BytesAsUtf8(bytes);
    // Mail labelled Latin-1 is mostly Windows-1252, which only adds printable characters.
    if (name == "iso-8859-1")
        return Windows1252ToUtf8(bytes);
    std::string converted = bytes;
    // Any other label is converted through a charset filter on a memory stream. Flushing pushes
    // out bytes the filter still holds before the result is read.
    if (name != "utf-8") {
        GMimeFilter* filter = g_mime_filter_charset_new(charset, "UTF-8");
        if (!filter)
            return BytesAsUtf8(bytes); // a charset nobody knows
        GMimeStream* memory = g_mime_stream_mem_new();
        GMimeStream* filtered = g_mime_stream_filter_new(memory);
        g_mime_stream_filter_add(GMIME_STREAM_FILTER(filtered), filter);
        g_object_unref(filter);
        g_mime_stream_write(filtered, bytes.data(), bytes.size());
        g_mime_stream_flush(filtered);
        converted = BytesOf(memory);
        g_object_unref(filtered);
        g_object_unref(memory);
    }
    // Text labelled UTF-8 is checked too, since the label alone does not make the bytes valid.
    if (IsValidUtf8(converted))
        return converted;
    // Broken sequences show as replacement characters; the rest stays readable.
    // (NUL bytes go first: the repaired text comes back NUL-terminated.)
    converted.erase(std::remove(converted.begin(), converted.end(), '\0'), converted.end());
    gchar* valid = g_utf8_make_valid(converted.data(), static_cast<gssize>(converted.size()));
    std::string shown(valid);
    g_free(valid);
    return shown;
}

} // namespace pelnor::mime
