// The program against scripted servers that misbehave: in process with the kill
// rules on, and as the pelnor executable in an unattended run.
#include "e2e/PelnorProcess.h"
#include "e2e/PreparedHome.h"
#include "support/InOrder.h"

#include "logs/FileLogger.h"
#include "mainwindow/PelnorProgram.h"
#include "mainwindow/grid/MailGridWidget.h"
#include "session/ProgramExitCodes.h"
#include "support/Doubles.h"
#include "support/QtWait.h"
#include "support/ScriptedPop3Server.h"

#include <QLabel>

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>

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

// The reported fault: a server that hung up halfway through RETR 2 left pelx.tmp
// open, and after reconnecting message 3 was shown, and saved, behind the first
// lines of message 2.
TEST(HostileServer, AMessageCutShortLeavesNothingForTheNextOne) {
    const std::string two = "From: two@example.org\r\nSubject: Two\r\n\r\nfirst line of two\r\n"
                            "second line of two\r\n";
    const std::string three = "Return-Path: <three@example.org>\r\nFrom: three@example.org\r\nTo: "
                              "alice@example.org\r\nSubject: Three\r\n"
                              "Date: Mon, 12 Jan 1998 10:00:00 +0000\r\n\r\nthe body of three\r\n";
    ScriptedPop3Server server;
    Serve(server, AliceLogin, AlicePassword, {AliceMessages[0], two, three});
    server.CutReplyTo = "RETR 2";
    server.CutAfterLines = 4; // +OK and three lines of message 2
    TempFolder saved;
    PreparedHome home(server.Port(), [&](AccountTable& accounts, GlobalOptions&) {
        accounts[1].SavingDirectory = saved.Path().string();
        accounts[1].SavingFileName = "box.txt";
    });
    ScriptedMessageBoxes boxes;
    PelnorProgram program(home.Path(), &boxes);
    ASSERT_TRUE(program.Start(""));
    Pop3Session& session = program.State().Session;
    MailGrid& grid = program.Window().Grid()->Logic();
    const auto idle = [&] { return session.Connected && !session.Busy && !session.InitialScan; };
    const std::string temp = home.File("pelx.tmp");

    program.Connect();
    ASSERT_TRUE(WaitUntil(idle, SessionLimitMs));
    grid.grdMail_MouseDown(MouseButton::Left, 2);
    program.Window().RunCommand(MenuCommand::Message);
    ASSERT_TRUE(WaitUntil([&] { return !session.Connected; }, SessionLimitMs));
    EXPECT_FALSE(std::filesystem::exists(temp));
    EXPECT_FALSE(session.TempFileOpen);

    server.CutReplyTo.clear();
    program.Connect();
    ASSERT_TRUE(WaitUntil(idle, SessionLimitMs));
    grid.grdMail_MouseDown(MouseButton::Left, 3);
    program.Window().RunCommand(MenuCommand::Message);
    ASSERT_TRUE(WaitUntil([&] { return !session.Busy; }, SessionLimitMs));
    EXPECT_EQ(three, ReadBytes(temp));

    program.Window().RunCommand(MenuCommand::SaveSelectedMessages);
    ASSERT_TRUE(WaitUntil([&] { return !session.Busy && !session.SavingInProgress; }, SessionLimitMs));
    EXPECT_EQ("From three@example.org Mon Jan 12 10:00:00 1998\r\n" +
                  three.substr(0, three.find("\r\n\r\n")) + "\r\n\r\n\r\nthe body of three\r\n",
              ReadBytes(saved.File("box.txt")));
    EXPECT_TRUE(boxes.Shown.empty());
}

// Bob on a server of his own, beside Alice's, in the prepared home.
PreparedHome::Adjust WithBob(const ScriptedPop3Server& bob, const PreparedHome::Adjust& more = {}) {
    return [&bob, more](AccountTable& accounts, GlobalOptions& options) {
        AccountSettings& account = accounts[2];
        account.Name = "Bob";
        account.Server = "127.0.0.1";
        account.Login = "bob";
        account.Password = "builder";
        account.Port = bob.Port();
        if (more)
            more(accounts, options);
    };
}

// "/CAlice/CBob/Z" where Alice's connection is lost: the run goes on with Bob, ends by
// itself, and its exit code says an account failed.
void RunLosesAliceAndReadsBob(PreparedHome& home) {
    PelnorProcess pelnor(home.Path(), {QStringLiteral("/CAlice/CBob/Z")});
    ASSERT_TRUE(pelnor.Started());
    ASSERT_TRUE(RunsToItsEnd(pelnor)) << "pelnor did not end by itself\n" << pelnor.ErrorText();
    EXPECT_EQ(pelnor.ExitCode(), ExitAccountFailed) << pelnor.ErrorText();
    EXPECT_TRUE(
        InOrder(home.LogTexts(SessionLogFileName),
                {"Connecting to Account 'Alice' by command line request", "Connection to '127.0.0.1' lost",
                 "Connecting to Account 'Bob' by command line request", "Disconnected from '127.0.0.1'",
                 "Exiting on command line request"}));
}

