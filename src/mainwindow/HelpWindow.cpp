#include "mainwindow/HelpWindow.h"
#include "mainwindow/OnScreen.h"

#include "mainwindow/HelpBrowser.h"
#include "platform/qt/QtText.h"

#include <QApplication>
#include <QEvent>
#include <QFileInfo>
#include <QHelpContentWidget>
#include <QHelpEngine>
#include <QHelpIndexWidget>
#include <QHelpLink>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QScreen>
#include <QSplitter>
#include <QTabWidget>
#include <QTimer>
#include <QVBoxLayout>
#include <QWindow>

#include <algorithm>
#include <utility>

namespace pelnor {

namespace {

QPushButton* Button(const char* name, const char* caption) {
    auto* button = new QPushButton(QString::fromLatin1(caption));
    button->setObjectName(QString::fromLatin1(name));
    button->setAutoDefault(false);
    return button;
}

} // namespace

HelpWindow::HelpWindow(std::function<std::string()> collection, FatalErrorReporter& fatal)
    : QWidget(nullptr, Qt::Window), collection_(std::move(collection)), fatal_(fatal) {
    setObjectName(QStringLiteral("frmHelp"));
    setWindowTitle(QStringLiteral("POP3 Pelnor Help"));
    // Only the main window's shutdown ends the program; it closes the help first.
    setAttribute(Qt::WA_QuitOnClose, false);

    auto* layout = new QVBoxLayout(this);
    problem_ = new QLabel;
    problem_->setObjectName(QStringLiteral("lblHelpProblem"));
    problem_->setWordWrap(true);
    problem_->setTextInteractionFlags(Qt::TextSelectableByMouse);
    problem_->hide();
    layout->addWidget(problem_);

    splitter_ = new QSplitter;
    splitter_->setObjectName(QStringLiteral("splHelp"));
    layout->addWidget(splitter_, 1);
    tabs_ = new QTabWidget;
    tabs_->setObjectName(QStringLiteral("tabHelp"));
    tabs_->setAccessibleName(QStringLiteral("Help navigation"));
    splitter_->addWidget(tabs_);

    auto* contents = new QWidget;
    contentsPage_ = new QVBoxLayout(contents);
    tabs_->addTab(contents, QStringLiteral("&Contents"));

    auto* index = new QWidget;
    indexPage_ = new QVBoxLayout(index);
    auto* lookFor = new QLabel(QStringLiteral("&Look for:"));
    indexFilter_ = new QLineEdit;
    indexFilter_->setObjectName(QStringLiteral("txtIndexFilter"));
    lookFor->setBuddy(indexFilter_);
    indexPage_->addWidget(lookFor);
    indexPage_->addWidget(indexFilter_);
    tabs_->addTab(index, QStringLiteral("&Index"));

    auto* search = new QWidget;
    auto* searchPage = new QVBoxLayout(search);
    auto* searchFor = new QLabel(QStringLiteral("&Words to find:"));
    searchText_ = new QLineEdit;
    searchText_->setObjectName(QStringLiteral("txtSearch"));
    searchFor->setBuddy(searchText_);
    QPushButton* find = Button("cmdSearch", "&Search");
    searchResults_ = new QListWidget;
    searchResults_->setObjectName(QStringLiteral("lstSearchResults"));
    searchResults_->setAccessibleName(QStringLiteral("Search results"));
    searchPage->addWidget(searchFor);
    searchPage->addWidget(searchText_);
    searchPage->addWidget(find);
    searchPage->addWidget(searchResults_, 1);
    tabs_->addTab(search, QStringLiteral("&Search"));

    auto* reading = new QWidget;
    auto* readingLayout = new QVBoxLayout(reading);
    readingLayout->setContentsMargins(0, 0, 0, 0);
    auto* history = new QHBoxLayout;
    QPushButton* back = Button("cmdBack", "&Back");
    QPushButton* forward = Button("cmdForward", "&Forward");
    history->addWidget(back);
    history->addWidget(forward);
    history->addStretch(1);
    page_ = new HelpBrowser;
    readingLayout->addLayout(history);
    readingLayout->addWidget(page_, 1);
    splitter_->addWidget(reading);
    // The page takes what the window gains; the contents keep their width.
    splitter_->setStretchFactor(0, 0);
    splitter_->setStretchFactor(1, 1);
    splitter_->setSizes({240, 540});

    connect(back, &QPushButton::clicked, page_, &QTextBrowser::backward);
    connect(forward, &QPushButton::clicked, page_, &QTextBrowser::forward);
    connect(page_, &QTextBrowser::backwardAvailable, back, &QWidget::setEnabled);
    connect(page_, &QTextBrowser::forwardAvailable, forward, &QWidget::setEnabled);
    back->setEnabled(false);
    forward->setEnabled(false);
    connect(indexFilter_, &QLineEdit::textEdited, this, [this](const QString& text) {
        if (engine_)
            engine_->indexWidget()->filterIndices(text);
    });
    connect(indexFilter_, &QLineEdit::returnPressed, this, [this] {
        if (engine_)
            engine_->indexWidget()->activateCurrentItem();
    });
    indexFilter_->installEventFilter(this); // the arrow keys move through the index while typing
    connect(searchText_, &QLineEdit::returnPressed, this, &HelpWindow::Search);
    connect(find, &QPushButton::clicked, this, &HelpWindow::Search);
    connect(searchResults_, &QListWidget::itemActivated, this,
            [this](QListWidgetItem* item) { ShowPage(item->data(Qt::UserRole).toUrl()); });
    // However a page is reached, the contents point at it.
    connect(page_, &QTextBrowser::sourceChanged, this, &HelpWindow::FollowInContents);
    connect(tabs_, &QTabWidget::currentChanged, this, [this](int tab) {
        if (tab == ContentsTab)
            RevealContentsEntry();
    });
}

HelpWindow::~HelpWindow() {
    if (caller_)
        caller_->removeEventFilter(this);
    page_->SetEngine(nullptr);
    engine_.reset(); // its lists' views go with this window
}

void HelpWindow::ActivateHelp(int command, int) {
    Trapped(fatal_, "DsSock", "ActivateHelp", [&] { Run(command, QString()); });
}

void HelpWindow::ActivateHelpString(int command, const std::string& keyword) {
    Trapped(fatal_, "DsSock", "ActivateHelpString", [&] { Run(command, ToQt(keyword)); });
}

QString HelpWindow::Problem() const {
    return problem_->isHidden() ? QString() : problem_->text();
}

void HelpWindow::Run(int command, const QString& keyword) {
    if (command == HelpQuit) {
        pending_ = nullptr;
        StandAbove(nullptr);
        close();
        return;
    }
    StandAbove(QApplication::activeModalWidget());
    const bool open = OpenCollection();
    BringToFront();
    if (!open)
        return;
    if (command == HelpPartialKey)
        WhenReady([this, keyword] { ShowIndex(keyword); });
    else
        WhenReady([this] { ShowContents(); });
}

bool HelpWindow::OpenCollection() {
    if (engine_)
        return true;
    const QString path = QString::fromStdString(collection_());
    if (!QFileInfo(path).isFile()) {
        ShowProblem(QStringLiteral("The help file %1 was not found, so the help cannot be shown.").arg(path));
        return false;
    }
    auto engine = std::make_unique<QHelpEngine>(path);
    // The installed collection lives in a folder the user cannot write to.
    engine->setReadOnly(true);
    engine->setUsesFilterEngine(true);
    if (!engine->setupData() || engine->registeredDocumentations().isEmpty()) {
        const QString reason =
            engine->error().isEmpty() ? QStringLiteral("it holds no pages") : engine->error();
        ShowProblem(QStringLiteral("The help file %1 cannot be read (%2).").arg(path, reason));
        return false;
    }
    engine_ = std::move(engine);
    problem_->hide();
    tabs_->setEnabled(true);
    page_->SetEngine(engine_.get());

    // The lists are made in the background once the collection is set up, the
    // index sometimes twice over: a new index drops the filter, so it is applied again.
    connect(engine_->contentModel(), &QHelpContentModel::contentsCreated, this, [this] {
        contentsReady_ = true;
        FitContentsColumn();
        ModelReady();
    });
    connect(engine_->indexModel(), &QHelpIndexModel::indexCreated, this, [this] {
        indexReady_ = true;
        if (!pending_ && !indexFilter_->text().isEmpty())
            engine_->indexWidget()->filterIndices(indexFilter_->text());
        ModelReady();
    });
    QHelpContentWidget* contents = engine_->contentWidget();
    contents->setObjectName(QStringLiteral("tvwContents"));
    contents->setAccessibleName(QStringLiteral("Contents"));
    contentsPage_->addWidget(contents);
    connect(contents, &QHelpContentWidget::linkActivated, this, &HelpWindow::ShowPage);
    QHelpIndexWidget* index = engine_->indexWidget();
    index->setObjectName(QStringLiteral("lstIndex"));
    index->setAccessibleName(QStringLiteral("Index"));
    indexPage_->addWidget(index, 1);
    connect(index, &QHelpIndexWidget::documentActivated, this,
            [this](const QHelpLink& document, const QString&) { ShowPage(document.url); });
    connect(index, &QHelpIndexWidget::documentsActivated, this,
            [this](const QList<QHelpLink>& documents, const QString&) {
                if (!documents.isEmpty())
                    ShowPage(documents.first().url);
            });
    return true;
}

void HelpWindow::ShowProblem(const QString& text) {
    problem_->setText(text);
    problem_->show();
    tabs_->setEnabled(false);
    page_->clear();
}

bool HelpWindow::ListsReady() const {
    return contentsReady_ && indexReady_ && !engine_->contentModel()->isCreatingContents() &&
           !engine_->indexModel()->isCreatingIndex();
}

void HelpWindow::WhenReady(std::function<void()> step) {
    if (ListsReady())
        step();
    else
        pending_ = std::move(step);
}

void HelpWindow::ModelReady() {
    if (pending_ && ListsReady())
        std::exchange(pending_, nullptr)();
}

// The first page of the contents, with the contents beside it.
void HelpWindow::ShowContents() {
    tabs_->setCurrentIndex(ContentsTab);
    QHelpContentModel* model = engine_->contentModel();
    const QModelIndex first = model->index(0, 0);
    if (first.isValid()) {
        engine_->contentWidget()->setCurrentIndex(first);
        if (QHelpContentItem* item = model->contentItemAt(first))
            ShowPage(item->url());
    }
    engine_->contentWidget()->setFocus();
}

// The index filtered at the keyword, and its page when a keyword matches it.
void HelpWindow::ShowIndex(const QString& keyword) {
    tabs_->setCurrentIndex(IndexTab);
    indexFilter_->setText(keyword);
    engine_->indexWidget()->filterIndices(keyword);
    indexFilter_->setFocus();
    if (keyword.isEmpty())
        return;
    const QList<QHelpLink> documents = engine_->documentsForKeyword(keyword);
    if (!documents.isEmpty())
        ShowPage(documents.first().url);
}

void HelpWindow::ShowPage(const QUrl& url) {
    if (url.isValid())
        page_->setSource(url);
}

void HelpWindow::BringToFront() {
    if (!placed_) {
        placed_ = true;
        resize(800, 560);
        // Beside the window that asked, as far as the screen allows.
        QWidget* near = caller_ ? caller_.data() : QApplication::activeWindow();
        if (near && near != this && near->screen()) {
            const QRect screen = near->screen()->availableGeometry();
            const QRect frame = near->frameGeometry();
            const int x = std::max(screen.left(), std::min(frame.right() + 1, screen.right() - width()));
            const int y = std::max(screen.top(), std::min(frame.top(), screen.bottom() - height()));
            move(x, y);
        }
    }
    // Before the first show the frame is only estimated; once the window is shown
    // and framed (its first exposure) it is checked again.
    KeepOnScreen(*this);
    winId(); // the native window, to hear of its exposure
    if (!settling_)
        windowHandle()->installEventFilter(this);
    settling_ = true;
    if (isMinimized())
        showNormal();
    else
        show();
    raise();
    activateWindow();
}

// A modal dialog blocks every window but its own: standing as the dialog's
// transient window keeps the help above it and open to the keyboard and mouse.
void HelpWindow::StandAbove(QWidget* caller) {
    if (caller == this)
        caller = nullptr;
    if (caller_ && caller_ != caller)
        caller_->removeEventFilter(this);
    caller_ = caller;
    if (!windowHandle())
        create();
    windowHandle()->setTransientParent(caller ? caller->window()->windowHandle() : nullptr);
    if (caller)
        caller->installEventFilter(this);
}

// The window manager may add the frame a little after the window is exposed:
// it is looked for again a few times before the window is taken as it is.
void HelpWindow::SettleOnScreen(int checksLeft) {
    if (!FrameKnown(*this) && checksLeft > 0 && isVisible()) {
        QTimer::singleShot(FrameCheckMs, this, [this, checksLeft] { SettleOnScreen(checksLeft - 1); });
        return;
    }
    KeepOnScreen(*this);
}

bool HelpWindow::eventFilter(QObject* watched, QEvent* event) {
    // Shown, the window has its frame from the window manager: now its title bar
    // can be checked against the top of the screen.
    if (settling_ && watched == windowHandle() && event->type() == QEvent::Expose && isVisible()) {
        settling_ = false;
        SettleOnScreen(FrameChecks);
    }
    if (watched == indexFilter_ && event->type() == QEvent::KeyPress && engine_) {
        switch (static_cast<QKeyEvent*>(event)->key()) {
        case Qt::Key_Up:
        case Qt::Key_Down:
        case Qt::Key_PageUp:
        case Qt::Key_PageDown:
            QApplication::sendEvent(engine_->indexWidget(), event);
            return true;
        default:
            break;
        }
    }
    if (watched == caller_ && event->type() == QEvent::Hide) {
        caller_->removeEventFilter(this);
        caller_ = nullptr;
        if (windowHandle())
            windowHandle()->setTransientParent(nullptr);
    }
    return QWidget::eventFilter(watched, event);
}

} // namespace pelnor
