// A whole session against a server that answers with the input's lines: the
// account's options come from the first byte, each further line is delivered
// as one received line, and lines starting with byte 0x01 are the user's
// doings instead (see Act). Whatever the server says, no DELE goes out for a
// message the user did not mark, and once the server hangs up the session has
// ended: not connected, not busy, no deletion window, no fatal report.
// With PELNOR_FUZZ_TRACE set, the dialogue is printed ("C: " sent, "S: " received).
#include "fuzz/WithTestDoubles.h"
#include "session/ConnectionDoubles.h"

#include <cstdlib>
#include <set>

namespace {

using namespace pelnor;

class Session {
public:
    explicit Session(unsigned options) {
        rig_.State.ProgramFolder = fuzz::ScratchFile("");
        AccountSettings& alice = rig_.State.AccountOf(1);
        alice.RetrieveHeaders = options & 1;
        alice.RetrieveSizes = (options >> 1) & 1;
        alice.RetrieveEnvelopes = (options >> 2) & 1;
        alice.SupportsEnv = (options >> 3) & 1;
        alice.SupportsPipelining = (options >> 4) & 1;
        alice.SupportsTop0 = ((options >> 5) & 1) == 0;
        rig_.State.Options.LoggingLevel = (options >> 6) & 1 ? 4 : 0;
        rig_.Socket.OnSend = [this](const std::string& text) { CheckSent(text); };
    }

    void Connect() {
        Guarded([&] { rig_.Control.mnuConnect_Click(); });
    }

    void Receive(const std::string& line) {
        Trace("S: " + line);
        Guarded([&] { rig_.SocketEvents.OnReceive(line, rig_.Socket.WritesMade()); });
    }

    // "M" and a number: the user marks that message (when marks are allowed);
    // "D" and Y, N or C: Disconnect (offered while connected or busy), the deletion question answered so;
    // "X": the deletion window's Cancel; "T": the reply time-out; "W": ready to send.
    void Act(const std::string& action) {
        if (action.empty())
            return;
        Trace("user: " + action);
        const std::string rest = action.substr(1);
        switch (action[0]) {
        case 'M':
            Mark(std::atoi(rest.c_str()));
            break;
        case 'D':
            if (!rig_.Session.Connected && !rig_.Session.Busy)
                break;
            answer_ = rest == "N" ? BoxAnswer::No : rest == "C" ? BoxAnswer::Cancel : BoxAnswer::Yes;
            Guarded([&] { rig_.Control.mnuDisconnect_Click(); });
            break;
        case 'X':
            if (rig_.Deleting.IsShown())
                rig_.Deleting.Close();
            break;
        case 'T':
            Guarded([&] { rig_.Socket.Silence(); });
            break;
        case 'W':
            Guarded([&] { rig_.SocketEvents.OnReadyToSend(); });
            break;
        default:
            break;
        }
    }

    // The server hangs up; the session must then be over.
    void End() {
        if (rig_.Socket.Open)
            Guarded([&] { rig_.ServerCloses(); });
        for (const test::LogLine& line : rig_.Log.Session)
            Trace("log: " + line.Text);
        const Pop3Session& s = rig_.Session;
        fuzz::Require(!s.Connected, "the session has ended once the server hung up");
        fuzz::Require(!s.Busy, "an ended session is not busy");
        fuzz::Require(!s.Quitting, "an ended session is not quitting");
        fuzz::Require(s.ConnectionAccount == 0, "an ended session has no connected account");
        fuzz::Require(!rig_.Deleting.IsShown(), "no deletion window outlives the session");
        fuzz::RequireNoDoubleComplaint();
    }

private:
    // Keeps a message box answer ready for every step: the session asks the user
    // about server errors and the deletion.
    template <typename Step> void Guarded(Step&& step) {
        rig_.Boxes.Answers.assign(64, answer_);
        try {
            step();
        } catch (const test::ProgramEnded& ended) {
            std::fprintf(stderr, "fatal report %s:%s: %s\n", ended.Module.c_str(), ended.Procedure.c_str(),
                         ended.ErrorDescription.c_str());
            fuzz::Require(false, "server lines never end the program");
        }
        rig_.Boxes.Answers.clear(); // answers kept ready, not boxes the input must bring
    }

    void Mark(int k) {
        const Pop3Session& s = rig_.Session;
        const bool allowed =
            !s.Busy && s.Connected && s.ConnectionAccount > 0 && rig_.State.ConnectionOnShow();
        MessageEntry* entry = rig_.State.EntryOf(1, k);
        if (!allowed || entry == nullptr || k < 1 || k > rig_.State.ListOf(1).MessageCount ||
            entry->DeletionState == Deletion::ToBeDeleted || entry->DeletionState == Deletion::DeleSent)
            return;
        entry->DeletionState = Deletion::ToBeDeleted;
        entry->DeletionMark = 1;
        ++rig_.Session.MarkedCount;
        marked_.insert(k);
    }

    static void Trace(const std::string& text) {
        static const bool tracing = std::getenv("PELNOR_FUZZ_TRACE") != nullptr;
        if (tracing)
            std::fprintf(stderr, "%s%s", text.c_str(), text.empty() || text.back() != '\n' ? "\n" : "");
    }

    void CheckSent(const std::string& text) {
        Trace("C: " + text);
        if (text.rfind("DELE ", 0) != 0)
            return;
        const int k = std::atoi(text.c_str() + 5);
        fuzz::Require(marked_.count(k) == 1, "DELE goes only to a message the user marked");
    }

    test::SessionRig rig_;
    std::set<int> marked_;
    BoxAnswer answer_ = BoxAnswer::Yes;
};

} // namespace

// A STAT that names thousands of messages has the engine list every one of them:
// right, but a single such session takes most of a minute in this instrumented
// build, so inputs with a count of four digits or more after "+OK" are left out.
// The bound on the count has tests of its own.
static bool NamesThousandsOfMessages(const std::string& text) {
    for (std::size_t at = text.find("+OK "); at != std::string::npos; at = text.find("+OK ", at + 4)) {
        std::size_t digits = 0;
        while (at + 4 + digits < text.size() && text[at + 4 + digits] >= '0' && text[at + 4 + digits] <= '9')
            ++digits;
        if (digits > 3)
            return true;
    }
    return false;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    if (size == 0)
        return 0;
    const std::string text = fuzz::Text(data + 1, size - 1);
    if (NamesThousandsOfMessages(text))
        return -1;
    Session session(data[0]);
    session.Connect();
    for (std::size_t start = 0; start < text.size();) {
        std::size_t end = text.find('\n', start);
        end = end == std::string::npos ? text.size() : end + 1;
        std::string line = text.substr(start, end - start);
        start = end;
        if (line[0] == '\x01') {
            line.erase(0, 1);
            while (!line.empty() && (line.back() == '\n' || line.back() == '\r'))
                line.pop_back();
            session.Act(line);
            continue;
        }
        if (line.back() != '\n')
            line += '\n'; // the socket hands on whole lines only
        session.Receive(line);
    }
    session.End();
    return 0;
}
