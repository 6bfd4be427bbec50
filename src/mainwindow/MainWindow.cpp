// frmMain as a whole: its controls and menus, the connection of the window-free
// logic, the window operations start-up uses, and closing through the shutdown.
#include "mainwindow/MainWindow.h"
#include "mainwindow/OnScreen.h"

#include "mainwindow/grid/MailGridWidget.h"
#include "mainwindow/toolbar/ToolbarWidget.h"
#include "platform/qt/QtText.h"

#include <QApplication>
#include <QCloseEvent>
#include <QGuiApplication>
#include <QHeaderView>
#include <QMenu>
#include <QScreen>
#include <QTabBar>
#include <QTimer>

#include <algorithm>

namespace pelnor {

MainWindow::MainWindow(ProgramState& state, FatalErrorReporter& fatal, ProgramCommands& commands)
    : state_(state), fatal_(fatal), commands_(commands) {
    setObjectName(QStringLiteral("frmMain"));
    setWindowTitle(QStringLiteral("POP3 Pelnor"));
    BuildMenus();
    BuildControls();
    // Design size 9435 x 4050 twips.
    SetWidthQuietly(9435);
    SetHeightQuietly(4050);
    // The window sees the keys of all its controls before they do.
    qApp->installEventFilter(this);
}

MainWindow::~MainWindow() {
    qApp->removeEventFilter(this);
}

void MainWindow::Attach(Services& services) {
    services_ = &services;
    commandState_ = std::make_unique<CommandState>(state_, services, *this, *this);
    grdMail_->AttachServices(services, *this);
    grdMail_->SetDoubleClickHandler([this] { commands_.Retrieval().grdMail_DblClick(); });
    tabs_ = std::make_unique<AccountTabs>(
        state_, services, AccountTabWindows{*this, *this, *this, *this, timing_}, *this, *this);
    tabs_->ShareLastMouseButton(grid_.LastMouseButton);
    marks_ = std::make_unique<MessageMarks>(state_, services, grid_, *grdMail_, *this);
    copies_ = std::make_unique<DetailsCopy>(state_, services, grid_, *grdMail_, clipboard_);
}

void MainWindow::ResizeColumnWidths(int mode) {
    grdMail_->Logic().ResizeColumnWidths(mode, tabAccount_->count());
}

void MainWindow::RebuildGrid() {
    grdMail_->Logic().RebuildRows();
}

void MainWindow::SetMessageMenuStatus() {
    commandState_->SetMessageMenuStatus();
}

void MainWindow::PopMessageMenu(MenuPlace place) {
    QMenu* message = Menu("mnuMessageHeader");
    if (place == MenuPlace::AtPointer)
        message->popup(QCursor::pos());
    else
        PopUpCentred(message);
}

bool MainWindow::ShiftDown() {
    return ShiftHeld() || QGuiApplication::queryKeyboardModifiers().testFlag(Qt::ShiftModifier);
}

void MainWindow::PopUpCentred(QMenu* menu) {
    const QPoint centre = centralWidget()->mapToGlobal(centralWidget()->rect().center());
    menu->popup(QPoint(centre.x() - menu->sizeHint().width() / 2, centre.y()));
}

void MainWindow::SetCaption(const std::string& caption) {
    setWindowTitle(ToQt(caption));
}

void MainWindow::ShowWindow() {
    // Automatic column resizing waits while the window appears.
    const bool hold = holdAutoResize_;
    holdAutoResize_ = true;
    // A placement from pelnor.ini that lies (partly) off the screens, from another
    // monitor or another resolution, comes back within reach; one on the screen
    // is kept to the twip. A maximised window's normal place is left alone.
    if (!isVisible() && !isMaximized())
        KeepOnScreen(*this);
    if (startsHidden_ && startsHidden_())
        setAttribute(Qt::WA_DontShowOnScreen, true);
    show();
    holdAutoResize_ = hold;
}

void MainWindow::EndHiddenStart(bool stayHidden) {
    startsHidden_ = nullptr;
    const bool keptOff = testAttribute(Qt::WA_DontShowOnScreen);
    if (stayHidden || keptOff)
        hide();
    setAttribute(Qt::WA_DontShowOnScreen, false);
    if (!stayHidden && keptOff)
        ShowWindow();
}

void MainWindow::SetWindowState(WindowState state) {
    switch (state) {
    case WindowState::Minimised:
        setWindowState(Qt::WindowMinimized);
        break;
    case WindowState::Maximised:
        setWindowState(Qt::WindowMaximized);
        break;
    default:
        setWindowState(Qt::WindowNoState);
        break;
    }
    windowStateValue_ = state;
}

bool MainWindow::IsMinimised() {
    return isMinimized();
}

void MainWindow::CentreOnScreen() {
    if (const QScreen* screen = QGuiApplication::primaryScreen()) {
        const QRect area = screen->availableGeometry();
        move(area.center() - rect().center());
    }
}

// The design size shows six rows of the list; a new user gets about twenty, as
// far as the screen allows, and a width that gives From, To and Subject room.
void MainWindow::PlaceAsFirstRun() {
    const QScreen* screen = QGuiApplication::primaryScreen();
    if (!screen)
        return;
    constexpr int Rows = 20;
    constexpr int Width = 820;
    const QRect area = screen->availableGeometry();
    // A shown window has a frame around it; one not shown yet gets a like one.
    const QSize frame = isVisible() ? frameGeometry().size() - size() : QSize(12, 36);
    // The strip may have no tab yet; the grid must be measured below the one it will have.
    const bool probeTab = tabAccount_->count() == 0;
    if (probeTab)
        AddTab("T1", NoAccountCaption);
    Form_Resize();
    const int wanted = grdMail_->horizontalHeader()->sizeHint().height() +
                       Rows * grdMail_->verticalHeader()->defaultSectionSize() + 2 * grdMail_->frameWidth();
    const int height = std::min(this->height() + wanted - grdMail_->height(), area.height() - frame.height());
    const int width = std::min(std::max(this->width(), Width), area.width() - frame.width());
    resize(std::max(width, minimumWidth()), std::max(height, minimumHeight()));
    if (probeTab)
        RemoveAllTabs();
    const QSize outer = size() + frame;
    move(area.left() + (area.width() - outer.width()) / 2, area.top() + (area.height() - outer.height()) / 2);
}

void MainWindow::CloseMainWindow() {
    // Posted: the request may come from inside a socket event, which must end first.
    QTimer::singleShot(0, this, [this] { close(); });
}

void MainWindow::StartTimer1(int intervalMs) {
    picToolbar_->StartTimer1(intervalMs);
}

void MainWindow::ComeToFront() {
    if (isMinimized())
        showNormal();
    show();
    raise();
    activateWindow();
}

void MainWindow::closeEvent(QCloseEvent* event) {
    if (!commands_.QueryClose()) {
        event->ignore();
        return;
    }
    event->accept();
    QCoreApplication::quit();
}

} // namespace pelnor
