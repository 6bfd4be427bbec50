#pragma once
// A main window and a single-copy lock that record what start-up and the
// automatic sequence do to them, in one list of effects shared with the logs.

#include "config/IniFile.h"
#include "platform/SingleInstance.h"
#include "session/ProgramState.h"
#include "session/StartUp.h"
#include "support/Doubles.h"
#include "views/AccountMenus.h"
#include "views/AccountTabStrip.h"
#include "views/FirstRunWindows.h"
#include "views/MainWindowPlacement.h"
#include "views/MenuSetup.h"
#include "views/WindowLayout.h"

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

// Each part of the main window notes what is done to it in one list of effects.
class EffectNotes {
public:
    explicit EffectNotes(Effects& effects) : effects_(effects) {}

protected:
    void Note(const std::string& effect) { effects_.push_back(effect); }

private:
    Effects& effects_;
};

// The window itself: caption, showing, state, closing and Timer1.
class RecordingWindow : public MainWindowPlacement, private EffectNotes {
public:
    explicit RecordingWindow(Effects& effects) : EffectNotes(effects) {}
    WindowState State = WindowState::Normal;
    int Closes = 0;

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
    void StartTimer1(int intervalMs) override { Note("timer " + std::to_string(intervalMs)); }
};

// The account tabs; the tab-change handling makes the chosen tab the displayed account.
class RecordingTabStrip : public AccountTabStrip, private EffectNotes {
public:
    RecordingTabStrip(ProgramState& state, Effects& effects) : EffectNotes(effects), state_(state) {}
    struct Tab {
        std::string Key, Caption;
        std::optional<TabPicture> Picture = std::nullopt; // none until one is set
    };
    std::vector<Tab> Tabs;
    int Selected = 0;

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
    void SetTabPicture(int tab, TabPicture picture) override { At(tab).Picture = picture; }
    void SelectTab(int tab, bool runChangeHandling) override {
        Selected = tab;
        if (runChangeHandling)
            state_.DisplayedAccount = tab;
        Note("select tab " + std::to_string(tab) + (runChangeHandling ? " with change" : " quietly"));
    }
    int SelectedTab() override { return Selected; }
    int TabAtPointer() override { return 0; }
    void FocusTabs() override { Note("focus tabs"); }
    void SetMultiRowTabs(bool multiRow) override { Note(multiRow ? "multi-row tabs" : "one row of tabs"); }

private:
    Tab& At(int tab) { return Tabs.at(static_cast<std::size_t>(tab - 1)); }
    ProgramState& state_;
};

// The layout, the menus start-up sets and the Account menu's enabling; the
// Account menu's entries and the pop-ups belong to the account tabs, not to start-up.
class RecordingLayoutAndMenus : public WindowLayout,
                                public MenuSetup,
                                public AccountMenus,
                                private EffectNotes {
public:
    explicit RecordingLayoutAndMenus(Effects& effects) : EffectNotes(effects) {}

    void SetUpLayout(bool holdAutoResize) override { Note(holdAutoResize ? "layout held" : "layout"); }
    void SetGridColumns() override { Note("grid columns"); }
    void ShowViewMenu() override { Note("view menu"); }
    void SetAlwaysOnTop() override { Note("topmost"); }
    void HideToolbar() override { Note("hide toolbar"); }
    void SetManualEntries(bool doc, bool pdf) override {
        Note(std::string("manuals ") + (doc ? "doc" : "-") + (pdf ? "pdf" : "-"));
    }
    void SetAccountMenuEnabled(bool enabled) override {
        Note(enabled ? "account menu on" : "account menu off");
    }
    void RemoveAccountMenuItems() override { ADD_FAILURE() << "Account menu entries at start-up"; }
    void AddAccountMenuItem(int, const std::string&) override {
        ADD_FAILURE() << "Account menu entries at start-up";
    }
    void PopUpConnectionMenuAtPointer() override { ADD_FAILURE() << "pop-up menu at start-up"; }
    void PopUpConnectionMenuCentred() override { ADD_FAILURE() << "pop-up menu at start-up"; }
};

// The welcome window and the account configuration dialog, answered from the script.
class RecordingFirstRun : public FirstRunWindows, private EffectNotes {
public:
    explicit RecordingFirstRun(Effects& effects) : EffectNotes(effects) {}
    bool WelcomeAnswer = false;
    std::function<void()> OnAccountConfiguration; // what the user does in the dialog

    bool ShowWelcome() override {
        Note("welcome");
        return WelcomeAnswer;
    }
    void ShowAccountConfiguration() override {
        Note("account dialog");
        if (OnAccountConfiguration)
            OnAccountConfiguration();
    }
};

// Every part of the main window start-up sets up, in one list of effects.
struct RecordingShell {
    RecordingShell(ProgramState& state, Effects& effects)
        : Window(effects), Strip(state, effects), LayoutAndMenus(effects), FirstRun(effects) {}
    RecordingWindow Window;
    RecordingTabStrip Strip;
    RecordingLayoutAndMenus LayoutAndMenus;
    RecordingFirstRun FirstRun;
    StartUpWindows Parts() {
        return {Window, Strip, LayoutAndMenus, LayoutAndMenus, LayoutAndMenus, FirstRun};
    }
};

// The ini file sees the recording tab strip, as the program's sees the window's.
class ShellIniTabs : public IniFileTabs {
public:
    explicit ShellIniTabs(AccountTabStrip& strip) : strip_(strip) {}
    int MenuRebuilds = 0;
    std::vector<std::string> TabCaptions() override {
        std::vector<std::string> captions;
        for (int tab = 1; tab <= strip_.TabCount(); ++tab)
            captions.push_back(strip_.TabCaption(tab));
        return captions;
    }
    void SetDynamicMenus() override { ++MenuRebuilds; }

private:
    AccountTabStrip& strip_;
};

class FakeSingleInstance : public SingleInstance {
public:
    bool OtherCopy = false;
    int FrontRequests = 0;
    bool AnotherCopyRunning() override { return OtherCopy; }
    void BringOtherCopyToFront() override { ++FrontRequests; }
};

} // namespace pelnor::test
