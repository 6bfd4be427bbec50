#pragma once
// What the end-to-end tests that drive the program in process share: the time
// a session may take, the session states they wait for, and the program made
// from a prepared home against a Dovecot of the test's own, its message boxes
// scripted.

#include "e2e/PreparedHome.h"
#include "mainwindow/PelnorProgram.h"
#include "support/Doubles.h"
#include "support/DovecotServer.h"
#include "support/QtWait.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace pelnor::test {

// A limit for one step of a session against Dovecot on loopback, far beyond what one takes.
constexpr int SessionLimitMs = 30000;

// Connected, not busy, and the scan after the log-in over.
inline bool ScanOver(const Pop3Session& session) {
    return session.Connected && !session.Busy && !session.InitialScan;
}

inline ::testing::AssertionResult WaitForScan(const Pop3Session& session) {
    if (WaitUntil([&] { return ScanOver(session); }, SessionLimitMs))
        return ::testing::AssertionSuccess();
    return ::testing::AssertionFailure()
           << "the scan after the log-in did not end (connected: " << session.Connected
           << ", busy: " << session.Busy << ")";
}

// Alice's account on a Dovecot of the test's own holding mailbox, and the
// program from a prepared home. Start makes the program, so a test can first
// set up the environment it is to run in.
class ProgramOnDovecot {
public:
    explicit ProgramOnDovecot(const std::vector<std::string>& mailbox,
                              const PreparedHome::Adjust& adjust = {})
        : Server(AliceLogin, AlicePassword, mailbox), Home(Server.Port(), adjust) {}

    ::testing::AssertionResult Start() {
        if (!Server.Running())
            return ::testing::AssertionFailure() << "Dovecot did not start: " << Server.Error();
        Program = std::make_unique<PelnorProgram>(Home.Path(), &Boxes);
        if (!Program->Start(""))
            return ::testing::AssertionFailure() << "the program did not start";
        return ::testing::AssertionSuccess();
    }
    // Connects Alice's account and waits for the scan after the log-in.
    ::testing::AssertionResult ConnectAndScan() {
        Program->Connect();
        return WaitForScan(Session());
    }
    ProgramState& State() { return Program->State(); }
    Pop3Session& Session() { return Program->State().Session; }

    DovecotServer Server;
    PreparedHome Home;
    ScriptedMessageBoxes Boxes; // outlives the program that shows them
    std::unique_ptr<PelnorProgram> Program;
};

} // namespace pelnor::test
