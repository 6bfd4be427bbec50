/*
 * Tests DsSock between the session and a scripted transport: dotted-quad recognition, host lookup,
 * the connect wait, a retried send and closing. The wait is driven by event-pump passes and a
 * manual clock, and flags set on Pop3Session from OnDoEvents stand for socket events arriving
 * during a wait. Each fixture test gets a fresh transport, pump, clock, session and logger.
 */
#include "session/DsSock.h"
#include "support/Doubles.h"

#include <gtest/gtest.h>

namespace pelnor::test {
namespace {

// Leading zeros, signs, missing or extra parts, values over 255, trailing text and inner spaces
// are rejected; spaces around the address are accepted.
TEST(IsDottedQuad, Cases) {
    const struct {
        const char* text;
        bool dotted;
    } cases[] = {
        {"127.0.0.1", true},
        {"255.255.255.255", true},
        {"  10.1.2.3  ", true},
        {"0.0.0.0", true},
        {"010.1.2.3", false},
        {"1.2.3", false},
        {"1.2.3.256", false},
        {"1..2.3", false},
        {"1.2.3.", false},
        {"+1.2.3.4", false},
        {"1.2.3.4.5", false},
        {"1.2.3.4x", false},
        {"12.34.mail.example", false},
        {"", false},
        {"1. 2.3.4", false},
    };
    for (const auto& c : cases)
        EXPECT_EQ(IsDottedQuad(c.text), c.dotted) << c.text;
}

class DsSockTest : public ::testing::Test {
protected:
    ScriptedTransport socket;
    ScriptedEventPump events;
    ManualClock clock;
    Pop3Session session;
    RecordingLogger log;
    // Declared last, so every member it is given is constructed before it.
    DsSock sock{socket, events, clock, session, log};
};

// A dotted address is returned as it is, with no lookup through the transport.
TEST_F(DsSockTest, DottedAddressNeedsNoLookUp) {
    std::string address;
    EXPECT_EQ(sock.ResolveHost("192.168.1.20", address), 0);
    EXPECT_EQ(address, "192.168.1.20");
    EXPECT_EQ(socket.ResolveCalls, 0);
}

// A name that starts with digits is still looked up; on failure the nonzero return leaves the
// address as it was.
TEST_F(DsSockTest, HostNamesAreLookedUpUnchanged) {
    socket.Hosts["10.20.mail.example"] = "10.0.0.9";
    std::string address = "untouched";
    EXPECT_EQ(sock.ResolveHost("10.20.mail.example", address), 0);
    EXPECT_EQ(address, "10.0.0.9");
    EXPECT_NE(sock.ResolveHost("nowhere.example", address), 0);
    EXPECT_EQ(address, "10.0.0.9");
}

TEST_F(DsSockTest, ConnectWaitsForTheConnectEvent) {
    // ConnectSignalled set on the third pass stands for the Connect event.
    events.OnDoEvents = [&] {
        if (events.Calls == 3)
            session.ConnectSignalled = true;
    };
    EXPECT_EQ(sock.ConnectAndWait(2110, "127.0.0.1", 10), ConnectResult::Connected);
    ASSERT_EQ(socket.ConnectRequests.size(), 1u);
    EXPECT_EQ(socket.ConnectRequests[0], std::make_pair(std::string("127.0.0.1"), 2110));
    EXPECT_GE(socket.CloseCalls, 1); // any earlier connection dropped first
}

// The clock moves one step per reading, so with a deadline of 10 the wait makes about ten passes;
// the range allows for one more or less.
TEST_F(DsSockTest, ConnectGivesUpAtTheDeadlineAndAbortsTheAttempt) {
    clock.Step = 1;
    EXPECT_EQ(sock.ConnectAndWait(110, "127.0.0.1", 10), ConnectResult::TimedOut);
    EXPECT_GE(events.Calls, 9);
    EXPECT_LE(events.Calls, 11);
    EXPECT_EQ(events.Waits, events.Calls); // every pass sleeps until an event comes
    // Aborted after the connect request, so a late connection cannot come back to life.
    EXPECT_FALSE(socket.Open);
    // Two closes: one before the request, and the abort once the deadline passes.
    EXPECT_EQ(socket.CloseCalls, 2);
}

TEST_F(DsSockTest, TheSocketsErrorEventEndsTheWaitAtOnce) {
    // The clock stands still: only the Error event can end this wait.
    events.OnDoEvents = [&] {
        if (events.Calls == 2)
            session.ErrorSignalled = true;
    };
    // The Error event ends the wait with TimedOut, not with a result of its own.
    EXPECT_EQ(sock.ConnectAndWait(110, "127.0.0.1", 10), ConnectResult::TimedOut);
    EXPECT_EQ(events.Calls, 2);
    EXPECT_FALSE(socket.Open);

    // The flag of an earlier attempt does not end the next one.
    events.Calls = 0;
    // The second attempt ends only on the third pass, with Connected, so the ErrorSignalled left
    // from the first attempt does not end it at once.
    events.OnDoEvents = [&] {
        if (events.Calls == 3)
            session.ConnectSignalled = true;
    };
    EXPECT_EQ(sock.ConnectAndWait(110, "127.0.0.1", 10), ConnectResult::Connected);
    EXPECT_EQ(events.Calls, 3);
}

TEST_F(DsSockTest, ConnectRefusedAtOnce) {
    // A start error from the transport gives Refused without entering the wait, so the pump is
    // never run.
    socket.StartConnectError = 10061;
    EXPECT_EQ(sock.ConnectAndWait(110, "127.0.0.1", 10), ConnectResult::Refused);
    EXPECT_EQ(events.Calls, 0);
}

// Both sends would block, yet the text is sent only twice: one retry after ReadyToSend, and
// nothing logged.
TEST_F(DsSockTest, RefusedSendIsRetriedOnceAfterReadyToSend) {
    socket.Open = true;
    socket.SendResults.push_back({SocketWouldBlock, "busy"});
    socket.SendResults.push_back({SocketWouldBlock, "busy again"});
    events.OnDoEvents = [&] {
        if (events.Calls == 2)
            session.ReadyToSend = true;
    };
    sock.SendText("STAT\r\n");
    EXPECT_EQ(socket.SentTexts, (std::vector<std::string>{"STAT\r\n", "STAT\r\n"}));
    EXPECT_TRUE(log.Session.empty());
    EXPECT_EQ(events.Waits, 2); // the wait sleeps until an event comes
}

TEST_F(DsSockTest, RefusedSendEndsItsWaitWhenTheConnectionIsGone) {
    socket.Open = true;
    socket.SendResults.push_back({SocketWouldBlock, "busy"});
    // The pump drops the connection, ending the wait without a retry.
    events.OnDoEvents = [&] { socket.Open = false; };
    sock.SendText("STAT\r\n");
    EXPECT_EQ(socket.SentTexts.size(), 1u);
}

// Any other error is logged to session log 1 with its text, and the send is not retried.
TEST_F(DsSockTest, OtherSendErrorsAreLoggedAndTheTextLost) {
    socket.SendResults.push_back({10054, "Connection reset by peer"});
    sock.SendText("LIST\r\n");
    EXPECT_EQ(log.Session, (std::vector<LogLine>{{1, "SendData Error: Connection reset by peer"}}));
}

TEST_F(DsSockTest, CloseDropsTheConnectSignal) {
    session.ConnectSignalled = true;
    sock.CloseSocket();
    EXPECT_FALSE(session.ConnectSignalled);
    EXPECT_EQ(socket.CloseCalls, 1);
    EXPECT_EQ(socket.ReleaseCalls, 1);
}

} // namespace
} // namespace pelnor::test
