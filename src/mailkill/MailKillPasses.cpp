// The eight passes of an evaluation, in their order, with the fields each list
// is matched against and the reason each kill records.
#include "mailkill/MailKillMatching.h"
#include "mailkill/MailKillRun.h"

#include <initializer_list>
#include <memory>

namespace pelnor::mailkill_detail {

namespace {

// The six lists, each criterion prepared once for the whole evaluation.
struct PreparedLists {
    // Each list is prepared once here, so a criterion's byte form and match key are not worked out
    // again for every message.
    explicit PreparedLists(const KillRules& r)
        : AcceptSenders(Prepared(r.AcceptSenders)), KillSenders(Prepared(r.KillSenders)),
          AcceptSubjects(Prepared(r.AcceptSubjects)), KillSubjects(Prepared(r.KillSubjects)),
          AcceptAddressees(Prepared(r.AcceptAddressees)), KillAddressees(Prepared(r.KillAddressees)) {}
    // Emptied (deleted) entries are dropped, so no empty criterion reaches the matching; the rest
    // keep list order, which decides which criterion a kill reason names.
    static std::vector<PreparedCriterion> Prepared(const CriteriaList& list) {
        std::vector<PreparedCriterion> prepared;
        for (const std::string& entry : list)
            if (!entry.empty())
                prepared.push_back(PrepareCriterion(entry));
        return prepared;
    }
    std::vector<PreparedCriterion> AcceptSenders, KillSenders, AcceptSubjects, KillSubjects, AcceptAddressees,
        KillAddressees;
};

// A field of the message in use for this pass: its raw bytes and its decoded text.
struct Field {
    // nullptr when the pass does not use this field for the message; Shown is then nullptr too.
    const std::string* Raw;
    const std::string* Shown;
};

// The two texts a kill reason quotes.
struct Match {
    std::string Field; // as a person reads it
    std::string Criterion;
};

// Criteria in list order and, for each, the fields in the order given; a field
// whose Raw is nullptr is not in use for this message.
std::optional<Match> FirstMatch(const std::vector<PreparedCriterion>& criteria,
                                std::initializer_list<Field> fields) {
    // An empty list returns at once, before any field's match key is computed.
    if (criteria.empty())
        return std::nullopt;
    // Fields are prepared once per message, not once per criterion.
    std::vector<PreparedField> prepared;
    for (const Field& field : fields)
        if (field.Raw != nullptr)
            prepared.push_back(PrepareField(*field.Raw, *field.Shown));
    // Criteria form the outer loop, so the first criterion in list order wins. With criteria
    // "spam" then "foo", To "foo" and EnvelopeTo "spam", the match is EnvelopeTo with "spam".
    for (const PreparedCriterion& criterion : criteria)
        for (const PreparedField& field : prepared)
            if (CriterionMatches(field, criterion))
                return Match{*field.Shown, criterion.Text};
    return std::nullopt;
}

// An accept hit is an empty string, because RunPass only tests whether a value is present; nullopt
// means no hit.
std::optional<std::string> Accepted(bool matched) {
    return matched ? std::optional<std::string>(std::string()) : std::nullopt;
}

std::optional<std::string> KilledBy(const char* what, const std::optional<Match>& match) {
    if (!match)
        return std::nullopt;
    return std::string(what) + ": '" + match->Field + "' matches kill criterion of '" + match->Criterion +
           "'";
}

Field Used(bool used, const std::string& raw, const std::string& shown) {
    return used ? Field{&raw, &shown} : Field{nullptr, nullptr};
}

} // namespace

// RunPass skips any message whose state is no longer None, so the accept passes come first: a
// message they accept is left alone by every kill pass after them.
std::vector<MailKillRun::Pass> MailKillRun::Passes() const {
    const MailList& list = state_.ListOf(account_);
    const AccountSettings& account = state_.AccountOf(account_);
    const bool headers = list.HeadersRetrieved;
    const bool envelopes = list.EnvelopesRetrieved;
    // The account's options restrict the accept criteria only.
    const bool acceptHeaders = account.AcceptOnHeaders == 1 && headers;
    const bool acceptEnvelope = account.AcceptOnEnvelope == 1 && envelopes;
    const bool killUnknown = rules_.OptKillUnknown == 1;
    // Shared by the passes' checks, which outlive this call.
    const auto lists = std::make_shared<const PreparedLists>(rules_);
    // The size check holds this reference to the run's own copy of the rules, which lives as long
    // as the run.
    const KillRules& r = rules_;

    return {
        {" Checking message addressees against mail accept criteria", acceptHeaders || acceptEnvelope,
         HasLiveEntries(r.AcceptAddressees), true,
         [lists, acceptHeaders, acceptEnvelope](const MessageEntry& m) {
             // Addressees are accepted on To and Cc from the headers, and on the envelope
             // recipient.
             return Accepted(
                 FirstMatch(lists->AcceptAddressees,
                            {Used(acceptHeaders, m.To, m.ShownTo()), Used(acceptHeaders, m.Cc, m.ShownCc()),
                             Used(acceptEnvelope, m.EnvelopeTo, m.ShownEnvelopeTo())})
                     .has_value());
         }},
        {" Checking message senders against mail accept criteria", acceptHeaders || acceptEnvelope,
         HasLiveEntries(r.AcceptSenders), true,
         [lists, acceptHeaders, acceptEnvelope](const MessageEntry& m) {
             return Accepted(FirstMatch(lists->AcceptSenders,
                                        {Used(acceptHeaders, m.From, m.ShownFrom()),
                                         Used(acceptEnvelope, m.EnvelopeFrom, m.ShownEnvelopeFrom())})
                                 .has_value());
         }},
        {" Checking message subjects against mail accept criteria", acceptHeaders,
         HasLiveEntries(r.AcceptSubjects), true,
         [lists](const MessageEntry& m) {
             // Runs already requires acceptHeaders, so the subject is always used here.
             return Accepted(
                 FirstMatch(lists->AcceptSubjects, {Used(true, m.Subject, m.ShownSubject())}).has_value());
         }},
        {" Checking for messages not specifically accepted", killUnknown, true, false,
         [](const MessageEntry&) {
             // Every message not accepted by then is killed. Because each later pass needs
             // !killUnknown in Runs, this pass stands in for all of them.
             return std::optional<std::string>("Message doesn't match any Accept criteria");
         }},
        {" Checking message sizes against mail kill criteria",
         !killUnknown && (r.OptKillSize == 1 || r.OptKillSizeExact == 1) && list.SizesRetrieved, true, false,
         [&r](const MessageEntry& m) -> std::optional<std::string> {
             // "Exceeds" is strictly greater. With a limit of 5000, a 5000-byte message passes
             // this test, though an exact size of 5000 would still kill it below.
             if (r.OptKillSize == 1 && m.Size > r.OptBytesKill)
                 return "Length of " + std::to_string(m.Size) + " exceeds kill criterion length of " +
                        std::to_string(r.OptBytesKill);
             if (r.OptKillSizeExact == 1 && m.Size == r.OptBytesKillExact)
                 return "Length of " + std::to_string(m.Size) + " equals kill criterion length of " +
                        std::to_string(r.OptBytesKillExact);
             return std::nullopt;
         }},
        {" Checking message addressees against mail kill criteria", !killUnknown && (headers || envelopes),
         HasLiveEntries(r.KillAddressees), false,
         [lists, headers, envelopes](const MessageEntry& m) {
             // Cc is not used by the kill criteria.
             return KilledBy("Addressee", FirstMatch(lists->KillAddressees,
                                                     {Used(headers, m.To, m.ShownTo()),
                                                      Used(envelopes, m.EnvelopeTo, m.ShownEnvelopeTo())}));
         }},
        {" Checking message senders against mail kill criteria", !killUnknown && (headers || envelopes),
         HasLiveEntries(r.KillSenders), false,
         [lists, headers, envelopes](const MessageEntry& m) {
             // Senders are killed on From in the headers and on the envelope sender, each when
             // retrieved.
             return KilledBy("Sender", FirstMatch(lists->KillSenders,
                                                  {Used(headers, m.From, m.ShownFrom()),
                                                   Used(envelopes, m.EnvelopeFrom, m.ShownEnvelopeFrom())}));
         }},
        {" Checking message subjects against mail kill criteria", !killUnknown && headers,
         HasLiveEntries(r.KillSubjects), false,
         [lists](const MessageEntry& m) {
             // Runs already requires headers, so the subject is always used here.
             return KilledBy("Subject",
                             FirstMatch(lists->KillSubjects, {Used(true, m.Subject, m.ShownSubject())}));
         }},
    };
}

} // namespace pelnor::mailkill_detail
