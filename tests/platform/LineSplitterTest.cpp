/*
 * Checks LineSplitter, which takes bytes in reads of any size through Feed, cuts them after each
 * LF into lines that keep their endings, and stamps each line with the write count passed with the
 * read that brought its first byte. A bound caps a line's length: passing it sets Overflowed,
 * keeps the line's first bytes and its length, frees the held bytes and gives no further lines.
 * Reset clears all of this, while DropPartialLine discards only the unfinished tail.
 */
#include "platform/LineSplitter.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace pelnor {
namespace {

// One read handed to Feed: its bytes and the write count passed with them.
struct Chunk {
    std::string Bytes;
    std::uint64_t WritesBefore;
};

// A taken line reduced to text and stamp, with defaulted equality so whole lists compare in one
// EXPECT_EQ.
struct StampedLine {
    std::string Text;
    std::uint64_t WritesBefore;
    bool operator==(const StampedLine&) const = default;
};

void PrintTo(const StampedLine& line, std::ostream* os) {
    *os << "{\"" << line.Text << "\" after " << line.WritesBefore << " writes}";
}

// Takes lines in order until TakeLine gives nothing.
std::vector<StampedLine> TakeAll(LineSplitter& splitter) {
    std::vector<StampedLine> lines;
    while (auto line = splitter.TakeLine())
        lines.push_back({line->Text, line->WritesBefore});
    return lines;
}

struct SplitCase {
    const char* Name;
    std::vector<Chunk> Chunks;
    std::vector<StampedLine> Lines;
    std::size_t Held; // bytes of the unfinished line left over
    bool Overflowed;
    // Set only once Overflowed; in every case here the length is 9, one past the bound.
    std::string TooLongStart;
    std::size_t TooLongLength;
};

// A bound of 8 bytes and a start of 3 keep the cases readable.
TEST(LineSplitter, CutsBytesIntoStampedLines) {
    // Stamp trace: "+O" comes with 1, "K", CR, LF, "x" with 2, and "y" with 3, so "+OK" is stamped
    // 1 from its first byte and "xy" is stamped 2. The bound counts each byte before the LF, CR
    // included: "1234567" plus CR is 8 and passes, "12345678" plus CR is 9 and overflows.
    const SplitCase cases[] = {
        {"one line with CR LF", {{"+OK hi\r\n", 0}}, {{"+OK hi\r\n", 0}}, 0, false, "", 0},
        {"bare LF and lone CR stay as they came",
         {{"a\nb\rc\n", 1}},
         {{"a\n", 1}, {"b\rc\n", 1}},
         0,
         false,
         "",
         0},
        {"CR and LF in separate reads", {{"+OK\r", 0}, {"\n", 0}}, {{"+OK\r\n", 0}}, 0, false, "", 0},
        {"an empty line", {{"\r\n\n", 2}}, {{"\r\n", 2}, {"\n", 2}}, 0, false, "", 0},
        {"no LF yet: held, not a line", {{"+OK", 0}}, {}, 3, false, "", 0},
        {"a line is stamped with the writes before its first byte",
         {{"+O", 1}, {"K\r\nx", 2}, {"y\n", 3}},
         {{"+OK\r\n", 1}, {"xy\n", 2}},
         0,
         false,
         "",
         0},
        {"an empty read changes nothing", {{"", 0}, {"ab\n", 1}}, {{"ab\n", 1}}, 0, false, "", 0},
        {"a NUL byte is part of the line",
         {{std::string("a\0b\n", 4), 0}},
         {{std::string("a\0b\n", 4), 0}},
         0,
         false,
         "",
         0},
        {"exactly the bound, LF not counted", {{"12345678\n", 0}}, {{"12345678\n", 0}}, 0, false, "", 0},
        {"the CR counts toward the bound", {{"1234567\r\n", 0}}, {{"1234567\r\n", 0}}, 0, false, "", 0},
        {"one byte over the bound in one read",
         {{"ok\n123456789\nlater\n", 0}},
         {{"ok\n", 0}},
         0,
         true,
         "123",
         9},
        {"over the bound across reads, lines before it kept",
         {{"ok\n12345", 0}, {"6789", 1}, {"later\n", 1}},
         {{"ok\n", 0}},
         0,
         true,
         "123",
         9},
        {"CR over the bound", {{"12345678\r\n", 0}}, {}, 0, true, "123", 9},
        {"the start of a long line taken across reads", {{"1", 0}, {"23456789", 0}}, {}, 0, true, "123", 9},
        {"after a line too long nothing more is taken",
         {{"123456789", 0}, {"a\n", 1}},
         {},
         0,
         true,
         "123",
         9},
    };
    for (const SplitCase& c : cases) {
        SCOPED_TRACE(c.Name);
        LineSplitter splitter(8, 3);
        for (const Chunk& chunk : c.Chunks)
            splitter.Feed(chunk.Bytes.data(), chunk.Bytes.size(), chunk.WritesBefore);
        EXPECT_EQ(TakeAll(splitter), c.Lines);
        EXPECT_EQ(splitter.HeldPartialLine(), c.Held);
        EXPECT_EQ(splitter.Overflowed(), c.Overflowed);
        EXPECT_EQ(splitter.TooLongStart(), c.TooLongStart);
        EXPECT_EQ(splitter.TooLongLength(), c.TooLongLength);
    }
}

TEST(LineSplitter, HoldsAMebibyteLineButNotOneByteMore) {
    // The default constructor uses MaxLineLength as the bound and DefaultTooLongStart as the kept
    // start.
    LineSplitter splitter;
    const std::string longest(MaxLineLength, 'x');
    splitter.Feed(longest.data(), longest.size(), 0);
    EXPECT_EQ(splitter.HeldPartialLine(), MaxLineLength);
    splitter.Feed("\n", 1, 0);
    const auto line = splitter.TakeLine();
    ASSERT_TRUE(line.has_value());
    EXPECT_EQ(line->Text.size(), MaxLineLength + 1);

    // A line of MaxLineLength bytes is held without its LF; one byte more passes the bound before
    // any LF arrives.
    splitter.Feed(longest.data(), longest.size(), 1);
    splitter.Feed("y", 1, 1);
    EXPECT_TRUE(splitter.Overflowed());
    EXPECT_EQ(splitter.HeldPartialLine(), 0u); // the buffer is given back at once
    EXPECT_EQ(splitter.TooLongLength(), MaxLineLength + 1);
    EXPECT_EQ(splitter.TooLongStart(), std::string(LineSplitter::DefaultTooLongStart, 'x'));
}

TEST(LineSplitter, ResetStartsAfreshAndDropPartialLineForgetsOnlyTheUnfinishedLine) {
    LineSplitter splitter(8, 3);
    // "a" with its LF is already finished and stays; only "half" is dropped, so the next read
    // starts a fresh line stamped 1.
    splitter.Feed("a\nhalf", 6, 0);
    splitter.DropPartialLine();
    splitter.Feed("b\n", 2, 1);
    EXPECT_EQ(TakeAll(splitter), (std::vector<StampedLine>{{"a\n", 0}, {"b\n", 1}}));

    splitter.Feed("c\n123456789", 11, 2);
    ASSERT_TRUE(splitter.Overflowed());
    // Reset clears the overflow state and every byte held, whether a finished line or not.
    splitter.Reset();
    EXPECT_FALSE(splitter.Overflowed());
    EXPECT_TRUE(splitter.TooLongStart().empty());
    EXPECT_FALSE(splitter.HasLine()); // "c" belonged to the connection that was reset
    splitter.Feed("d\n", 2, 0);
    EXPECT_EQ(TakeAll(splitter), (std::vector<StampedLine>{{"d\n", 0}}));
}

} // namespace
} // namespace pelnor
