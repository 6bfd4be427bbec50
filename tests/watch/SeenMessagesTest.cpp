// The file of what an account's last check saw: its layout, and what a damaged
// one reads as.
#include "watch/SeenMessages.h"
#include "support/Doubles.h"
#include "support/TempFolder.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>

namespace pelnor::test {
namespace {

// Reads in binary mode so the CRLF line endings reach the comparison unchanged.
std::string ReadAll(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    std::ostringstream bytes;
    bytes << in.rdbuf();
    return bytes.str();
}

TEST(SeenMessagesFile, IsWrittenWholeWithCrLfForTheOwnerOnlyAndReadsBack) {
    TempFolder folder;
    const std::string path = folder.File(SeenMessagesFileName("Alice"));
    // An older file with all permissions set is written first. This shows that the write replaces
    // both its content and its mode.
    WriteBytes(path, "[Pelnor seen messages]\r\nCount=9\r\nUid=old\r\n");
    std::filesystem::permissions(path, std::filesystem::perms::all);
    // Ids given out of order come out sorted, "a1" before "b<2>". The count is written from the
    // struct's own field.
    WriteSeenMessages(path, SeenMessages{2, {"b<2>", "a1"}});
    EXPECT_EQ(ReadAll(path), "[Pelnor seen messages]\r\nCount=2\r\nUid=a1\r\nUid=b<2>\r\n");
    EXPECT_EQ(std::filesystem::status(path).permissions() & std::filesystem::perms::all,
              std::filesystem::perms::owner_read | std::filesystem::perms::owner_write);
    // Nothing left beside it under another name.
    EXPECT_EQ(std::distance(std::filesystem::directory_iterator(folder.Path()), {}), 1);
    RecordingLogger log;
    const SeenMessages seen = ReadSeenMessages(path, log);
    EXPECT_EQ(seen.Count, 2);
    EXPECT_EQ(seen.Uids, (std::set<std::string>{"a1", "b<2>"}));
    // A clean read logs nothing.
    EXPECT_TRUE(log.Session.empty());
}

TEST(SeenMessagesFile, AMissingFileIsNothingSeenWithoutAWord) {
    TempFolder folder;
    RecordingLogger log;
    const SeenMessages seen = ReadSeenMessages(folder.File("seen-Nobody.txt"), log);
    // Count -1 with no ids means nothing was seen before. A missing file reads this way silently,
    // unlike a damaged one.
    EXPECT_EQ(seen.Count, -1);
    EXPECT_TRUE(seen.Uids.empty());
    EXPECT_TRUE(log.Session.empty());
}

TEST(SeenMessagesFile, ADamagedFileIsNothingSeenAndSaysSo) {
    const struct {
        const char* name;
        std::string bytes;
    } cases[] = {
        {"empty", ""},
        {"another file", "[Pelnor]\r\nCount=1\r\n"},
        {"no count", "[Pelnor seen messages]\r\nUid=a\r\n"},
        {"count not a number", "[Pelnor seen messages]\r\nCount=1x\r\nUid=a\r\n"},
        {"two counts", "[Pelnor seen messages]\r\nCount=1\r\nCount=2\r\n"},
        {"id with a blank", "[Pelnor seen messages]\r\nCount=1\r\nUid=a b\r\n"},
        {"id too long", "[Pelnor seen messages]\r\nCount=1\r\nUid=" + std::string(71, 'x') + "\r\n"},
        {"stray line", "[Pelnor seen messages]\r\nCount=1\r\ngarbage\r\n"},
        {"cut short", "[Pelnor seen mess"},
    };
    // Each case gets its own folder so one damaged file cannot affect the next. Each must read as
    // Count -1 with no ids and log exactly one level-1 line. The cases cover a wrong header, a
    // missing, non-numeric or duplicated count, an id with a blank, a 71-character id, a stray
    // line and a truncated header.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        TempFolder folder;
        const std::string path = folder.File("seen-Alice.txt");
        WriteBytes(path, c.bytes);
        RecordingLogger log;
        const SeenMessages seen = ReadSeenMessages(path, log);
        EXPECT_EQ(seen.Count, -1);
        EXPECT_TRUE(seen.Uids.empty());
        ASSERT_EQ(log.Session.size(), 1u);
        EXPECT_EQ(log.Session[0].Level, 1);
        EXPECT_NE(log.Session[0].Text.find("every message counts as new"), std::string::npos);
    }
}

TEST(SeenMessagesFile, NamesAreSafeAndDistinctForAnyAccountName) {
    EXPECT_EQ(SeenMessagesFileName("Work_mail-2"), "seen-Work_mail-2.txt");
    // Dots, slashes and blanks become %XX escapes, so a name such as "../a b" stays inside the
    // folder. Letters, digits, underscore and hyphen are kept, as the line above shows.
    EXPECT_EQ(SeenMessagesFileName("../a b"), "seen-%2E%2E%2Fa%20b.txt");
    // A blank and an underscore map to different names, so two accounts differing only there never
    // share a file.
    EXPECT_NE(SeenMessagesFileName("a b"), SeenMessagesFileName("a_b"));
}

} // namespace
} // namespace pelnor::test
