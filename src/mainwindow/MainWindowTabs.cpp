// tabAccount: the account tab strip with its pictures, and its events handed to
// AccountTabs in the order that logic expects (BeforeClick, Click, MouseUp, KeyUp).
#include "mainwindow/MainWindow.h"

#include "mainwindow/TabIcons.h"
#include "platform/qt/QtText.h"

#include <QApplication>
#include <QCursor>
#include <QKeyEvent>
#include <QLabel>
#include <QMenu>
#include <QMouseEvent>
#include <QTabBar>

namespace pelnor {

void MainWindow::RemoveAllTabs() {
    tabSignals_ = false;
    while (tabAccount_->count() > 0)
        tabAccount_->removeTab(0);
    tabSignals_ = true;
}

void MainWindow::AddTab(const std::string& key, const std::string& caption) {
    tabSignals_ = false;
    const int index = tabAccount_->addTab(ToQtCaption(caption));
    tabAccount_->setTabData(index, QString::fromStdString(key));
    tabSignals_ = true;
}

void MainWindow::SetTabCaption(int tab, const std::string& caption) {
    tabAccount_->setTabText(tab - 1, ToQtCaption(caption));
}

int MainWindow::TabCount() {
    return tabAccount_->count();
}

std::string MainWindow::TabCaption(int tab) {
    // The account's own name, as the program looks tabs up by it.
    return FromQtCaption(tabAccount_->tabText(tab - 1));
}

void MainWindow::SelectTab(int tab, bool runChangeHandling) {
    if (!runChangeHandling) {
        tabSignals_ = false;
        tabAccount_->setCurrentIndex(tab - 1);
        tabSignals_ = true;
        return;
    }
    if (tabAccount_->currentIndex() == tab - 1)
        tabAccount_Changed(tab - 1); // the strip gives no signal for the tab already current
    else
        tabAccount_->setCurrentIndex(tab - 1);
}

void MainWindow::FocusTabs() {
    tabAccount_->setFocus();
}

// One row that scrolls (arrows when the tabs do not fit), or several rows.
void MainWindow::SetMultiRowTabs(bool multiRow) {
    tabAccount_->SetMultiRow(multiRow);
    Form_Resize();
}

void MainWindow::SetTabPicture(int tab, TabPicture picture) {
    if (tab < 1 || tab > tabAccount_->count())
        return;
    tabAccount_->setTabIcon(tab - 1, AccountTabIcon(static_cast<int>(picture)));
}

// The selection moved (by mouse, key or program): the displayed tab keeps its
// status text, then the newly selected one goes on show.
void MainWindow::tabAccount_Changed(int index) {
    if (!tabSignals_ || index < 0 || !tabs_)
        return;
    tabs_->tabAccount_BeforeClick(FromQt(lblstatus_->text()));
    tabs_->tabAccount_Click();
}

namespace {
int ShiftState(Qt::KeyboardModifiers modifiers) {
    return (modifiers.testFlag(Qt::ShiftModifier) ? 1 : 0) |
           (modifiers.testFlag(Qt::ControlModifier) ? 2 : 0) | (modifiers.testFlag(Qt::AltModifier) ? 4 : 0);
}
} // namespace

bool MainWindow::TabStripEvent(QEvent* event) {
    if (!tabs_)
        return false;
    switch (event->type()) {
    case QEvent::MouseButtonPress: {
        auto* mouse = static_cast<QMouseEvent*>(event);
        tabPointer_ = mouse->position().toPoint();
        // The right button chooses its tab at the release, handled below.
        return mouse->button() == Qt::RightButton;
    }
    case QEvent::MouseButtonDblClick: {
        // A double click reaches the tabs as two presses and two releases.
        auto* mouse = static_cast<QMouseEvent*>(event);
        tabPointer_ = mouse->position().toPoint();
        return mouse->button() == Qt::RightButton;
    }
    case QEvent::MouseButtonRelease: {
        auto* mouse = static_cast<QMouseEvent*>(event);
        tabPointer_ = mouse->position().toPoint();
        const int button = mouse->button() == Qt::LeftButton    ? AccountTabs::LeftButton
                           : mouse->button() == Qt::RightButton ? AccountTabs::RightButton
                                                                : 0;
        if (button == 0)
            return false;
        static_cast<QObject*>(tabAccount_)->event(event); // the strip finishes its own click first
        tabs_->tabAccount_MouseUp(button, ShiftState(mouse->modifiers()));
        if (button == AccountTabs::LeftButton)
            tabs_->tabAccount_Click();
        return true;
    }
    case QEvent::KeyRelease: {
        auto* key = static_cast<QKeyEvent*>(event);
        if (key->key() == Qt::Key_Menu)
            tabs_->tabAccount_KeyUp(AccountTabs::ContextMenuKey, ShiftState(key->modifiers()));
        return false;
    }
    default:
        return false;
    }
}

int MainWindow::SelectedTab() {
    return tabAccount_->currentIndex() + 1;
}

int MainWindow::TabAtPointer() {
    return tabAccount_->TabIndexAt(tabPointer_) + 1;
}

void MainWindow::PopUpConnectionMenuAtPointer() {
    Menu("mnuConnection")->popup(tabAccount_->mapToGlobal(tabPointer_));
}

void MainWindow::PopUpConnectionMenuCentred() {
    PopUpCentred(Menu("mnuConnection"));
}

ApplicationTiming::ApplicationTiming() {
    ticks_.start();
}

std::uint32_t ApplicationTiming::TickCount() {
    return static_cast<std::uint32_t>(ticks_.elapsed());
}

std::uint32_t ApplicationTiming::DoubleClickTime() {
    return static_cast<std::uint32_t>(QApplication::doubleClickInterval());
}

} // namespace pelnor
