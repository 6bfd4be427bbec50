/*
 * Hands each session call to the matching mail kill function, with the program's state, services
 * and live rules.
 */
#include "mailkill/SessionMailKill.h"

#include "mailkill/KillFile.h"
#include "mailkill/MailKillEvaluation.h"

namespace pelnor {

void RetrievalMailKill::ApplyMailKill() {
    pelnor::ApplyMailKill(state_, services_, rules_);
}

void ProgramKillFile::ReadKillFile() {
    pelnor::ReadKillFile(state_.PathInProgramFolder(KillFileName), rules_, fatal_);
}

} // namespace pelnor
