#pragma once
// A main window and a single-copy lock that record what start-up and the
// automatic sequence do to them, in one list of effects shared with the logs.

#include "config/IniFile.h"
#include "platform/AccountMenus.h"
#include "platform/AccountTabStrip.h"
#include "platform/FirstRunWindows.h"
#include "platform/MainWindowPlacement.h"
#include "platform/MenuSetup.h"
#include "platform/SingleInstance.h"
#include "platform/WindowLayout.h"
#include "session/ProgramState.h"
#include "support/Doubles.h"

#include <gtest/gtest.h>

#include <functional>
#include <optional>
#include <string>
#include <vector>

namespace pelnor::test {

using Effects = std::vector<std::string>;

// The recording logger that also notes each line in the shared effects.
class SequencedLogger : public RecordingLogger {
public:
    explicit SequencedLogger(Effects& effects) : effects_(effects) {}
    void SessionLog(int level, const std::string& text) override {
        RecordingLogger::SessionLog(level, text);
        effects_.push_back("log" + std::to_string(level) + " " + text);
    }
    void KillLog(const std::string& text) override {
        RecordingLogger::KillLog(text);
        effects_.push_back("kill " + text);
    }

private:
    Effects& effects_;
};

// Every part of the main window start-up sets up, in one list of effects.
class RecordingShell : public MainWindowPlacement,
                       public AccountTabStrip,
                       public WindowLayout,
                       public MenuSetup,
                       public AccountMenus,
                       public FirstRunWindows {
public:
    RecordingShell(ProgramState& state, Effects& effects) : state_(state), effects_(effects) {}

    struct Tab {
        std::string Key, Caption;
        std::optional<TabPicture> Picture = std::nullopt; // none until one is set
    };
    std::vector<Tab> Tabs;
    WindowState State = WindowState::Normal;
    int Selected = 0;
    int Closes = 0;
    bool WelcomeAnswer = false;
    std::function<void()> OnAccountConfiguration; // what the user does in the dialog

    void SetCaption(const std::string& caption) override { Note("caption " + caption); }
    void ShowWindow() override { Note("show"); }
    void SetWindowState(WindowState state) override {
        State = state;
        Note("state " + std::to_string(static_cast<int>(state)));
    }
    bool IsMinimised() override { return State == WindowState::Minimised; }
    void CentreOnScreen() override { Note("centre"); }
    void PlaceAsFirstRun() override { Note("first placement"); }
    void SetKeyPreview(bool on) override { Note(on ? "keypreview" : "no keypreview"); }
    void CloseMainWindow() override {
        ++Closes;
        Note("close");
    }
    void ShowViewMenu() override { Note("view menu"); }
    void SetAccountMenuEnabled(bool enabled) override {
        Note(enabled ? "account menu on" : "account menu off");
    }
    void SetAlwaysOnTop() override { Note("topmost"); }
    void HideToolbar() override { Note("hide toolbar"); }
    void SetManualEntries(bool doc, bool pdf) override {
        Note(std::string("manuals ") + (doc ? "doc" : "-") + (pdf ? "pdf" : "-"));
    }
    void RemoveAllTabs() override {
        Tabs.clear();
        Note("remove tabs");
    }
    void AddTab(const std::string& key, const std::string& caption) override {
        Tabs.push_back({key, caption, {}});
        Note("add tab " + key + " " + caption);
    }
    void SetTabCaption(int tab, const std::string& caption) override {
        At(tab).Caption = caption;
        Note("caption of tab " + std::to_string(tab) + " " + caption);
    }
    int TabCount() override { return static_cast<int>(Tabs.size()); }
    std::string TabCaption(int tab) override { return At(tab).Caption; }
    // The tab-change handling makes the chosen tab the displayed account.
    void SelectTab(int tab, bool runChangeHandling) override {
        Selected = tab;
        if (runChangeHandling)
            state_.DisplayedAccount = tab;
        Note("select tab " + std::to_string(tab) + (runChangeHandling ? " with change" : " quietly"));
    }
    void FocusTabs() override { Note("focus tabs"); }
    void SetMultiRowTabs(bool multiRow) override { Note(multiRow ? "multi-row tabs" : "one row of tabs"); }
    void SetTabPicture(int tab, TabPicture picture) override { At(tab).Picture = picture; }
    int SelectedTab() override { return Selected; }
    int TabAtPointer() override { return 0; }
    // The Account menu's entries and the pop-ups belong to the account tabs, not to start-up.
    void RemoveAccountMenuItems() override { ADD_FAILURE() << "Account menu entries at start-up"; }
    void AddAccountMenuItem(int, const std::string&) override {
        ADD_FAILURE() << "Account menu entries at start-up";
    }
    void PopUpConnectionMenuAtPointer() override { ADD_FAILURE() << "pop-up menu at start-up"; }
    void PopUpConnectionMenuCentred() override { ADD_FAILURE() << "pop-up menu at start-up"; }
    void SetUpLayout(bool holdAutoResize) override { Note(holdAutoResize ? "layout held" : "layout"); }
    void SetGridColumns() override { Note("grid columns"); }
    bool ShowWelcome() override {
        Note("welcome");
        return WelcomeAnswer;
    }
    void ShowAccountConfiguration() override {
        Note("account dialog");
        if (OnAccountConfiguration)
            OnAccountConfiguration();
    }
    void StartTimer1(int intervalMs) override { Note("timer " + std::to_string(intervalMs)); }

private:
    void Note(const std::string& effect) { effects_.push_back(effect); }
    Tab& At(int tab) { return Tabs.at(static_cast<std::size_t>(tab - 1)); }

    ProgramState& state_;
    Effects& effects_;
};

// The ini file sees the recording shell's tabs, as the program's sees the window's.
class ShellIniTabs : public IniFileTabs {
public:
    explicit ShellIniTabs(AccountTabStrip& shell) : shell_(shell) {}
    int MenuRebuilds = 0;
    std::vector<std::string> TabCaptions() override {
        std::vector<std::string> captions;
        for (int tab = 1; tab <= shell_.TabCount(); ++tab)
            captions.push_back(shell_.TabCaption(tab));
        return captions;
    }
    void SetDynamicMenus() override { ++MenuRebuilds; }

private:
    AccountTabStrip& shell_;
};

class FakeSingleInstance : public SingleInstance {
public:
    bool OtherCopy = false;
    int FrontRequests = 0;
    bool AnotherCopyRunning() override { return OtherCopy; }
    void BringOtherCopyToFront() override { ++FrontRequests; }
};

} // namespace pelnor::test
