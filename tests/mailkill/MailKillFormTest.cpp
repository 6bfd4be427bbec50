#include "forms/MailKillForm.h"

#include "mailkill/KillFile.h"
#include "support/Doubles.h"
#include "support/TempFolder.h"

#include <gtest/gtest.h>

namespace pelnor::test {
namespace {

class MailKillFormTest : public ::testing::Test {
protected:
    TempFolder folder;
    std::string path = folder.File(KillFileName);
    KillRules rules;
    ScriptedMessageBoxes boxes;
    StrictFatalReporter fatal;
    MailKillForm form{rules, boxes, fatal, path};

    MailKillFormTest() { rules.OptMailKill = 1; }
    void Load() { form.Form_Load({}); }
    void ExpectBox(const std::string& text) {
        ASSERT_FALSE(boxes.Shown.empty());
        EXPECT_EQ(text, boxes.Shown.back().Text);
        EXPECT_EQ(BoxIcon::Exclamation, boxes.Shown.back().Icon);
    }
};

TEST_F(MailKillFormTest, TheEnablingRulesFollowTheSwitches) {
    const std::vector<std::string> names = {
        "chkSize",   "lblSize1",       "txtBytes",  "chkSizeExact", "txtExactBytes",
        "lblsize4",  "chkKillUnknown", "TabKill",   "comboAccept",  "cmdApplyAccept",
        "frameKill", "cmdDeleteKill",  "chkActive", "cmdOK"};
    const struct {
        const char* Name;
        int Active, KillUnknown, Size, SizeExact;
        std::string On; // one letter per name above: 1 on, 0 off
    } cases[] = {
        {"mail kill off", 0, 0, 1, 1, "00000000000011"},
        {"on, no size limits", 1, 0, 0, 0, "11010111111111"},
        {"on, both size limits", 1, 0, 1, 1, "11111111111111"},
        {"on, killing the unknown", 1, 1, 1, 1, "00000011110011"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.Name);
        rules.OptMailKill = c.Active;
        rules.OptKillUnknown = c.KillUnknown;
        rules.OptKillSize = c.Size;
        rules.OptKillSizeExact = c.SizeExact;
        Load();
        std::string on;
        for (const std::string& name : names)
            on += form.Enabled(name) ? '1' : '0';
        EXPECT_EQ(c.On, on);
    }
}

TEST_F(MailKillFormTest, TheSwitchesChangeOnlyWhileMailKillIsActive) {
    rules.OptMailKill = 0;
    Load();
    form.chkSize_Click(true);
    form.chkSizeExact_Click(true);
    form.chkKillUnknown_Click(true);
    EXPECT_EQ(0, rules.OptKillSize + rules.OptKillSizeExact + rules.OptKillUnknown);
    form.chkActive_Click(true); // switching it on enables the rest at once
    EXPECT_EQ(1, rules.OptMailKill);
    EXPECT_TRUE(form.Enabled("chkSize"));
    EXPECT_FALSE(form.Enabled("txtBytes"));
    form.chkSize_Click(true);
    EXPECT_EQ(1, rules.OptKillSize);
    EXPECT_TRUE(form.Enabled("txtBytes"));
    form.chkKillUnknown_Click(true);
    EXPECT_EQ(1, rules.OptKillUnknown);
    EXPECT_FALSE(form.Enabled("txtBytes"));
    EXPECT_FALSE(form.Enabled("comboKill"));
    EXPECT_TRUE(form.Enabled("comboAccept"));
}

TEST_F(MailKillFormTest, TheByteLimitsAreTheNumberTheTextBeginsWith) {
    Load();
    const std::pair<const char*, int> cases[] = {
        {"12", 12},
        {"12kB", 12},
        {"", 0},
        {"many", 0},
        {"2.5", 2},
        {"5000000", 5000000},
        {"9999999999", 2147483647},
        {"-9999999999", -2147483647 - 1},
    };
    for (const auto& [text, bytes] : cases) {
        form.txtBytes_Change(text);
        form.txtExactBytes_Change(text);
        EXPECT_EQ(bytes, rules.OptBytesKill) << '"' << text << '"';
        EXPECT_EQ(bytes, rules.OptBytesKillExact) << '"' << text << '"';
    }
}

TEST_F(MailKillFormTest, EachTabShowsItsTwoListsSortedUnderTheirCaptions) {
    rules.AcceptSenders = {"", "zed", "Bob", "", "alice"};
    rules.KillSenders = {"", "bulk"};
    rules.KillSubjects = {"", "FREE", "cheap", "Cheap"};
    rules.AcceptAddressees = {"", "me@home"};
    rules.MailKillTab = 1;
    Load();
    EXPECT_EQ(1, form.Tab());
    EXPECT_EQ("Accept Mail with Subjects:", form.FrameCaption(KillSide::Accept));
    EXPECT_EQ("Kill Mail with Subjects:", form.FrameCaption(KillSide::Kill));
    EXPECT_TRUE(form.Entries(KillSide::Accept).empty());
    EXPECT_EQ((std::vector<std::string>{"cheap", "Cheap", "FREE"}), form.Entries(KillSide::Kill));
    form.TabKill_Click(0);
    EXPECT_EQ("Accept Mail From:", form.FrameCaption(KillSide::Accept));
    EXPECT_EQ("Kill Mail From:", form.FrameCaption(KillSide::Kill));
    EXPECT_EQ((std::vector<std::string>{"alice", "Bob", "zed"}), form.Entries(KillSide::Accept));
    form.TabKill_Click(2);
    EXPECT_EQ("Accept Mail To:", form.FrameCaption(KillSide::Accept));
    EXPECT_EQ("Kill Mail To:", form.FrameCaption(KillSide::Kill));
    EXPECT_EQ(std::vector<std::string>{"me@home"}, form.Entries(KillSide::Accept));
}

TEST_F(MailKillFormTest, ApplyAppendsAsTypedAndDeleteEmptiesTheFirstEqualEntry) {
    Load();
    EXPECT_EQ(ListEdit::Done, form.cmdApply_Click(KillSide::Kill, " bulk "));
    EXPECT_EQ(ListEdit::Done, form.cmdApply_Click(KillSide::Kill, "spam"));
    EXPECT_EQ(ListEdit::Done, form.cmdApply_Click(KillSide::Kill, " bulk "));
    EXPECT_EQ((CriteriaList{"", " bulk ", "spam", " bulk "}), rules.KillSenders);
    EXPECT_EQ(ListEdit::Done, form.cmdDelete_Click(KillSide::Kill, " bulk "));
    EXPECT_EQ((CriteriaList{"", "", "spam", " bulk "}), rules.KillSenders);
    EXPECT_EQ((std::vector<std::string>{" bulk ", "spam"}), form.Entries(KillSide::Kill));

    // Letter case matters to Delete.
    boxes.Expect(BoxAnswer::Ok);
    EXPECT_EQ(ListEdit::NotFound, form.cmdDelete_Click(KillSide::Kill, "SPAM"));
    ExpectBox("The selected Kill File entry doesn't exist");
    boxes.Expect(BoxAnswer::Ok);
    EXPECT_EQ(ListEdit::NotFound, form.cmdDelete_Click(KillSide::Accept, "spam"));
    ExpectBox("The selected Accept File entry doesn't exist");
    EXPECT_EQ((CriteriaList{"", "", "spam", " bulk "}), rules.KillSenders);
}

TEST_F(MailKillFormTest, EmptyTextIsRefusedWithTheTabsWord) {
    const std::pair<int, const char*> words[] = {{0, "Sender"}, {1, "Subject"}, {2, "Addressee"}};
    Load();
    for (const auto& [tab, word] : words) {
        form.TabKill_Click(tab);
        for (const KillSide side : {KillSide::Accept, KillSide::Kill}) {
            boxes.Expect(BoxAnswer::Ok);
            EXPECT_EQ(ListEdit::NoText, form.cmdApply_Click(side, ""));
            ExpectBox(std::string("Please enter a new ") + word + " before clicking on Apply");
            boxes.Expect(BoxAnswer::Ok);
            EXPECT_EQ(ListEdit::NoText, form.cmdDelete_Click(side, ""));
            ExpectBox("Please select an entry before clicking on Delete");
        }
    }
    const KillRules empty;
    EXPECT_EQ(empty.AcceptSenders, rules.AcceptSenders);
    EXPECT_EQ(empty.KillAddressees, rules.KillAddressees);
}

TEST_F(MailKillFormTest, OkWritesTheFileAndKeepsTheTab) {
    rules.KillSubjects = {"", "old"};
    Load();
    form.TabKill_Click(2);
    form.cmdApply_Click(KillSide::Accept, "café@home"); // typed text is UTF-8
    form.TabKill_Click(1);
    form.cmdApply_Click(KillSide::Kill, "Grüße;&x");
    form.cmdDelete_Click(KillSide::Kill, "old");
    form.cmdApply_Click(KillSide::Accept, "Re: minutes");
    form.cmdOK_Click();
    EXPECT_EQ(1, rules.MailKillTab);
    // Every criterion fits Windows-1252: the file is written in it, as always.
    const std::string written = "%Re: minutes\r\n!Gr\xFC\xDF"
                                "e;&x\r\n@caf\xE9@home\r\n";
    EXPECT_EQ(written, ReadBytes(path));

    KillRules reread;
    ReadKillFile(path, reread, fatal);
    EXPECT_EQ((CriteriaList{"", "Re: minutes"}), reread.AcceptSubjects);
    EXPECT_EQ((CriteriaList{"", "Grüße;&x"}), reread.KillSubjects);
    EXPECT_EQ((CriteriaList{"", "café@home"}), reread.AcceptAddressees);
}

TEST_F(MailKillFormTest, CancelPutsBackTheSwitchesButKeepsTheListEditsOutOfTheFile) {
    rules.OptKillSize = 1;
    rules.OptBytesKill = 5000;
    rules.MailKillTab = 2;
    WriteBytes(path, ":bulk\r\n");
    Load();
    form.txtBytes_Change("12");
    form.chkSizeExact_Click(true);
    form.txtExactBytes_Change("300");
    form.chkKillUnknown_Click(true);
    form.chkActive_Click(false);
    form.TabKill_Click(0);
    form.cmdApply_Click(KillSide::Accept, "friend");
    form.cmdCancel_Click();
    EXPECT_EQ(1, rules.OptMailKill);
    EXPECT_EQ(1, rules.OptKillSize);
    EXPECT_EQ(5000, rules.OptBytesKill);
    EXPECT_EQ(0, rules.OptKillSizeExact);
    EXPECT_EQ(0, rules.OptBytesKillExact);
    EXPECT_EQ(0, rules.OptKillUnknown);
    EXPECT_EQ(2, rules.MailKillTab);
    EXPECT_EQ((CriteriaList{"", "friend"}), rules.AcceptSenders); // stays in memory
    EXPECT_EQ(":bulk\r\n", ReadBytes(path));
}

TEST_F(MailKillFormTest, OpensOnTheTabOfTheLastOk) {
    const std::pair<int, int> cases[] = {{0, 0}, {2, 2}, {3, 0}, {-1, 0}};
    for (const auto& [stored, first] : cases) {
        rules.MailKillTab = stored;
        Load();
        EXPECT_EQ(first, form.Tab()) << stored;
    }
}

} // namespace
} // namespace pelnor::test
