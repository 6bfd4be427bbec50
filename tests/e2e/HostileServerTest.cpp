// The program against scripted servers that misbehave: in process with the kill
// rules on, and as the pelnor executable in an unattended run.
#include "e2e/PelnorProcess.h"
#include "e2e/PreparedHome.h"
#include "support/InOrder.h"

#include "logs/FileLogger.h"
#include "mainwindow/PelnorProgram.h"
#include "support/Doubles.h"
#include "support/QtWait.h"
#include "support/ScriptedPop3Server.h"

#include <QLabel>

#include <gtest/gtest.h>

#include <algorithm>

namespace pelnor::test {
namespace {

constexpr int SessionLimitMs = 20000;
constexpr int ExitLimitMs = 30000;

void Serve(ScriptedPop3Server& server, const std::string& user, const std::string& password,
           const std::vector<std::string>& messages) {
    server.AddUser(user, password);
    for (const auto& message : messages)
        server.AddMessage({message, "", ""});
}

bool Sent(const ScriptedPop3Server& server, const std::string& verb) {
    return std::any_of(server.Received.begin(), server.Received.end(),
                       [&](const std::string& line) { return line.rfind(verb, 0) == 0; });
}

// Runs the executable with the scripted servers served by this process's event loop.
bool RunsToItsEnd(PelnorProcess& pelnor) {
    return WaitUntil([&] { return !pelnor.Running(); }, ExitLimitMs);
}

// The reported fault: a server that answered TOP 1 twice had every later reply put
// on the wrong message, and the kill rules then had an innocent message deleted.
TEST(HostileServer, AReplySentTwiceEndsTheSessionAndNothingIsDeleted) {
    ScriptedPop3Server server;
    Serve(server, AliceLogin, AlicePassword, AliceMessages);
    server.RepeatReplyTo = "TOP 1";
    PreparedHome home(server.Port()); // the kill rules are on: "pills" in the subject
    ScriptedMessageBoxes boxes;
    PelnorProgram program(home.Path(), &boxes);
    ASSERT_TRUE(program.Start(""));
    Pop3Session& session = program.State().Session;

    boxes.Expect(BoxAnswer::Ok);
    program.Connect();
    // The session ends, or (as it did before this was mended) the scan finishes, the rules
    // mark what the misplaced replies make look like spam, and the user's Disconnect deletes it.
    ASSERT_TRUE(WaitUntil([&] { return !session.Connected || (!session.Busy && !session.InitialScan); },
                          SessionLimitMs));
    if (session.Connected) {
        boxes.Expect(BoxAnswer::Yes);
        program.Disconnect();
        WaitUntil([&] { return !session.Connected; }, SessionLimitMs);
    }

    EXPECT_FALSE(Sent(server, "DELE"));
    EXPECT_FALSE(Sent(server, "QUIT"));
    ASSERT_EQ(boxes.Shown.size(), 1u);
    const std::string error = "Protocol Error: (3). I said TOP 2 0 and the POP3 server responded: +OK";
    EXPECT_EQ(boxes.Shown[0].Text, error);
    EXPECT_TRUE(home.Logged(SessionLogFileName, error));
    EXPECT_TRUE(home.Logged(KillLogFileName, "Forced disconnected after protocol error"));
    for (const auto& text : home.LogTexts(KillLogFileName))
        EXPECT_EQ(text.find("has been killed"), std::string::npos) << text;
    EXPECT_EQ(program.Window().StatusLabel()->text().toStdString(),
              " Forced disconnection after protocol error");
}

// A server that stops answering is left as a lost connection after the reply
// time limit (here 1 second, from pelnor.ini), and the run goes on to Bob.
TEST(HostileServer, ASilentServerIsLeftAndTheRunGoesOnToTheNextAccount) {
    ScriptedPop3Server silent;
    Serve(silent, AliceLogin, AlicePassword, AliceMessages);
    silent.SilentOn = "TOP 2";
    ScriptedPop3Server bob;
    Serve(bob, "bob", "builder", {AliceMessages[0]});
    PreparedHome home(silent.Port(), [&](AccountTable& accounts, GlobalOptions& options) {
        AccountSettings& account = accounts[2];
        account.Name = "Bob";
        account.Server = "127.0.0.1";
        account.Login = "bob";
        account.Password = "builder";
        account.Port = bob.Port();
        options.ReplyTimeout = 1;
    });
    EXPECT_NE(ReadBytes(home.File(IniFileName)).find("\r\nOptReplyTimeout=1\r\n"), std::string::npos);

    PelnorProcess pelnor(home.Path(), {QStringLiteral("/CAlice/CBob/Z")});
    ASSERT_TRUE(pelnor.Started());
    ASSERT_TRUE(RunsToItsEnd(pelnor)) << "pelnor did not end by itself\n" << pelnor.ErrorText();
    EXPECT_EQ(pelnor.ExitCode(), 0) << pelnor.ErrorText();
    EXPECT_TRUE(
        InOrder(home.LogTexts(SessionLogFileName),
                {"Connecting to Account 'Alice' by command line request", "Connection to '127.0.0.1' lost",
                 "Connecting to Account 'Bob' by command line request", "Disconnected from '127.0.0.1'",
                 "Exiting on command line request"}));
    EXPECT_FALSE(Sent(silent, "QUIT"));
    EXPECT_TRUE(Sent(bob, "QUIT"));
}

// An error reply to QUIT ends the session as a protocol error; the run still ends.
TEST(HostileServer, AnErrorToQuitIsAProtocolErrorAndTheRunStillEnds) {
    ScriptedPop3Server server;
    Serve(server, AliceLogin, AlicePassword, AliceMessages);
    server.QuitAnswer = "-ERR cannot update";
    PreparedHome home(server.Port());

    PelnorProcess pelnor(home.Path(), {QStringLiteral("/CAlice/Z")});
    ASSERT_TRUE(pelnor.Started());
    ASSERT_TRUE(RunsToItsEnd(pelnor)) << "pelnor did not end by itself\n" << pelnor.ErrorText();
    EXPECT_EQ(pelnor.ExitCode(), 0) << pelnor.ErrorText();
    EXPECT_TRUE(
        InOrder(home.LogTexts(SessionLogFileName),
                {"Disconnecting by command line request",
                 "Protocol Error: (18). I said QUIT and the POP3 server responded: -ERR cannot update",
                 "Forced disconnection from after protocol error", "Exiting on command line request"}));
    EXPECT_TRUE(InOrder(home.LogTexts(KillLogFileName), {"Forced disconnected after protocol error"}));
    EXPECT_FALSE(home.Logged(SessionLogFileName, "Disconnected from '127.0.0.1'"));
}

// The reported fault: a server that answered TOP 1 after TOP 2 when the commands were
// pipelined gave Bob's message the pills headers; the kill rules marked it, and the
// user's Disconnect deleted it. Its headers, fetched again before any DELE, differ
// from those the scan stored, and the session ends with nothing deleted.
TEST(HostileServer, AServerAnsweringOutOfTurnHasNothingDeleted) {
    ScriptedPop3Server server;
    Serve(server, AliceLogin, AlicePassword, AliceMessages);
    server.Capabilities = {"TOP", "PIPELINING"};
    server.AnswerLate = "TOP 1 ";
    PreparedHome home(server.Port(),
                      [](AccountTable& accounts, GlobalOptions&) { accounts[1].SupportsPipelining = true; });
    ScriptedMessageBoxes boxes;
    PelnorProgram program(home.Path(), &boxes);
    ASSERT_TRUE(program.Start(""));
    Pop3Session& session = program.State().Session;

    program.Connect();
    ASSERT_TRUE(WaitUntil([&] { return !session.Connected || (!session.Busy && !session.InitialScan); },
                          SessionLimitMs));
    ASSERT_TRUE(session.Connected);
    ASSERT_TRUE(session.Pipelining);
    const MessageEntry& first = *program.State().EntryOf(1, 1);
    EXPECT_EQ(first.Subject, "Cheap pills today"); // the mix-up
    EXPECT_EQ(first.DeletionState, Deletion::ToBeDeleted);

    boxes.Expect(BoxAnswer::Yes);
    boxes.Expect(BoxAnswer::Ok);
    program.Disconnect();
    ASSERT_TRUE(WaitUntil([&] { return !session.Connected; }, SessionLimitMs));

    EXPECT_EQ(server.Received.back(), "TOP 1 0"); // checked first, and the last word
    EXPECT_FALSE(Sent(server, "DELE"));
    EXPECT_FALSE(Sent(server, "QUIT"));
    const std::string error =
        "Protocol Error: I said TOP 1 0 and the POP3 server responded with other headers "
        "than it gave for message 1 when the mailbox was read. Nothing has been deleted.";
    ASSERT_EQ(boxes.Shown.size(), 2u);
    EXPECT_EQ(boxes.Shown[1].Text, error);
    EXPECT_TRUE(home.Logged(SessionLogFileName, "Checking the headers of message 1"));
    EXPECT_TRUE(home.Logged(SessionLogFileName, error));
    EXPECT_TRUE(InOrder(home.LogTexts(KillLogFileName), {error, "Forced disconnected after protocol error"}));
    for (const auto& text : home.LogTexts(KillLogFileName))
        EXPECT_EQ(text.find("has been killed"), std::string::npos) << text;
    EXPECT_EQ(program.Window().StatusLabel()->text().toStdString(),
              " Forced disconnection after protocol error.  Nothing deleted");
}

// A server that echoes the password, in its -ERR to a wrong one and in its +OK to the
// right one: neither log holds it at any level, nor does the PASS line tell its length.
TEST(HostileServer, APasswordTheServerEchoesIsBlankedInTheLogs) {
    const struct {
        int level;
        bool rightPassword;
        std::vector<std::string> logged;
    } cases[] = {
        {1,
         false,
         {"Failed to log in: the POP3 server replied: -ERR [AUTH] Authentication failed for ********"}},
        {4,
         false,
         {"C: PASS ********", "S: -ERR [AUTH] Authentication failed for ********",
          "Failed to log in: the POP3 server replied: -ERR [AUTH] Authentication failed for ********"}},
        {1, true, {"Logged in - retrieving message count", "Disconnected from '127.0.0.1'"}},
        {3,
         true,
         {"C: PASS ********", "S: +OK logged in with ********", "Logged in - retrieving message count"}},
        {4, true, {"C: PASS ********", "S: +OK logged in with ********", "Disconnected from '127.0.0.1'"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE("level " + std::to_string(c.level) + (c.rightPassword ? ", +OK" : ", -ERR"));
        ScriptedPop3Server server;
        Serve(server, AliceLogin, c.rightPassword ? AlicePassword : "another", AliceMessages);
        server.EchoPassword = true;
        PreparedHome home(server.Port(),
                          [&](AccountTable&, GlobalOptions& options) { options.LoggingLevel = c.level; });

        PelnorProcess pelnor(home.Path(), {QStringLiteral("/CAlice/Z")});
        ASSERT_TRUE(pelnor.Started());
        // A failed log in ends the run at this account and leaves the window to the user.
        ASSERT_TRUE(
            c.rightPassword
                ? RunsToItsEnd(pelnor)
                : WaitUntil([&] { return home.Logged(SessionLogFileName, c.logged.back()); }, SessionLimitMs))
            << pelnor.ErrorText();
        EXPECT_TRUE(InOrder(home.LogTexts(SessionLogFileName), c.logged));
        for (const std::string& log : {SessionLogFileName, KillLogFileName})
            EXPECT_EQ(ReadBytes(home.File(log)).find(AlicePassword), std::string::npos) << log;
        EXPECT_EQ(pelnor.ErrorText().find(AlicePassword), std::string::npos);
    }
}

} // namespace
} // namespace pelnor::test