// A server that stops answering is left as a lost connection after the reply
// time limit (here 1 second, from pelnor.ini), and the run goes on to Bob.
TEST(HostileServer, ASilentServerIsLeftAndTheRunGoesOnToTheNextAccount) {
    ScriptedPop3Server silent;
    Serve(silent, AliceLogin, AlicePassword, AliceMessages);
    silent.SilentOn = "TOP 2";
    ScriptedPop3Server bob;
    Serve(bob, "bob", "builder", {AliceMessages[0]});
    PreparedHome home(silent.Port(),
                      WithBob(bob, [](AccountTable&, GlobalOptions& options) { options.ReplyTimeout = 1; }));
    EXPECT_NE(ReadBytes(home.File(IniFileName)).find("\r\nOptReplyTimeout=1\r\n"), std::string::npos);

    RunLosesAliceAndReadsBob(home);
    EXPECT_FALSE(Sent(silent, "QUIT"));
    EXPECT_TRUE(Sent(bob, "QUIT"));
}

// An error reply to QUIT ends the session as a protocol error (nothing was deleted);
// the run still ends, with the exit code of a failed account.
TEST(HostileServer, AnErrorToQuitIsAProtocolErrorAndTheRunStillEnds) {
    ScriptedPop3Server server;
    Serve(server, AliceLogin, AlicePassword, AliceMessages);
    server.QuitAnswer = "-ERR cannot update";
    PreparedHome home(server.Port());

    PelnorProcess pelnor(home.Path(), {QStringLiteral("/CAlice/Z")});
    ASSERT_TRUE(pelnor.Started());
    ASSERT_TRUE(RunsToItsEnd(pelnor)) << "pelnor did not end by itself\n" << pelnor.ErrorText();
    EXPECT_EQ(pelnor.ExitCode(), ExitAccountFailed) << pelnor.ErrorText();
    EXPECT_TRUE(
        InOrder(home.LogTexts(SessionLogFileName),
                {"Disconnecting by command line request",
                 "Protocol Error: (18). I said QUIT and the POP3 server responded: -ERR cannot update",
                 "Forced disconnection from after protocol error", "Exiting on command line request"}));
    EXPECT_TRUE(InOrder(home.LogTexts(KillLogFileName), {"Forced disconnected after protocol error"}));
    EXPECT_FALSE(home.Logged(SessionLogFileName, "Disconnected from '127.0.0.1'"));
}

// A greeting dripped a byte every half second never made a whole line within the
// reply time limit (2 seconds): it counts as silence, although bytes kept coming.
TEST(HostileServer, AGreetingDrippedByteByByteRunsOutOfTimeAndTheRunGoesOn) {
    ScriptedPop3Server dripping;
    Serve(dripping, AliceLogin, AlicePassword, AliceMessages);
    dripping.SplitBytes = 1;
    dripping.PieceDelayMs = 500;
    ScriptedPop3Server bob;
    Serve(bob, "bob", "builder", {AliceMessages[0]});
    PreparedHome home(dripping.Port(),
                      WithBob(bob, [](AccountTable&, GlobalOptions& options) { options.ReplyTimeout = 2; }));

    RunLosesAliceAndReadsBob(home);
    EXPECT_FALSE(Sent(dripping, "USER")); // the greeting never came whole
    EXPECT_TRUE(Sent(bob, "QUIT"));
}

// With Z (or X) nobody is there to look at a failed account: the run goes on with
// Bob, ends by itself, and its exit code says an account failed. The account
// without a stored password would have opened a prompt nobody can see.
TEST(HostileServer, ARunThatEndsByItselfSkipsAFailedAccountAndSaysSoInItsExitCode) {
    struct Case {
        const char* Name;
        std::string AlicesPassword;
        std::string Logged;
        const char* Switches;
    };
    const Case cases[] = {
        {"log in refused", "not the password",
         "Failed to log in: the POP3 server replied: -ERR [AUTH] Authentication failed.", "/CAlice/CBob/Z"},
        {"no password stored, no display", "",
         "Account 'Alice' skipped: no password is stored and there is no display to ask for one",
         "/CAlice/CBob/X"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Name);
        ScriptedPop3Server alice;
        Serve(alice, AliceLogin, AlicePassword, {});
        ScriptedPop3Server bob;
        Serve(bob, "bob", "builder", {});
        PreparedHome home(alice.Port(), WithBob(bob, [&](AccountTable& accounts, GlobalOptions&) {
                              accounts[1].Password = c.AlicesPassword;
                          }));

        PelnorProcess pelnor(home.Path(), {QString::fromLatin1(c.Switches)});
        ASSERT_TRUE(pelnor.Started());
        ASSERT_TRUE(RunsToItsEnd(pelnor)) << "pelnor did not end by itself\n" << pelnor.ErrorText();
        EXPECT_EQ(pelnor.ExitCode(), ExitAccountFailed) << pelnor.ErrorText();
        EXPECT_TRUE(InOrder(home.LogTexts(SessionLogFileName),
                            {"Connecting to Account 'Alice' by command line request", c.Logged,
                             "Connecting to Account 'Bob' by command line request",
                             "Disconnected from '127.0.0.1'", "Exiting on command line request"}))
            << pelnor.ErrorText();
        EXPECT_TRUE(Sent(bob, "QUIT"));
        EXPECT_EQ(pelnor.ErrorText().find("message box"), std::string::npos) << pelnor.ErrorText();
    }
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
