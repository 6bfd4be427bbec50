#pragma once
// The whole program wired together: settings, logs, the fatal report, the Qt
// socket, the dialogue engine, connection control, the hand-over to another
// mail program, start-up and the main window frmMain.

#include "config/IniFile.h"
#include "config/KeyringPasswords.h"
#include "config/KillRules.h"
#include "failure/Diagnostics.h"
#include "failure/FatalReport.h"
#include "failure/StdProgramExit.h"
#include "forms/AccountConfig.h"
#include "logs/FileLogger.h"
#include "mailer/StartMailer.h"
#include "mailkill/SessionMailKill.h"
#include "maillist/MessageDisplay.h"
#include "maillist/MessageSaving.h"
#include "maillist/RetrievalCommands.h"
#include "mainwindow/BackgroundWatch.h"
#include "mainwindow/CertificateDialog.h"
#include "mainwindow/DeletingWindow.h"
#include "mainwindow/HelpWindow.h"
#include "mainwindow/MainWindow.h"
#include "mainwindow/PasswordDialog.h"
#include "mainwindow/QtMessageBoxes.h"
#include "mainwindow/QtOpenFileDialog.h"
#include "mainwindow/QtSaveAsDialog.h"
#include "mainwindow/TextDisplayWindow.h"
#include "mainwindow/dialogs/SettingsDialogs.h"
#include "platform/qt/QtAccessTokenSource.h"
#include "platform/qt/QtClock.h"
#include "platform/qt/QtEventPump.h"
#include "platform/qt/QtFileOpener.h"
#include "platform/qt/QtKeychainSecretStore.h"
#include "platform/qt/QtSingleInstance.h"
#include "platform/qt/QtSocketTransport.h"
#include "platform/x11/DesktopWindowSystem.h"
#include "platform/x11/QtProgramLauncher.h"
#include "session/AutoConnection.h"
#include "session/ConnectionControl.h"
#include "session/DsSock.h"
#include "session/OptionsLogSettings.h"
#include "session/Pop3Dialogue.h"
#include "session/Pop3Engine.h"
#include "session/ProgramExitCodes.h"
#include "session/ProgramState.h"
#include "session/Services.h"
#include "session/SessionSocketEvents.h"
#include "session/StartUp.h"
#include "viewing/ViewCommands.h"

#include <memory>
#include <string>
#include <vector>

namespace pelnor {

// The ini file's view of the window's own tab strip and Account menu.
class WindowIniTabs final : public IniFileTabs {
public:
    explicit WindowIniTabs(MainWindow& window) : window_(window) {}
    std::vector<std::string> TabCaptions() override;
    void SetDynamicMenus() override;

private:
    MainWindow& window_;
};

// The display window's Save and Save As, handed to the saving code.
class DisplaySaveCommands final : public DisplaySaving {
public:
    explicit DisplaySaveCommands(MessageSaving& saving) : saving_(saving) {}
    void mnuSave_Click() override { saving_.SaveFromDisplay(); }
    void mnuSaveAs_Click() override { saving_.SaveAsFromDisplay(); }

private:
    MessageSaving& saving_;
};

// It closes the one cycle of the wiring itself: the automatic sequence gives
// connection control's Connect, and connection control tells the sequence when
// a session ends. At a fatal ending it closes the logs before the process ends.
class PelnorProgram : public ProgramCommands, private AutoSequence, private ExitFlush, private TopmostOwner {
public:
    // boxes: the message boxes to use; nullptr for QMessageBox-based ones.
    // certificates: the question about an untrusted certificate; nullptr for the dialog.
    // transport: the connection to the POP3 servers; nullptr for the Qt socket.
    // secrets: where passwords are kept in place of the file; nullptr for the desktop's keyring.
    explicit PelnorProgram(const std::string& programFolder, MessageBoxes* boxes = nullptr,
                           CertificateQuestion* certificates = nullptr, SocketTransport* transport = nullptr,
                           SecretStore* secrets = nullptr);
    ~PelnorProgram();
    PelnorProgram(const PelnorProgram&) = delete;
    PelnorProgram& operator=(const PelnorProgram&) = delete;

    // Form_Load with the command line; false when another copy runs on this
    // folder (it was asked to come to the front and this copy must end).
    bool Start(const std::string& commandLine);

    // The ordinary shutdown: refuses while connected, else keeps or discards
    // pelnor.ini, deletes pelx.tmp and closes the socket. True when the program may end.
    bool QueryClose() override;
    // The exit code of the ordinary end (session/ProgramExitCodes.h).
    int ExitCode() const { return ProgramExitCode(state_.Session); }

    // The menu commands, as the user gives them.
    void Connect() override;
    void Disconnect() override;
    void ApplyMailKillRules() override;
    // All the rows shown, which a filter may make fewer than the account's messages.
    void SaveAllMessages() override;
    void SaveSelectedMessages() override { saving_.mnuSaveSelectedMessages_Click(); }
    void OpenAccountOptions() override { settingsDialogs_.mnuAccountOptions_Click(); }
    void OpenGlobalOptions() override {
        settingsDialogs_.mnuOptions_Click();
        watch_.Reschedule();
    }
    void OpenMailKillConfiguration() override { settingsDialogs_.mnuKillConfig_Click(); }
    void ConfigureAccounts() override;
    void ShowAccountConfiguration() override;
    bool ShowWelcome() override;

