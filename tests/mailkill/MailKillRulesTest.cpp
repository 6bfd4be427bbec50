// Which messages the rules kill, and why: precedence, the fields each list is
// matched against, the account options and retrieval flags, and the matching rule.
#include "mailkill/MailKillMatching.h"
#include "mailkill/MailKillRig.h"

#include <gtest/gtest.h>

#include <functional>

namespace pelnor::test {
namespace {

TEST(MailKillMatchingTest, CaseInsensitiveSubstringWithoutTrimmingOrWildcards) {
    struct Case {
        const char* Field;
        const char* Criterion;
        bool Matches;
    };
    const Case cases[] = {
        {"Bulk Mailer", "bulk", true},
        {"hulkbulk", "BULK", true},
        {"bul k", "bulk", false},
        {"", "bulk", false},     // an empty field matches nothing
        {"anything", "", false}, // a deleted criterion matches nothing
        {"ab", " ", false},      // blanks are part of the criterion
        {"a b", " ", true},
        {"bulk", "bulk ", false}, // a criterion longer than the field
        {"*", "*", true},         // no wildcards: only itself
        {"abc", "a*c", false},
        {"l'\xE9t\xE9", "\xC9T\xC9", true}, // Windows-1252 accented letters fold too
        {"\x9A"
         "ance",
         "\x8A"
         "ANCE",
         true},
        {"\xF7", "\xD7", false}, // division and multiplication signs are no letter pair
    };
    for (const Case& c : cases)
        EXPECT_EQ(CriterionMatches(c.Field, c.Criterion), c.Matches) << c.Field << " / " << c.Criterion;
}

// A criterion is found in the text a person reads (case folded, NFC on both
// sides) or, as before, in the raw bytes.
TEST(MailKillMatchingTest, DecodedTextOrRawBytes) {
    const std::string decomposed = "Re\xCC\x81union de lundi"; // "e" and a combining acute
    struct Case {
        const char* Name;
        std::string Raw;
        std::string Criterion; // UTF-8, as typed
        bool Matches;
    };
    const Case cases[] = {
        {"Q word, typed as seen", "=?utf-8?q?R=C3=A9union?= de lundi", "Réunion de lundi", true},
        {"B word, other case", "=?utf-8?b?UsOpdW5pb24gZGUgbHVuZGk=?=", "RÉUNION", true},
        {"plain text hidden in a word", "=?utf-8?q?Party_on_Friday?=", "party on friday", true},
        {"full case folding", "=?utf-8?q?Gr=C3=B6=C3=9Fe_pr=C3=BCfen?=", "GRÖSSE", true},
        {"sharp s against ss", "Strasse", "Straße", true},
        {"composed typed, decomposed received", "=?utf-8?b?UmXMgXVuaW9uIGRlIGx1bmRp?=", "Réunion", true},
        {"decomposed typed, composed received", "R\xC3\xA9union", decomposed.substr(0, 4), true},
        {"an accent is no plain letter", "=?utf-8?q?R=C3=A9union?=", "Reunion", false},
        {"CJK", "=?gb2312?b?1tDOxA==?= news", "中文", true},
        {"raw Windows-1252 bytes",
         "Gr\xFC\xDF"
         "e",
         "GRÜSSE", true},
        {"raw UTF-8 bytes",
         "Gr\xC3\xBC\xC3\x9F"
         "e",
         "grüße", true},
        {"the raw bytes still count", "=?utf-8?q?R=C3=A9union?=", "=?UTF-8?Q?", true},
        {"undecodable word, as written", "=?x-unknown?q?abc?=", "X-UNKNOWN", true},
        {"no match", "=?utf-8?q?R=C3=A9union?=", "Lunch", false},
        {"empty field", "", "a", false},
        {"deleted criterion", "anything", "", false},
        {"a criterion of nothing but a combining mark", "abc", "\xCC\x81", false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Name);
        const MessageEntry entry = Received("", "", c.Raw);
        const PreparedField field = PrepareField(entry.Subject, entry.ShownSubject());
        EXPECT_EQ(CriterionMatches(field, PrepareCriterion(c.Criterion)), c.Matches);
    }
}

TEST(MailKillRulesTest, KillsByTheDecodedTextsAndLogsThem) {
    MailKillRig rig(
        {Received("=?utf-8?q?J=C3=BCrgen_M=C3=BCller?= <jm@example.de>", "me", "Hello"),
         Received("a@example.org", "me", "=?utf-8?q?R=C3=A9union?= de lundi"),
         Received("=?utf-8?b?546L5bCP5piO?= <w@example.cn>", "me", "=?utf-8?q?R=C3=A9union?= de lundi"),
         Received("b@example.org", "me", "R\xE9union de mardi")});
    rig.Rules.OptMailKill = 1;
    rig.Rules.KillSubjects.push_back("Réunion de lundi");
    rig.Rules.KillSenders.push_back("müller");
    rig.Rules.AcceptSenders.push_back("王小明"); // accepted: never killed
    rig.Apply();
    EXPECT_EQ(rig.Killed(),
              (std::map<int, std::string>{
                  {1, "Sender: 'Jürgen Müller <jm@example.de>' matches kill criterion of 'müller'"},
                  {2, "Subject: 'Réunion de lundi' matches kill criterion of 'Réunion de lundi'"}}));
}

struct RuleCase {
    const char* Name;
    std::vector<MessageEntry> Messages;
    std::function<void(MailKillRig&)> Setup;
    std::map<int, std::string> Killed; // message number -> reason
};

const std::string Unknown = "Message doesn't match any Accept criteria";

TEST(MailKillRulesTest, EachCaseKillsExactlyTheExpectedMessagesWithTheirReasons) {
    const RuleCase cases[] = {
        {"no criteria and no options kill nothing",
         {Mail("a@x", "me", "hi", 999999), Mail("", "", "")},
         [](MailKillRig&) {},
         {}},
        {"an accepted sender survives the size limit and the kill lists",
         {Mail("pal@friend.example", "me", "cheap offer", 9000), Mail("spam@bulk", "me", "cheap offer", 50)},
         [](MailKillRig& r) {
             r.Rules.AcceptSenders.push_back("FRIEND.example");
             r.Rules.KillSenders.push_back("friend");
             r.Rules.KillSubjects.push_back("offer");
             r.Rules.OptKillSize = 1, r.Rules.OptBytesKill = 1000;
         },
         {{2, "Subject: 'cheap offer' matches kill criterion of 'offer'"}}},
        {"kill unknown without accept options kills everything, even what an accept list names",
         {Mail("pal@friend", "me", "a"), Mail("x@y", "me", "b")},
         [](MailKillRig& r) {
             r.Rules.OptKillUnknown = 1;
             r.Rules.AcceptSenders.push_back("friend");
             r.Account().AcceptOnHeaders = 0, r.Account().AcceptOnEnvelope = 0;
         },
         {{1, Unknown}, {2, Unknown}}},
        {"kill unknown keeps the accepted and ignores kill lists and sizes",
         {Mail("pal@friend", "me", "spam", 99999), Mail("x@y", "me", "spam", 10),
          Mail("z", "team@work", "q")},
         [](MailKillRig& r) {
             r.Rules.OptKillUnknown = 1;
             r.Rules.AcceptSenders.push_back("friend");
             r.Rules.AcceptAddressees.push_back("team@");
             r.Rules.KillSubjects.push_back("spam");
             r.Rules.OptKillSize = 1, r.Rules.OptBytesKill = 100;
         },
         {{2, Unknown}}},
        {"longer than is strictly greater",
         {Mail("a", "b", "c", 5000), Mail("a", "b", "c", 5001)},
         [](MailKillRig& r) { r.Rules.OptKillSize = 1, r.Rules.OptBytesKill = 5000; },
         {{2, "Length of 5001 exceeds kill criterion length of 5000"}}},
        {"with both size options the exceeds reason wins",
         {Mail("a", "b", "c", 200), Mail("a", "b", "c", 100)},
         [](MailKillRig& r) {
             r.Rules.OptKillSize = 1, r.Rules.OptBytesKill = 100;
             r.Rules.OptKillSizeExact = 1, r.Rules.OptBytesKillExact = 200;
         },
         {{1, "Length of 200 exceeds kill criterion length of 100"}}},
        {"of size is exactly equal",
         {Mail("a", "b", "c", 199), Mail("a", "b", "c", 200), Mail("a", "b", "c", 201)},
         [](MailKillRig& r) { r.Rules.OptKillSizeExact = 1, r.Rules.OptBytesKillExact = 200; },
         {{2, "Length of 200 equals kill criterion length of 200"}}},
        {"sizes not retrieved: no size kills",
         {Mail("a", "b", "c", 9000)},
         [](MailKillRig& r) {
             r.Rules.OptKillSize = 1, r.Rules.OptBytesKill = 10;
             r.List().SizesRetrieved = false;
         },
         {}},
        {"substring in any letter case",
         {Mail("Bulk Mailer", "me", "s"), Mail("hulkbulk", "me", "s"), Mail("bul k", "me", "s")},
         [](MailKillRig& r) { r.Rules.KillSenders.push_back("bulk"); },
         {{1, "Sender: 'Bulk Mailer' matches kill criterion of 'bulk'"},
          {2, "Sender: 'hulkbulk' matches kill criterion of 'bulk'"}}},
        {"a kill addressee only in Cc kills nothing; an accept addressee in Cc accepts",
         {WithCc(Mail("a", "me", "win"), "list@team"), WithCc(Mail("a", "me", "lose"), "crowd@team")},
         [](MailKillRig& r) {
             r.Rules.KillAddressees.push_back("@team");
             r.Rules.AcceptAddressees.push_back("crowd");
             r.Rules.KillSubjects.push_back("lose");
         },
         {}},
        {"kill criteria ignore envelopes that were not retrieved",
         {WithEnvelope(Mail("a", "me", "s"), "bounce@bulk", "me")},
         [](MailKillRig& r) { r.Rules.KillSenders.push_back("bulk"); },
         {}},
        {"kill criteria use retrieved envelopes; the header field is tried first",
         {WithEnvelope(Mail("a", "me", "s"), "bounce@bulk", "me"),
          WithEnvelope(Mail("bulk news", "me", "s"), "news@bulk", "me")},
         [](MailKillRig& r) {
             r.List().EnvelopesRetrieved = true;
             r.Rules.KillSenders.push_back("bulk");
         },
         {{1, "Sender: 'bounce@bulk' matches kill criterion of 'bulk'"},
          {2, "Sender: 'bulk news' matches kill criterion of 'bulk'"}}},
        {"headers not retrieved: only the envelope fields are matched",
         {WithEnvelope(Mail("bulk", "bulk", "bulk"), "ok", "ok"),
          WithEnvelope(Mail("", "", ""), "x", "all@bulk")},
         [](MailKillRig& r) {
             r.List().HeadersRetrieved = false, r.List().EnvelopesRetrieved = true;
             r.Rules.KillAddressees.push_back("bulk");
             r.Rules.KillSenders.push_back("bulk");
             r.Rules.KillSubjects.push_back("bulk");
         },
         {{2, "Addressee: 'all@bulk' matches kill criterion of 'bulk'"}}},
        {"accept options: only the envelope when AcceptOnHeaders is 0",
         {WithEnvelope(Mail("pal@friend", "me", "s"), "x", "me"),
          WithEnvelope(Mail("x", "me", "s"), "pal@friend", "me")},
         [](MailKillRig& r) {
             r.List().EnvelopesRetrieved = true;
             r.Account().AcceptOnHeaders = 0, r.Account().AcceptOnEnvelope = 1;
             r.Rules.AcceptSenders.push_back("friend");
             r.Rules.KillSubjects.push_back("s");
         },
         {{1, "Subject: 's' matches kill criterion of 's'"}}},
        {"accept options: the envelope is ignored by default",
         {WithEnvelope(Mail("x", "me", "s"), "pal@friend", "me")},
         [](MailKillRig& r) {
             r.List().EnvelopesRetrieved = true;
             r.Rules.AcceptSenders.push_back("friend");
             r.Rules.KillSubjects.push_back("s");
         },
         {{1, "Subject: 's' matches kill criterion of 's'"}}},
        {"the first test that kills decides the reason: size, addressees, senders, subjects",
         {Mail("bad", "bad", "bad", 5000), Mail("bad", "bad", "bad"), Mail("bad", "me", "bad"),
          Mail("x", "me", "bad")},
         [](MailKillRig& r) {
             r.Rules.OptKillSize = 1, r.Rules.OptBytesKill = 1000;
             r.Rules.KillAddressees.push_back("bad");
             r.Rules.KillSenders.push_back("bad");
             r.Rules.KillSubjects.push_back("bad");
         },
         {{1, "Length of 5000 exceeds kill criterion length of 1000"},
          {2, "Addressee: 'bad' matches kill criterion of 'bad'"},
          {3, "Sender: 'bad' matches kill criterion of 'bad'"},
          {4, "Subject: 'bad' matches kill criterion of 'bad'"}}},
        {"criteria are tried in list order, deleted ones skipped",
         {Mail("big bulk sale", "me", "s")},
         [](MailKillRig& r) {
             r.Rules.KillSenders = {"", "", "sale", "bulk"};
         },
         {{1, "Sender: 'big bulk sale' matches kill criterion of 'sale'"}}},
        {"empty fields and blank criteria",
         {Mail("a", "me", ""), Mail("a", "me", "ab"), Mail("a", "me", "a b")},
         [](MailKillRig& r) {
             r.Rules.KillSubjects = {"", "", " "};
         },
         {{3, "Subject: 'a b' matches kill criterion of ' '"}}},
    };
    for (const RuleCase& c : cases) {
        SCOPED_TRACE(c.Name);
        MailKillRig rig(c.Messages);
        c.Setup(rig);
        rig.Apply();
        EXPECT_EQ(rig.Killed(), c.Killed);
        EXPECT_EQ(rig.Session.MarkedCount, static_cast<int>(c.Killed.size()));
        EXPECT_EQ(rig.Session.DeletionsRequested, !c.Killed.empty());
        for (int k = 1; k <= rig.List().MessageCount; ++k)
            EXPECT_EQ(rig.Entry(k).DeletionState == Deletion::ToBeDeleted, c.Killed.count(k) == 1)
                << "message " << k;
    }
}

TEST(MailKillRulesTest, EachRunStartsAfreshAndKeepsOnlyTheReasons) {
    MailKillRig rig({Mail("bulk", "me", "a"), Mail("pal", "me", "b"), Mail("x", "me", "c")});
    rig.Rules.KillSenders.push_back("bulk");
    rig.Entry(3).DeletionMark = 1,
    rig.Entry(3).DeletionState = Deletion::ToBeDeleted; // marked by hand, matches nothing
    rig.Session.MarkedCount = 1;
    rig.Session.KillReasons[2] = "an earlier reason";
    rig.Apply();
    rig.Apply();
    EXPECT_EQ(rig.Killed(),
              (std::map<int, std::string>{{1, "Sender: 'bulk' matches kill criterion of 'bulk'"}}));
    EXPECT_EQ(rig.Session.MarkedCount, 1);

    rig.Rules.KillSenders = {"", "pal"};
    rig.Apply();
    EXPECT_EQ(rig.Killed(),
              (std::map<int, std::string>{{2, "Sender: 'pal' matches kill criterion of 'pal'"}}));
    EXPECT_EQ(rig.Session.MarkedCount, 1);
    // Reasons are not cleared between runs; a message no longer killed keeps its old one.
    EXPECT_EQ(rig.Session.KillReasons[1], "Sender: 'bulk' matches kill criterion of 'bulk'");
}

TEST(MailKillRulesTest, OnlyTheConnectedAccountsMessagesAreTouched) {
    MailKillRig rig({Mail("bulk", "me", "a")});
    MessageEntry& bobs = *rig.State.EntryOf(2, 1);
    bobs = Mail("bulk", "me", "a");
    bobs.DeletionMark = 1;
    rig.Rules.OptKillUnknown = 1;
    rig.Apply();
    EXPECT_EQ(rig.Killed().size(), 1u);
    EXPECT_EQ(rig.State.EntryOf(2, 2)->DeletionMark, 0);
    EXPECT_EQ(bobs.DeletionMark, 1);
}

} // namespace
} // namespace pelnor::test
