#include "mailkill/KillFile.h"

#include "support/Doubles.h"
#include "support/TempFolder.h"

#include <gtest/gtest.h>

#include <filesystem>

namespace pelnor::test {
namespace {

namespace fs = std::filesystem;

class KillFileTest : public ::testing::Test {
protected:
    TempFolder folder;
    std::string path = folder.File(KillFileName);
    KillRules rules;
    StrictFatalReporter fatal;

    void Read(const std::string& bytes) {
        WriteBytes(path, bytes);
        ReadKillFile(path, rules, fatal);
    }
};

TEST_F(KillFileTest, AMissingFileLeavesEveryListWithItsEmptyFirstElement) {
    ReadKillFile(path, rules, fatal);
    for (const CriteriaList* list : {&rules.AcceptSenders, &rules.KillSenders, &rules.AcceptSubjects,
                                     &rules.KillSubjects, &rules.AcceptAddressees, &rules.KillAddressees})
        EXPECT_EQ(*list, CriteriaList{""});
    EXPECT_FALSE(fs::exists(path));
}

TEST_F(KillFileTest, EachPrefixNamesItsListAndTheTextIsKeptUnchanged) {
    Read("\r\n;\r\n#comment\r\n; friend.example \r\n:bulk\r\n%Re: "
         "hi;&x\r\n!FREE\n@me@home\r\n&all@\xE9t\xE9\r\n:bulk");
    EXPECT_EQ(rules.AcceptSenders, (CriteriaList{"", " friend.example "}));
    EXPECT_EQ(rules.KillSenders, (CriteriaList{"", "bulk", "bulk"}));
    EXPECT_EQ(rules.AcceptSubjects, (CriteriaList{"", "Re: hi;&x"}));
    EXPECT_EQ(rules.KillSubjects, (CriteriaList{"", "FREE"}));
    EXPECT_EQ(rules.AcceptAddressees, (CriteriaList{"", "me@home"}));
    EXPECT_EQ(rules.KillAddressees, (CriteriaList{"", "all@été"})); // kept as UTF-8
}

// Criteria that fit Windows-1252 keep the file as it always was, byte for byte;
// one that does not turns the whole file into UTF-8 after a byte order mark.
TEST_F(KillFileTest, WindowsWhileEveryCriterionFitsElseUtf8WithAMark) {
    const std::string western = ";caf\xE9@example.fr\r\n:bulk\r\n!\x80 offer \x93now\x94\r\n&x\x81y\r\n";
    Read(western);
    EXPECT_EQ(rules.KillSubjects, (CriteriaList{"", "€ offer “now”"}));
    WriteKillFile(path, rules, fatal);
    EXPECT_EQ(ReadBytes(path), western);

    rules.KillSubjects.push_back("Réunion de lundi");
    rules.KillSubjects.push_back("王小明");
    rules.AcceptSenders.push_back("e\xCC\x81"); // decomposed: kept as typed
    WriteKillFile(path, rules, fatal);
    const std::string utf8 = "\xEF\xBB\xBF;café@example.fr\r\n;e\xCC\x81\r\n:bulk\r\n!€ offer “now”\r\n"
                             "!Réunion de lundi\r\n!王小明\r\n&x\xC2\x81y\r\n";
    EXPECT_EQ(ReadBytes(path), utf8);

    KillRules reread;
    ReadKillFile(path, reread, fatal);
    EXPECT_EQ(reread.AcceptSenders, (CriteriaList{"", "café@example.fr", "e\xCC\x81"}));
    EXPECT_EQ(reread.KillSubjects, (CriteriaList{"", "€ offer “now”", "Réunion de lundi", "王小明"}));
    EXPECT_EQ(reread.KillAddressees, (CriteriaList{"", "x\xC2\x81y"}));

    // Deleting the entries that did not fit gives the Windows-1252 file back.
    reread.KillSubjects[2] = reread.KillSubjects[3] = reread.AcceptSenders[2] = "";
    WriteKillFile(path, reread, fatal);
    EXPECT_EQ(ReadBytes(path), western);
}

TEST_F(KillFileTest, AMarkedFileWithAStrayWindowsLineLosesNothing) {
    Read("\xEF\xBB\xBF!Gr\xC3\xBC\xC3\x9F"
         "e\r\n!Gr\xFC\xDF"
         "e\r\n");
    EXPECT_EQ(rules.KillSubjects, (CriteriaList{"", "Grüße", "Grüße"}));
}

TEST_F(KillFileTest, CrLfLfAndALoneCrEachEndALine) {
    const std::pair<const char*, std::string> cases[] = {
        {"CR LF", ";friend\r\n:bulk\r\n\r\n!FREE\r\n"},
        {"LF", ";friend\n:bulk\n\n!FREE"},
        {"a lone CR (an old Mac editor)", ";friend\r:bulk\r\r!FREE\r"},
        {"all three mixed", ";friend\r:bulk\n\r\n!FREE"},
    };
    for (const auto& [name, bytes] : cases) {
        SCOPED_TRACE(name);
        rules = KillRules{};
        Read(bytes);
        EXPECT_EQ(rules.AcceptSenders, (CriteriaList{"", "friend"}));
        EXPECT_EQ(rules.KillSenders, (CriteriaList{"", "bulk"}));
        EXPECT_EQ(rules.KillSubjects, (CriteriaList{"", "FREE"}));
    }
}

TEST_F(KillFileTest, WritingRegroupsByListAndDropsDeletedEntriesInPlace) {
    Read("!first\r\n;accept\r\n!second\r\n&a\r\n&b\r\n&c\r\n");
    rules.KillAddressees[2] = ""; // deleted in place: positions do not move
    rules.KillSenders.push_back("added");
    WriteKillFile(path, rules, fatal);
    EXPECT_EQ(ReadBytes(path), ";accept\r\n:added\r\n!first\r\n!second\r\n&a\r\n&c\r\n");
    EXPECT_EQ(rules.KillAddressees.size(), 4u);
}

TEST_F(KillFileTest, TheWrittenFileIsTheOwnersAlone) {
    rules.AcceptSenders.push_back("x");
    WriteKillFile(path, rules, fatal);
    EXPECT_EQ(fs::status(path).permissions() & fs::perms::all,
              fs::perms::owner_read | fs::perms::owner_write);
    // Like pelnor.ini, a rewrite takes back a looser mode given since.
    fs::permissions(path, fs::perms::group_read | fs::perms::others_read, fs::perm_options::add);
    WriteKillFile(path, rules, fatal);
    EXPECT_EQ(fs::status(path).permissions() & fs::perms::all,
              fs::perms::owner_read | fs::perms::owner_write);
}

TEST_F(KillFileTest, AFileKeptElsewhereBehindALinkIsWrittenThere) {
    TempFolder dotfiles;
    WriteBytes(dotfiles.File(KillFileName), ";old@example.com\r\n");
    fs::create_symlink(dotfiles.File(KillFileName), path);
    rules.KillSenders.push_back("spam@example.com");
    WriteKillFile(path, rules, fatal);
    EXPECT_TRUE(fs::is_symlink(path));
    EXPECT_EQ(ReadBytes(dotfiles.File(KillFileName)), ":spam@example.com\r\n");
}

TEST_F(KillFileTest, FailuresEndTheProgramUnderTheirOwnNames) {
    fatal.Expected = true;
    fs::create_directory(path); // neither readable as a file nor replaceable
    try {
        ReadKillFile(path, rules, fatal);
        ADD_FAILURE() << "reading did not end the program";
    } catch (const ProgramEnded& ended) {
        EXPECT_EQ(ended.Module, "frmMain");
        EXPECT_EQ(ended.Procedure, "ReadKillFile");
    }
    try {
        WriteKillFile(path, rules, fatal);
        ADD_FAILURE() << "writing did not end the program";
    } catch (const ProgramEnded& ended) {
        EXPECT_EQ(ended.Module, "frmMailKill");
        EXPECT_EQ(ended.Procedure, "cmdOK_Click");
    }
    EXPECT_TRUE(fs::is_directory(path));
}

} // namespace
} // namespace pelnor::test
