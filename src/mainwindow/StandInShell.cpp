// The stand-in window as start-up drives it, and its placement in twips.
#include "mainwindow/StandInWindow.h"

#include "mainwindow/QtText.h"

#include <QGuiApplication>
#include <QIcon>
#include <QMenu>
#include <QPainter>
#include <QPixmap>
#include <QScreen>
#include <QTabBar>
#include <QTableWidget>

namespace pelnor {

namespace {
// Positions and sizes are exchanged in twips at a fixed 15 per pixel. So 100 pixels are 1500
// twips, and 1510 twips become pixel 100.
constexpr int TwipsPerPixel = 15;
} // namespace

void StandInWindow::SetCaption(const std::string& caption) {
    setWindowTitle(ToQt(caption));
}

void StandInWindow::ShowWindow() {
    show();
}

void StandInWindow::SetWindowState(int state) {
    // Any value other than Minimised or Maximised restores the normal state.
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
}

bool StandInWindow::IsMinimised() {
    return isMinimized();
}

void StandInWindow::CentreOnScreen() {
    // The window is centred on the primary screen's available area, which leaves panels clear.
    // With no primary screen it stays where it is.
    if (const QScreen* screen = QGuiApplication::primaryScreen()) {
        const QRect area = screen->availableGeometry();
        move(area.center() - rect().center());
    }
}

void StandInWindow::CloseMainWindow() {
    // Posted: the request may come from inside a socket event, which must end first.
    QTimer::singleShot(0, this, [this] { close(); });
}

void StandInWindow::ShowViewMenu() {
    // The View menu is built hidden, and this makes it appear in the menu bar.
    viewMenu_->menuAction()->setVisible(true);
}

void StandInWindow::SetAccountMenuEnabled(bool enabled) {
    accountMenu_->setEnabled(enabled);
}

void StandInWindow::SetAlwaysOnTop() {
    // In Qt, changing a window flag reparents the widget, which hides a window that is already
    // shown. It has to be shown again afterwards.
    setWindowFlag(Qt::WindowStaysOnTopHint, true);
}

void StandInWindow::RemoveAllTabs() {
    // Tab signals are muted while tabs go, so removing the current tab does not run OnTabChosen as
    // if the user had chosen another.
    tabSignals_ = false;
    while (tabs_->count() > 0)
        tabs_->removeTab(0);
    tabSignals_ = true;
}

void StandInWindow::AddTab(const std::string& key, const std::string& caption) {
    // The key is kept as the tab's data. Adding the first tab makes it current, and the muted
    // signals keep that from running tab change handling.
    tabSignals_ = false;
    const int index = tabs_->addTab(ToQt(caption));
    tabs_->setTabData(index, QString::fromStdString(key));
    tabSignals_ = true;
}

void StandInWindow::SetTabCaption(int tab, const std::string& caption) {
    // Tabs are 1-based here and 0-based in QTabBar.
    tabs_->setTabText(tab - 1, ToQt(caption));
}

int StandInWindow::TabCount() {
    return tabs_->count();
}

std::string StandInWindow::TabCaption(int tab) {
    return FromQt(tabs_->tabText(tab - 1));
}

void StandInWindow::SelectTab(int tab, bool runChangeHandling) {
    // Without change handling the tab is only selected and recorded as shown. DisplayedAccount and
    // the grid stay as they are.
    if (!runChangeHandling) {
        tabSignals_ = false;
        tabs_->setCurrentIndex(tab - 1);
        tabSignals_ = true;
        shownTab_ = tab;
        return;
    }
    // setCurrentIndex signals only when the index changes, so the tab already current is handled
    // directly. OnTabChosen still returns early if that tab is the displayed account.
    if (tabs_->currentIndex() == tab - 1)
        OnTabChosen(tab - 1); // no signal for the tab already current
    else
        tabs_->setCurrentIndex(tab - 1);
}

void StandInWindow::FocusTabs() {
    tabs_->setFocus();
}

void StandInWindow::SetTabPicture(int tab, int picture) {
    // Pictures: 1 connected, 2 not yet connected, 3 disconnected and empty, 4 disconnected with mail.
    static const Qt::GlobalColor Colours[] = {Qt::transparent, Qt::green, Qt::lightGray, Qt::darkGray,
                                              Qt::blue};
    // Tabs or pictures out of range are ignored. Picture 0 draws a transparent circle with no
    // outline, which leaves the tab a blank 12-pixel mark.
    if (tab < 1 || tab > tabs_->count() || picture < 0 || picture > 4)
        return;
    QPixmap mark(12, 12);
    mark.fill(Qt::transparent);
    QPainter painter(&mark);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setBrush(Colours[picture]);
    painter.setPen(picture == 0 ? Qt::transparent : Qt::black);
    painter.drawEllipse(1, 1, 10, 10);
    painter.end();
    tabs_->setTabIcon(tab - 1, QIcon(mark));
}

// The columns the displayed account's options ask for; the picture and number columns always show.
void StandInWindow::SetGridColumns() {
    // Nothing changes unless a real account, 1 to MaxAccounts, is displayed.
    if (state_.DisplayedAccount < 1 || state_.DisplayedAccount > MaxAccounts)
        return;
    const AccountSettings& account = state_.AccountOf(state_.DisplayedAccount);
    const std::pair<GridColumn, bool> shown[] = {
        {GridColumn::Size, account.ShowSize},       {GridColumn::Date, account.ShowDate},
        {GridColumn::Time, account.ShowTime},       {GridColumn::To, account.ShowTo},
        {GridColumn::EnvTo, account.ShowEnvTo},     {GridColumn::From, account.ShowFrom},
        {GridColumn::EnvFrom, account.ShowEnvFrom}, {GridColumn::Subject, account.ShowSubject}};
    // Only these eight columns are touched. The first four columns keep whatever visibility they
    // already have.
    for (const auto& [column, show] : shown)
        grid_->setColumnHidden(static_cast<int>(column), !show);
}

void StandInWindow::StartTimer1(int intervalMs) {
    // The tick's work (toolbar tooltips) belongs to the full main window.
    timer1_.start(intervalMs);
}

int StandInWindow::State() const {
    // Minimised is checked first, so a window that is both minimised and maximised reports
    // Minimised.
    if (isMinimized())
        return WindowState::Minimised;
    if (isMaximized())
        return WindowState::Maximised;
    return WindowState::Normal;
}

namespace {
QRect NormalPlacement(const QWidget& window) {
    const QRect normal = window.normalGeometry();
    // While the window is minimised or maximised, its saved normal geometry is reported, so the
    // stored placement is the one to restore to. If Qt has no valid normal geometry yet, the
    // current geometry is used.
    return (window.isMinimized() || window.isMaximized()) && normal.isValid() ? normal : window.geometry();
}
} // namespace

int StandInWindow::Top() const {
    return NormalPlacement(*this).top() * TwipsPerPixel;
}

int StandInWindow::Left() const {
    return NormalPlacement(*this).left() * TwipsPerPixel;
}

int StandInWindow::Width() const {
    return NormalPlacement(*this).width() * TwipsPerPixel;
}

int StandInWindow::Height() const {
    return NormalPlacement(*this).height() * TwipsPerPixel;
}

void StandInWindow::MoveTop(int twips) {
    // Twips are divided down to pixels with truncation, so 1520 twips give pixel 101.
    move(x(), twips / TwipsPerPixel);
}

void StandInWindow::MoveLeft(int twips) {
    move(twips / TwipsPerPixel, y());
}

void StandInWindow::SetWidthQuietly(int twips) {
    // The width never drops below 200 pixels. For example, 1500 twips give 100 pixels, which is
    // raised to 200.
    resize(std::max(twips / TwipsPerPixel, 200), height());
}

void StandInWindow::SetHeightQuietly(int twips) {
    // The height never drops below 150 pixels.
    resize(width(), std::max(twips / TwipsPerPixel, 150));
}

} // namespace pelnor
