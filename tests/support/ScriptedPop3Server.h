#pragma once
// A small POP3 server of our own for tests, in the test's process and event
// loop, on a free loopback port. It speaks USER, PASS, STAT, LIST, TOP, RETR,
// DELE, RSET, QUIT, NOOP, CAPA and the "*ENV n" extension, and can be told to
// answer oddly or to misbehave as a hostile server would.

#include <QByteArray>
#include <QObject>
#include <QPointer>

#include <deque>
#include <map>
#include <set>
#include <string>
#include <vector>

class QTcpServer;
class QTcpSocket;
class QTimer;

namespace pelnor::test {

struct ScriptedMessage {
    std::string Text; // header lines, an empty line, body lines; LF or CR LF
    std::string EnvelopeFrom;
    std::string EnvelopeTo;
};

class ScriptedPop3Server : public QObject {
    Q_OBJECT

public:
    ScriptedPop3Server();
    ~ScriptedPop3Server() override;

    int Port() const;

    void AddUser(const std::string& user, const std::string& password) { users_[user] = password; }
    void AddMessage(const ScriptedMessage& message) { messages_.push_back(message); }
    // The message as it goes over the wire: CR LF line ends, its size in octets.
    static std::string WireText(const std::string& text);

    // Knobs for odd behaviour.
    bool SpeakPop3 = true;    // false: only records lines; the test writes with SendRaw
    bool LowerCaseOk = false; // "+ok" instead of "+OK"
    int SplitBytes = 0;       // > 0: every write goes out in pieces of this many bytes
    int PieceDelayMs = 5;     // pause between two pieces
    std::string DropAfter;    // close the connection, unanswered, on a command starting with this
    std::string Greeting = "POP3 scripted server ready";
    std::vector<std::string> Capabilities; // CAPA's list; none: CAPA is an unknown command
    // Misbehaviours. A command "starts with" a text compared without regard to case.
    std::string SilentOn;      // from a command starting with this on: no reply at all, the line stays open
    std::string RepeatReplyTo; // the whole reply to a command starting with this goes out twice, in one write
    // The reply to the first command starting with this goes out after the reply to the
    // command after it (once a session): out of turn, as some servers answer pipelined commands.
    std::string AnswerLate;
    // The reply to PASS quotes the password: "+OK logged in with <password>" when it is
    // right, "-ERR [AUTH] Authentication failed for <password>" when not.
    bool EchoPassword = false;
    std::string StatAnswer; // the status line sent for STAT instead of the true count and size
    std::string QuitAnswer; // the status line sent for QUIT; then nothing is removed and the line stays open
    std::string CutReplyTo; // the reply to a command starting with this stops after CutAfterLines
    int CutAfterLines = 0;  // lines (the status line counts), and the connection is closed
    std::string EndlessLineOn; // on a command starting with this: "+OK", then bytes without LF until the
                               // client hangs up
    std::size_t EndlessLimit = 8u << 20; // ... or this many bytes have gone out (a test never runs away)
    std::size_t EndlessSent = 0;

    // Every line received from the client, without CR LF, in order.
    std::vector<std::string> Received;

    // Writes bytes to the client as they are (split by SplitBytes like every reply).
    void SendRaw(const std::string& bytes);
    // Closes the client's connection once everything queued has been written.
    void CloseClient();
    bool HasClient() const { return !client_.isNull(); }
    int Connections() const { return connections_; }

private:
    void OnNewConnection();
    void OnReadyRead();
    void Handle(const std::string& line);
    std::string HeldAnswer(const std::string& line); // the reply to the line, gathered instead of sent
    void Reply(const std::string& status);
    void Data(const std::vector<std::string>& lines);
    void Answer(const std::string& bytes);
    void Queue(const QByteArray& bytes, bool closeAfter);
    void Pump();
    void FeedEndlessLine();
    std::vector<std::string> Lines(int k) const;
    std::string Ok(const std::string& rest = {}) const;
    int LiveCount() const;
    long long LiveSize() const;
    int Number(const std::string& field) const; // 1-based message number, 0 when not a live message

    struct Piece {
        QByteArray Bytes;
        bool CloseAfter = false;
    };

    QTcpServer* server_;
    QPointer<QTcpSocket> client_;
    QTimer* pieceTimer_;
    QTimer* endlessTimer_;
    QByteArray inbox_;
    std::deque<Piece> outbox_;
    std::map<std::string, std::string> users_;
    std::vector<ScriptedMessage> messages_;
    std::set<int> deleted_;
    std::string pendingUser_;
    bool loggedIn_ = false;
    bool silent_ = false;
    bool holdingReply_ = false; // Reply and Data gather into heldReply_ instead of sending
    std::string heldReply_;
    std::string lateReply_; // AnswerLate's reply, until the next command has been answered
    bool answeredLate_ = false;
    int connections_ = 0;
};

} // namespace pelnor::test
