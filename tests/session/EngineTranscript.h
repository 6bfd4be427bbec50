#pragma once
// A dialogue engine wired to the recording doubles, and transcripts of "S: "
// lines (fed to dsSocket_Receive) and "C: " lines (the commands expected next).

#include "session/Pop3Engine.h"
#include "support/Doubles.h"
#include "support/TempFolder.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <initializer_list>
#include <string>
#include <vector>

namespace pelnor::test {

using Script = std::vector<std::string>;

class RecordingHooks : public SessionHooks {
public:
    std::vector<std::string> Calls;
    void MailboxRetrievalFinished() override { Calls.push_back("MailboxRetrievalFinished"); }
    void mnuDisconnect_Click() override { Calls.push_back("mnuDisconnect_Click"); }
    void HeaderBlockChecked(bool same) override { Calls.push_back(same ? "SameHeaders" : "OtherHeaders"); }
    void DeleReplied() override { Calls.push_back("DeleReplied"); }
    void RsetReplied() override { Calls.push_back("RsetReplied"); }
    void QuitReplied() override { Calls.push_back("QuitReplied"); }
    void GoOnAfterFailedSession() override { Calls.push_back("GoOnAfterFailedSession"); }
    void ContinueSaving() override { Calls.push_back("ContinueSaving"); }
};

// Pieces of a transcript.
Script Join(std::initializer_list<Script> parts);
Script Login(); // greeting, USER joe, PASS secret, STAT
Script TopReply(const std::vector<std::string>& headerLines);
Script EnvReply(const std::string& from, const std::string& to);
Script ListReply(const std::vector<int>& sizes);

class EngineTest : public ::testing::Test, public RecordingServicesRig {
protected:
    EngineTest();

    // Feeds the "S: " lines and checks every "C: " line against the next command
    // sent; a command sent that the transcript does not list fails the test.
    void Run(const Script& transcript);
    AccountSettings& Account() { return state.AccountOf(1); }
    MessageEntry& Entry(int k) { return *state.EntryOf(1, k); }
    std::string TempFileText() const;

    ProgramState state;
    DsSock sock{socket, events, clock, state.Session, log};
    Pop3Dialogue dialogue{state, services, sock};
    RecordingHooks hooks;
    Pop3Engine engine{state, services, sock, dialogue, hooks};
    TempFolder temp;
    const std::filesystem::path& folder = temp.Path();
    std::size_t checkedCommands = 0;
};

} // namespace pelnor::test
