// The eight passes of an evaluation, in their order, with the fields each list
// is matched against and the reason each kill records.
#include "mailkill/MailKillMatching.h"
#include "mailkill/MailKillRun.h"

#include <initializer_list>

namespace pelnor::mailkill_detail {

namespace {

struct Match {
    std::string Field;
    std::string Criterion;
};

// Criteria in list order and, for each, the fields in the order given; a field
// passed as nullptr is not in use for this message.
std::optional<Match> FirstMatch(const CriteriaList& criteria,
                                std::initializer_list<const std::string*> fields) {
    for (const std::string& criterion : criteria) {
        if (criterion.empty())
            continue;
        for (const std::string* field : fields)
            if (field != nullptr && CriterionMatches(*field, criterion))
                return Match{*field, criterion};
    }
    return std::nullopt;
}

std::optional<std::string> Accepted(bool matched) {
    return matched ? std::optional<std::string>(std::string()) : std::nullopt;
}

std::optional<std::string> KilledBy(const char* what, const std::optional<Match>& match) {
    if (!match)
        return std::nullopt;
    return std::string(what) + ": '" + match->Field + "' matches kill criterion of '" + match->Criterion +
           "'";
}

const std::string* Used(bool used, const std::string& field) {
    return used ? &field : nullptr;
}

} // namespace

std::vector<MailKillRun::Pass> MailKillRun::Passes() const {
    const MailList& list = state_.ListOf(account_);
    const AccountSettings& account = state_.AccountOf(account_);
    const bool headers = list.HeadersRetrieved;
    const bool envelopes = list.EnvelopesRetrieved;
    // The account's options restrict the accept criteria only.
    const bool acceptHeaders = account.AcceptOnHeaders == 1 && headers;
    const bool acceptEnvelope = account.AcceptOnEnvelope == 1 && envelopes;
    const bool killUnknown = rules_.OptKillUnknown == 1;
    const KillRules& r = rules_;

    return {
        {" Checking message addressees against mail accept criteria", acceptHeaders || acceptEnvelope,
         HasLiveEntries(r.AcceptAddressees), true,
         [&r, acceptHeaders, acceptEnvelope](const MessageEntry& m) {
             return Accepted(
                 FirstMatch(r.AcceptAddressees, {Used(acceptHeaders, m.To), Used(acceptHeaders, m.Cc),
                                                 Used(acceptEnvelope, m.EnvelopeTo)})
                     .has_value());
         }},
        {" Checking message senders against mail accept criteria", acceptHeaders || acceptEnvelope,
         HasLiveEntries(r.AcceptSenders), true,
         [&r, acceptHeaders, acceptEnvelope](const MessageEntry& m) {
             return Accepted(FirstMatch(r.AcceptSenders,
                                        {Used(acceptHeaders, m.From), Used(acceptEnvelope, m.EnvelopeFrom)})
                                 .has_value());
         }},
        {" Checking message subjects against mail accept criteria", acceptHeaders,
         HasLiveEntries(r.AcceptSubjects), true,
         [&r](const MessageEntry& m) {
             return Accepted(FirstMatch(r.AcceptSubjects, {&m.Subject}).has_value());
         }},
        {" Checking for messages not specifically accepted", killUnknown, true, false,
         [](const MessageEntry&) {
             return std::optional<std::string>("Message doesn't match any Accept criteria");
         }},
        {" Checking message sizes against mail kill criteria",
         !killUnknown && (r.OptKillSize == 1 || r.OptKillSizeExact == 1) && list.SizesRetrieved, true, false,
         [&r](const MessageEntry& m) -> std::optional<std::string> {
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
         [&r, headers, envelopes](const MessageEntry& m) {
             // Cc is not used by the kill criteria.
             return KilledBy("Addressee", FirstMatch(r.KillAddressees,
                                                     {Used(headers, m.To), Used(envelopes, m.EnvelopeTo)}));
         }},
        {" Checking message senders against mail kill criteria", !killUnknown && (headers || envelopes),
         HasLiveEntries(r.KillSenders), false,
         [&r, headers, envelopes](const MessageEntry& m) {
             return KilledBy("Sender", FirstMatch(r.KillSenders,
                                                  {Used(headers, m.From), Used(envelopes, m.EnvelopeFrom)}));
         }},
        {" Checking message subjects against mail kill criteria", !killUnknown && headers,
         HasLiveEntries(r.KillSubjects), false,
         [&r](const MessageEntry& m) {
             return KilledBy("Subject", FirstMatch(r.KillSubjects, {&m.Subject}));
         }},
    };
}

} // namespace pelnor::mailkill_detail
