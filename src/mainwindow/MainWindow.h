#pragma once
// frmMain: the program's main window. Toolbar on top, the account tabs with the
// mail list grid inside them, and the status row at the bottom. It implements
// every interface through which the core drives the main window and hands its
// events to the window-free logic (AccountTabs, CommandState, MailGrid).

#include "maillist/AccountTabs.h"
#include "maillist/CommandState.h"
#include "maillist/DetailsCopy.h"
#include "maillist/GridSelection.h"
#include "maillist/GridState.h"
#include "maillist/MessageMarks.h"
#include "maillist/RetrievalCommands.h"
#include "maillist/ToolbarLayout.h"
#include "mainwindow/AccountTabBar.h"
#include "mainwindow/ElidedLabel.h"
#include "mainwindow/MenuCommand.h"
#include "mainwindow/TwipsPlacement.h"
#include "platform/SingleInstance.h"
#include "platform/qt/QtClipboard.h"
#include "session/ConnectionCommands.h"
#include "session/ProgramState.h"
#include "session/Services.h"
#include "viewing/ViewCommands.h"
#include "views/AccountMenus.h"
#include "views/AccountTabStrip.h"
#include "views/ConnectionView.h"
#include "views/DisplayWindowControl.h"
#include "views/FirstRunWindows.h"
#include "views/HelpViewer.h"
#include "views/InputTiming.h"
#include "views/MainWindowFrame.h"
#include "views/MainWindowPlacement.h"
#include "views/MenuSetup.h"
#include "views/MenuView.h"
#include "views/SessionView.h"
#include "views/WindowLayout.h"

#include <QElapsedTimer>
#include <QMainWindow>
#include <QPoint>

#include <functional>
#include <map>
#include <memory>
#include <string>

class QAction;
class QFrame;
class QLabel;
class QMenu;
class QProgressBar;
class QTimer;

