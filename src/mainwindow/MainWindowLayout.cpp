// frmMain's controls and the layout rule: positions in twips at 15 per pixel,
// the minimum size, the remembered normal placement and "&Always On Top".
#include "mainwindow/MainWindow.h"

#include "maillist/GridWidths.h"
#include "mainwindow/ElidedLabel.h"
#include "mainwindow/ReadableColours.h"
#include "mainwindow/grid/GridFilterBar.h"
#include "mainwindow/grid/MailGridWidget.h"
#include "mainwindow/toolbar/ToolbarWidget.h"

#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QMenuBar>
#include <QProgressBar>
#include <QResizeEvent>
#include <QShortcut>
#include <QTabBar>
#include <QTimer>
#include <QWindow>

#include <algorithm>

namespace pelnor {

namespace {
// The rule's sizes are those of the whole window with its title bar, menu bar
// and borders (TwipsPlacement); the controls sit in the area below the menu bar.
constexpr int MinimumWidth = 8100;
constexpr int MinimumHeight = 3600;
constexpr int LabelHeight = 255;
constexpr int FilterRowHeight = 330; // twips: a line edit in the window's font
constexpr int ProgressWidth = 2400;  // the progress bar of a running pass
constexpr int ShownWidth = 2700;     // "Showing 225 of 225 messages"

// Short for the layout rule's many positions.
int Px(int twips) {
    return PixelsOfTwips(twips);
}
} // namespace

void MainWindow::BuildControls() {
    auto* centre = new QWidget(this);
    centre->setObjectName(QStringLiteral("frmMainClient"));
    setCentralWidget(centre);

    picToolbar_ = new ToolbarWidget(fatal_, centre);
    picToolbar_->setObjectName(QStringLiteral("picToolbar"));
    connect(picToolbar_, &ToolbarWidget::CommandTriggered, this,
            [this](ToolbarCommand command) { OnToolbarCommand(command); });

    tabPage_ = new QFrame(centre);
    tabPage_->setObjectName(QStringLiteral("tabAccountPage"));
    tabPage_->setFrameStyle(QFrame::StyledPanel | QFrame::Raised);
    tabAccount_ = new AccountTabBar(centre);
    tabAccount_->setObjectName(QStringLiteral("tabAccount"));
    tabAccount_->setExpanding(false);
    tabAccount_->setDrawBase(false);
    tabAccount_->setUsesScrollButtons(true);
    tabAccount_->setIconSize(QSize(12, 12));
    tabAccount_->installEventFilter(this);
    connect(tabAccount_, &QTabBar::currentChanged, this, [this](int index) { tabAccount_Changed(index); });
    // More or fewer rows of tabs move the page and the grid; laid out once the strip's own change is over.
    connect(
        tabAccount_, &AccountTabBar::RowsChanged, this, [this] { Form_Resize(); }, Qt::QueuedConnection);

    grdMail_ = new MailGridWidget(state_, grid_, centre);
    // No caption names the list; a screen reader says this, then the cells' texts.
    grdMail_->setAccessibleName(QStringLiteral("Messages"));
    grdMail_->setAccessibleDescription(QStringLiteral("The messages of the account shown, one row each"));
    // The column widths are made for an 8-point face, as the rest of the window's design.
    QFont small = grdMail_->font();
    small.setPointSizeF(8);
    grdMail_->setFont(small);
    grdMail_->horizontalHeader()->setFont(small);
    frameFilter_ = new GridFilterBar(*grdMail_, centre);
    QWidget::setTabOrder(frameFilter_->Field(), grdMail_);
    auto* find = new QShortcut(QKeySequence(Qt::CTRL | Qt::Key_F), this);
    connect(find, &QShortcut::activated, this, [this] { frameFilter_->FocusField(); });

    const auto label = [centre](const char* name, const QString& text) {
        auto* item = new ElidedLabel(text, centre);
        item->setObjectName(QString::fromLatin1(name));
        item->setFrameStyle(QFrame::Box | QFrame::Plain);
        item->setLineWidth(1);
        return item;
    };
    lblStatusHead_ = label("lblStatusHead", QStringLiteral("Status:"));
    lblStatusHead_->setAlignment(Qt::AlignCenter);
    PaintTextColour(lblStatusHead_, QColor(0, 0, 255));
    lblstatus_ = label("lblstatus", QStringLiteral(" Idle"));
    lblPOPCommand_ = label("lblPOPCommand", QString());
    lblConnectStatus_ = label("lblConnectStatus", QString());
    lblConnectStatus_->setAlignment(Qt::AlignCenter);
    PaintTextColour(lblConnectStatus_, QColor(0, 0, 255));
    lblShown_ = label("lblShown", QString());
    lblShown_->setAlignment(Qt::AlignCenter);
    lblShown_->setAccessibleName(QStringLiteral("Messages shown"));
    lblShown_->setAccessibleDescription(
        QStringLiteral("How many of the account's messages the filter shows"));
    lblShown_->hide();
    connect(frameFilter_, &GridFilterBar::CountChanged, this, [this](const QString& text) {
        lblShown_->setText(text);
        lblShown_->setVisible(!text.isEmpty());
        PlaceStatusRow(statusRowWidth_, statusRowHeight_);
    });
    prgProgress_ = new QProgressBar(centre);
    prgProgress_->setObjectName(QStringLiteral("prgProgress"));
    prgProgress_->setFormat(QStringLiteral("%v of %m"));
    prgProgress_->setAlignment(Qt::AlignCenter);
    prgProgress_->setTextVisible(true);
    prgProgress_->hide();
    statusTimer_ = new QTimer(this);
    statusTimer_->setSingleShot(true);
    statusTimer_->setInterval(MailGridWidget::RefreshMilliseconds);
    connect(statusTimer_, &QTimer::timeout, this, [this] { PaintStatusRow(); });

    // The minimum size is a constraint of the window system as well as a step of the rule.
    setMinimumSize(TwipsPlacement::WidthPixels(MinimumWidth),
                   TwipsPlacement::HeightPixels(MinimumHeight, menuBar()->sizeHint().height()));
}

void MainWindow::resizeEvent(QResizeEvent* event) {
    QMainWindow::resizeEvent(event);
    Form_Resize();
}

void MainWindow::SetUpLayout(bool holdAutoResize) {
    holdAutoResize_ = holdAutoResize;
    Form_Resize();
    holdAutoResize_ = false;
}

void MainWindow::Form_Resize() {
    Trapped(fatal_, "frmMain", "Form_Resize", [&] {
        if (layoutInProgress_ || isMinimized())
            return;
        layoutInProgress_ = true;
        if (Width() < MinimumWidth)
            SetWidthQuietly(MinimumWidth);
        if (Height() < MinimumHeight)
            SetHeightQuietly(MinimumHeight);
        layoutInProgress_ = false;

        GlobalOptions& options = state_.Options;
        const bool maximised = isMaximized();
        const int kept[] = {options.MainTop, options.MainLeft, options.MainWidth, options.MainHeight};
        // The placement of the window as it is now, maximised or not.
        if (maximised) {
            const QRect now = geometry();
            options.MainTop = TwipsPlacement::TwipsOfPosition(frameGeometry().top());
            options.MainLeft = TwipsPlacement::TwipsOfPosition(frameGeometry().left());
            options.MainWidth = TwipsPlacement::TwipsOfWidth(now.width());
            options.MainHeight = TwipsPlacement::TwipsOfHeight(now.height(), MenuHeight());
        } else {
            options.MainTop = Top();
            options.MainLeft = Left();
            options.MainWidth = Width();
            options.MainHeight = Height();
        }
        PlaceControls(options.MainWidth, options.MainHeight);
        if (maximised) {
            options.MainTop = kept[0];
            options.MainLeft = kept[1];
            options.MainWidth = kept[2];
            options.MainHeight = kept[3];
        }
    });
}

void MainWindow::PlaceControls(int width, int height) {
    const bool toolbar = state_.Options.ShowToolbar == 1;
    picToolbar_->setVisible(toolbar);
    picToolbar_->setEnabled(toolbar);
    if (toolbar)
        picToolbar_->setGeometry(Px(120), Px(60), Px(8220), Px(375));

    const int tabTop = toolbar ? 480 : 0;
    const int tabHeight = height - (toolbar ? 1665 : 1185);
    const int tabWidth = width - 265;
    const int left = Px(60);
    const int barHeight = tabAccount_->BarHeight(Px(tabWidth));
    tabAccount_->setGeometry(left, Px(tabTop), Px(tabWidth), barHeight);
    tabPage_->setGeometry(left, Px(tabTop) + barHeight, Px(tabWidth), std::max(Px(tabHeight) - barHeight, 1));

    // The strip's client area starts just inside the page's frame.
    const int clientLeft = left + 2;
    const int clientTop = (Px(tabTop) + barHeight + 2) * TwipsPerPixel;
    // The filter field takes a row at the top of the page; the grid the rest.
    frameFilter_->setGeometry(clientLeft, clientTop / TwipsPerPixel, Px(tabWidth - 125), Px(FilterRowHeight));
    const int gridTop = clientTop + FilterRowHeight + 30;
    const int gridHeight = 2700 - (gridTop - 840) + height - 4800;
    grdMail_->setGeometry(clientLeft, gridTop / TwipsPerPixel, Px(tabWidth - 125),
                          std::max(Px(gridHeight), 1));

    if (state_.Options.AutoResizeColumns == 1 && !holdAutoResize_ && services_ &&
        state_.DisplayedAccount >= 1) {
        grdMail_->Logic().ResizeColumnWidths(ResizeMode::EveryTab, tabAccount_->count());
        ApplyColumnWidths(state_, *grdMail_);
    }

    PlaceStatusRow(width, height);
}

void MainWindow::PlaceStatusRow(int width, int height) {
    statusRowWidth_ = width;
    statusRowHeight_ = height;
    const int labelTop = Px(height - 1060);
    const int labelHeight = Px(LabelHeight);
    lblStatusHead_->setGeometry(Px(75), labelTop, Px(735), labelHeight);
    // While a filter hides rows, its count takes the right end of the status text's place, and
    // while a pass runs, its progress bar the next part to the left.
    const int fullWidth = width - 3735;
    const int shownWidth = lblShown_->isHidden() ? 0 : std::min(ShownWidth, fullWidth / 2);
    const int statusWidth = fullWidth - shownWidth;
    const int barWidth = prgProgress_->isHidden() ? 0 : std::min(ProgressWidth, statusWidth / 2);
    lblstatus_->setGeometry(Px(960), labelTop, Px(statusWidth - barWidth), labelHeight);
    prgProgress_->setGeometry(Px(960 + statusWidth - barWidth + 30), labelTop, std::max(Px(barWidth - 30), 1),
                              labelHeight);
    lblShown_->setGeometry(Px(960 + statusWidth + 30), labelTop, std::max(Px(shownWidth - 30), 1),
                           labelHeight);
    lblPOPCommand_->setGeometry(Px(width - 2685), labelTop, Px(1035), labelHeight);
    lblConnectStatus_->setGeometry(Px(width - 1560), labelTop, Px(1370), labelHeight);
}

void MainWindow::HideToolbar() {
    picToolbar_->setVisible(false);
    picToolbar_->setEnabled(false);
}

WindowState MainWindow::State() const {
    if (isMinimized())
        return WindowState::Minimised;
    if (isMaximized())
        return WindowState::Maximised;
    return WindowState::Normal;
}

namespace {
// The normal state's inner geometry.
QRect NormalPlacement(const QWidget& window) {
    const QRect normal = window.normalGeometry();
    return (window.isMinimized() || window.isMaximized()) && normal.isValid() ? normal : window.geometry();
}

// The normal state's frame position: the one move() takes. Reading the inner
// position instead moved the window down and right by its frame on every start.
QPoint NormalFramePosition(const QWidget& window) {
    const QPoint frame = window.geometry().topLeft() - window.frameGeometry().topLeft();
    return NormalPlacement(window).topLeft() - frame;
}
} // namespace

int MainWindow::MenuHeight() const {
    return menuBar()->isVisible() ? menuBar()->height() : menuBar()->sizeHint().height();
}

int MainWindow::Top() const {
    return placement_.Top(NormalFramePosition(*this).y());
}

int MainWindow::Left() const {
    return placement_.Left(NormalFramePosition(*this).x());
}

int MainWindow::Width() const {
    return placement_.Width(NormalPlacement(*this).width());
}

int MainWindow::Height() const {
    return placement_.Height(NormalPlacement(*this).height(), MenuHeight());
}

// move() places the frame: Top() and Left() read the frame's position back.
void MainWindow::MoveTop(int twips) {
    move(x(), placement_.MoveTop(twips));
}

void MainWindow::MoveLeft(int twips) {
    move(placement_.MoveLeft(twips), y());
}

void MainWindow::SetWidthQuietly(int twips) {
    const bool guard = layoutInProgress_;
    layoutInProgress_ = true;
    resize(std::max(TwipsPlacement::WidthPixels(twips), minimumWidth()), height());
    placement_.SizedWidth(twips, width());
    layoutInProgress_ = guard;
}

void MainWindow::SetHeightQuietly(int twips) {
    const bool guard = layoutInProgress_;
    layoutInProgress_ = true;
    resize(width(), std::max(TwipsPlacement::HeightPixels(twips, MenuHeight()), minimumHeight()));
    placement_.SizedHeight(twips, height());
    layoutInProgress_ = guard;
}

// The window keeps its position, size and state when it enters or leaves the
// topmost band: the native window is told (on X11 the window manager's
// _NET_WM_STATE_ABOVE), never made anew, which would lose a maximised window's
// normal size.
void MainWindow::SetTopmost(bool topmost) {
    Qt::WindowFlags flags = windowFlags();
    if (flags.testFlag(Qt::WindowStaysOnTopHint) == topmost)
        return;
    flags.setFlag(Qt::WindowStaysOnTopHint, topmost);
    if (QWindow* native = windowHandle()) {
        overrideWindowFlags(flags);
        native->setFlags(flags);
    } else {
        setWindowFlags(flags); // no native window yet, so nothing is made anew
    }
}

void MainWindow::SetAlwaysOnTop() {
    SetMenuChecked("mnuAlways", true);
    SetTopmost(true);
}

void MainWindow::mnuAlways_Click() {
    Trapped(fatal_, "frmMain", "mnuAlways_Click", [&] {
        // The check mark as last set here: Qt has already toggled a chosen checkable item.
        const bool checked = alwaysChecked_;
        state_.Options.AlwaysOnTop = checked ? 0 : 1;
        SetMenuChecked("mnuAlways", !checked);
        SetTopmost(!checked);
    });
}

void MainWindow::Form_Activate() {
    Trapped(fatal_, "frmMain", "Form_Activate", [&] {
        if (state_.Options.AlwaysOnTop == 1) {
            SetMenuChecked("mnuAlways", true);
            SetTopmost(true);
        }
    });
}

void MainWindow::ReleaseTopmostForDialog() {
    if (state_.Options.AlwaysOnTop != 1)
        return;
    SetMenuChecked("mnuAlways", false);
    SetTopmost(false);
}

void MainWindow::changeEvent(QEvent* event) {
    QMainWindow::changeEvent(event);
    if (event->type() == QEvent::ActivationChange && isActiveWindow())
        Form_Activate();
    if (event->type() == QEvent::WindowStateChange)
        windowStateValue_ = State();
}

} // namespace pelnor
