// The two test servers the end-to-end tests rely on.
#include "support/DovecotServer.h"
#include "support/QtWait.h"
#include "support/ScriptedPop3Server.h"

#include <gtest/gtest.h>

#include <QTcpSocket>

#include <string>
#include <vector>

namespace pelnor::test {
namespace {

// A line-by-line client straight on QTcpSocket, independent of the transport under test.
class RawClient {
public:
    // connectToHost only starts connecting, so the wait in the first ReadLine also covers the
    // connection being made.
    explicit RawClient(int port) { socket_.connectToHost("127.0.0.1", static_cast<quint16>(port)); }
    std::string ReadLine() {
        // The wait's result is not checked: after 10 seconds without a full line, readLine returns
        // what is buffered, possibly an empty string, and Exchange takes that as the end of a
        // listing.
        WaitUntil([&] { return socket_.canReadLine(); }, 10000);
        return socket_.readLine().toStdString();
    }
    std::vector<std::string> Exchange(const std::string& command, bool multiLine) {
        socket_.write(QByteArray::fromStdString(command + "\r\n"));
        std::vector<std::string> lines{ReadLine()};
        // Only a '+' reply to a multi-line command is read on, up to the lone '.' line or an empty
        // read; a '-ERR' reply, as to *ENV on Dovecot, stays a single line.
        if (multiLine && lines[0].rfind("+", 0) == 0)
            while (lines.back() != ".\r\n" && !lines.back().empty())
                lines.push_back(ReadLine());
        return lines;
    }

private:
    QTcpSocket socket_;
};

// The body's first line begins with a dot, so both servers must byte-stuff it as '..hidden dot' on
// the wire.
const char* const Note = "From: Ann <ann@example.org>\r\nSubject: note\r\n\r\n.hidden dot\r\nsecond\r\n";

TEST(DovecotServer, ServesItsMaildirAndStopsByPid) {
    long pid = 0;
    {
        // Scoped so the server's destructor runs before the check below that its process, found by
        // pid, is gone.
        DovecotServer dovecot("alice", "secret", {Note, "Subject: two\r\n\r\nbody\r\n"});
        ASSERT_TRUE(dovecot.Running()) << dovecot.Error();
        RawClient client(dovecot.Port());
        EXPECT_EQ(client.ReadLine().substr(0, 3), "+OK");
        EXPECT_EQ(client.Exchange("USER alice", false)[0].substr(0, 3), "+OK");
        EXPECT_EQ(client.Exchange("PASS secret", false)[0].substr(0, 3), "+OK");
        // Only the count is pinned; the size Dovecot reports for the two messages is not compared.
        EXPECT_EQ(client.Exchange("STAT", false)[0].substr(0, 6), "+OK 2 ");
        const auto top = client.Exchange("TOP 1 1", true);
        // TOP 1 1 should give '+OK', From, Subject, the blank line, the stuffed body line and '.',
        // so at least 5 lines make top[1] and top[size-2] safe to index.
        ASSERT_GE(top.size(), 5u);
        EXPECT_EQ(top[1], "From: Ann <ann@example.org>\r\n");
        EXPECT_EQ(top[top.size() - 2], "..hidden dot\r\n");
        // *ENV is a command of the scripted server; Dovecot has to refuse it.
        EXPECT_EQ(client.Exchange("*ENV 1", false)[0].substr(0, 4), "-ERR");
        pid = dovecot.Pid();
        EXPECT_TRUE(DovecotServer::ProcessAlive(pid));
    }
    EXPECT_FALSE(DovecotServer::ProcessAlive(pid));
}

TEST(ScriptedPop3Server, SpeaksPop3WithEnvelopesAndStuffing) {
    ScriptedPop3Server server;
    server.AddUser("bob", "pw");
    // The two addresses given with the message come back, in order, as the last lines of the *ENV
    // reply below.
    server.AddMessage({Note, "<ann@example.org>", "<bob@example.net>"});
    RawClient client(server.Port());
    EXPECT_EQ(client.ReadLine(), "+OK POP3 scripted server ready\r\n");
    EXPECT_EQ(client.Exchange("USER bob", false)[0], "+OK\r\n");
    EXPECT_EQ(client.Exchange("PASS wrong", false)[0].substr(0, 4), "-ERR");
    // The failed PASS leaves bob not logged in, so USER is sent again before the right password.
    client.Exchange("USER bob", false);
    EXPECT_EQ(client.Exchange("PASS pw", false)[0], "+OK logged in\r\n");
    // The expected size is taken from the message's wire form, not from the raw text, so STAT and
    // LIST must count the bytes as sent.
    const std::string size = std::to_string(ScriptedPop3Server::WireText(Note).size());
    EXPECT_EQ(client.Exchange("STAT", false)[0], "+OK 1 " + size + "\r\n");
    EXPECT_EQ(client.Exchange("TOP 1 0", true),
              (std::vector<std::string>{"+OK\r\n", "From: Ann <ann@example.org>\r\n", "Subject: note\r\n",
                                        "\r\n", ".\r\n"}));
    // Index 4 is the first body line, after '+OK', From, Subject and the blank line, and it
    // arrives stuffed.
    EXPECT_EQ(client.Exchange("TOP 1 1", true).at(4), "..hidden dot\r\n");
    EXPECT_EQ(client.Exchange("*ENV 1", true),
              (std::vector<std::string>{"+OK\r\n", "1\r\n", "envelope\r\n", "<ann@example.org>\r\n",
                                        "<bob@example.net>\r\n", ".\r\n"}));
    EXPECT_EQ(client.Exchange("LIST", true),
              (std::vector<std::string>{"+OK 1 messages\r\n", "1 " + size + "\r\n", ".\r\n"}));
    EXPECT_EQ(client.Exchange("RETR 2", false)[0].substr(0, 4), "-ERR");
    // Received holds each command line without its CR LF, in order, including the refused ones.
    EXPECT_EQ(server.Received,
              (std::vector<std::string>{"USER bob", "PASS wrong", "USER bob", "PASS pw", "STAT", "TOP 1 0",
                                        "TOP 1 1", "*ENV 1", "LIST", "RETR 2"}));
}

} // namespace
} // namespace pelnor::test
