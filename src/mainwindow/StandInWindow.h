#pragma once
// A plain stand-in for frmMain until the real main window arrives: account
// tabs, a grid, the four status labels and the Connection and Message menus.
// It implements every main-window interface the core drives.

#include "config/MainWindowFrame.h"
#include "platform/ConnectionView.h"
#include "platform/GridView.h"
#include "platform/MainWindowShell.h"
#include "platform/SessionView.h"
#include "session/ProgramState.h"

#include <QMainWindow>
#include <QTimer>

#include <functional>
#include <string>

class QAction;
class QLabel;
class QMenu;
class QTabBar;
class QTableWidget;

namespace pelnor {

// What the window's commands call; set by the program's wiring.
struct StandInCommands {
    std::function<void()> Connect;
    std::function<void()> Disconnect;
    std::function<void()> ApplyMailKill;
    // The ordinary shutdown: true when the window may close.
    std::function<bool()> QueryClose;
};

class StandInWindow : public QMainWindow,
                      public MainWindowShell,
                      public MainWindowFrame,
                      public SessionView,
                      public ConnectionView,
                      public GridView {
public:
    explicit StandInWindow(ProgramState& state);

    StandInCommands& Commands() { return commands_; }
    // Restores a minimised window and brings it to the front (another copy asked).
    void ComeToFront();
    // Shows the list of a tab: its rows and its kept status text.
    void ShowListOf(int tab);

    QTableWidget* Grid() const { return grid_; }
    QTabBar* Tabs() const { return tabs_; }
    QLabel* StatusLabel() const { return lblstatus_; }
    QLabel* ConnectStatusLabel() const { return lblConnectStatus_; }

    // MainWindowShell (StandInShell.cpp)
    void SetCaption(const std::string& caption) override;
    void ShowWindow() override;
    void SetWindowState(int state) override;
    bool IsMinimised() override;
    void CentreOnScreen() override;
    void SetKeyPreview(bool) override {}
    void CloseMainWindow() override;
    void ShowViewMenu() override;
    void SetAccountMenuEnabled(bool enabled) override;
    void SetAlwaysOnTop() override;
    void HideToolbar() override {}
    void SetManualEntries(bool, bool) override {}
    void RemoveAllTabs() override;
    void AddTab(const std::string& key, const std::string& caption) override;
    void SetTabCaption(int tab, const std::string& caption) override;
    int TabCount() override;
    std::string TabCaption(int tab) override;
    void SelectTab(int tab, bool runChangeHandling) override;
    void FocusTabs() override;
    void SetMultiRowTabs(bool) override {}
    void SetTabPicture(int tab, int picture) override;
    void SetUpLayout(bool) override {}
    void SetGridColumns() override;
    bool ShowWelcome() override { return false; }
    void ShowAccountConfiguration() override {}
    void StartTimer1(int intervalMs) override;

    // MainWindowFrame (StandInShell.cpp), in twips of 15 per pixel
    int State() const override;
    void SetState(int state) override { SetWindowState(state); }
    int Top() const override;
    int Left() const override;
    int Width() const override;
    int Height() const override;
    void MoveTop(int twips) override;
    void MoveLeft(int twips) override;
    void SetWidthQuietly(int twips) override;
    void SetHeightQuietly(int twips) override;

    // SessionView and ConnectionView (StandInSession.cpp)
    void SetStatusCaption(const std::string& text) override;
    void SetPopCommandCaption(const std::string& text) override;
    void SetConnectStatusCaption(const std::string& text) override;
    void SetMousePointer(int pointer) override;
    void SetCommandAndMenuStatus(int state) override;
    void ChangeToolbarButton(int, int) override {}
    void HideToolTip() override {}
    void SetToolbarConnected(bool) override {}
    void SetConnectCommandsEnabled(bool connectEnabled, bool disconnectEnabled) override;
    void ClearGridRows() override;
    void FocusGrid() override;
    void SetGridCurrentCell(int row, int column) override;

    // GridView (StandInGrid.cpp); grid row r is table row r - 1
    void InsertRow(int row, const std::string& firstText) override;
    void SetCurrentRow(int row) override;
    int CurrentRow() const override;
    void SetCellText(int row, GridColumn column, const std::string& text) override;
    void SetCellPicture(int row, GridColumn column, int picture) override;
    void ScrollRowIntoView(int row) override;

protected:
    void closeEvent(QCloseEvent* event) override;

private:
    void BuildMenus();
    void BuildCentre();
    void OnTabChosen(int index);
    void EnsureRow(int row);

    ProgramState& state_;
    StandInCommands commands_;
    QTabBar* tabs_ = nullptr;
    QTableWidget* grid_ = nullptr;
    QLabel* lblStatusHead_ = nullptr;
    QLabel* lblstatus_ = nullptr;
    QLabel* lblPOPCommand_ = nullptr;
    QLabel* lblConnectStatus_ = nullptr;
    QMenu* accountMenu_ = nullptr;
    QMenu* viewMenu_ = nullptr;
    QAction* connectAction_ = nullptr;
    QAction* disconnectAction_ = nullptr;
    QAction* mailKillAction_ = nullptr;
    QTimer timer1_;
    int currentRow_ = 1;     // the grid's current row, kept while the row does not exist yet
    int shownTab_ = 0;       // the tab whose status text is on the status line
    bool tabSignals_ = true; // false while the strip moves without change handling
};

} // namespace pelnor
