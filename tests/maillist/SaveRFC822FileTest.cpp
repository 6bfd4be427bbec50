// The writer of saved mailbox files: pelx.tmp in, one entry appended out.
#include "maillist/SavingRig.h"

#include "maillist/MailboxEntry.h"

#include <filesystem>
#include <unistd.h>

namespace pelnor::test {
namespace {

// Inserted ahead of the message whenever the Date header cannot be turned into the separator date;
// those entries then use Now instead.
const std::string Warning = "X-Pelnor-Warning: 'Date:' header in message is not RFC-822 conformant\r\n";
// The separator date the cases expect when no usable Date header exists; the rig's clock must give
// exactly this.
const std::string Now = "Sun Dec 13 09:05:07 2026";

// One save: Temp is the message text in pelx.tmp, and Entry is the exact bytes the mailbox file
// holds afterwards.
struct EntryCase {
    const char* Name;
    std::string Temp;  // pelx.tmp
    std::string Entry; // what the saved file gets
};

// Each case starts a fresh rig with box.txt remembered, saves once, compares the whole file byte
// for byte, then checks the last saved file and the window caption.
TEST(SaveRFC822File, WritesOneEntryPerMessage) {
    const std::string received = "Return-Path: <mary@example.com>\r\n";
    // For example "Mon, 12 Jan 1998 10:00:00 +0000" becomes "Mon Jan 12 10:00:00 1998" and "12 Jan
    // 98 10:00 GMT" becomes "Jan 12 10:00 98". The blank line after the headers is doubled. Only
    // body lines starting "From " are escaped. A From header on the first line is not found, which
    // leaves two blanks in the separator.
    const EntryCase cases[] = {
        {"conformant date with weekday; display name and angle brackets",
         received + "From: Mary Smith <mary@example.com>\r\nTo: Bob <bob@example.org>\r\n"
                    "Date: Mon, 12 Jan 1998 10:00:00 +0000\r\nSubject: Hi\r\n\r\nBody line\r\n",
         "From mary@example.com Mon Jan 12 10:00:00 1998\r\n" + received +
             "From: Mary Smith <mary@example.com>\r\nTo: Bob <bob@example.org>\r\n"
             "Date: Mon, 12 Jan 1998 10:00:00 +0000\r\nSubject: Hi\r\n\r\n\r\nBody line\r\n"},
        {"conformant date without weekday",
         received + "From: mary@example.com\r\nDate: 12 Jan 98 10:00 GMT\r\n\r\nx\r\n",
         "From mary@example.com Jan 12 10:00 98\r\n" + received +
             "From: mary@example.com\r\nDate: 12 Jan 98 10:00 GMT\r\n\r\n\r\nx\r\n"},
        {"two blanks before a one-digit day: the current date and the warning",
         received + "From: mary@example.com\r\nDate: Mon,  2 Jan 1998 10:00:00\r\n\r\nx\r\n",
         "From mary@example.com " + Now + "\r\n" + Warning + received +
             "From: mary@example.com\r\nDate: Mon,  2 Jan 1998 10:00:00\r\n\r\n\r\nx\r\n"},
        {"month in capitals",
         received + "From: mary@example.com\r\nDate: Mon, 12 JAN 1998 10:00:00\r\n\r\nx\r\n",
         "From mary@example.com " + Now + "\r\n" + Warning + received +
             "From: mary@example.com\r\nDate: Mon, 12 JAN 1998 10:00:00\r\n\r\n\r\nx\r\n"},
        {"no Date header at all", received + "From: mary@example.com\r\n\r\nx\r\n",
         "From mary@example.com " + Now + "\r\n" + Warning + received +
             "From: mary@example.com\r\n\r\n\r\nx\r\n"},
        {"the server's own separator line gives way to ours, in any case",
         "from MAILER-DAEMON Sat Jan  3 01:05:34 1998\r\n" + received +
             "From: mary@example.com\r\nDate: Sat, 3 Jan 1998 01:05:34 -0500\r\n\r\nx\r\n",
         "From mary@example.com Sat Jan 3 01:05:34 1998\r\n" + received +
             "From: mary@example.com\r\nDate: Sat, 3 Jan 1998 01:05:34 -0500\r\n\r\n\r\nx\r\n"},
        {"a From header on the first line is not found; Reply-To and other cases never match",
         "From: first@example.com\r\nreply-to: r@example.com\r\nfrom: lower@example.com\r\n"
         "Date: Tue, 1 Dec 2026 08:00:00 +0100\r\n\r\nx\r\n",
         "From  Tue Dec 1 08:00:00 2026\r\nFrom: first@example.com\r\nreply-to: r@example.com\r\n"
         "from: lower@example.com\r\nDate: Tue, 1 Dec 2026 08:00:00 +0100\r\n\r\n\r\nx\r\n"},
        {"body lines that begin with From and a blank are escaped, nothing else",
         received + "From: m@example.com\r\nDate: 12 Jan 98 10:00\r\n\r\nFrom here\r\nfrom there\r\nFrom\r\n"
                    "From \r\n>From quoted\r\n From indented\r\nFromage\r\n",
         "From m@example.com Jan 12 10:00 98\r\n" + received +
             "From: m@example.com\r\nDate: 12 Jan 98 10:00\r\n\r\n\r\n>From here\r\nfrom there\r\nFrom\r\n"
             ">From \r\n>From quoted\r\n From indented\r\nFromage\r\n"},
        {"8-bit bytes pass unchanged",
         received +
             "From: Ren\xe9 <rene@example.com>\r\nSubject: Caf\xe9 \x80\r\nDate: 12 Jan 98 10:00\r\n\r\n"
             "\xe0 bient\xf4t \x81\x8d\xff\r\n",
         "From rene@example.com Jan 12 10:00 98\r\n" + received +
             "From: Ren\xe9 <rene@example.com>\r\nSubject: Caf\xe9 \x80\r\nDate: 12 Jan 98 10:00\r\n\r\n\r\n"
             "\xe0 bient\xf4t \x81\x8d\xff\r\n"},
        {"headers only (a header display): no body, no second empty line",
         received + "From: m@example.com\r\nDate: 12 Jan 98 10:00\r\n",
         "From m@example.com Jan 12 10:00 98\r\n" + received +
             "From: m@example.com\r\nDate: 12 Jan 98 10:00\r\n\r\n"},
    };
    for (const EntryCase& c : cases) {
        SCOPED_TRACE(c.Name);
        SavingRig rig;
        rig.Remember("box.txt");
        rig.SaveText(c.Temp);
        EXPECT_EQ(c.Entry, ReadBytes(rig.MailboxFile("box.txt")));
        EXPECT_EQ(rig.MailboxFile("box.txt"), rig.Saving.LastSavedFile());
        EXPECT_EQ("Selected Message (Saved in " + rig.MailboxFile("box.txt") + ")", rig.Caption.Shown);
    }
}

// Earlier content stays first, and each save appends exactly one entry after it.
TEST(SaveRFC822File, AppendsAndKeepsWhatTheFileHeld) {
    SavingRig rig;
    rig.Remember("box.txt");
    const std::string path = rig.MailboxFile("box.txt");
    WriteBytes(path, "earlier\r\n");
    ::chmod(path.c_str(), 0644);
    rig.SaveText("X: 1\r\nFrom: a@example.com\r\nDate: 12 Jan 98 10:00\r\n\r\nfirst body\r\n");
    rig.SaveText("X: 2\r\nFrom: b@example.com\r\nDate: 13 Jan 98 11:00\r\n\r\nsecond body\r\n");
    EXPECT_EQ("earlier\r\n"
              "From a@example.com Jan 12 10:00 98\r\nX: 1\r\nFrom: a@example.com\r\nDate: 12 Jan 98 "
              "10:00\r\n\r\n\r\n"
              "first body\r\n"
              "From b@example.com Jan 13 11:00 98\r\nX: 2\r\nFrom: b@example.com\r\nDate: 13 Jan 98 "
              "11:00\r\n\r\n\r\n"
              "second body\r\n",
              ReadBytes(path));
    EXPECT_EQ(0644u, SavingRig::Mode(path)); // an existing file keeps its mode

    rig.Remember("new.txt");
    rig.SaveText("X: 3\r\n\r\nbody\r\n");
    EXPECT_EQ(0600u, SavingRig::Mode(rig.MailboxFile("new.txt"))); // a new one is its owner's alone
}

// Box is the part of the expected text that follows the path.
TEST(SaveRFC822File, AnUnwritableTargetShowsWhyAndWritesNothing) {
    struct Target {
        const char* Name;
        std::string Directory, File; // the remembered Save As file
        std::string Box;             // after "Unable to save this message to:" and the path
    };
    // Used only to learn the test's mailbox folder for building the targets.
    SavingRig probe;
    const std::string missing = probe.Mailbox.Path().string() + "/gone/";
    // The last target has an empty file name, so the path is the folder itself.
    const Target targets[] = {
        {"no remembered file", "", "", "\r\nError 76: Path not found"},
        {"a folder that is gone", missing, "box.txt", "\r\nError 76: Path not found"},
        {"a disk that is full", "/dev/", "full", "\r\nError 61: Disk full"},
        {"a folder in the file's place", probe.Mailbox.Path().string() + "/", "",
         "\r\nError 75: Path/File access error"},
    };
    for (const Target& t : targets) {
        SCOPED_TRACE(t.Name);
        // Only the device itself: never a file of our own outside the test's folders.
        if (t.Directory == "/dev/" && !std::filesystem::is_character_file("/dev/full"))
            continue;
        SavingRig rig;
        rig.State.Options.SaveDirectory = t.Directory;
        rig.State.Options.SaveFileName = t.File;
        // Directory and file are joined with no separator added, and the expected box text uses
        // this same string.
        const std::string path = rig.State.Options.SaveDirectory + t.File;
        rig.Boxes.Expect(BoxAnswer::Ok);
        rig.SaveText("X: 1\r\n\r\nbody\r\n");
        ASSERT_EQ(1u, rig.Boxes.Shown.size());
        EXPECT_EQ("Unable to save this message to:" + path + t.Box, rig.Boxes.Shown[0].Text);
        EXPECT_EQ(BoxIcon::Critical, rig.Boxes.Shown[0].Icon);
        // A failed save records no last saved file and sets no caption.
        EXPECT_EQ("", rig.Saving.LastSavedFile());
        EXPECT_EQ("", rig.Caption.Shown);
    }
    if (::geteuid() != 0) { // root writes anywhere
        SavingRig rig;
        rig.Remember("box.txt");
        // A read-only existing file must refuse the save and keep its content.
        WriteBytes(rig.MailboxFile("box.txt"), "kept\r\n");
        ::chmod(rig.MailboxFile("box.txt").c_str(), 0400);
        rig.Boxes.Expect(BoxAnswer::Ok);
        rig.SaveText("X: 1\r\n\r\nbody\r\n");
        ASSERT_EQ(1u, rig.Boxes.Shown.size());
        EXPECT_NE(std::string::npos, rig.Boxes.Shown[0].Text.find("Error 70: Permission denied"));
        EXPECT_EQ("kept\r\n", ReadBytes(rig.MailboxFile("box.txt")));
    }
}

// The stem keeps letters and digits of the local part, at most 8 of them and only from its first
// 20 characters. Blanks, punctuation and 8-bit bytes are dropped: "Mary.O'Brien-Smith" gives
// "MaryOBri" and "J\xf6rg2" gives "Jrg2".
TEST(AutomaticFileName, StemOfTheLocalPart) {
    const std::pair<const char*, const char*> cases[] = {
        {"Mary.O'Brien-Smith@example.com", "MaryOBri"},
        {"  bob @example.com", "bob"},
        {"a.b.c.d.e.f.g.h.i.j.k.l.m.n@example.com", "abcdefgh"},
        {"..................../etc@example.com", ""}, // only the first 20 characters count
        {"_-+.@example.com", ""},
        {"J\xf6rg2@example.com", "Jrg2"},
        {"undisclosed-recipients:;", ""},
    };
    for (const auto& [address, stem] : cases)
        EXPECT_EQ(stem, AutomaticStem(address)) << address;
}

TEST(AutomaticFileName, AliasesApplyInOrderAndOnlyAsPlainFileNames) {
    RecordingLogger log;
    // Pairs are set from index 1 up; index 0 stays value-initialised.
    std::array<AliasPair, MaxAccounts + 1> aliases{};
    aliases[1] = {"MaryOBri", "mary"};
    aliases[2] = {"mary", "family"};
    aliases[3] = {"bob", "../bob"};
    aliases[4] = {"carol", ".."};
    aliases[5] = {"", "empty"};
    aliases[6] = {"Dave", "dave"};
    // Pairs apply in order, so one stem can be replaced twice: "MaryOBri" becomes "mary" by pair
    // 1, then "family" by pair 2, and both steps are logged.
    EXPECT_EQ("family", ApplyAliases("MaryOBri", aliases, log));
    // "../bob" and ".." are not plain file names, so each is refused, logged, and the stem kept.
    EXPECT_EQ("bob", ApplyAliases("bob", aliases, log));
    EXPECT_EQ("carol", ApplyAliases("carol", aliases, log));
    EXPECT_EQ("", ApplyAliases("", aliases, log)); // a free pair never applies
    EXPECT_EQ("dave", ApplyAliases("Dave", aliases, log));
    EXPECT_EQ("DAVE", ApplyAliases("DAVE", aliases, log)); // exact case
    EXPECT_EQ((std::vector<std::string>{
                  "Automatic file name 'MaryOBri' replaced by its alias 'mary'",
                  "Automatic file name 'mary' replaced by its alias 'family'",
                  "Alias '../bob' of automatic file name 'bob' is not a plain file name: 'bob' kept",
                  "Alias '..' of automatic file name 'carol' is not a plain file name: 'carol' kept",
                  "Automatic file name 'Dave' replaced by its alias 'dave'",
              }),
              log.SessionTexts(1));
}

} // namespace
} // namespace pelnor::test
