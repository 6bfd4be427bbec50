/*
 * Checks that Base64Encode and Base64Decode invert each other on every padding length and on
 * arbitrary bytes, and that malformed text decodes to nullopt.
 */
#include "text/Base64.h"

#include <gtest/gtest.h>

namespace pelnor {
namespace {

TEST(Base64, EncodesAndDecodesEveryPaddingAndEveryByte) {
    // The literal is split because "\x01auth" would read as one hex escape. The last case gives
    // length 4 to keep its embedded zero byte.
    const struct {
        std::string Bytes, Text;
    } cases[] = {
        {"", ""},
        {"\x01", "AQ=="},
        {"ab", "YWI="},
        {"abc", "YWJj"},
        {"user=alice\x01"
         "auth=Bearer T\x01\x01",
         "dXNlcj1hbGljZQFhdXRoPUJlYXJlciBUAQE="},
        {std::string("\xff\xfe\x00\x80", 4), "//4AgA=="},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.Text);
        EXPECT_EQ(Base64Encode(c.Bytes), c.Text);
        EXPECT_EQ(Base64Decode(c.Text), c.Bytes);
    }
}

TEST(Base64, RefusesTextThatIsNotBase64) {
    for (const std::string text : {"A", "AQ=", "A===", "AQ==AQ==", "a b=", "AQ=x", "{\"st"})
        EXPECT_EQ(Base64Decode(text), std::nullopt) << text;
}

} // namespace
} // namespace pelnor
