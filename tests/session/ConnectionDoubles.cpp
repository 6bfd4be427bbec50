/*
 * Provides the test doubles. A scripted POP3 server turns each client command into queued reply
 * lines and records both sides in a transcript; hooks let a test withhold replies, refuse a
 * command or swap header blocks. DELE only records a pending deletion, which QUIT turns into
 * Removed and RSET clears. SessionRig wires the socket's sends straight into the server, delivers
 * the connection when the client lets events run, and Run() pumps queued replies back into the
 * socket listener.
 */
#include "session/ConnectionDoubles.h"

#include "text/Base64.h"

namespace pelnor::test {

// Adds up the sizes of all messages; for AddMessages(3) that is 1000 + 2000 + 3000 = 6000.
int ScriptedPop3Server::MailboxSize() const {
    int size = 0;
    for (const auto& message : Mailbox)
        size += message.Size;
    return size;
}

// Strips the trailing CRLF so that hooks and matches compare bare commands. The command is written
// to the transcript before the hook, so an unanswered command still appears there.
void ScriptedPop3Server::Answer(std::string command) {
    if (command.size() >= 2 && command.compare(command.size() - 2, 2, "\r\n") == 0)
        command.resize(command.size() - 2);
    Transcript.push_back("C: " + command);
    // A hook returning false leaves the command with no reply queued, and the client waits.
    if (BeforeAnswer && !BeforeAnswer(command))
        return;
    // Reads the number starting at the given offset; std::stoi throws if no number stands there.
    const auto number = [&](std::size_t from) { return std::stoi(command.substr(from)); };
    // After a failed authentication challenge, the next line is the client's reply to that
    // challenge and gets -ERR whatever it says.
    if (challenged_) {
        challenged_ = false;
        Queue("-ERR [AUTH] Authentication failed.");
    } else if (!authMechanism_.empty()) {
        AuthResponse(command);
    } else if (command.rfind("AUTH ", 0) == 0) {
        // The mechanism name runs from offset 5 to the next blank. "AUTH OAUTHBEARER abc" gives
        // the mechanism "OAUTHBEARER" and the response "abc"; without a blank the server asks with
        // "+ " instead.
        const auto blank = command.find(' ', 5);
        authMechanism_ = command.substr(5, blank == std::string::npos ? std::string::npos : blank - 5);
        if (blank == std::string::npos)
            Queue("+ ");
        else
            AuthResponse(command.substr(blank + 1));
    } else if (command == Refuse) {
        Queue("-ERR no such message");
    } else if (command == "CAPA" && !Capabilities.empty()) {
        Queue("+OK Capability list follows");
        for (const auto& capability : Capabilities)
            Queue(capability);
        Queue(".");
    } else if (command.rfind("USER ", 0) == 0 || command.rfind("PASS ", 0) == 0) {
        Queue("+OK");
    } else if (command == "STLS") {
        Queue(StlsAnswer);
    } else if (command == "STAT") {
        Queue("+OK " + std::to_string(Mailbox.size()) + " " + std::to_string(MailboxSize()));
    } else if (command.rfind("TOP ", 0) == 0) {
        // TOP ignores its line count and always sends the same header block. HeadersOf can
        // redirect the number: {{1, 2}} makes "TOP 1 0" return message 2's headers. Mailbox.at
        // throws for a number outside the mailbox.
        const auto mixed = HeadersOf.find(number(4));
        const int k = mixed == HeadersOf.end() ? number(4) : mixed->second;
        const FakeMessage& m = Mailbox.at(static_cast<std::size_t>(k - 1));
        Queue("+OK");
        Queue("From: " + m.From);
        Queue("To: " + m.To);
        Queue("Subject: " + m.Subject);
        Queue("");
        Queue(".");
    } else if (command.rfind("RETR ", 0) == 0) {
        const FakeMessage& m = Mailbox.at(static_cast<std::size_t>(number(5) - 1));
        // A message without Text gets a built text from its headers and the body "Body".
        std::string text = m.Text.empty() ? "From: " + m.From + "\r\nTo: " + m.To +
                                                "\r\nSubject: " + m.Subject + "\r\n\r\nBody\r\n"
                                          : m.Text;
        Queue("+OK");
        // Splits the text on CRLF and doubles a leading dot on a line, so ".x" goes out as "..x".
        // A final CRLF produces no extra empty line, because start then equals the size and the
        // loop ends.
        for (std::size_t start = 0; start < text.size();) {
            const auto end = text.find("\r\n", start);
            const std::string line = text.substr(start, end - start);
            Queue(!line.empty() && line[0] == '.' ? "." + line : line);
            start = end == std::string::npos ? text.size() : end + 2;
        }
        Queue(".");
    } else if (command == "UIDL" && Uidl) {
        Queue("+OK");
        for (std::size_t i = 0; i < Mailbox.size(); ++i)
            Queue(std::to_string(i + 1) + " " + Mailbox[i].Uid);
        Queue(".");
    } else if (command == "LIST") {
        Queue("+OK");
        for (std::size_t i = 0; i < Mailbox.size(); ++i)
            Queue(std::to_string(i + 1) + " " + std::to_string(Mailbox[i].Size));
        Queue(".");
    } else if (command.rfind("DELE ", 0) == 0) {
        // DELE only records the number, without checking it, until QUIT makes it take effect.
        PendingDeletes.insert(number(5));
        Queue("+OK message deleted");
    } else if (command == "RSET") {
        PendingDeletes.clear();
        Queue("+OK");
    } else if (command == "QUIT") {
        Removed = PendingDeletes;
        Queue("+OK bye");
    } else {
        Queue("-ERR unknown command");
    }
}

// Erases from the highest number down so earlier erasures do not shift later indexes; Removed {2,
// 4} erases index 3 first, then index 1.
void ScriptedPop3Server::ForgetRemoved() {
    for (auto k = Removed.rbegin(); k != Removed.rend(); ++k)
        Mailbox.erase(Mailbox.begin() + (*k - 1));
    Removed.clear();
    PendingDeletes.clear();
}

SessionRig::SessionRig() {
    Socket.SetListener(&SocketEvents);
    // Every send is answered at once; the replies wait in Pending until Run() delivers them.
    Socket.OnSend = [this](const std::string& text) { Server.Answer(text); };
    // The connection is made while connect waits, letting events run.
    Events.OnDoEvents = [this] {
        // connectsDelivered_ makes each new connect request produce exactly one connect event and
        // greeting, however often events are run.
        if (AcceptConnections && Socket.Open && connectsDelivered_ < Socket.ConnectRequests.size()) {
            connectsDelivered_ = Socket.ConnectRequests.size();
            SocketEvents.OnConnect();
            Server.Greet();
            if (OnConnected)
                OnConnected();
        }
    };
    State.Options.LoggingLevel = 4;
    AddAccounts();
}

void SessionRig::AddAccounts() {
    // Only "pop.example" is given an address in Hosts; the second account's server has none.
    State.Lists.resize(3);
    AccountSettings& alice = State.AccountOf(1);
    alice.Name = "Alice";
    alice.Server = "pop.example";
    alice.Login = "alice";
    alice.Password = "secret";
    alice.Port = 2110;
    AccountSettings& bob = State.AccountOf(2);
    bob.Name = "Bob";
    bob.Server = "pop.bob.example";
    bob.Login = "bob";
    bob.Password = "pw";
    State.DisplayedAccount = 1;
    Socket.Hosts["pop.example"] = "127.0.0.1";
}

// Decodes the response and accepts it only if it is the user prefix for the mechanism, then
// "auth=Bearer ", a token found in Tokens, and "\x01\x01". The strict > in the size check means
// the token cannot be empty. A failed decode becomes an empty string, which is never well formed.
// On failure the server sends an encoded error challenge and sets challenged_.
void ScriptedPop3Server::AuthResponse(const std::string& response) {
    const std::string mechanism = authMechanism_;
    authMechanism_.clear();
    const std::string decoded = Base64Decode(response).value_or("");
    const std::string user = mechanism == "OAUTHBEARER" ? "n,a=alice,\x01" : "user=alice\x01";
    const std::string start = user + "auth=Bearer ";
    const std::string end = "\x01\x01";
    const bool wellFormed = decoded.size() > start.size() + end.size() && decoded.rfind(start, 0) == 0 &&
                            decoded.compare(decoded.size() - end.size(), end.size(), end) == 0;
    if (wellFormed &&
        Tokens.count(decoded.substr(start.size(), decoded.size() - start.size() - end.size())) != 0) {
        Queue("+OK Logged in.");
        return;
    }
    challenged_ = true;
    Queue("+ " + Base64Encode(mechanism == "OAUTHBEARER" ? R"({"status":"invalid_token"})"
                                                         : R"({"status":"401","schemes":"bearer"})"));
}

// Message i comes from sender i with Subject i, size 1000 × i, empty Text and UID "uid-i". New
// messages are appended after any already in the mailbox.
void SessionRig::AddMessages(int count) {
    for (int i = 1; i <= count; ++i)
        Server.Mailbox.push_back({"sender" + std::to_string(i) + "@example.com", "alice@example.com",
                                  "Subject " + std::to_string(i), 1000 * i, "", "uid-" + std::to_string(i)});
}

// Replies can trigger new commands, whose replies join the queue, so the loop runs until the
// server queues nothing more. Each line is recorded without its last two characters.
void SessionRig::Run() {
    while (!Server.Pending.empty()) {
        std::string line = Server.Pending.front();
        Server.Pending.pop_front();
        Server.Transcript.push_back("S: " + line.substr(0, line.size() - 2));
        SocketEvents.OnReceive(line, Socket.WritesMade());
    }
}

void SessionRig::ConnectAndRead() {
    Control.mnuConnect_Click();
    Run();
}

// Marks messages of account 1 and counts each one; listing a number twice counts it twice.
void SessionRig::Mark(std::initializer_list<int> messages) {
    for (int k : messages) {
        MessageEntry& entry = *State.EntryOf(1, k);
        entry.DeletionState = Deletion::ToBeDeleted;
        entry.DeletionMark = 1;
        ++Session.MarkedCount;
    }
}

} // namespace pelnor::test
