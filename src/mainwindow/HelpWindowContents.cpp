// The help window's contents column: wide enough for its longest title, and
// its selection kept on the page shown, whichever way the page was reached
// (the contents, the index, the word search, a link, Back and Forward, a
// dialog's keyword).
#include "mainwindow/HelpWindow.h"

#include <QHelpContentWidget>
#include <QHelpEngine>
#include <QScreen>
#include <QScrollBar>
#include <QSplitter>
#include <QStyle>
#include <QStyleOption>
#include <QTabBar>
#include <QTabWidget>
#include <QVBoxLayout>

#include <algorithm>
#include <functional>

namespace pelnor {

namespace {

// What the page beside the contents keeps at least when the contents widen.
constexpr int PageMinimumWidth = 420;

// Calls visit(entry, depth) for every entry of the contents, closed branches
// included, in reading order; stops when visit returns true.
bool VisitEntries(const QAbstractItemModel& model, const QModelIndex& parent, int depth,
                  const std::function<bool(const QModelIndex&, int)>& visit) {
    for (int row = 0; row < model.rowCount(parent); ++row) {
        const QModelIndex entry = model.index(row, 0, parent);
        if (visit(entry, depth) || VisitEntries(model, entry, depth + 1, visit))
            return true;
    }
    return false;
}

QUrl EntryUrl(QHelpContentModel& model, const QModelIndex& entry) {
    const QHelpContentItem* item = model.contentItemAt(entry);
    return item ? item->url() : QUrl();
}

QUrl WithoutFragment(QUrl url) {
    url.setFragment(QString());
    return url;
}

} // namespace

void HelpWindow::FitContentsColumn() {
    QHelpContentWidget* contents = engine_->contentWidget();
    const int step = contents->indentation();
    const int firstIndent = contents->rootIsDecorated() ? step : 0;
    int widest = 0;
    VisitEntries(*contents->model(), QModelIndex(), 0, [&](const QModelIndex& entry, int depth) {
        widest = std::max(widest, firstIndent + depth * step + contents->sizeHintForIndex(entry).width());
        return false;
    });
    if (widest == 0)
        return;

    // Around the titles: the tree's frame and room for its scroll bar, the
    // page's margins and the tab widget's frame.
    int left = 0;
    int right = 0;
    contentsPage_->getContentsMargins(&left, nullptr, &right, nullptr);
    QStyleOptionTabWidgetFrame frame;
    frame.initFrom(tabs_);
    frame.lineWidth = tabs_->style()->pixelMetric(QStyle::PM_DefaultFrameWidth, nullptr, tabs_);
    frame.tabBarSize = tabs_->tabBar()->sizeHint();
    const QSize inside(widest, 100);
    const int tabFrame =
        tabs_->style()->sizeFromContents(QStyle::CT_TabWidget, &frame, inside, tabs_).width() -
        inside.width();
    const int wanted =
        std::max(widest + 2 * contents->frameWidth() + contents->verticalScrollBar()->sizeHint().width() +
                     left + right + tabFrame,
                 tabs_->minimumSizeHint().width());

    QList<int> sizes = splitter_->sizes();
    if (sizes.size() != 2 || sizes[0] >= wanted)
        return; // already wide enough, perhaps widened by the user
    const int total = sizes[0] + sizes[1];
    // The window grows where the page would be left too narrow, as far as the screen allows.
    const int missing = PageMinimumWidth - (total - wanted);
    if (missing > 0) {
        int room = missing;
        if (const QScreen* screen = this->screen())
            room =
                std::min(missing, std::max(0, screen->availableGeometry().width() - frameGeometry().width()));
        resize(width() + room, height());
        sizes = {wanted, std::max(1, total + room - wanted)};
    } else {
        sizes = {wanted, total - wanted};
    }
    splitter_->setSizes(sizes);
}

void HelpWindow::FollowInContents(const QUrl& url) {
    if (!engine_ || !contentsReady_)
        return;
    QHelpContentWidget* contents = engine_->contentWidget();
    QHelpContentModel& model = *engine_->contentModel();
    // The entry already chosen stays when it is this page: two entries may share one.
    if (EntryUrl(model, contents->currentIndex()) == url) {
        RevealContentsEntry();
        return;
    }
    QModelIndex exact;
    QModelIndex samePage;
    const QUrl page = WithoutFragment(url);
    VisitEntries(model, QModelIndex(), 0, [&](const QModelIndex& entry, int) {
        const QUrl at = EntryUrl(model, entry);
        if (at == url) {
            exact = entry;
            return true;
        }
        if (!samePage.isValid() && WithoutFragment(at) == page)
            samePage = entry;
        return false;
    });
    const QModelIndex entry = exact.isValid() ? exact : samePage;
    if (!entry.isValid()) {
        contents->setCurrentIndex(QModelIndex()); // a page the contents do not list
        contents->clearSelection();
        return;
    }
    contents->setCurrentIndex(entry);
    RevealContentsEntry();
}

// The chosen entry with its branch open and scrolled into view.
void HelpWindow::RevealContentsEntry() {
    if (!engine_ || !contentsReady_)
        return;
    QHelpContentWidget* contents = engine_->contentWidget();
    const QModelIndex entry = contents->currentIndex();
    if (!entry.isValid())
        return;
    for (QModelIndex up = entry.parent(); up.isValid(); up = up.parent())
        contents->expand(up);
    contents->scrollTo(entry);
}

} // namespace pelnor
