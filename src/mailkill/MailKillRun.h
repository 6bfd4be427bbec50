#pragma once
// One evaluation of the kill rules; used only by ApplyMailKill.

#include "config/KillRules.h"
#include "session/ProgramState.h"
#include "session/Services.h"

#include <functional>
#include <optional>
#include <string>
#include <vector>

namespace pelnor::mailkill_detail {

class MailKillRun {
public:
    // The rules are copied: a dialog opened while events run cannot change them under the scan.
    MailKillRun(ProgramState& state, Services& services, const KillRules& rules);
    void Run();

private:
    // A hit of an accept pass carries no text; a hit of a kill pass carries its reason.
    using Test = std::function<std::optional<std::string>(const MessageEntry&)>;
    struct Pass {
        std::string Announcement; // status-line form, with its leading blank
        bool Runs;
        bool Visits; // false when the pass's list holds no entry
        bool Accepts;
        Test Check;
    };

    // MailKillPasses.cpp
    std::vector<Pass> Passes() const;

    // MailKillEvaluation.cpp
    void Reset();
    bool RunPass(const Pass& pass);
    void Kill(int k, const std::string& reason);
    void Finish();
    bool SessionEnded() const;
    int MessageCount() const;
    MessageEntry& Entry(int k);
    void RefreshIfShown(int k);

    ProgramState& state_;
    Services& services_;
    Pop3Session& session_;
    const KillRules rules_;
    const int account_;
    const bool wasConnected_;
};

} // namespace pelnor::mailkill_detail
