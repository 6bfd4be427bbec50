/*
 * Runs a scripted POP3 server on a free loopback port, one client at a time. Bytes from the client
 * collect in inbox_. OnReadyRead splits them into lines, records each one, applies the
 * misbehaviour knobs and passes ordinary commands to Handle. Handle builds status lines and
 * dot-stuffed data blocks through Reply and Data, which meet in Answer: the bytes are either
 * gathered into heldReply_ while holdingReply_ is set, or handed to Queue. Queue cuts them into
 * outbox_ pieces and Pump writes those pieces, spacing them with pieceTimer_ when SplitBytes is
 * set. Session state resets on each new connection, while users and messages persist across
 * connections.
 */
#include "support/ScriptedPop3Server.h"

#include <QHostAddress>
#include <QTcpServer>
#include <QTcpSocket>
#include <QTimer>

#include <algorithm>
#include <cctype>
#include <sstream>
#include <stdexcept>

namespace pelnor::test {
namespace {

// Makes command verbs and knob prefixes compare without regard to case; the unsigned char cast
// keeps toupper defined for bytes above 127.
std::string Upper(std::string text) {
    std::transform(text.begin(), text.end(), text.begin(), [](unsigned char c) { return std::toupper(c); });
    return text;
}

// An empty prefix never matches, so a knob left empty is off; e.g. "retr 1" starts with "RETR".
bool StartsWith(const std::string& line, const std::string& prefix) {
    return !prefix.empty() && Upper(line).rfind(Upper(prefix), 0) == 0;
}

// Splits on any run of whitespace, so "LIST  2" gives {"LIST", "2"} and a blank line gives no
// fields.
std::vector<std::string> Fields(const std::string& line) {
    std::istringstream in(line);
    std::vector<std::string> fields;
    for (std::string field; in >> field;)
        fields.push_back(field);
    return fields;
}

} // namespace

// Port 0 lets the system pick a free port, which Port reports; a failed listen throws, so no test
// runs without a server.
ScriptedPop3Server::ScriptedPop3Server()
    : server_(new QTcpServer(this)), pieceTimer_(new QTimer(this)), endlessTimer_(new QTimer(this)) {
    if (!server_->listen(QHostAddress::LocalHost, 0))
        throw std::runtime_error("scripted POP3 server cannot listen: " +
                                 server_->errorString().toStdString());
    connect(server_, &QTcpServer::newConnection, this, &ScriptedPop3Server::OnNewConnection);
    // Single shot: Pump restarts it after each piece it writes, so pieces leave one per timeout.
    pieceTimer_->setSingleShot(true);
    connect(pieceTimer_, &QTimer::timeout, this, &ScriptedPop3Server::Pump);
    // A 1 ms tick drives FeedEndlessLine, which itself holds back while the client is behind.
    endlessTimer_->setInterval(1);
    connect(endlessTimer_, &QTimer::timeout, this, &ScriptedPop3Server::FeedEndlessLine);
}

// abort drops the connection at once, without writing what is still queued.
ScriptedPop3Server::~ScriptedPop3Server() {
    if (client_)
        client_->abort();
}

int ScriptedPop3Server::Port() const {
    return server_->serverPort();
}

// Adds a CR before each LF that lacks one and ends an unterminated last line with CR LF; e.g.
// "a\nb" becomes "a\r\nb\r\n". Empty text stays empty. STAT, LIST and RETR report the size of this
// form.
std::string ScriptedPop3Server::WireText(const std::string& text) {
    std::string wire;
    for (std::size_t i = 0; i < text.size(); ++i) {
        if (text[i] == '\n' && (i == 0 || text[i - 1] != '\r'))
            wire += '\r';
        wire += text[i];
    }
    if (!wire.empty() && wire.back() != '\n')
        wire += "\r\n";
    return wire;
}

// Takes every pending connection; each one aborts the one before, so only the last stays as
// client_ with a reset session.
void ScriptedPop3Server::OnNewConnection() {
    while (QTcpSocket* next = server_->nextPendingConnection()) {
        // One client at a time: a new one replaces the old, with a fresh session.
        if (client_)
            client_->abort();
        client_ = next;
        ++connections_;
        inbox_.clear();
        outbox_.clear();
        deleted_.clear();
        lateReply_.clear();
        answeredLate_ = false;
        pendingUser_.clear();
        loggedIn_ = false;
        silent_ = false;
        endlessTimer_->stop();
        connect(next, &QTcpSocket::readyRead, this, &ScriptedPop3Server::OnReadyRead);
        // The socket deletes itself when the peer hangs up, and the QPointer client_ then reads as
        // null.
        connect(next, &QTcpSocket::disconnected, next, &QObject::deleteLater);
        if (SpeakPop3)
            Reply(Ok(Greeting));
    }
}

// Handles each complete line in inbox_; a partial line waits there for more bytes. The loop
// rechecks client_ before each line.
void ScriptedPop3Server::OnReadyRead() {
    if (!client_)
        return;
    inbox_.append(client_->readAll());
    for (auto end = inbox_.indexOf('\n'); end >= 0 && client_; end = inbox_.indexOf('\n')) {
        std::string line(inbox_.constData(), static_cast<std::size_t>(end));
        inbox_.remove(0, end + 1);
        // Lines ended by a bare LF are accepted too.
        if (!line.empty() && line.back() == '\r')
            line.pop_back();
        Received.push_back(line);
        // Returns at once, so any lines behind this one stay unread in inbox_.
        if (StartsWith(line, DropAfter)) {
            Queue({}, true);
            return;
        }
        // silent_ latches: from a SilentOn command on, every line is only recorded, until a new
        // connection resets it.
        silent_ = silent_ || StartsWith(line, SilentOn);
        if (silent_ || !SpeakPop3)
            continue;
        if (StartsWith(line, EndlessLineOn)) {
            Reply(Ok()); // then a data line that never ends
            endlessTimer_->start();
            continue;
        }
        // Gathers the whole reply, then keeps only its first CutAfterLines CR LF lines. E.g. with
        // 2, a RETR reply "+OK 20 octets\r\nA: b\r\nC: d\r\n..." sends the status line and "A: b",
        // then closes. With 0, only the close goes out.
        if (StartsWith(line, CutReplyTo)) {
            holdingReply_ = true;
            heldReply_.clear();
            Handle(line);
            holdingReply_ = false;
            std::size_t kept = 0;
            for (int i = 0; i < CutAfterLines && kept < heldReply_.size(); ++i) {
                const auto next = heldReply_.find("\r\n", kept);
                kept = next == std::string::npos ? heldReply_.size() : next + 2;
            }
            Queue(QByteArray::fromStdString(heldReply_.substr(0, kept)), true);
            return;
        }
        // Handle still runs once, so a DELE repeated this way marks the message only once.
        if (StartsWith(line, RepeatReplyTo)) {
            // Both copies leave in one write, so the client has the second before it can answer the first.
            const std::string reply = HeldAnswer(line);
            Queue(QByteArray::fromStdString(reply + reply), false);
            continue;
        }
        // Only the first matching command in a session is held; its reply goes out right after the
        // reply to the next command that reaches Handle.
        if (!answeredLate_ && StartsWith(line, AnswerLate)) {
            answeredLate_ = true;
            lateReply_ = HeldAnswer(line);
            continue;
        }
        Handle(line);
        if (!lateReply_.empty()) {
            Queue(QByteArray::fromStdString(lateReply_), false);
            lateReply_.clear();
        }
    }
}

// Any state changes Handle makes, such as DELE marks or a login, still take effect; only the bytes
// are diverted.
std::string ScriptedPop3Server::HeldAnswer(const std::string& line) {
    holdingReply_ = true;
    heldReply_.clear();
    Handle(line);
    holdingReply_ = false;
    return heldReply_;
}

// E.g. Ok("bye") gives "+OK bye", or "+ok bye" with LowerCaseOk; Ok() gives the bare status.
std::string ScriptedPop3Server::Ok(const std::string& rest) const {
    const std::string ok = LowerCaseOk ? "+ok" : "+OK";
    return rest.empty() ? ok : ok + " " + rest;
}

// deleted_ holds only numbers that Number accepted, all within messages_, so the difference is the
// count of unmarked messages.
int ScriptedPop3Server::LiveCount() const {
    return static_cast<int>(messages_.size() - deleted_.size());
}

// E.g. two messages of 10 and 20 wire octets, with number 1 marked, give 20.
long long ScriptedPop3Server::LiveSize() const {
    long long size = 0;
    for (std::size_t i = 0; i < messages_.size(); ++i)
        if (!deleted_.count(static_cast<int>(i) + 1))
            size += static_cast<long long>(WireText(messages_[i].Text).size());
    return size;
}

// Accepts only digits, so "+1", "-1" or "1x" give 0, as do numbers beyond messages_ and marked
// numbers; callers read 0 as no such message.
int ScriptedPop3Server::Number(const std::string& field) const {
    if (field.empty() ||
        !std::all_of(field.begin(), field.end(), [](unsigned char c) { return std::isdigit(c); }))
        return 0;
    const int k = std::stoi(field);
    return k >= 1 && k <= static_cast<int>(messages_.size()) && !deleted_.count(k) ? k : 0;
}

// Needs k to be a valid 1-based number. Returns the wire text as lines without CR LF, which Data
// stuffs and terminates again.
std::vector<std::string> ScriptedPop3Server::Lines(int k) const {
    std::vector<std::string> lines;
    std::istringstream in(WireText(messages_[static_cast<std::size_t>(k) - 1].Text));
    for (std::string line; std::getline(in, line);) {
        if (!line.empty() && line.back() == '\r')
            line.pop_back();
        lines.push_back(line);
    }
    return lines;
}

// Answers one command from the session state: QUIT and CAPA in any state, USER and PASS only
// before login, and the message commands only after it.
void ScriptedPop3Server::Handle(const std::string& line) {
    const auto fields = Fields(line);
    const std::string verb = fields.empty() ? std::string() : Upper(fields[0]);
    const auto arg = [&](std::size_t i) { return i < fields.size() ? fields[i] : std::string(); };

    // A scripted QUIT answer only replies: nothing is removed and the connection stays open.
    if (verb == "QUIT" && !QuitAnswer.empty()) {
        Reply(QuitAnswer);
        return;
    }
    // Erases from the highest number down so lower indexes stay valid; e.g. marks {1, 3} erase
    // index 2, then index 0.
    if (verb == "QUIT") {
        // The update state: what was marked goes for good.
        for (auto k = deleted_.rbegin(); k != deleted_.rend(); ++k)
            messages_.erase(messages_.begin() + (*k - 1));
        deleted_.clear();
        Reply(Ok("bye"));
        CloseClient();
        return;
    }
    // With no Capabilities, CAPA falls through to an unknown-command reply.
    if (verb == "CAPA" && !Capabilities.empty()) {
        Reply(Ok("Capability list follows"));
        Data(Capabilities);
        return;
    }
    if (!loggedIn_) {
        if (verb == "USER" && fields.size() == 2) {
            pendingUser_ = arg(1);
            Reply(Ok());
        } else if (verb == "PASS" && !pendingUser_.empty()) {
            const auto user = users_.find(pendingUser_);
            // Everything after the first five characters ("PASS ") is the password, so spaces
            // inside it are kept.
            const std::string password = line.size() > 5 ? line.substr(5) : std::string();
            if (user != users_.end() && user->second == password) {
                loggedIn_ = true;
                Reply(Ok(EchoPassword ? "logged in with " + password : "logged in"));
            } else {
                // The user is forgotten, so a second PASS without a new USER is an unknown
                // command.
                pendingUser_.clear();
                Reply(EchoPassword ? "-ERR [AUTH] Authentication failed for " + password
                                   : "-ERR [AUTH] Authentication failed.");
            }
        } else {
            Reply("-ERR Unknown command.");
        }
        return;
    }
    if (verb == "STAT" && !StatAnswer.empty()) {
        Reply(StatAnswer);
    } else if (verb == "STAT") {
        Reply(Ok(std::to_string(LiveCount()) + " " + std::to_string(LiveSize())));
    } else if (verb == "LIST" && fields.size() == 1) {
        std::vector<std::string> lines;
        for (int k = 1; k <= static_cast<int>(messages_.size()); ++k)
            if (!deleted_.count(k))
                lines.push_back(std::to_string(k) + " " +
                                std::to_string(WireText(messages_[k - 1].Text).size()));
        Reply(Ok(std::to_string(LiveCount()) + " messages"));
        Data(lines);
    } else if (verb == "LIST" && Number(arg(1)) > 0) {
        const int k = Number(arg(1));
        Reply(Ok(std::to_string(k) + " " + std::to_string(WireText(messages_[k - 1].Text).size())));
    } else if (verb == "TOP" && Number(arg(1)) > 0 && !arg(2).empty()) {
        const auto lines = Lines(Number(arg(1)));
        const auto blank = std::find(lines.begin(), lines.end(), std::string());
        const auto bodyLines = std::min<long long>(std::stoll(arg(2)), std::distance(blank, lines.end()) - 1);
        const auto end = blank == lines.end() ? lines.end() : blank + 1 + std::max<long long>(bodyLines, 0);
        Reply(Ok());
        Data({lines.begin(), end});
    } else if (verb == "RETR" && Number(arg(1)) > 0) {
        const int k = Number(arg(1));
        Reply(Ok(std::to_string(WireText(messages_[k - 1].Text).size()) + " octets"));
        Data(Lines(k));
    } else if (verb == "*ENV" && Number(arg(1)) > 0) {
        const auto& message = messages_[static_cast<std::size_t>(Number(arg(1))) - 1];
        Reply(Ok());
        Data({arg(1), "envelope", message.EnvelopeFrom, message.EnvelopeTo});
    } else if (verb == "DELE" && Number(arg(1)) > 0) {
        deleted_.insert(Number(arg(1)));
        Reply(Ok("message deleted"));
    } else if (verb == "RSET") {
        deleted_.clear();
        Reply(Ok());
    } else if (verb == "NOOP") {
        Reply(Ok());
    } else if (verb == "STAT" || verb == "LIST" || verb == "TOP" || verb == "RETR" || verb == "DELE" ||
               verb == "*ENV") {
        Reply("-ERR No such message");
    } else {
        Reply("-ERR Unknown command: " + verb);
    }
}

void ScriptedPop3Server::Reply(const std::string& status) {
    Answer(status + "\r\n");
}

// A multi-line reply: byte-stuffed, ended by ".".
void ScriptedPop3Server::Data(const std::vector<std::string>& lines) {
    std::string block;
    for (const auto& line : lines)
        block += (!line.empty() && line[0] == '.' ? "." : "") + line + "\r\n";
    block += ".\r\n";
    Answer(block);
}

// Reply and Data meet here, so holding a reply diverts status lines and data blocks alike.
void ScriptedPop3Server::Answer(const std::string& bytes) {
    if (holdingReply_)
        heldReply_ += bytes;
    else
        Queue(QByteArray::fromStdString(bytes), false);
}

// One piece of the line that never ends per tick, while the client keeps up.
void ScriptedPop3Server::FeedEndlessLine() {
    // Waits while more than four pieces (256 KiB) sit unwritten in the socket, so a slow client
    // never makes the buffer grow. Stops for good once the client is gone or EndlessLimit is
    // reached.
    constexpr qint64 EndlessPiece = 64 * 1024;
    if (!client_ || EndlessSent >= EndlessLimit) {
        endlessTimer_->stop();
        return;
    }
    if (client_->bytesToWrite() > 4 * EndlessPiece)
        return;
    client_->write(QByteArray(EndlessPiece, 'x'));
    EndlessSent += EndlessPiece;
}

// Goes through Queue, so raw bytes keep their order behind any pieces already waiting.
void ScriptedPop3Server::SendRaw(const std::string& bytes) {
    Queue(QByteArray::fromStdString(bytes), false);
}

void ScriptedPop3Server::CloseClient() {
    Queue({}, true);
}

// E.g. with SplitBytes 3, "+OK\r\n" becomes the pieces "+OK" and "\r\n". Empty bytes add no piece,
// so Queue({}, true) adds only the close. While a piece timer runs, the next timeout picks up the
// new pieces, so order holds.
void ScriptedPop3Server::Queue(const QByteArray& bytes, bool closeAfter) {
    if (SplitBytes > 0) {
        for (qsizetype at = 0; at < bytes.size(); at += SplitBytes)
            outbox_.push_back({bytes.mid(at, SplitBytes), false});
    } else if (!bytes.isEmpty()) {
        outbox_.push_back({bytes, false});
    }
    if (closeAfter)
        outbox_.push_back({{}, true});
    if (!pieceTimer_->isActive())
        Pump();
}

// Without SplitBytes, writes everything queued now; with it, writes one piece per call.
void ScriptedPop3Server::Pump() {
    while (!outbox_.empty() && client_) {
        const Piece piece = outbox_.front();
        outbox_.pop_front();
        if (piece.CloseAfter) {
            client_->disconnectFromHost(); // writes what is queued, then closes
            // Nothing queued after a close is sent.
            outbox_.clear();
            return;
        }
        client_->write(piece.Bytes);
        client_->flush();
        if (SplitBytes > 0) {
            // Pieces leave in separate TCP writes, some time apart.
            pieceTimer_->start(PieceDelayMs);
            return;
        }
    }
}

} // namespace pelnor::test
