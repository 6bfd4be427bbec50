// The kill rules run over a mail list: the rules come from a kill file, the
// options and size limits from the input's first bytes, the messages from its
// remaining lines. Every kill has its reason and is explained by the rules;
// an accepted sender is never killed.
#include "fuzz/WithTestDoubles.h"
#include "mailkill/KillFile.h"
#include "mailkill/MailKillMatching.h"
#include "mailkill/MailKillRig.h"
#include "text/Text8Bit.h"

namespace {

using namespace pelnor;

// Input: an options byte, two size bytes, then the kill file's lines up to an
// empty line, then one message a line: From, To, Subject, Cc, envelope sender
// and recipient, size, separated by TAB.
struct Input {
    unsigned Options = 0;
    int SizeLimit = 0;
    std::string KillFile;
    std::vector<MessageEntry> Messages;
};

Input Decode(const std::string& bytes) {
    Input in;
    if (bytes.size() < 3)
        return in;
    in.Options = static_cast<unsigned char>(bytes[0]);
    in.SizeLimit = static_cast<unsigned char>(bytes[1]) * 256 + static_cast<unsigned char>(bytes[2]);
    bool inKillFile = true;
    for (const std::string& line : fuzz::Lines(bytes.substr(3))) {
        if (inKillFile) {
            if (line.empty())
                inKillFile = false;
            else
                in.KillFile += line + "\r\n";
            continue;
        }
        MessageEntry m = test::WithEnvelope(
            test::WithCc(test::Received(ParseString(line, '\t', 1), ParseString(line, '\t', 2),
                                        ParseString(line, '\t', 3)),
                         ParseString(line, '\t', 4)),
            ParseString(line, '\t', 5), ParseString(line, '\t', 6));
        m.Size = static_cast<std::int64_t>(ParseString(line, '\t', 7).size()) * 100;
        in.Messages.push_back(m);
    }
    return in;
}

// A field's raw bytes and the text a person reads in it.
using Field = std::pair<const std::string&, const std::string&>;

bool AnyMatch(const CriteriaList& criteria, std::initializer_list<Field> fields) {
    for (const std::string& criterion : criteria)
        for (const Field& field : fields)
            if (CriterionMatches(PrepareField(field.first, field.second), PrepareCriterion(criterion)))
                return true;
    return false;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const Input in = Decode(fuzz::Text(data, size));
    test::MailKillRig rig(in.Messages);
    const std::string path = fuzz::ScratchFile("mailkill.txt");
    fuzz::WriteFile(path, in.KillFile);
    ReadKillFile(path, rig.Rules, rig.Fatal);

    rig.Rules.OptMailKill = 1;
    rig.Rules.OptKillSize = in.Options & 1;
    rig.Rules.OptKillSizeExact = (in.Options >> 1) & 1;
    rig.Rules.OptKillUnknown = (in.Options >> 2) & 1;
    rig.Rules.OptBytesKill = in.SizeLimit;
    rig.Rules.OptBytesKillExact = in.SizeLimit;
    rig.Account().AcceptOnHeaders = (in.Options >> 3) & 1;
    rig.Account().AcceptOnEnvelope = (in.Options >> 4) & 1;
    rig.List().EnvelopesRetrieved = (in.Options >> 5) & 1;
    rig.List().SizesRetrieved = (in.Options >> 6) & 1;
    rig.Apply();

    const KillRules& r = rig.Rules;
    const bool envelopes = rig.List().EnvelopesRetrieved;
    int marked = 0;
    const auto killed = rig.Killed();
    for (const auto& [k, reason] : killed) {
        ++marked;
        const MessageEntry& m = rig.Entry(k);
        fuzz::Require(!reason.empty(), "every kill keeps its reason");
        if (rig.Account().AcceptOnHeaders == 1)
            fuzz::Require(!AnyMatch(r.AcceptSenders, {{m.From, m.ShownFrom()}}) &&
                              !AnyMatch(r.AcceptSubjects, {{m.Subject, m.ShownSubject()}}) &&
                              !AnyMatch(r.AcceptAddressees, {{m.To, m.ShownTo()}, {m.Cc, m.ShownCc()}}),
                          "an accepted message is never killed");
        const std::string& envFrom = envelopes ? m.EnvelopeFrom : std::string();
        const std::string& envTo = envelopes ? m.EnvelopeTo : std::string();
        if (reason.rfind("Sender", 0) == 0)
            fuzz::Require(AnyMatch(r.KillSenders, {{m.From, m.ShownFrom()}, {envFrom, envFrom}}),
                          "a sender kill matches a kill sender");
        else if (reason.rfind("Subject", 0) == 0)
            fuzz::Require(AnyMatch(r.KillSubjects, {{m.Subject, m.ShownSubject()}}),
                          "a subject kill matches a kill subject");
        else if (reason.rfind("Addressee", 0) == 0)
            fuzz::Require(AnyMatch(r.KillAddressees, {{m.To, m.ShownTo()}, {envTo, envTo}}),
                          "an addressee kill matches");
        else if (reason.rfind("Length", 0) == 0)
            fuzz::Require(r.OptKillSize == 1 || r.OptKillSizeExact == 1, "a length kill needs a size rule");
        else
            fuzz::Require(r.OptKillUnknown == 1, "only the unknown-sender rule kills without a match");
    }
    fuzz::Require(rig.Session.MarkedCount == marked, "the marked count is the number of marks");
    fuzz::Require(!rig.Session.Busy, "the evaluation gives Busy back");
    fuzz::RequireNoDoubleComplaint();
    return 0;
}
