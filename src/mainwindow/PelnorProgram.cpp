/*
 * Builds and connects the program's parts, then decides when the program may start, connect or
 * close. The constructor takes any message boxes, certificate question, transport or secret store
 * passed in, and otherwise uses its own Qt versions, so one set of session, control and start-up
 * objects works either way. Start runs start-up and then the tray watch. Connect and Disconnect
 * check the session state first, and tray commands are routed through them. QueryClose lets the
 * window close only when no check, connection or open socket remains.
 */
#include "mainwindow/PelnorProgram.h"

#include "config/DataFolder.h"
#include "mainwindow/MainWindowDiagnostics.h"
#include "mainwindow/dialogs/AccountConfigDialog.h"
#include "mainwindow/dialogs/WelcomeWindow.h"
#include "mainwindow/grid/MailGridWidget.h"
#include "session/SessionDiagnostics.h"
#include "session/TempMessageFile.h"

#include <QCoreApplication>

#include <cstdio>
#include <filesystem>

namespace pelnor {

// Tabs are numbered from 1, so the loop runs from 1 to the count; with no tabs the list comes back
// empty.
std::vector<std::string> WindowIniTabs::TabCaptions() {
    std::vector<std::string> captions;
    const int tabs = window_.TabCount();
    for (int tab = 1; tab <= tabs; ++tab)
        captions.push_back(window_.TabCaption(tab));
    return captions;
}

void WindowIniTabs::SetDynamicMenus() {
    window_.Tabs().SetDynamicMenus();
}

// A null pointer argument selects the member Qt implementation instead. qtBoxes_ is told whether
// automatic answers were requested, so it can answer its own boxes.
PelnorProgram::PelnorProgram(const std::string& programFolder, MessageBoxes* boxes,
                             CertificateQuestion* certificates, SocketTransport* transport,
                             SecretStore* secrets)
    : qtBoxes_(&window_, QtMessageBoxes::AutoAnswerRequested()), boxes_(boxes ? *boxes : qtBoxes_),
      transport_(transport ? *transport : qtTransport_), logger_(logSettings_, clock_, programFolder),
      secrets_(secrets ? *secrets : keychain_), sock_(transport_, pump_, clock_, state_.Session, logger_),
      fatal_(boxes_, logger_, sock_, exit_, diagnostics_), services_{transport_, pump_,   clock_,
                                                                     boxes_,     window_, *window_.Grid(),
                                                                     display_,   logger_, fatal_},
      sender_(state_, services_, sock_), deleting_(&window_, state_.Session), password_(&window_, boxes_),
      certificateDialog_(&window_), certificate_(certificates ? *certificates : certificateDialog_),
      mailKill_(state_, services_, kill_),
      mailer_(state_, logger_, window_, pump_, clock_, *windowSystem_, launcher_, fatal_),
      control_(state_, services_, sock_,
               ConnectionWindows{window_, deleting_, password_, certificate_, tokens_},
               ConnectionCollaborators{sender_, mailKill_, mailer_, *this, saving_, engine_}),
      engine_(state_, services_, sock_, sender_, control_), socketEvents_(control_, engine_),
      autoConnection_(state_, services_, window_, window_, control_),
      watch_(state_, WatchCommands{[this](int account) { OpenFromTray(account); },
                                   [this] { window_.ComeToFront(); }, [this] { ExitFromTray(); }}),
      ini_{programFolder + "/" + IniFileName, state_.Accounts, state_.Options, kill_, window_, fatal_, tabs_},
      single_(programFolder, window_), killFile_(state_, kill_, fatal_),
      startUp_(state_, services_, kill_, ini_,
               StartUpWindows{window_, window_, window_, window_, window_, *this},
               StartUpCollaborators{single_, autoConnection_, window_, killFile_}) {
    state_.ProgramFolder = programFolder;
    state_.DataFolder = DataFolder(QCoreApplication::applicationDirPath().toStdString());
    // Unattended only when no boxes were injected and automatic answers were requested. In that
    // case the configuration and welcome dialogs print a line to stderr instead of appearing.
    unattended_ = boxes == nullptr && QtMessageBoxes::AutoAnswerRequested();
    window_.Attach(services_);
    displayWindow_.Attach(display_);
    ContributeSessionDiagnostics(diagnostics_, state_, logger_);
    ContributeMainWindowDiagnostics(diagnostics_, window_, state_, kill_, startUp_);

    // Socket events go to socketEvents_, which passes them on to control_ and engine_.
    transport_.SetListener(&socketEvents_);
    ini_.Passwords = &keyring_;
    control_.SetKeyring(&keyring_);
}

PelnorProgram::~PelnorProgram() {
    // The listener is cleared before the close, so any event the close raises reaches no object
    // that is being destroyed.
    transport_.SetListener(nullptr);
    transport_.Close();
}

bool PelnorProgram::Start(const std::string& commandLine) {
    // Asked when start-up shows the window, once the options are read. A run
    // with a command line shows its window as it always did.
    window_.StartHidden([this, plain = commandLine.empty()] { return plain && watch_.StartsInTray(); });
    // Any outcome other than Running means start-up ended the program, and Start returns false.
    if (startUp_.Form_Load(commandLine) != StartUp::Outcome::Running) {
        window_.StartHidden(nullptr); // the program ends; a window kept off the screen stays off
        return false;
    }
    // The tabs start-up made; the ini reader already rebuilt the Account menu.
    window_.Tabs().RecordTabs();
    // The watch must be given the checks before it starts, because Connect and QueryClose ask
    // checks_ about a background check.
    watch_.SetChecks(checks_);
    window_.EndHiddenStart(watch_.Start());
    return true;
}

void PelnorProgram::OpenFromTray(int account) {
    window_.ComeToFront();
    // Only indexes from 1 to one below state_.Lists.size() qualify; with four lists, accounts 1 to
    // 3. The tab changes only while idle, but Connect is still called, and it returns at once when
    // busy or connected.
    if (account >= 1 && account < static_cast<int>(state_.Lists.size()) &&
        state_.AccountOf(account).InUse() && !state_.Session.Busy && !state_.Session.Connected)
        window_.SelectTab(account, true);
    Connect();
}

void PelnorProgram::ExitFromTray() {
    // exiting_ stays true only during close, so QueryClose skips hiding to the tray for this
    // close.
    exiting_ = true;
    window_.close();
    exiting_ = false;
}

// Commands that would start a POP3 exchange do nothing while Busy. A background
// check holds the connection for seconds: the user's Connect follows it.
void PelnorProgram::Connect() {
    // When a background check is under way, this queues Connect to run after it ends and returns
    // true.
    if (checks_.RunAfterCheck([this] { Connect(); }))
        return;
    if (state_.Session.Busy || state_.Session.Connected)
        return;
    // The watch learns which account the user opened before the connection starts.
    watch_.AccountOpened(state_.DisplayedAccount);
    control_.mnuConnect_Click();
}

void PelnorProgram::Disconnect() {
    if (!state_.Session.Connected && !state_.Session.Busy)
        return;
    control_.mnuDisconnect_Click();
}

void PelnorProgram::ApplyMailKillRules() {
    mailKill_.ApplyMailKill();
}

void PelnorProgram::ConfigureAccounts() {
    mnuConfigure_Click(state_, services_, window_, *this, window_, ini_);
}

void PelnorProgram::ShowAccountConfiguration() {
    // A dialog that nobody can see would block the run, so only its outcome is reported.
    if (unattended_) {
        std::fputs("pelnor account dialog: closed\n", stderr);
        std::fflush(stderr);
        return;
    }
    // The boxes show the passwords kept in the keyring too.
    keyring_.LoadAll(state_.Accounts);
    AccountConfig logic(state_, services_, ini_,
                        {window_, window_, window_, window_, window_, window_.Tabs(), *this}, exit_);
    AccountConfigDialog dialog(logic, help_, &window_);
    dialog.ShowCentredModal();
}

bool PelnorProgram::ShowWelcome() {
    if (unattended_) {
        std::fputs("pelnor welcome window: Configure Later\n", stderr);
        std::fflush(stderr);
        return false;
    }
    WelcomeWindow welcome(&window_);
    return welcome.ShowCentredModal();
}

void PelnorProgram::FlushBeforeExit() {
    logger_.Close(LogKind::Session);
    logger_.Close(LogKind::Kill);
}

bool PelnorProgram::QueryClose() {
    // The lambda's answer becomes QueryClose's answer: true lets the window close, false keeps the
    // program running.
    return Trapped(fatal_, "frmMain", "Form_Unload", [&] {
        Pop3Session& session = state_.Session;
        if (!exiting_ && watch_.ClosesToTray()) {
            window_.hide();
            return false;
        }
        // The program ends when the background check under way has ended.
        if (checks_.RunAfterCheck([this, exiting = exiting_] {
                if (exiting)
                    ExitFromTray();
                else
                    window_.close();
            }))
            return false;
        // An open transport with no connected session also blocks closing.
        if (session.Connected || transport_.IsOpen()) {
            // An automatic sequence shows no boxes; the program simply stays open.
            if (!session.AutoMode)
                boxes_.Show("Please disconnect before closing the program", BoxIcon::None);
            return false;
        }
        std::error_code ignored;
        // No trace: nothing is written, and a pelnor.ini already there stays as it was.
        if (!state_.Options.NoTraceMode)
            SaveIniFile(ini_);
        // The error_code overload reports a missing temp file in ignored instead of throwing, so
        // closing goes on.
        std::filesystem::remove(state_.PathInProgramFolder(TempMessageFileName), ignored);
        // The closing line is logged before the socket is closed and help is told to quit.
        logger_.SessionLog(1, "POP3 Pelnor closing down");
        sock_.CloseSocket();
        help_.ActivateHelp(HelpViewer::HelpQuit, 0);
        return true;
    });
}

void PelnorProgram::SaveAllMessages() {
    // Messages are saved in the order the grid shows them, not in mailbox order.
    saving_.mnuSaveAllMessages_Click(window_.Grid()->Logic().Order().ShownMessages());
}

} // namespace pelnor
