#pragma once
// The dialogue engine over the real Qt transport, with the recording doubles
// for everything on screen. The harness plays the Connect command and the
// socket's event handlers, so a whole scan runs against a real server.

#include "platform/qt/QtClock.h"
#include "platform/qt/QtEventPump.h"
#include "platform/qt/QtSocketTransport.h"
#include "session/DsSock.h"
#include "session/Pop3Engine.h"
#include "session/ProgramState.h"
#include "session/Services.h"
#include "session/SessionHooks.h"
#include "support/Doubles.h"
#include "support/TempFolder.h"

#include <optional>
#include <string>
#include <vector>

namespace pelnor::test {

class EngineHarness : public SessionHooks, public SocketEvents {
public:
    static constexpr int Tab = 1;

    EngineHarness();
    ~EngineHarness() override;

    // The account on tab 1 (displayed), before Connect.
    AccountSettings& Account() { return State.AccountOf(Tab); }
    // Fills the session as the Connect command does, then resolves and connects.
    // Returns the result of ConnectAndWait; none when the name does not resolve.
    std::optional<ConnectResult> Connect(int port);
    // Lets events run until the scan ends, the session fails or the server hangs up.
    bool WaitForEnd(int timeoutMs = 20000);

    MessageEntry& Entry(int k) { return State.Store.Slot(State.ListOf(Tab).FirstSlot + k - 1); }
    // Commands as logged ("C: " lines without the prefix), the password masked.
    std::vector<std::string> LoggedCommands() const;
    bool Logged(const std::string& text) const;

    // SessionHooks
    void MailboxRetrievalFinished() override;
    void mnuDisconnect_Click() override { ++Disconnects; }
    void HeaderBlockChecked(bool) override {}
    void DeleReplied() override {}
    void RsetReplied() override {}
    void QuitReplied() override {}
    void GoOnAfterFailedSession() override {}
    void ContinueSaving() override {}

    // SocketEvents
    void OnConnect() override;
    void OnReceive(const std::string& line, std::uint64_t writesBefore) override {
        Engine.dsSocket_Receive(line, writesBefore);
    }
    void OnReadyToSend() override { State.Session.ReadyToSend = true; }
    void OnClose() override;
    void OnLineTooLong(const std::string& start, std::size_t length) override {
        Engine.dsSocket_LineTooLong(start, length);
    }
    void OnReplyTimeout() override { ++Timeouts; }
    void OnError(int, const std::string&) override { State.Session.ErrorSignalled = true; }
    // The certificate question answered as TrustAnswer says, the details kept.
    bool OnCertificateUntrusted(const CertificateDetails& certificate) override {
        Questions.push_back(certificate);
        return TrustAnswer;
    }
    void OnSecured() override { Engine.dsSocket_Secured(); }
    void OnSecureFailed(const std::string& reason) override { Engine.dsSocket_SecureFailed(reason); }

    TempFolder Folder;
    ProgramState State;
    QtSocketTransport Transport;
    QtEventPump Pump;
    QtClock Clock;
    ScriptedMessageBoxes Boxes;
    RecordingSessionView View;
    RecordingGrid Grid;
    RecordingDisplay Display;
    RecordingLogger Log;
    StrictFatalReporter Fatal;
    Services Svc{Transport, Pump, Clock, Boxes, View, Grid, Display, Log, Fatal};
    DsSock Sock{Transport, Pump, Clock, State.Session, Log};
    Pop3Dialogue Dialogue{State, Svc, Sock};
    Pop3Engine Engine{State, Svc, Sock, Dialogue, *this};

    int Finished = 0;
    int Closes = 0;
    int Disconnects = 0;
    int Timeouts = 0;
    bool WasConnected = false;
    bool TrustAnswer = false;
    std::string StackAtConnect; // the socket's description when the Connect event came
    std::vector<CertificateDetails> Questions;
};

} // namespace pelnor::test
