#pragma once
// Brings a rig's session into the state a test starts from through the
// dialogue's own operations, as connection control does, never by writing the
// dialogue's fields: so a test pins what the session goes through, not how the
// engine keeps it. None of these steps sends a command.

#include "session/DsSock.h"
#include "session/Pop3Dialogue.h"
#include "session/ProgramState.h"
#include "session/Services.h"

#include <optional>

namespace pelnor::test {

class SessionSteps {
public:
    // A dialogue of its own on the rig's doubles, for code under test that holds none.
    SessionSteps(ProgramState& state, Services& services) : session_(state.Session) {
        sock_.emplace(services.Socket, services.Events, services.Clock, state.Session, services.Log);
        own_.emplace(state, services, *sock_);
        dialogue_ = &*own_;
    }
    // The dialogue of the program under test.
    SessionSteps(Pop3Session& session, Pop3Dialogue& dialogue) : session_(session), dialogue_(&dialogue) {}
    SessionSteps(const SessionSteps&) = delete;
    SessionSteps& operator=(const SessionSteps&) = delete;

    // The Connect event for `account`, before anything is sent: connected and
    // nothing running, as a finished pass leaves a session.
    void Connect(int account = 1) {
        session_.ConnectionAccount = account;
        dialogue_->Opened();
    }
    // A scan, a display or a save runs: the commands that would start another wait.
    void BeginExchange() { dialogue_->BeginExchange(); }
    // Connected to `account` with a pass running.
    void ConnectBusy(int account = 1) {
        Connect(account);
        BeginExchange();
    }
    // The connection was closed (QUIT answered, or forced): no account is connected.
    void Disconnect() {
        dialogue_->Closed();
        session_.ConnectionAccount = 0;
    }
    // The server hung up: nothing sent will be answered; no account is connected.
    void Lose() {
        dialogue_->Lost();
        session_.ConnectionAccount = 0;
    }
    Pop3Dialogue& Dialogue() { return *dialogue_; }

private:
    Pop3Session& session_;
    std::optional<DsSock> sock_;
    std::optional<Pop3Dialogue> own_;
    Pop3Dialogue* dialogue_ = nullptr;
};

} // namespace pelnor::test
