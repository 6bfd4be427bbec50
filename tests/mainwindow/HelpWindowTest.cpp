// The help window as the program opens it: from the Help menu, from each
// settings dialog's Help button while the dialog waits modally, closed at
// shutdown; and its own message when the collection cannot be read.
#include "mainwindow/HelpWindow.h"
#include "mainwindow/DarkThemeSupport.h"
#include "mainwindow/DialogTestSupport.h"
#include "mainwindow/HelpBrowser.h"
#include "mainwindow/MainWindowRig.h"
#include "support/ModalWindows.h"
#include "support/QtWait.h"

#include <QAction>
#include <QApplication>
#include <QHelpContentModel>
#include <QHelpEngineCore>
#include <QHelpLink>
#include <QListWidget>
#include <QTabBar>
#include <QTabWidget>
#include <QTreeView>

#include <functional>
#include <vector>

namespace pelnor::test {
namespace {

HelpWindow* FindHelp() {
    HelpWindow* found = nullptr;
    int count = 0;
    for (QWidget* widget : QApplication::topLevelWidgets())
        if (auto* help = qobject_cast<HelpWindow*>(widget)) {
            found = help;
            ++count;
        }
    EXPECT_LE(count, 1) << "more than one help window";
    return found;
}

QUrl PageOfKeyword(const char* keyword) {
    QHelpEngineCore engine(QStringLiteral(PELNOR_BUILD_DATA_DIR "/pelnor.qhc"));
    engine.setReadOnly(true);
    engine.setUsesFilterEngine(true);
    if (!engine.setupData())
        return {};
    const QList<QHelpLink> links = engine.documentsForKeyword(QString::fromLatin1(keyword));
    return links.isEmpty() ? QUrl() : links.first().url;
}

QTabWidget& Tabs(HelpWindow& help) {
    return Child<QTabWidget>(help, "tabHelp");
}

std::string IndexFilter(HelpWindow& help) {
    return Child<QLineEdit>(help, "txtIndexFilter").text().toStdString();
}

// The help window opened at its contents, as the Help menu opens it.
HelpWindow& OpenContents(MainWindowRig& rig) {
    rig.Window().Action("mnuContents")->trigger();
    HelpWindow* help = FindHelp();
    EXPECT_NE(nullptr, help);
    EXPECT_TRUE(WaitUntil([&] { return help->isVisible() && help->Page().source().isValid(); }));
    return *help;
}

// The page that the chosen contents entry leads to, without its anchor.
std::string ChosenPage(HelpWindow& help) {
    auto& tree = Child<QTreeView>(help, "tvwContents");
    auto* model = qobject_cast<QHelpContentModel*>(tree.model());
    const QHelpContentItem* item = model ? model->contentItemAt(tree.currentIndex()) : nullptr;
    return item ? item->url().path().toStdString() : "(none)";
}

std::string ShownPage(HelpWindow& help) {
    return help.Page().source().path().toStdString();
}

// Whether the chosen contents entry can be seen in the contents column.
bool ChosenEntryInView(HelpWindow& help) {
    auto& tree = Child<QTreeView>(help, "tvwContents");
    return tree.isVisible() && tree.currentIndex().isValid() &&
           tree.viewport()->rect().contains(tree.visualRect(tree.currentIndex()));
}

TEST(HelpWindow, TheContentsColumnShowsEveryTitleWhole) {
    MainWindowRig rig;
    HelpWindow& help = OpenContents(rig);
    auto& tree = Child<QTreeView>(help, "tvwContents");
    tree.expandAll();
    QApplication::processEvents();
    std::vector<QModelIndex> entries;
    std::function<void(const QModelIndex&)> collect = [&](const QModelIndex& parent) {
        for (int row = 0; row < tree.model()->rowCount(parent); ++row) {
            entries.push_back(tree.model()->index(row, 0, parent));
            collect(entries.back());
        }
    };
    collect(QModelIndex());
    ASSERT_FALSE(entries.empty());
    bool sawLongTitle = false;
    for (const QModelIndex& entry : entries) {
        const QString title = entry.data().toString();
        sawLongTitle = sawLongTitle || title == QLatin1String("Displaying and saving messages");
        const int needed = tree.visualRect(entry).left() + tree.sizeHintForIndex(entry).width();
        EXPECT_LE(needed, tree.viewport()->width()) << title.toStdString();
    }
    EXPECT_TRUE(sawLongTitle);
    // The page beside it keeps a useful width.
    EXPECT_GE(help.Page().width(), 400);
    SaveShot(help, "frmHelpContents.png");
}

TEST(HelpWindow, TheContentsChooseThePageShownHoweverItWasReached) {
    MainWindowRig rig;
    HelpWindow& help = OpenContents(rig);
    EXPECT_EQ(ShownPage(help), ChosenPage(help));
    auto& tabs = Tabs(help);
    std::string before = ShownPage(help);
    // Each way to a page, then the contents point at that page and show its entry.
    const auto check = [&](const char* way) {
        SCOPED_TRACE(way);
        ASSERT_TRUE(WaitUntil([&] { return ShownPage(help) != before; })) << "the page did not change";
        EXPECT_EQ(ShownPage(help), ChosenPage(help));
        tabs.setCurrentIndex(HelpWindow::ContentsTab);
        EXPECT_TRUE(ChosenEntryInView(help));
        before = ShownPage(help);
    };

    // A dialog's keyword.
    help.ActivateHelpString(HelpViewer::HelpPartialKey, "Global Options");
    check("keyword");

    // The index, from its filter with Enter.
    tabs.setCurrentIndex(HelpWindow::IndexTab);
    auto& filter = Child<QLineEdit>(help, "txtIndexFilter");
    filter.clear();
    QTest::keyClicks(&filter, QStringLiteral("Mail Kill Configuration"));
    QTest::keyClick(&filter, Qt::Key_Return);
    check("index");

    // The word search, its page chosen with Enter.
    auto& tree = Child<QTreeView>(help, "tvwContents");
    const QModelIndex last = tree.model()->index(tree.model()->rowCount() - 1, 0);
    const QString lastTitle = last.data().toString();
    tabs.setCurrentIndex(HelpWindow::SearchTab);
    Child<QLineEdit>(help, "txtSearch").setText(lastTitle);
    Child<QPushButton>(help, "cmdSearch").click();
    auto& results = Child<QListWidget>(help, "lstSearchResults");
    const QList<QListWidgetItem*> found = results.findItems(lastTitle, Qt::MatchExactly);
    ASSERT_EQ(1, found.size());
    results.setCurrentItem(found.first());
    results.setFocus();
    QTest::keyClick(&results, Qt::Key_Return);
    check("search");

    // A link in the page.
    emit help.Page().anchorClicked(help.Page().source().resolved(QUrl(QStringLiteral("display-save.html"))));
    check("link");

    Press(help, "cmdBack");
    check("back");
    Press(help, "cmdForward");
    check("forward");
    SaveShot(help, "frmHelpFollowed.png");
}

TEST(HelpWindow, TheHelpMenuOpensTheContentsThenTheIndexAndShutdownClosesIt) {
    MainWindowRig rig;
    rig.Window().Action("mnuContents")->trigger();
    HelpWindow* help = FindHelp();
    ASSERT_NE(nullptr, help);
    ASSERT_TRUE(WaitUntil([&] { return help->isVisible() && help->Page().source().isValid(); }));
    EXPECT_EQ("", help->Problem().toStdString());
    EXPECT_EQ(HelpWindow::ContentsTab, Tabs(*help).currentIndex());
    // The first entry of the contents, and its page.
    auto& contents = Child<QTreeView>(*help, "tvwContents");
    EXPECT_EQ(0, contents.currentIndex().row());
    const QString firstTitle = contents.currentIndex().data().toString();
    EXPECT_FALSE(firstTitle.isEmpty());
    EXPECT_EQ(firstTitle.toStdString(), help->Page().documentTitle().toStdString());
    SaveShot(*help, "frmHelp.png");

    // A word search finds the first page by the words of its title, and shows it.
    Child<QTabWidget>(*help, "tabHelp").setCurrentIndex(HelpWindow::SearchTab);
    Child<QLineEdit>(*help, "txtSearch").setText(firstTitle.toLower());
    Child<QPushButton>(*help, "cmdSearch").click();
    auto& results = Child<QListWidget>(*help, "lstSearchResults");
    ASSERT_GE(results.count(), 1);
    EXPECT_EQ(firstTitle.toStdString(), results.item(0)->text().toStdString());

    // "Search for Help On ...": the same window at the whole index.
    rig.Window().Action("mnuSearch")->trigger();
    EXPECT_EQ(help, FindHelp());
    EXPECT_EQ(HelpWindow::IndexTab, Tabs(*help).currentIndex());
    EXPECT_EQ("", IndexFilter(*help));
    EXPECT_GE(Child<QListView>(*help, "lstIndex").model()->rowCount(), 4);

    // Called again after being closed, it comes back.
    help->close();
    rig.Window().Action("mnuContents")->trigger();
    EXPECT_TRUE(help->isVisible());
    EXPECT_EQ(HelpWindow::ContentsTab, Tabs(*help).currentIndex());

    // The ordinary shutdown closes the help with the program.
    EXPECT_TRUE(rig.Program().QueryClose());
    EXPECT_FALSE(help->isVisible());
}

TEST(HelpWindow, EachDialogsHelpOpensTheIndexAtItsKeywordAndTakesInputWhileTheDialogWaits) {
    const struct {
        const char* dialog;
        const char* keyword;
        void (PelnorProgram::*open)();
    } dialogs[] = {
        {"frmMailKill", "Mail Kill Configuration", &PelnorProgram::OpenMailKillConfiguration},
        {"frmOptions", "Global Options", &PelnorProgram::OpenGlobalOptions},
        {"frmAcOpt", "Account Options", &PelnorProgram::OpenAccountOptions},
        {"frmConfig", "Account Configuration", &PelnorProgram::ShowAccountConfiguration},
    };
    for (const auto& dialog : dialogs) {
        SCOPED_TRACE(dialog.dialog);
        const QUrl expected = PageOfKeyword(dialog.keyword);
        ASSERT_TRUE(expected.isValid()) << "no page has the keyword " << dialog.keyword;
        MainWindowRig rig;
        HelpWindow* help = nullptr;
        bool stillShown = false;
        WhenModal(dialog.dialog, [&](QDialog& modal) {
            Press(modal, "cmdHelp");
            help = FindHelp();
            ASSERT_NE(nullptr, help);
            ASSERT_TRUE(WaitUntil([&] { return help->Page().source() == expected; }))
                << help->Page().source().toString().toStdString();
            EXPECT_EQ(HelpWindow::IndexTab, Tabs(*help).currentIndex());
            EXPECT_EQ(dialog.keyword, IndexFilter(*help));
            auto& index = Child<QListView>(*help, "lstIndex");
            EXPECT_EQ(dialog.keyword, index.currentIndex().data().toString().toStdString());
            EXPECT_EQ(&modal, QApplication::activeModalWidget());
            if (dialog.open == &PelnorProgram::OpenMailKillConfiguration)
                SaveShot(*help, "frmHelpIndex.png");

            // The window system's input reaches the help window, not only the dialog.
            QTest::keyClick(help->windowHandle(), Qt::Key_End);
            QTest::keyClick(help->windowHandle(), Qt::Key_S);
            EXPECT_EQ(std::string(dialog.keyword) + "s", IndexFilter(*help));
            QTabBar* bar = Tabs(*help).tabBar();
            const QPoint contentsTab = bar->mapTo(help, bar->tabRect(HelpWindow::ContentsTab).center());
            QTest::mouseClick(help->windowHandle(), Qt::LeftButton, {}, contentsTab);
            EXPECT_EQ(HelpWindow::ContentsTab, Tabs(*help).currentIndex());
            Press(modal, "cmdCancel");
            stillShown = help->isVisible();
        });
        (rig.Program().*dialog.open)();
        EXPECT_TRUE(stillShown);
        ASSERT_NE(nullptr, help);
        EXPECT_TRUE(help->isVisible()); // the help outlives the dialog
    }
}

TEST(HelpWindow, ACollectionThatCannotBeReadIsTheWindowsOwnMessage) {
    const struct {
        const char* name;
        const char* bytes; // nullptr: no file at all
        const char* says;
    } cases[] = {
        {"missing", nullptr, "was not found"},
        {"not a collection", "these bytes are no help collection", "cannot be read"},
    };
    for (const auto& broken : cases) {
        SCOPED_TRACE(broken.name);
        TempFolder dir;
        const std::string path = dir.File("pelnor.qhc");
        if (broken.bytes)
            WriteBytes(path, broken.bytes);
        StrictFatalReporter fatal;
        HelpWindow help([&] { return path; }, fatal);
        help.ActivateHelpString(HelpViewer::HelpPartialKey, "Global Options");
        EXPECT_TRUE(help.isVisible());
        EXPECT_TRUE(help.Problem().contains(QString::fromStdString(path))) << help.Problem().toStdString();
        EXPECT_TRUE(help.Problem().contains(QString::fromLatin1(broken.says)))
            << help.Problem().toStdString();
        EXPECT_TRUE(Child<QLabel>(help, "lblHelpProblem").isVisible());
        help.ActivateHelp(HelpViewer::HelpQuit, 0);
        EXPECT_FALSE(help.isVisible());
    }
}

} // namespace
} // namespace pelnor::test

namespace pelnor::test {
namespace {

// Every control of the help window, on each of its tabs, is named for assistive technology.
TEST(HelpWindow, EveryControlIsNamedForAssistiveTechnology) {
    MainWindowRig rig;
    HelpWindow& help = OpenContents(rig);
    EXPECT_EQ(UnnamedOnEveryTab(help, *Tabs(help).tabBar()), std::vector<std::string>{});
    EXPECT_EQ(MissedByTabOnEveryTab(help, *Tabs(help).tabBar()), std::vector<std::string>{});
}

} // namespace
} // namespace pelnor::test

namespace pelnor::test {
namespace {

// Under a dark palette the help window's texts read too: its page, contents,
// index and search on each tab.
TEST(HelpWindow, EveryTextReadsUnderADarkTheme) {
    DarkPaletteInUse dark;
    MainWindowRig rig;
    HelpWindow& help = OpenContents(rig);
    EXPECT_EQ(LowContrastOnEveryTab(help), std::vector<std::string>{});
    SaveShot(help, "dark-frmHelp.png");
}

} // namespace
} // namespace pelnor::test
