/*
 * Checks DecodeHeaderText on RFC 2047 encoded words in many charsets, on raw 8-bit bytes read as
 * UTF-8 or else Windows-1252, and on malformed words that must stay as written. Each case also
 * checks that IsPlainHeaderText claims a value only when decoding would leave it unchanged. A
 * second test bounds the work on a huge input.
 */
#include "mailtext/HeaderText.h"

#include <gtest/gtest.h>

namespace pelnor {
namespace {

struct HeaderCase {
    const char* name;
    std::string raw;
    std::string text; // UTF-8
};

// Blanks between adjacent decoded words are dropped, but text between words is kept, and a word
// that cannot be decoded stays literal with its spaces; encoded CR and LF become spaces while TAB
// stays.
TEST(HeaderText, EncodedWordsAndEightBitBytesDecode) {
    const HeaderCase cases[] = {
        {"plain", "Party on Friday", "Party on Friday"},
        {"B word", "=?utf-8?b?546L5bCP5piO?= <wang@example.cn>", "王小明 <wang@example.cn>"},
        {"Q word and text", "=?utf-8?q?R=C3=A9union?= de lundi", "Réunion de lundi"},
        {"Q underscores", "=?UTF-8?Q?Party_on_Friday?=", "Party on Friday"},
        {"ISO-8859-1", "=?ISO-8859-1?Q?J=FCrgen_M=FCller?= <jm@example.de>", "Jürgen Müller <jm@example.de>"},
        {"ISO-8859-15", "=?iso-8859-15?q?=A4uro?=", "€uro"},
        {"Windows-1252", "=?windows-1252?q?=93quoted=94?=", "“quoted”"},
        {"GB2312", "=?gb2312?b?1tDOxA==?=", "中文"},
        {"Big5", "=?big5?B?pKSk5Q==?=", "中文"},
        {"ISO-2022-JP", "=?ISO-2022-JP?B?GyRCRnxLXDhsGyhC?=", "日本語"},
        {"Shift_JIS", "=?Shift_JIS?B?k/qWe4zq?=", "日本語"},
        {"emoji", "=?utf-8?B?8J+YgA==?= party", "😀 party"},
        {"adjacent words join", "=?utf-8?q?Gr=C3=B6?= \t =?utf-8?q?=C3=9Fe?=", "Größe"},
        {"padded B words one after another", "=?utf-8?B?YQ==?= =?utf-8?B?w6k=?=\t=?utf-8?B?Yg==?=", "aéb"},
        {"a character split over two words", "=?utf-8?q?=C3?= =?utf-8?q?=A9?=", "é"},
        {"words apart keep their text", "=?utf-8?q?a?= b =?utf-8?q?c?=", "a b c"},
        {"quoted display name", "\"=?utf-8?q?J=C3=BCrgen?=\" <j@example.org>", "\"Jürgen\" <j@example.org>"},
        {"RFC 2231 language", "=?utf-8*en?q?R=C3=A9union?= de lundi", "Réunion de lundi"},
        {"unpadded base64", "=?utf-8?b?w6k?=", "é"},
        {"unclosed word", "=?utf-8?q?unclosed", "=?utf-8?q?unclosed"},
        {"unknown encoding", "=?utf-8?x?abc?=", "=?utf-8?x?abc?="},
        {"no charset", "=??q?abc?=", "=??q?abc?="},
        {"unknown charset", "=?x-unknown?q?caf=E9?= ok", "=?x-unknown?q?caf=E9?= ok"},
        {"broken base64", "=?utf-8?b?!!!?= ok", "=?utf-8?b?!!!?= ok"},
        {"base64 with a lone last letter", "=?utf-8?b?w6kxA?=", "=?utf-8?b?w6kxA?="},
        {"an undecodable word between good ones",
         "=?utf-8?q?a?= =?x-bad?q?b?= =?utf-8?q?c?=", "a =?x-bad?q?b?= c"},
        {"lone marker", "Price =? unknown", "Price =? unknown"},
        {"raw UTF-8", "J\xC3\xBCrgen M\xC3\xBCller", "Jürgen Müller"},
        {"raw Windows-1252", "J\xFCrgen \x80 5", "Jürgen € 5"},
        {"raw Windows-1252 beside a word",
         "Gr\xFC\xDF"
         "e =?utf-8?q?=C3=A9t=C3=A9?=",
         "Grüße été"},
        {"encoded line break", "=?utf-8?q?a=0D=0Ab=09c?=", "a  b\tc"},
        {"empty", "", ""},
    };
    for (const HeaderCase& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(DecodeHeaderText(c.raw), c.text);
        if (IsPlainHeaderText(c.raw)) { // the fast path may skip decoding only when nothing changes
            EXPECT_EQ(c.text, c.raw);
        }
    }
}

TEST(HeaderText, WorkIsBounded) {
    // Megabytes of words: only the first part is decoded, the rest dropped.
    std::string raw;
    // Each 17-byte word decodes to é, two bytes, and the blank between words is dropped.
    while (raw.size() < 4 * MaxDecodedHeaderInput)
        raw += "=?utf-8?b?w6k=?= ";
    const std::string text = DecodeHeaderText(raw);
    // The output is held to MaxDecodedHeaderInput bytes, though the input is four times that.
    EXPECT_LE(text.size(), MaxDecodedHeaderInput);
    // Six bytes are three é of two bytes each, so decoding did happen at the start.
    EXPECT_EQ(text.substr(0, 6), "ééé");
}

} // namespace
} // namespace pelnor
