// The Qt transport against our scripted server on loopback: line delivery,
// re-entrant handlers, the peer's close, look-up, connect limits and sending.
#include "platform/qt/QtSocketTransport.h"
#include "platform/qt/QtClock.h"
#include "platform/qt/QtEventPump.h"
#include "session/DsSock.h"
#include "support/Doubles.h"
#include "support/QtWait.h"
#include "support/ScriptedPop3Server.h"

#include <gtest/gtest.h>

#include <QTcpServer>
#include <QTimer>

#include <algorithm>
#include <functional>
#include <string>
#include <vector>

namespace pelnor::test {
namespace {

// Records the events in order as "connect", "line:<text>", "ready", "close",
// "too long:<length>", "timeout" and "error:<number>".
class EventRecorder : public SocketEvents {
public:
    Pop3Session* Session = nullptr;
    std::vector<std::string> Events;
    std::vector<std::uint64_t> WritesBefore; // the stamp of each line
    std::string TooLongStart;
    std::function<void(const std::string&)> DuringReceive;
    int Depth = 0;
    int MaxDepth = 0;

    void OnConnect() override {
        Events.push_back("connect");
        if (Session)
            Session->ConnectSignalled = true;
    }
    void OnReceive(const std::string& line, std::uint64_t writesBefore) override {
        MaxDepth = std::max(MaxDepth, ++Depth);
        Events.push_back("line:" + line);
        WritesBefore.push_back(writesBefore);
        if (DuringReceive)
            DuringReceive(line);
        --Depth;
    }
    void OnReadyToSend() override {
        Events.push_back("ready");
        if (Session)
            Session->ReadyToSend = true;
    }
    void OnClose() override { Events.push_back("close"); }
    void OnLineTooLong(const std::string& start, std::size_t length) override {
        Events.push_back("too long:" + std::to_string(length));
        TooLongStart = start;
    }
    void OnReplyTimeout() override { Events.push_back("timeout"); }
    void OnError(int errorNumber, const std::string&) override {
        Events.push_back("error:" + std::to_string(errorNumber));
        if (Session)
            Session->ErrorSignalled = true;
    }
    bool OnCertificateUntrusted(const CertificateDetails&) override {
        Events.push_back("untrusted");
        return false;
    }
    void OnSecured() override { Events.push_back("secured"); }
    void OnSecureFailed(const std::string&) override { Events.push_back("secure failed"); }

    std::vector<std::string> Lines() const {
        std::vector<std::string> lines;
        for (const auto& event : Events)
            if (event.rfind("line:", 0) == 0)
                lines.push_back(event.substr(5));
        return lines;
    }
    int Count(const std::string& event) const {
        return static_cast<int>(std::count(Events.begin(), Events.end(), event));
    }
};

class TransportTest : public ::testing::Test {
protected:
    void SetUp() override {
        server.SpeakPop3 = false;
        transport.SetListener(&events);
        events.Session = &session;
    }
    void ConnectToServer() {
        ASSERT_EQ(transport.StartConnect("127.0.0.1", server.Port(), SecureMode::None, ""), 0);
        ASSERT_TRUE(WaitUntil([&] { return events.Count("connect") == 1 && server.HasClient(); }));
        ASSERT_TRUE(transport.IsOpen());
    }
    std::size_t WaitForLines(std::size_t n) {
        WaitUntil([&] { return events.Lines().size() >= n; });
        return events.Lines().size();
    }

