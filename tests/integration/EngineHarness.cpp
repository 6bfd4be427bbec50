/*
 * Sets up a ProgramState with one displayed account on tab 1 and acts as the program around the
 * dialogue engine. Connect fills the session and the tab's list as the Connect command does, then
 * resolves and connects through DsSock. The constructor registers the harness as the transport's
 * listener, so socket events come back here and are passed to the engine or counted. The
 * destructor clears the listener before it closes. WaitForEnd polls the counts that OnConnect,
 * OnClose and MailboxRetrievalFinished keep, and LoggedCommands and Logged read the recording
 * logger afterwards.
 */
#include "integration/EngineHarness.h"

#include "support/FixedTimeZone.h"
#include "support/QtWait.h"

#include "config/AccountSecurity.h"

namespace pelnor::test {

EngineHarness::EngineHarness() {
    UseTimeZone("UTC"); // the dates the scans store are local times
    State.ProgramFolder = Folder.Path().string();
    // Lists is indexed by tab number, so it needs Tab + 1 entries for index 1 to be valid.
    State.Lists.resize(Tab + 1);
    // With tab 1 on show, the grid double gets rows during a scan; a test that moves
    // DisplayedAccount elsewhere gets entries but no rows.
    State.DisplayedAccount = Tab;
    AccountSettings& account = Account();
    account.Name = "Test account";
    account.Server = "localhost";
    Transport.SetListener(this);
}

EngineHarness::~EngineHarness() {
    Transport.SetListener(nullptr);
    Transport.Close();
}

std::optional<ConnectResult> EngineHarness::Connect(int port) {
    const AccountSettings& account = Account();
    Pop3Session& session = State.Session;
    session.PendingAccount = Tab;
    session.ServerName = account.Server;
    session.UserName = account.Login;
    session.Password = account.Password;
    session.Port = port;
    session.Security = account.Security;
    session.SecureFailure.clear();
    // Envelopes are asked for only when the account both wants them (RetrieveEnvelopes equal to 1)
    // and claims the server supports them.
    session.EnvelopesWanted = account.RetrieveEnvelopes == 1 && account.SupportsEnv;
    Dialogue.AwaitGreeting();

    MailList& list = State.ListOf(Tab);
    // The tab's messages take the slots after every slot already stored, so with an empty store
    // FirstSlot is 1 and Entry(k) is slot k.
    list.FirstSlot = State.Store.TotalSlots() + 1;
    list.MessageCount = 0;
    list.EnvelopesRetrieved = list.SizesRetrieved = list.HeadersRetrieved = false;

    // A non-zero result from the lookup means the name did not resolve, and the harness returns no
    // result at all.
    if (Sock.ResolveHost(session.ServerName, session.ServerAddress) != 0)
        return std::nullopt;
    return Sock.ConnectAndWait(port, session.ServerAddress, 10, SecureModeOf(account.Security),
                               session.ServerName);
}

bool EngineHarness::WaitForEnd(int timeoutMs) {
    // Three ways out: a finished pass, a close from the peer, or a session that was connected and
    // no longer is, which covers the program's own hang-up that raises no close event.
    return WaitUntil([&] { return Finished > 0 || Closes > 0 || (WasConnected && !State.Session.Connected); },
                     timeoutMs);
}

std::vector<std::string> EngineHarness::LoggedCommands() const {
    std::vector<std::string> commands;
    for (const auto& text : Log.SessionTexts(3))
        if (text.rfind("C: ", 0) == 0)
            commands.push_back(text.substr(3));
    return commands;
}

bool EngineHarness::Logged(const std::string& text) const {
    const auto texts = Log.SessionTexts();
    // A whole logged text must match exactly; a substring is not enough.
    return std::find(texts.begin(), texts.end(), text) != texts.end();
}

// What connection control does at the end of a pass, as far as the dialogue sees it.
void EngineHarness::MailboxRetrievalFinished() {
    ++Finished;
    Dialogue.ExchangeFinished();
    State.Session.InitialScan = false;
}

void EngineHarness::OnConnect() {
    Pop3Session& session = State.Session;
    session.ConnectSignalled = true;
    // The pending account becomes the connection's account only once the connect event arrives.
    session.ConnectionAccount = session.PendingAccount;
    Dialogue.Opened();
    session.InitialScan = true;
    session.ProtocolErrorShown = false;
    WasConnected = true;
    StackAtConnect = Transport.StackDescription();
}

void EngineHarness::OnClose() {
    // Counted for WaitForEnd and for tests that tell a dropped connection from a finished pass.
    ++Closes;
    Dialogue.Closed();
}

} // namespace pelnor::test