    ProgramState& State() { return state_; }
    KillRules& Kill() { return kill_; }
    MainWindow& Window() { return window_; }
    ConnectionControl& Control() { return control_; }
    Pop3Dialogue& Dialogue() { return sender_; }
    MessageSaving& Saving() { return saving_; }
    MessageDisplay& Display() { return display_; }
    TextDisplayWindow& DisplayWindow() { return displayWindow_; }
    FileLogger& Log() { return logger_; }
    HelpViewer& Help() override { return help_; }
    ViewCommands& Viewing() override { return viewing_; }
    RetrievalCommands& Retrieval() override { return retrieval_; }
    const Diagnostics& DiagnosticLines() const { return diagnostics_; }
    BackgroundWatch& Watch() { return watch_; }
    BackgroundChecks& Checks() { return checks_; }
    // From the tray or a notification: the window to the front on the account's tab
    // (0: as it is), and that account connected so its messages are there to read.
    void OpenFromTray(int account);
    // The tray's Exit: the ordinary shutdown, which still refuses while connected.
    void ExitFromTray();

private:
    // AutoSequence, for connection control.
    // Every session's end: the background checks take theirs and pass the others on.
    void NextAutoConnection() override { checks_.NextAutoConnection(); }
    // ExitFlush: closing the logs puts every line on the disk before the process ends.
    void FlushBeforeExit() override;
    // TopmostOwner, for the dialogs.
    void ReleaseAlwaysOnTop() override { window_.ReleaseTopmostForDialog(); }

    ProgramState state_;
    KillRules kill_;
    // PELNOR_TEST_AUTO_OK with the program's own boxes: no window waits for a person.
    bool unattended_ = false;
    // Built first so the services can reach it; it reports failures only once running.
    MainWindow window_{state_, fatal_, *this};
    QtMessageBoxes qtBoxes_;
    MessageBoxes& boxes_;
    QtClock clock_;
    QtEventPump pump_;
    QtSocketTransport qtTransport_;
    SocketTransport& transport_;
    OptionsLogSettings logSettings_{state_.Options};
    FileLogger logger_;
    Diagnostics diagnostics_;
    QtKeychainSecretStore keychain_;
    SecretStore& secrets_;
    KeyringPasswords keyring_{secrets_, logger_, window_};
    DsSock sock_; // before the fatal report, which closes it
    StdProgramExit exit_{*this};
    FatalReport fatal_;
    TextDisplayWindow displayWindow_;
    DisplaySaveCommands displaySaving_{saving_}; // the display window's Save and Save As
    MessageDisplay display_{state_.Options, fatal_,
                            DisplayWindowParts{displayWindow_, window_, window_, window_}, displaySaving_};
    Services services_;
    Pop3Dialogue sender_; // the dialogue: every exchange with the server starts here
    QtSaveAsDialog saveAs_{&window_};
    MessageSaving saving_{state_, services_, sender_, SavingWindows{saveAs_, display_}};
    RetrievalCommands retrieval_{state_, services_, sender_, window_.GridFlags(), window_};
    DeletingWindow deleting_;
    PasswordDialog password_;
    QtAccessTokenSource tokens_{secrets_};
    CertificateDialog certificateDialog_;
    CertificateQuestion& certificate_;
    // The Help menu and the dialogs' Help buttons; the collection is in the data folder.
    HelpWindow help_{[this] { return state_.PathInDataFolder(HelpFileName); }, fatal_};
    RetrievalMailKill mailKill_;
    std::unique_ptr<WindowSystem> windowSystem_ = DesktopWindowSystem(); // X11, or none on Wayland
    QtProgramLauncher launcher_;
    StartMailer mailer_;
    ConnectionControl control_;
    Pop3Engine engine_;
    SessionSocketEvents socketEvents_;
    AutoConnection autoConnection_;
    BackgroundWatch watch_;
    BackgroundChecks checks_{state_, services_, control_, autoConnection_, watch_};
    bool exiting_ = false;        // the tray's Exit: closing really ends the program
    WindowIniTabs tabs_{window_}; // the tab strip as pelnor.ini sees it
    IniFileContext ini_;
    QtSingleInstance single_;
    ProgramKillFile killFile_;
    StartUp startUp_;
    SettingsDialogs settingsDialogs_{{window_, state_, kill_, ini_, boxes_, help_, fatal_}};
    // The View menu, the manuals and the release notes, shown by the desktop's opener.
    QtFileOpener opener_;
    QtOpenFileDialog openDialog_{&window_, [this] { window_.ReleaseTopmostForDialog(); }};
    FileViewer viewer_{state_, boxes_, opener_, fatal_};
    ViewCommands viewing_{state_, {viewer_, logger_, openDialog_, boxes_, fatal_}};
};

} // namespace pelnor
