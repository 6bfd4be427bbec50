#pragma once
// The program's help window: the manual's contents, its index with a keyword
// filter, a word search over its pages, and the page itself. One modeless
// window, opened at the contents or at the index (positioned at a keyword),
// brought to the front when asked again, and kept usable over a modal dialog
// that asked for it. The contents column is as wide as its longest title and
// always chooses the page shown. A collection that is missing or unreadable
// is the window's own business: it says so and the caller never hears of it.

#include "failure/ErrorTrap.h"
#include "views/HelpViewer.h"

#include <QPointer>
#include <QUrl>
#include <QWidget>

#include <functional>
#include <memory>
#include <string>

class QHelpEngine;
class QLabel;
class QLineEdit;
class QListWidget;
class QSplitter;
class QTabWidget;
class QVBoxLayout;

namespace pelnor {

class HelpBrowser;

class HelpWindow final : public QWidget, public HelpViewer {
    Q_OBJECT

public:
    // collection: the path of the help collection, asked each time the help opens.
    HelpWindow(std::function<std::string()> collection, FatalErrorReporter& fatal);
    ~HelpWindow() override;

    void ActivateHelp(int command, int number) override;
    void ActivateHelpString(int command, const std::string& keyword) override;

    // What the window shows, for the program's tests.
    HelpBrowser& Page() const { return *page_; }
    // The window's own message about the collection; empty while the help is readable.
    QString Problem() const;

    static constexpr int ContentsTab = 0;
    static constexpr int IndexTab = 1;
    static constexpr int SearchTab = 2;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void Run(int command, const QString& keyword);
    bool OpenCollection();
    void ShowProblem(const QString& text);
    bool ListsReady() const;
    void WhenReady(std::function<void()> step);
    void ModelReady();
    void ShowContents();
    void ShowIndex(const QString& keyword);
    void ShowPage(const QUrl& url);
    void FitContentsColumn();
    void FollowInContents(const QUrl& url);
    void RevealContentsEntry();
    void Search();
    void BringToFront();
    void StandAbove(QWidget* caller);

    std::function<std::string()> collection_;
    FatalErrorReporter& fatal_;
    std::unique_ptr<QHelpEngine> engine_;
    QString openedPath_;
    bool contentsReady_ = false;
    bool indexReady_ = false;
    std::function<void()> pending_; // the last request, run once the collection's lists are made
    QPointer<QWidget> caller_;      // the modal dialog the window stands above
    bool placed_ = false;
    void SettleOnScreen(int checksLeft);
    static constexpr int FrameChecks = 40, FrameCheckMs = 50;
    // From BringToFront to the window's first exposure, when its frame is known.
    bool settling_ = false;

    QLabel* problem_;
    QSplitter* splitter_;
    QTabWidget* tabs_;
    QVBoxLayout* contentsPage_;
    QVBoxLayout* indexPage_;
    QLineEdit* indexFilter_;
    QLineEdit* searchText_;
    QListWidget* searchResults_;
    HelpBrowser* page_;
};

} // namespace pelnor