namespace pelnor {

class GridFilterBar;
class MailGridWidget;
class ToolbarWidget;

// The program's routines the window's commands call; the first-run windows are
// the program's too, as start-up and the account configuration open them.
class ProgramCommands : public FirstRunWindows {
public:
    virtual ~ProgramCommands() = default;
    virtual void Connect() = 0;
    virtual void Disconnect() = 0;
    virtual void ApplyMailKillRules() = 0;
    // Message, "&Save Messages to file"
    virtual void SaveAllMessages() = 0;
    virtual void SaveSelectedMessages() = 0;
    // The settings dialogs, each writing pelnor.ini when it closes.
    virtual void OpenAccountOptions() = 0;
    virtual void OpenGlobalOptions() = 0;
    virtual void OpenMailKillConfiguration() = 0;
    // The ordinary shutdown: true when the window may close.
    virtual bool QueryClose() = 0;
    // File, Configure, "&Accounts ..." (and the toolbar's Accounts button).
    virtual void ConfigureAccounts() = 0;
    // The help window: the Help menu's Contents and Search.
    virtual HelpViewer& Help() = 0;
    // The retrieval passes, the display commands and the grid's double click.
    virtual RetrievalCommands& Retrieval() = 0;
    // The View menu and the Help menu's manual and release-notes items.
    virtual ViewCommands& Viewing() = 0;
};

// The tick count since the window was made and the system's double-click time.
class ApplicationTiming : public InputTiming {
public:
    ApplicationTiming();
    std::uint32_t TickCount() override;
    std::uint32_t DoubleClickTime() override;

private:
    QElapsedTimer ticks_;
};

class MainWindow : public QMainWindow,
                   public MainWindowPlacement,
                   public MainWindowFrame,
                   public WindowLayout,
                   public AccountTabStrip,
                   public AccountMenus,
                   public MenuSetup,
                   public SessionView,
                   public ConnectionView,
                   public MenuView,
                   public ConnectionCommands,
                   public TabGrid,
                   public MessageMenu,
                   public FrontWindow,
                   public DisplayHost,
                   public FromFieldCopy {
    Q_OBJECT

public:
    MainWindow(ProgramState& state, FatalErrorReporter& fatal, ProgramCommands& commands);
    ~MainWindow() override;

    // Connects the window-free logic once the program's services exist;
    // services.Grid must be Grid().
    void Attach(Services& services);
    AccountTabs& Tabs() { return *tabs_; }
    CommandState& CommandLogic() { return *commandState_; }
    MessageMarks& Marks() { return *marks_; }
    DetailsCopy& Copies() { return *copies_; }
    GridState& GridFlags() { return grid_; }

    // FrontWindow: restores a minimised window and brings it to the front (another copy asked).
    void ComeToFront() override;

    // Controls, by their names.
    MailGridWidget* Grid() const { return grdMail_; }
    GridFilterBar* FilterBar() const { return frameFilter_; }
    AccountTabBar* tabAccount() const { return tabAccount_; }
    ToolbarWidget* picToolbar() const { return picToolbar_; }
    ElidedLabel* StatusLabel() const { return lblstatus_; }
    QLabel* ConnectStatusLabel() const { return lblConnectStatus_; }
    QLabel* PopCommandLabel() const { return lblPOPCommand_; }
    QLabel* ShownLabel() const { return lblShown_; }
    QAction* Action(const std::string& name) const;
    QMenu* Menu(const std::string& name) const;

    bool ShiftHeld() const { return grid_.ShiftHeld; }
    bool CtrlHeld() const { return grid_.CtrlHeld; }

    // The layout rule, run on every size change (MainWindowLayout.cpp).
    void Form_Resize();
    // Runs a menu command, as its menu item and toolbar button do (MainWindowCommands.cpp).
    void RunCommand(MenuCommand command);

    // Starting in the tray: while startsHidden says so, showing the window lays it
    // out as if shown but leaves it off the screen, so that no window flashes up
    // (a window manager would map a window unmapped before it was mapped).
    // EndHiddenStart hides the window for good or puts it on the screen.
    void StartHidden(std::function<bool()> startsHidden) { startsHidden_ = std::move(startsHidden); }
    void EndHiddenStart(bool stayHidden);

    // MainWindowPlacement (MainWindow.cpp)
    void SetCaption(const std::string& caption) override;
    void ShowWindow() override;
    void SetWindowState(WindowState state) override;
    bool IsMinimised() override;
    void CentreOnScreen() override;
    void PlaceAsFirstRun() override;
    void SetKeyPreview(bool) override {} // the window always sees key events first
    void CloseMainWindow() override;
    void StartTimer1(int intervalMs) override;

    // WindowLayout (MainWindowLayout.cpp)
    void SetUpLayout(bool holdAutoResize) override;
    void SetGridColumns() override;

    // AccountTabStrip (MainWindowTabs.cpp)
    void RemoveAllTabs() override;
    void AddTab(const std::string& key, const std::string& caption) override;
    void SetTabCaption(int tab, const std::string& caption) override;
    int TabCount() override;
    std::string TabCaption(int tab) override;
    void SetTabPicture(int tab, TabPicture picture) override;
    void SelectTab(int tab, bool runChangeHandling) override;
    int SelectedTab() override;
    int TabAtPointer() override;
    void FocusTabs() override;
    void SetMultiRowTabs(bool multiRow) override;

    // AccountMenus and MenuSetup (MainWindowMenus.cpp; Always On Top and the toolbar in MainWindowLayout.cpp)
    void SetAccountMenuEnabled(bool enabled) override; // ConnectionView's too
    void RemoveAccountMenuItems() override;
    void AddAccountMenuItem(int index, const std::string& caption) override;
    void PopUpConnectionMenuAtPointer() override;
    void PopUpConnectionMenuCentred() override;
    void ShowViewMenu() override;
    void SetAlwaysOnTop() override;
    void HideToolbar() override;
    void SetManualEntries(bool wordManual, bool pdfManual) override;

    // MainWindowFrame (MainWindowLayout.cpp), in twips of 15 per pixel, outer size
    WindowState State() const override;
    void SetState(WindowState state) override { SetWindowState(state); }
    int Top() const override;
    int Left() const override;
    int Width() const override;
    int Height() const override;
    void MoveTop(int twips) override;
    void MoveLeft(int twips) override;
    void SetWidthQuietly(int twips) override;
    void SetHeightQuietly(int twips) override;

    // SessionView and ConnectionView (MainWindowStatus.cpp)
    void SetStatusCaption(const std::string& text) override;
    void SetStatusNote(const std::string& note) override;
    void SetPopCommandCaption(const std::string& text) override;
    void SetConnectStatusCaption(const std::string& text) override;
    void SetMousePointer(Pointer pointer) override;
    void SetCommandAndMenuStatus(CommandStatus state) override;
    void ShowProgress(int done, int total) override;
    void HideProgress() override;
    void ChangeToolbarButton(int button, int state) override;
    void HideToolTip() override;
    void SetToolbarConnected(bool connected) override;
    void SetConnectCommandsEnabled(bool connectEnabled, bool disconnectEnabled) override;
    void ClearGridRows() override;
    void FocusGrid() override;
    void SetGridCurrentCell(int row, int column) override;
    // The window's own flag, or Shift held down while a menu had the keyboard.
    bool ShiftDown() override;

    // ConnectionCommands: the menu commands, as the account tabs give them (MainWindow.cpp)
    void mnuConnect_Click() override { RunCommand(MenuCommand::Connect); }
    void mnuDisconnect_Click() override { RunCommand(MenuCommand::Disconnect); }

    // TabGrid and MessageMenu: the grid and its menu as the tabs and the grid reach them (MainWindow.cpp)
    void ResizeColumnWidths(int mode) override;
    void RebuildGrid() override;
    void SetMessageMenuStatus() override;
    void PopMessageMenu(MenuPlace place) override;

    // MenuView (MainWindowMenus.cpp)
    void SetMenuEnabled(const std::string& name, bool enabled) override;
    void SetMenuChecked(const std::string& name, bool checked) override;
    void SetMenuVisible(const std::string& name, bool visible) override;

    // DisplayHost: the display window takes the window out of the topmost band
    // until it is next activated, and gives the focus back when it closes.
    void LeaveTopmostBand() override { SetTopmost(false); }
    void ReturnFocusToGrid() override;
    // FromFieldCopy: the double click's copy runs the From field's menu item.
    void mnuCopyFrom_Click() override { RunCommand(MenuCommand::CopyFrom); }

    // "&Always On Top" (MainWindowLayout.cpp)
    void mnuAlways_Click();
    void Form_Activate();
    // A dialog opens: with "Always On Top" on, the check mark goes and the window
    // leaves the topmost band until it is next activated.
    void ReleaseTopmostForDialog();

protected:
    void closeEvent(QCloseEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void changeEvent(QEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    // MainWindowMenus.cpp
    void BuildMenus();
    QMenu* AddMenu(QMenu* parent, const char* name, const char* caption);
    QAction* AddItem(QMenu* menu, MenuCommand command, const char* name, const char* caption,
                     const char* shortcut = nullptr);
    // A right-button menu at the middle of the window's inner area, horizontally centred there.
    void PopUpCentred(QMenu* menu);
    // MainWindowLayout.cpp
    void BuildControls();
    void PlaceControls(int width, int height);
    int MenuHeight() const;
    void SetTopmost(bool topmost);
    // MainWindowTabs.cpp
    void tabAccount_Changed(int index);
    bool TabStripEvent(QEvent* event);
    // MainWindowCommands.cpp
    void OnToolbarCommand(ToolbarCommand command);
    // MainWindowKeys.cpp
    bool KeyPreview(QObject* watched, QEvent* event);
    void Form_KeyDown(Qt::KeyboardModifiers modifiers);
    void Form_KeyUp(Qt::KeyboardModifiers modifiers);
    bool Form_KeyPress(int code);
    // MainWindowStatus.cpp: a status-row control takes its new content at once
    // and is painted with the others at the next tick of statusTimer_.
    void PaintLater(QWidget* control);
    void PaintStatusRow();
    void PlaceStatusRow(int width, int height);

    ProgramState& state_;
    FatalErrorReporter& fatal_;
    Services* services_ = nullptr;
    GridState grid_;
    ProgramCommands& commands_;
    std::unique_ptr<AccountTabs> tabs_;
    std::unique_ptr<CommandState> commandState_;
    QtClipboard clipboard_;
    std::unique_ptr<MessageMarks> marks_;
    std::unique_ptr<DetailsCopy> copies_;

    ToolbarWidget* picToolbar_ = nullptr;
    AccountTabBar* tabAccount_ = nullptr;
    QFrame* tabPage_ = nullptr; // the tab strip's client area
    MailGridWidget* grdMail_ = nullptr;
    GridFilterBar* frameFilter_ = nullptr;
    QLabel* lblStatusHead_ = nullptr;
    ElidedLabel* lblstatus_ = nullptr;
    QString statusNote_; // shown after the status text in lblstatus_
    QLabel* lblPOPCommand_ = nullptr;
    QLabel* lblShown_ = nullptr; // how many rows the filter leaves; hidden while nothing is filtered
    QLabel* lblConnectStatus_ = nullptr;
    QProgressBar* prgProgress_ = nullptr;
    QTimer* statusTimer_ = nullptr;
    int statusRowWidth_ = 0; // twips the status row was last placed for
    int statusRowHeight_ = 0;

    std::map<std::string, QAction*> actions_; // items and submenus (their menu action) by name
    std::map<std::string, QMenu*> menus_;
    std::map<int, QAction*> accountItems_; // the Account menu's entries 1 to n

    ApplicationTiming timing_;
    QPoint tabPointer_; // where the pointer last was on the tab strip (strip coordinates)
    bool tabSignals_ = true;
    bool layoutInProgress_ = false;
    bool holdAutoResize_ = false;
    bool alwaysChecked_ = false;
    std::function<bool()> startsHidden_;
    WindowState windowStateValue_ = WindowState::Normal;
    TwipsPlacement placement_;
};

} // namespace pelnor
