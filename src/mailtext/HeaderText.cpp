#include "mailtext/HeaderText.h"

#include "mailtext/BytesAsText.h"
#include "mailtext/MailLibrary.h"

#include <gmime/gmime.h>
#include <iconv.h>

#include <map>
#include <memory>
#include <mutex>

namespace pelnor {
namespace {

// Whether the system converts from this charset. GMime would decode the bytes
// of an unknown charset and drop what it cannot read; such a word stays as written.
bool KnownCharset(const std::string& charset) {
    static std::mutex lock;
    static std::map<std::string, bool> known;
    const std::lock_guard<std::mutex> hold(lock);
    if (const auto found = known.find(charset); found != known.end())
        return found->second;
    StartMailLibrary();
    const iconv_t converter = iconv_open("UTF-8", g_mime_charset_iconv_name(charset.c_str()));
    const bool ok = converter != reinterpret_cast<iconv_t>(-1);
    if (ok)
        iconv_close(converter);
    if (known.size() < 256) // a hostile header cannot grow the table without end
        known.emplace(charset, ok);
    return ok;
}

bool IsBase64Letter(char c) {
    return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '+' || c == '/';
}

// Base64 text as GMime decodes it: padded to whole groups of four. Empty when
// the text is not base64 (a foreign letter, padding inside, a lone last letter).
std::string PaddedBase64(const std::string& text) {
    std::size_t letters = 0;
    while (letters < text.size() && IsBase64Letter(text[letters]))
        ++letters;
    for (std::size_t i = letters; i < text.size(); ++i)
        if (text[i] != '=')
            return {};
    if (letters == 0 || letters % 4 == 1 || text.size() - letters > 2)
        return {};
    std::string padded = text.substr(0, letters);
    padded.append((4 - letters % 4) % 4, '=');
    return padded;
}

// Base64 text as a Q word's text, every byte as =XX. GMime 3.2 drops the text
// of a padded B word that follows another B word of the same charset (it joins
// their base64 before decoding), so B words reach it as Q words.
std::string QuotedBytes(const std::string& base64) {
    gsize length = 0;
    std::unique_ptr<guchar, decltype(&g_free)> bytes(g_base64_decode(base64.c_str(), &length), &g_free);
    static constexpr char Hex[] = "0123456789ABCDEF";
    std::string quoted;
    quoted.reserve(3 * length);
    for (gsize i = 0; i < length; ++i) {
        quoted += '=';
        quoted += Hex[bytes.get()[i] >> 4];
        quoted += Hex[bytes.get()[i] & 0x0f];
    }
    return quoted;
}

struct EncodedWord {
    std::size_t End = 0;   // just past the closing "?="
    std::string Rewritten; // the word as GMime gets it; empty when it cannot be decoded
};

// The encoded word starting at text[start] ("=?"), when it is one: "=?charset[*lang]?B|Q?text?=".
bool ReadEncodedWord(const std::string& text, std::size_t start, EncodedWord& word) {
    const std::size_t charsetEnd = text.find('?', start + 2);
    if (charsetEnd == std::string::npos || charsetEnd + 3 > text.size() || text[charsetEnd + 2] != '?')
        return false;
    const char encoding = text[charsetEnd + 1];
    const std::size_t textStart = charsetEnd + 3;
    const std::size_t close = text.find("?=", textStart);
    if (close == std::string::npos)
        return false;
    const std::string body = text.substr(textStart, close - textStart);
    if (body.find_first_of(" \t") != std::string::npos)
        return false;
    std::string charset = text.substr(start + 2, charsetEnd - start - 2);
    if (charset.find_first_of(" \t") != std::string::npos)
        return false;
    word.End = close + 2;
    const std::string language = charset.substr(std::min(charset.find('*'), charset.size()));
    charset.resize(charset.size() - language.size());
    word.Rewritten.clear();
    if (charset.empty() || !KnownCharset(charset))
        return true;
    if (encoding == 'B' || encoding == 'b') {
        const std::string padded = PaddedBase64(body);
        if (!padded.empty())
            word.Rewritten = "=?" + charset + language + "?Q?" + QuotedBytes(padded) + "?=";
    } else if (encoding == 'Q' || encoding == 'q') {
        word.Rewritten = text.substr(start, word.End - start);
    }
    return true;
}

std::string GMimeDecoded(const std::string& text) {
    if (text.find("=?") == std::string::npos)
        return text;
    std::unique_ptr<char, decltype(&g_free)> decoded(
        g_mime_utils_header_decode_text(MailParserOptions(), text.c_str()), &g_free);
    return decoded ? std::string(decoded.get()) : text;
}

void BlankControls(std::string& text) {
    for (char& c : text)
        if ((static_cast<unsigned char>(c) < 0x20 && c != '\t') || c == '\x7f')
            c = ' ';
}

} // namespace

bool IsPlainHeaderText(const std::string& raw) {
    for (const char c : raw)
        if (static_cast<unsigned char>(c) >= 0x80)
            return false;
    return raw.find("=?") == std::string::npos;
}

std::string DecodeHeaderText(const std::string& raw) {
    std::string text = BytesAsUtf8(raw.substr(0, MaxDecodedHeaderInput));
    if (text.find("=?") == std::string::npos) {
        BlankControls(text);
        return text;
    }
    // Runs that GMime may decode are handed over whole, so adjacent words join;
    // a word it must not touch is kept as written between them.
    std::string result, run;
    std::size_t at = 0;
    while (at < text.size()) {
        const std::size_t next = text.find("=?", at);
        if (next == std::string::npos) {
            run.append(text, at);
            break;
        }
        run.append(text, at, next - at);
        EncodedWord word;
        if (!ReadEncodedWord(text, next, word)) {
            run += "=?";
            at = next + 2;
            continue;
        }
        if (word.Rewritten.empty()) {
            result += GMimeDecoded(run);
            run.clear();
            result.append(text, next, word.End - next);
        } else {
            run += word.Rewritten;
        }
        at = word.End;
    }
    result += GMimeDecoded(run);
    BlankControls(result);
    return result;
}

} // namespace pelnor
