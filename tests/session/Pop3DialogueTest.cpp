// Log-in, error replies, the ending replies and the reception rules.

#include "session/EngineTranscript.h"
#include "support/InOrder.h"

namespace pelnor::test {
namespace {

using Dialogue = EngineTest;

// Runs from greeting to STAT. USER follows a reply starting +ok in either case. PASS goes out in
// clear on the socket but is shown and logged as eight stars, and the stored password is emptied
// once sent.
TEST_F(Dialogue, LogInAcceptsLowerCaseOkAndNeverLogsThePassword) {
    Run({"S: +ok hello", "C: USER joe"});
    EXPECT_TRUE(state.Session.LoginInProgress);
    EXPECT_EQ(view.Status, " Connected to pop.example.  Logging in as user joe");
    Run({"S: +OK", "C: PASS secret"});
    EXPECT_EQ(socket.SentTexts.back(), "PASS secret\r\n");
    EXPECT_EQ(state.Session.Password, "");
    EXPECT_EQ(view.PopCommand, " PASS ********");
    EXPECT_EQ(state.Session.LastCommand, "PASS ********");
    Run({"S: +OK", "C: STAT"});
    EXPECT_FALSE(state.Session.LoginInProgress);
    EXPECT_EQ(view.Status, " Connected to pop.example.  Logged in - retrieving message count");

    // Server and client lines are logged at level 3 and progress texts at level 1, all in the
    // order they happen.
    const std::vector<LogLine> expected = {
        {3, "S: +ok hello"},
        {1, "Logging in as user 'joe'"},
        {3, "C: USER joe"},
        {3, "S: +OK"},
        {3, "C: PASS ********"},
        {3, "S: +OK"},
        {1, "Logged in - retrieving message count"},
        {3, "C: STAT"},
    };
    EXPECT_EQ(log.Session, expected);
}

// A server may echo the password: every server text that is logged or shown has
// it blanked, and the error's length is that of the line as shown.
TEST_F(Dialogue, AnEchoedPasswordIsBlankedWhereverTheServerIsQuoted) {
    boxes.Expect(BoxAnswer::Ok);
    // The server repeats the password in its welcome and in its error. Every occurrence, even
    // inside "secretly", becomes eight stars.
    Run({"S: +OK", "C: USER joe", "S: +OK", "C: PASS secret", "S: +OK welcome, secret", "C: STAT",
         "S: -ERR secret mailbox secretly locked"});
    // 39 is the length of the -ERR line as shown with the stars: 5 for "-ERR ", 8 stars, 9 for "
    // mailbox ", 8 stars, then 9 for "ly locked".
    const std::string error = "Protocol Error: (39). I said STAT and the POP3 server responded: -ERR "
                              "******** mailbox ********ly locked";
    ASSERT_EQ(boxes.Shown.size(), 1u);
    EXPECT_EQ(boxes.Shown[0].Text, error);
    EXPECT_TRUE(InOrder(log.SessionTexts(4), {"C: PASS ********", "S: +OK welcome, ********", "C: STAT",
                                              "S: -ERR ******** mailbox ********ly locked", error}));
    // No line in either log, at any level, may hold the password.
    for (const LogLine& line : log.Session)
        EXPECT_EQ(line.Text.find("secret"), std::string::npos) << line.Text;
    for (const std::string& line : log.Kill)
        EXPECT_EQ(line.find("secret"), std::string::npos) << line;
    EXPECT_EQ(view.Status, " Forced disconnection after protocol error");
}

// A -ERR to PASS is a log-in failure rather than a protocol error, and its quote is blanked as
// well.
TEST_F(Dialogue, AFailedLogInQuotesTheServerWithThePasswordBlanked) {
    boxes.Expect(BoxAnswer::Ok);
    Run({"S: +OK", "C: USER joe", "S: +OK", "C: PASS secret", "S: -ERR wrong password secret"});
    const std::string text = "Failed to log in: the POP3 server replied: -ERR wrong password ********";
    ASSERT_EQ(boxes.Shown.size(), 1u);
    EXPECT_EQ(boxes.Shown[0].Text, text);
    EXPECT_TRUE(InOrder(log.SessionTexts(1), {text}));
    EXPECT_TRUE(InOrder(log.SessionTexts(4), {"S: -ERR wrong password ********"}));
}

// Runs the same failure once after USER and once after PASS.
class FailedLogIn : public EngineTest, public ::testing::WithParamInterface<Script> {};

TEST_P(FailedLogIn, GivesTheLogInTextsAndEndsTheSession) {
    boxes.Expect(BoxAnswer::Ok);
    Run(GetParam());
    Run({"S: -ERR [AUTH] no such user"});
    const std::string text = "Failed to log in: the POP3 server replied: -ERR [AUTH] no such user";
    ASSERT_EQ(boxes.Shown.size(), 1u);
    EXPECT_EQ(boxes.Shown[0].Text, text);
    EXPECT_EQ(boxes.Shown[0].Icon, BoxIcon::Critical);
    // The failure is the second of exactly three level-1 texts, and the disconnection line is the
    // third.
    const auto texts = log.SessionTexts(1);
    ASSERT_EQ(texts.size(), 3u);
    EXPECT_EQ(texts[1], text);
    EXPECT_EQ(texts[2], "Forced disconnection from after protocol error");
    EXPECT_EQ(log.Kill, std::vector<std::string>{"Forced disconnected after protocol error"});
    EXPECT_EQ(view.Status, " Disconnected: log in failed");
    EXPECT_EQ(view.TabPictures[1], TabPicture::EndedEmpty);
    EXPECT_EQ(view.CommandStates, std::vector<CommandStatus>{CommandStatus::DisconnectedEmpty});
    EXPECT_FALSE(state.Session.Connected);
    EXPECT_TRUE(state.Session.SessionFailed);
    EXPECT_EQ(state.Session.ConnectionAccount, 0);
    // The socket is closed exactly once.
    EXPECT_EQ(socket.CloseCalls, 1);
    // A line arriving after the session ended is fed in to check that it is ignored.
    Run({"S: +OK late"}); // silence afterwards
}

INSTANTIATE_TEST_SUITE_P(AtUserAndAtPass, FailedLogIn,
                         ::testing::Values(Script{"S: +OK", "C: USER joe"},
                                           Script{"S: +OK", "C: USER joe", "S: +OK", "C: PASS secret"}));

// 12 is the length of "-ERR no such". The tab picture and command state show mail because the scan
// had already reported two messages.
TEST_F(Dialogue, ProtocolErrorGivesTheLineLengthAndOneBoxPerConnection) {
    boxes.Expect(BoxAnswer::Ok);
    Run(Join({Login(), {"S: +OK 2 300", "C: TOP 1 0", "S: -ERR no such"}}));
    const std::string text =
        "Protocol Error: (12). I said TOP 1 0 and the POP3 server responded: -ERR no such";
    ASSERT_EQ(boxes.Shown.size(), 1u);
    EXPECT_EQ(boxes.Shown[0].Text, text);
    // The error is the fourth level-1 text of this log-in and scan.
    EXPECT_EQ(log.SessionTexts(1)[3], text);
    EXPECT_EQ(view.Status, " Forced disconnection after protocol error");
    EXPECT_EQ(view.TabPictures[1], TabPicture::EndedWithMail);
    EXPECT_EQ(view.CommandStates.back(), CommandStatus::DisconnectedWithMail);
    EXPECT_EQ(view.PopCommand, "");
    EXPECT_EQ(view.MousePointer, Pointer::Default);
    EXPECT_FALSE(state.Session.Busy);
    EXPECT_EQ(state.Session.CommandTag, ReplyKind::None);

    // A second error before the Connect event clears the flag: logged, no second box.
    dialogue.Opened();
    state.Session.ConnectionAccount = 1;
    Run({"S: -ERR again"});
    EXPECT_EQ(boxes.Shown.size(), 1u);
    EXPECT_EQ(log.SessionTexts(1).back(), "Forced disconnection from after protocol error");
}

// In auto mode, failures change only the status: no box is shown, whether for a log-in failure or
// for a protocol error.
TEST_F(Dialogue, AutoModeShowsNoBoxes) {
    state.Session.AutoMode = true;
    Run({"S: +OK", "C: USER joe", "S: -ERR locked"});
    EXPECT_EQ(view.Status, " Disconnected: log in failed");
    state.Session.AutoMode = true; // the failure ended the run; start another
    // The password was emptied after PASS, so it is set again for the second log-in.
    state.Session.Password = "secret";
    state.Session.ConnectionAccount = 1;
    dialogue.AwaitGreeting();
    dialogue.Opened();
    Run(Join({Login(), {"S: -ERR broken"}}));
    EXPECT_EQ(view.Status, " Forced disconnection after protocol error");
    EXPECT_TRUE(boxes.Shown.empty());
}

// Whether the failure comes at USER or after log-in, a failed session clears AutoMode.
TEST_F(Dialogue, AFailedSessionEndsTheCommandLineRun) {
    for (const Script& toCommand : {Script{"S: +OK", "C: USER joe"}, Login()}) {
        state.Session.AutoMode = true;
        state.Session.Password = "secret";
        state.Session.ConnectionAccount = 1;
        dialogue.AwaitGreeting();
        dialogue.Opened();
        Run(Join({toCommand, {"S: -ERR no"}}));
        EXPECT_FALSE(state.Session.AutoMode) << toCommand.back();
    }
    EXPECT_TRUE(boxes.Shown.empty());
}

TEST_F(Dialogue, LinesAreIgnoredWhileDisconnectedOrQuitting) {
    // While closed, received lines are only logged, and they cause nothing else.
    dialogue.Closed();
    Run({"S: +OK hello", "S: -ERR whatever"});
    EXPECT_EQ(log.SessionTexts(), (std::vector<std::string>{"S: +OK hello", "S: -ERR whatever"}));

    // A state no operation leaves (QUIT goes out with its own kind), kept to show the guard.
    dialogue.Opened();
    state.Session.Quitting = true;
    state.Session.CommandTag = ReplyKind::ScanTop;
    Run({"S: +OK late"});
    // The guard drops the reply: no hook is called and the session stays connected.
    EXPECT_TRUE(hooks.Calls.empty());
    EXPECT_TRUE(state.Session.Connected);
    // Quit sends QUIT, and its +OK goes to QuitReplied.
    dialogue.Quit();
    Run({"C: QUIT", "S: +OK bye"});
    EXPECT_EQ(hooks.Calls, std::vector<std::string>{"QuitReplied"});
}

// Each of DELE, RSET and QUIT is sent, and its +OK reply goes to its own connection-control call.
TEST_F(Dialogue, EndingRepliesGoToConnectionControl) {
    for (const auto& [kind, call] : {std::pair{ReplyKind::Dele, "DeleReplied"},
                                     {ReplyKind::Rset, "RsetReplied"},
                                     {ReplyKind::Quit, "QuitReplied"}}) {
        hooks.Calls.clear();
        if (kind == ReplyKind::Dele)
            dialogue.Delete(1);
        else if (kind == ReplyKind::Rset)
            dialogue.Reset();
        else
            dialogue.Quit();
        // Counts the commands already sent as checked, as Display::Start does, so this script
        // holds only the server line.
        checkedCommands = socket.Commands().size();
        Run({"S: +OK"});
        EXPECT_EQ(hooks.Calls, std::vector<std::string>{call}) << ReplyKindTag(kind);
    }
}

// ReplyKind::None selects no handler: the +OK calls no hook, and AwaitingStatus stays set.
TEST_F(Dialogue, StatusForAnUnknownTagIsIgnoredAndTheStatusStaysAwaited) {
    engine.SendPOP3Command(ReplyKind::None, "NOOP");
    Run({"C: NOOP", "S: +OK"});
    EXPECT_TRUE(state.Session.AwaitingStatus);
    EXPECT_TRUE(hooks.Calls.empty());
}

// Lines are logged on receipt even while closed. Status lines and the lone dot go at level 3,
// anything else at level 4, and the line ending is dropped whether it is CR LF, LF, CR or absent.
TEST_F(Dialogue, ReceivedLinesAreLoggedAtThreeOrFour) {
    dialogue.Closed();
    for (const char* line : {"+OK a\r\n", "-ERR b\n", ".\r\n", "Subject: c\r", "", "\r\n"})
        engine.dsSocket_Receive(line, 0);
    const std::vector<LogLine> expected = {{3, "S: +OK a"},      {3, "S: -ERR b"}, {3, "S: ."},
                                           {4, "S: Subject: c"}, {4, "S: "},       {4, "S: "}};
    EXPECT_EQ(log.Session, expected);
    // With LoggingLevel at 3, a level-4 body line is not logged at all.
    log.LoggingLevel = 3;
    log.Session.clear();
    engine.dsSocket_Receive("body\r\n", 0);
    EXPECT_TRUE(log.Session.empty());
}

TEST_F(Dialogue, NothingIsSentWhileDisconnected) {
    dialogue.Closed();
    // Nothing is sent while closed, and the awaited kind stays Greeting rather than becoming Stat.
    engine.SendPOP3Command(ReplyKind::Stat, "STAT");
    EXPECT_TRUE(socket.SentTexts.empty());
    EXPECT_EQ(state.Session.CommandTag, ReplyKind::Greeting);
}

// The same command text awaits different replies: the kind sent with it decides.
TEST_F(Dialogue, TheKindSentWithACommandIsTheReplyAwaited) {
    // Five kinds share the command text TOP 1 0, and each one sent is stored as CommandTag.
    for (ReplyKind kind : {ReplyKind::HeadersDisplay, ReplyKind::PartDisplay, ReplyKind::RescanTop,
                           ReplyKind::ScanTop, ReplyKind::CheckTop}) {
        engine.SendPOP3Command(kind, "TOP 1 0");
        EXPECT_EQ(state.Session.CommandTag, kind) << ReplyKindTag(kind);
    }
    engine.SendPOP3Command(ReplyKind::Retrieve, "RETR 4");
    EXPECT_EQ(state.Session.CommandTag, ReplyKind::Retrieve);
    EXPECT_GE(events.Calls, 1);
}

} // namespace
} // namespace pelnor::test
