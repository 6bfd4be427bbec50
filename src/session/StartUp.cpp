#include "session/StartUp.h"

#include "session/Pop3Dialogue.h"
#include "session/SessionDiagnostics.h"

#include <algorithm>
#include <filesystem>

namespace pelnor {

std::string StartLineText() {
    return "POP3 Pelnor started ~" + PlatformText() + " version " + PELNOR_VERSION_TEXT;
}

StartUp::StartUp(ProgramState& state, Services& services, KillRules& kill, IniFileContext& ini,
                 MainWindowShell& shell, StartUpCollaborators collaborators)
    : state_(state), services_(services), kill_(kill), ini_(ini), shell_(shell),
      single_(collaborators.Single), autoConnection_(collaborators.Auto), toolbar_(collaborators.Toolbar),
      killFile_(collaborators.KillFile) {}

StartUp::Outcome StartUp::Form_Load(const std::string& commandLine) {
    return Trapped(services_.Fatal, "frmMain", "Form_Load", [&] {
        commandLine_ = commandLine;
        ClearSessionAndDefaults();

        if (single_.AnotherCopyRunning()) {
            single_.BringOtherCopyToFront();
            return Outcome::OtherCopyRunning;
        }

        state_.WordManual = PresentInDataFolder("manual.doc");
        state_.PdfManual = PresentInDataFolder("manual.pdf");
        shell_.SetManualEntries(state_.WordManual, state_.PdfManual);
        for (int slot = 1; slot <= MaxAccounts; ++slot)
            state_.AccountOf(slot).Name.clear();
        shell_.CentreOnScreen();
        helpFile_ = state_.PathInDataFolder(HelpFileName);

        const WholeLineSwitches switches = ReadWholeLineSwitches(commandLine);
        ReadSettings(switches);

        const GlobalOptions& options = state_.Options;
        if (options.ShowToolbar == 0)
            shell_.HideToolbar();
        SettleActiveAccount(state_.Options, state_.Accounts);
        if (options.AlwaysOnTop == 1)
            shell_.SetAlwaysOnTop();

        shell_.RemoveAllTabs();
        shell_.AddTab("T1", "No Account");
        shell_.SetMultiRowTabs(options.MultiRowTabs == 1);

        if (switches.ShowViewMenu)
            shell_.ShowViewMenu();
        if (switches.Window)
            shell_.SetWindowState(*switches.Window);

        SessionView& view = services_.View;
        view.SetMousePointer(Pointer::Hourglass);
        shell_.SetCaption(MainWindowCaption);
        shell_.ShowWindow();
        services_.Events.DoEvents();
        view.SetCommandAndMenuStatus(CommandStatus::Nothing);
        for (int button = 1; button <= 4; ++button)
            toolbar_.ChangeToolbarButton(button, 0);
        shell_.SetKeyPreview(true);

        ShowAccountsOnTabs();
        view.SetCommandAndMenuStatus(CommandStatus::Nothing);
        view.SetMousePointer(Pointer::Hourglass);
        SelectActiveTab();

        Pop3Dialogue::AtStartUp(state_.Session);
        state_.Session.SelectedMessage = 0;

        const std::string startLine = StartLineText();
        services_.Log.SessionLog(1, startLine);
        services_.Log.KillLog(startLine);

        shell_.StartTimer1(1000);
        // No trace: the kill lists start empty, and mailkill.txt stays as it is.
        if (!state_.Options.NoTraceMode)
            killFile_.ReadKillFile();

        if (!commandLine.empty())
            ReadCommandLineArguments();

        CleanProgramFolder();
        view.SetMousePointer(Pointer::Default);
        return Outcome::Running;
    });
}

void StartUp::ClearSessionAndDefaults() {
    state_.Session = Pop3Session{};
    state_.Options = GlobalOptions{};
    for (AccountSettings& account : state_.Accounts)
        account.ColumnWidths.fill(DefaultColumnWidth);
    kill_ = KillRules{};
}

void StartUp::ReadSettings(const WholeLineSwitches& switches) {
    // No trace: the settings live in memory from the defaults; a pelnor.ini
    // already there is neither read nor changed, and survives the run.
    if (switches.NoTrace) {
        state_.Options.NoTraceMode = true;
        ini_.InMemory = true;
    }
    if (ini_.InMemory ? ini_.MemoryText.empty() : !std::filesystem::exists(ini_.Path)) {
        // The file written now holds the first window's placement.
        shell_.PlaceAsFirstRun();
        SaveIniFile(ini_);
    }
    ReadIniFile(ini_);
    if (state_.Options.ActiveAccountName.empty())
        FirstRun();
}

void StartUp::FirstRun() {
    shell_.SetAccountMenuEnabled(false);
    const bool configureNow = state_.Options.NoTraceMode || shell_.ShowWelcome();
    if (configureNow) {
        shell_.ShowAccountConfiguration();
        shell_.SetUpLayout(false);
    }
    SaveIniFile(ini_);
    ReadIniFile(ini_);
    shell_.SetCaption(MainWindowCaption);
    shell_.ShowWindow();
}

// Tab k shows the account in slot k; the first account takes over the "No Account" tab and its key.
void StartUp::ShowAccountsOnTabs() {
    state_.Session.ConnectionAccount = 0;
    int tabs = 0;
    for (int slot = 1; slot <= MaxAccounts; ++slot) {
        const std::string& name = state_.AccountOf(slot).Name;
        if (name.empty())
            continue;
        if (tabs == 0)
            shell_.SetTabCaption(1, name);
        else
            shell_.AddTab("T" + std::to_string(slot), name);
        ++tabs;
    }
    // The "No Account" tab has a list too, so the displayed tab always has one.
    state_.Lists.assign(static_cast<std::size_t>(std::max(tabs, 1) + 1), MailList{});
    state_.Options.AccountsExist = tabs > 0;
}

void StartUp::SelectActiveTab() {
    const int tab = std::max(state_.Options.ActiveAccount, 1);
    state_.DisplayedAccount = tab;
    shell_.SelectTab(tab, false);
    shell_.FocusTabs();
    shell_.SetUpLayout(false);
    shell_.SetGridColumns();
    const int tabs = shell_.TabCount();
    for (int t = 1; t <= tabs; ++t)
        shell_.SetTabPicture(t, TabPicture::NotConnected);
    shell_.SetUpLayout(true);
}

} // namespace pelnor