    ScriptedPop3Server server;
    QtSocketTransport transport;
    EventRecorder events;
    Pop3Session session;
    RecordingLogger log;
    QtEventPump pump;
    QtClock clock;
};

TEST_F(TransportTest, DeliversOneWholeLinePerEventHoweverTheBytesArrive) {
    const std::string bytes = "+OK POP3 ready\r\nFrom: a@b.example\r\n\r\nbare LF line\n.\r\n";
    const std::vector<std::string> expected = {"+OK POP3 ready\r\n", "From: a@b.example\r\n", "\r\n",
                                               "bare LF line\n", ".\r\n"};
    for (int split : {0, 1, 3, 7}) {
        SCOPED_TRACE("pieces of " + std::to_string(split) + " bytes (0 = one write)");
        events.Events.clear();
        server.SplitBytes = split;
        ConnectToServer();
        server.SendRaw(bytes);
        EXPECT_EQ(WaitForLines(expected.size()), expected.size());
        EXPECT_EQ(events.Lines(), expected);
        transport.Close();
    }
}

TEST_F(TransportTest, HandlerThatLetsEventsRunGetsLaterLinesInOrderOnceThenTheClose) {
    server.SplitBytes = 4;
    server.PieceDelayMs = 2;
    events.DuringReceive = [&](const std::string& line) {
        // Like SendPOP3Command inside the Receive handler: events run, more bytes and the close arrive.
        // Not a check: events run on for a while inside the handler, as they do in the program.
        if (line == "line 1\r\n")
            WaitUntil([&] { return !server.HasClient(); }, 5000), RunEventsFor(50);
        pump.DoEvents();
    };
    ConnectToServer();
    std::string bytes;
    std::vector<std::string> expected;
    for (int i = 1; i <= 12; ++i) {
        bytes += "line " + std::to_string(i) + "\r\n";
        expected.push_back("line " + std::to_string(i) + "\r\n");
    }
    server.SendRaw(bytes + "unfinished");
    server.CloseClient();
    ASSERT_TRUE(WaitUntil([&] { return events.Count("close") == 1; }));
    EXPECT_EQ(events.Lines(), expected); // nothing twice, nothing out of order, no partial line
    EXPECT_EQ(events.MaxDepth, 1);       // no Receive event inside another one
    EXPECT_EQ(events.Events.back(), "close");
    EXPECT_FALSE(transport.IsOpen());
}

TEST_F(TransportTest, CloseWeAskForRaisesNoCloseEventAndStopsDelivery) {
    events.DuringReceive = [&](const std::string&) { transport.Close(); };
    ConnectToServer();
    server.SendRaw("-ERR first\r\nsecond\r\n");
    WaitForLines(1);
    RunEventsFor(200); // the second line and a Close event must not come: time they would need

    EXPECT_EQ(events.Lines(), std::vector<std::string>{"-ERR first\r\n"});
    EXPECT_EQ(events.Count("close"), 0);
    EXPECT_FALSE(transport.IsOpen());
    const SendResult result = transport.Send("NOOP\r\n");
    EXPECT_NE(result.ErrorNumber, 0);
    EXPECT_NE(result.ErrorNumber, SocketWouldBlock);
    EXPECT_FALSE(result.ErrorDescription.empty());
}

TEST_F(TransportTest, SendRefusedAboveTheHighWaterMarkIsRetriedAfterReadyToSend) {
    transport.SetHighWaterMark(0);
    ConnectToServer();
    const std::string bulk = std::string(200000, 'x') + "\r\n";
    EXPECT_TRUE(transport.HasRoomToSend());
    EXPECT_EQ(transport.Send(bulk).ErrorNumber, 0);
    EXPECT_FALSE(transport.HasRoomToSend()); // what pipelining asks before it sends ahead
    EXPECT_EQ(transport.Send("NOOP\r\n").ErrorNumber, SocketWouldBlock);
    // DsSock waits for the ready-to-send event and sends once more.
    DsSock sock(transport, pump, clock, session, log);
    sock.SendText("STAT\r\n");
    EXPECT_EQ(events.Count("ready"), 1);
    ASSERT_TRUE(WaitUntil([&] { return server.Received.size() == 2; }));
    EXPECT_EQ(server.Received[0], bulk.substr(0, bulk.size() - 2));
    EXPECT_EQ(server.Received[1], "STAT");
}

TEST_F(TransportTest, LocalhostResolvesToTheDottedLoopbackAddress) {
    std::string address;
    EXPECT_EQ(transport.Resolve("localhost", address), 0);
    EXPECT_EQ(address, "127.0.0.1");
    DsSock sock(transport, pump, clock, session, log);
    address.clear();
    EXPECT_EQ(sock.ResolveHost("localhost", address), 0);
    EXPECT_EQ(address, "127.0.0.1");
    EXPECT_NE(sock.ResolveHost("no-such-host.invalid", address), 0);
    EXPECT_EQ(address, "127.0.0.1");
}

TEST_F(TransportTest, ARefusedConnectionEndsTheWaitThroughTheErrorEvent) {
    int closedPort = 0;
    {
        QTcpServer probe;
        ASSERT_TRUE(probe.listen(QHostAddress::LocalHost, 0));
        closedPort = probe.serverPort();
    }
    // The clock stands still, so the wait can end only by an event. Should the
    // Error event never come, the clock jumps after 5 s and the test fails below.
    // The timer belongs to the test: left pending, it would fire in a later test
    // and write into this clock after it is gone.
    ManualClock frozen;
    QTimer jump;
    jump.setSingleShot(true);
    QObject::connect(&jump, &QTimer::timeout, [&] { frozen.Now_ += 3600; });
    jump.start(5000);
    DsSock sock(transport, pump, frozen, session, log);
    EXPECT_EQ(sock.ConnectAndWait(closedPort, "127.0.0.1", 10), ConnectResult::TimedOut);
    EXPECT_EQ(events.Events, std::vector<std::string>{"error:10061"});
    EXPECT_TRUE(session.ErrorSignalled);
    EXPECT_FALSE(session.ConnectSignalled);
    EXPECT_FALSE(transport.IsOpen());
}

TEST_F(TransportTest, EachLineCarriesTheWritesMadeBeforeItCameIn) {
    ConnectToServer();
    server.SendRaw("+OK before any command\r\n");
    ASSERT_EQ(WaitForLines(1), 1u);
    ASSERT_EQ(transport.Send("NOOP\r\n").ErrorNumber, 0);
    ASSERT_TRUE(WaitUntil([&] { return server.Received.size() == 1; }));
    server.SendRaw("+OK after it\r\nmore\r\n");
    ASSERT_EQ(WaitForLines(3), 3u);
    EXPECT_EQ(events.WritesBefore, (std::vector<std::uint64_t>{0, 1, 1}));
    EXPECT_EQ(transport.WritesMade(), 1u);
    transport.Close();
    ConnectToServer();
    EXPECT_EQ(transport.WritesMade(), 0u); // counted per connection
}

TEST_F(TransportTest, ALineLongerThanTheBoundIsDroppedWithTheRestOfTheConnection) {
    ConnectToServer();
    server.SendRaw("+OK first\r\n" + std::string(3 * MaxLineLength, 'x') + "\r\nlater\r\n");
    std::size_t mostHeld = 0;
    ASSERT_TRUE(WaitUntil([&] {
        mostHeld = std::max(mostHeld, transport.HeldPartialLine());
        return events.Events.size() >= 3;
    }));
    RunEventsFor(100); // "later" must not come: time it would need
    ASSERT_EQ(events.Events.size(), 3u);
    EXPECT_EQ(events.Events[1], "line:+OK first\r\n");
    EXPECT_EQ(events.Events[2].rfind("too long:", 0), 0u);
    EXPECT_GT(std::stoull(events.Events[2].substr(9)), MaxLineLength);
    EXPECT_EQ(events.TooLongStart, std::string(QtSocketTransport::LineTooLongStart, 'x'));
    EXPECT_LE(mostHeld, MaxLineLength);
    EXPECT_EQ(transport.HeldPartialLine(), 0u);
}

TEST_F(TransportTest, SilenceWhileWatchedRaisesTheTimeOutOnce) {
    ConnectToServer();
    transport.WatchForReply(1);
    ASSERT_TRUE(WaitUntil([&] { return events.Count("timeout") == 1; }, 10000));
    RunEventsFor(1200);                    // past another second, when a repeated time-out would come
    EXPECT_EQ(events.Count("timeout"), 1); // once, not every second
    EXPECT_TRUE(transport.IsOpen());       // ending the session is the listener's business
}

// Bytes that never make a line are no answer: a reply dripped a byte at a time
// runs out of time like silence, and a whole line asked for again starts anew.
TEST_F(TransportTest, BytesWithoutAWholeLineDoNotHoldOffTheTimeOut) {
    ConnectToServer();
    server.SplitBytes = 1;
    server.PieceDelayMs = 250;
    transport.WatchForReply(1);
    server.SendRaw("+OK this line takes far longer than the limit\r\n");
    ASSERT_TRUE(WaitUntil([&] { return events.Count("timeout") == 1; }, 10000));
    EXPECT_TRUE(events.Lines().empty()); // the drip was still going when the time ran out
}

TEST_F(TransportTest, ConnectAndWaitReturnsOnTheConnectEvent) {
    server.SpeakPop3 = true;
    DsSock sock(transport, pump, clock, session, log);
    EXPECT_EQ(sock.ConnectAndWait(server.Port(), "127.0.0.1", 10), ConnectResult::Connected);
    EXPECT_EQ(events.Count("connect"), 1);
    ASSERT_EQ(WaitForLines(1), 1u);
    EXPECT_EQ(events.Lines()[0], "+OK POP3 scripted server ready\r\n");
    sock.CloseSocket();
    EXPECT_FALSE(transport.IsOpen());
    EXPECT_FALSE(session.ConnectSignalled);
    EXPECT_NE(transport.StackDescription().find("Qt "), std::string::npos);
}

} // namespace
} // namespace pelnor::test
