#pragma once
// The mail kill part as the session reaches it: the rules applied when a
// retrieval ends, and mailkill.txt read at start-up.

#include "config/KillRules.h"
#include "failure/ErrorTrap.h"
#include "session/ConnectionCollaborators.h"
#include "session/KillFileSource.h"
#include "session/ProgramState.h"
#include "session/Services.h"

namespace pelnor {

// The rules are read live: a change in the mail kill dialog applies to the next retrieval.
class RetrievalMailKill : public MailKillStep {
public:
    RetrievalMailKill(ProgramState& state, Services& services, const KillRules& rules)
        : state_(state), services_(services), rules_(rules) {}

    int OptMailKill() const override { return rules_.OptMailKill; }
    void ApplyMailKill() override;

private:
    ProgramState& state_;
    Services& services_;
    const KillRules& rules_;
};

// mailkill.txt in the program folder, as the folder is when the file is read.
class ProgramKillFile : public KillFileSource {
public:
    ProgramKillFile(const ProgramState& state, KillRules& rules, FatalErrorReporter& fatal)
        : state_(state), rules_(rules), fatal_(fatal) {}

    void ReadKillFile() override;

private:
    const ProgramState& state_;
    KillRules& rules_;
    FatalErrorReporter& fatal_;
};

} // namespace pelnor
