/*
 * The Qt side of the message display window. DisplayForm builds the menus and the read-only text
 * box, runs menu items on MessageDisplay, and passes it resizes, activation, closing and key and
 * mouse releases. TextDisplayWindow owns one DisplayForm per opening through a QPointer: Create
 * makes it anew and Unload discards it. Every other call goes through Shown, which throws while no
 * form exists, so Create must come first. Placement in twips is turned into pixels and read back
 * through TwipsPlacement.
 */
#include "mainwindow/TextDisplayWindow.h"

#include "failure/ErrorTrap.h"
#include "platform/qt/QtText.h"

#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QCloseEvent>
#include <QFontDatabase>
#include <QFontDialog>
#include <QKeyEvent>
#include <QMenu>
#include <QMenuBar>
#include <QPlainTextEdit>
#include <QTextCursor>
#include <QTextDocumentFragment>

namespace pelnor {

namespace {
// An installed family is matched without regard to case; the default name or an empty name falls
// back to the system font, and any other missing name is returned as it is for Qt to substitute.
QString FamilyOrGeneral(const std::string& name) {
    const QString family = ToQt(name);
    if (QFontDatabase::families().contains(family, Qt::CaseInsensitive))
        return family;
    // Fonts of the old desktop are rarely installed: the system's own face stands in.
    if (name == MessageDisplay::DefaultFontName || name.empty())
        return QFontDatabase::systemFont(QFontDatabase::GeneralFont).family();
    return family;
}

// Points of zero or less fall back to DefaultPoints, so a font kept without a size still gets a
// usable one.
QFont MakeFont(const DisplayFont& font) {
    QFont made(FamilyOrGeneral(font.Name));
    made.setPointSizeF(font.Points > 0 ? font.Points : MessageDisplay::DefaultPoints);
    made.setBold(font.Bold);
    made.setItalic(font.Italic);
    return made;
}
} // namespace

// CustomizeWindowHint drops Qt's default title bar buttons, so only the title, system menu and
// close box are shown, with no minimise or maximise button.
DisplayForm::DisplayForm(MessageDisplay* logic)
    : QMainWindow(nullptr, Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                               Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint),
      logic_(logic) {
    setObjectName(QStringLiteral("frmDisplay"));
    // Object names are what Action() finds items by, as "mnuReadableView" and "mnuCopy" are found
    // later.
    QMenu* file = menuBar()->addMenu(QStringLiteral("&File"));
    file->setObjectName(QStringLiteral("mnuFileHeader"));
    AddItem(file, "mnuSave", "&Save", nullptr, &MessageDisplay::mnuSave_Click);
    AddItem(file, "mnuSaveAs", "Save &As", nullptr, &MessageDisplay::mnuSaveAs_Click);
    file->addSeparator();
    QAction* exit = AddItem(file, "mnuExit", "E&xit", nullptr, nullptr);
    // Exit and the close box take the same way out.
    connect(exit, &QAction::triggered, this, [this] { close(); });
    QMenu* edit = menuBar()->addMenu(QStringLiteral("&Edit"));
    edit->setObjectName(QStringLiteral("mnuEditHeader"));
    AddItem(edit, "mnuCopy", "&Copy", "Ctrl+C", &MessageDisplay::mnuCopy_Click);
    AddItem(edit, "mnuSelectAll", "Select &All", "Ctrl+A", &MessageDisplay::mnuSelectAll_Click);
    QMenu* view = menuBar()->addMenu(QStringLiteral("&View"));
    view->setObjectName(QStringLiteral("mnuViewHeader"));
    QAction* readable =
        AddItem(view, "mnuReadableView", "&Readable View", "Ctrl+U", &MessageDisplay::mnuReadableView_Click);
    // Qt flips the check mark on each trigger; SetReadableViewChecked sets it from the logic's
    // state.
    readable->setCheckable(true);
    QMenu* format = menuBar()->addMenu(QStringLiteral("F&ormat"));
    format->setObjectName(QStringLiteral("mnuFormatHeader"));
    AddItem(format, "mnuFont", "&Font and Style...", nullptr, &MessageDisplay::mnuFont_Click);

    // The text box sits at the top left of the area below the menu; the resize rule sizes it.
    auto* area = new QWidget(this);
    setCentralWidget(area);
    text_ = new QPlainTextEdit(area);
    text_->setObjectName(QStringLiteral("text"));
    text_->setAccessibleName(QStringLiteral("Message"));
    text_->setReadOnly(true);
    // The text is only read: Tab goes on to the window's other controls instead of staying here.
    text_->setTabChangesFocus(true);
    text_->setTextInteractionFlags(Qt::TextSelectableByMouse | Qt::TextSelectableByKeyboard);
    text_->setLineWrapMode(QPlainTextEdit::NoWrap);
    text_->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    text_->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    text_->setFont(TextDisplayWindow::DefaultFont());
    // Key events arrive on the text box but mouse events arrive on its viewport, so both need the
    // filter.
    text_->installEventFilter(this);
    text_->viewport()->installEventFilter(this);
}

// A handler is connected only when both it and logic_ are non-null, so without attached logic the
// item does nothing; the shortcut works anywhere in this window.
QAction* DisplayForm::AddItem(QMenu* menu, const char* name, const char* caption, const char* shortcut,
                              void (MessageDisplay::*handler)()) {
    QAction* item = menu->addAction(QString::fromLatin1(caption));
    item->setObjectName(QString::fromLatin1(name));
    if (shortcut) {
        item->setShortcut(QKeySequence(QString::fromLatin1(shortcut)));
        item->setShortcutContext(Qt::WindowShortcut);
    }
    if (handler && logic_)
        connect(item, &QAction::triggered, this, [this, handler] { (logic_->*handler)(); });
    return item;
}

// Searches the window's descendants by object name and gives nullptr when no action has that name.
QAction* DisplayForm::Action(const char* name) const {
    return findChild<QAction*>(QString::fromLatin1(name));
}

// A menu bar not yet shown may not have its laid-out height, so its size hint stands in.
int DisplayForm::MenuHeight() const {
    return menuBar()->isVisible() ? menuBar()->height() : menuBar()->sizeHint().height();
}

void DisplayForm::resizeEvent(QResizeEvent* event) {
    QMainWindow::resizeEvent(event);
    // Resizes are passed on only while the logic reports Loaded.
    if (logic_ && logic_->Loaded())
        logic_->Form_Resize();
}

void DisplayForm::changeEvent(QEvent* event) {
    QMainWindow::changeEvent(event);
    // A window manager may still activate a window just closed, after it was unloaded.
    if (event->type() == QEvent::ActivationChange && isActiveWindow() && logic_ && logic_->Loaded())
        logic_->Form_Activate();
}

// Both Exit and the close box end here; the logic unloads first and the close is never refused.
void DisplayForm::closeEvent(QCloseEvent* event) {
    if (logic_)
        logic_->Form_Unload();
    event->accept();
}

bool DisplayForm::eventFilter(QObject* watched, QEvent* event) {
    if (watched == text_ && event->type() == QEvent::ShortcutOverride) {
        // Ctrl+C and Ctrl+A are the Edit menu's: the text box must not take them first.
        auto* key = static_cast<QKeyEvent*>(event);
        if (key->matches(QKeySequence::Copy) || key->matches(QKeySequence::SelectAll)) {
            // Ignoring the override and consuming the event keeps the text box from handling the
            // keys itself, so the window shortcut fires the menu item.
            event->ignore();
            return true;
        }
    }
    // Each key release in the text box is reported, whatever the key.
    if (logic_ && watched == text_ && event->type() == QEvent::KeyRelease)
        logic_->Text_KeyUp();
    if (logic_ && watched == text_->viewport() && event->type() == QEvent::MouseButtonRelease)
        // After the text box has taken the release, so the selection is final.
        QMetaObject::invokeMethod(
            this, [this] { logic_->Text_MouseUp(); }, Qt::QueuedConnection);
    return QMainWindow::eventFilter(watched, event);
}

// Goes through MakeFont so the default font gets the same fallback as any chosen font.
QFont TextDisplayWindow::DefaultFont() {
    return MakeFont({MessageDisplay::DefaultFontName, MessageDisplay::DefaultPoints, false, false});
}

// Deletes at once rather than later; with no form loaded data() is null and the delete does
// nothing.
TextDisplayWindow::~TextDisplayWindow() {
    delete form_.data();
}

DisplayForm& TextDisplayWindow::Shown() const {
    if (form_.isNull())
        throw RuntimeError(ErrorNumber::InternalError, "The display window is not loaded");
    return *form_;
}

// Unloading first keeps at most one form; Forget drops the twips kept for the old window, and the
// design caption and size go through the setters so the placement records the design twips.
void TextDisplayWindow::Create() {
    Unload();
    form_ = new DisplayForm(logic_);
    placement_.Forget();
    SetCaption(MessageDisplay::DesignCaption);
    SetWidth(MessageDisplay::DesignWidth);
    SetHeight(MessageDisplay::DesignHeight);
}

void TextDisplayWindow::Unload() {
    if (form_.isNull())
        return;
    form_->hide();
    // Later: its close event may still be running.
    form_->deleteLater();
    // Cleared at once rather than on deletion, so Form() and Shown() treat the window as unloaded
    // straight away.
    form_ = nullptr;
}

// move() places the frame, and x() and y() read the frame's position back.
int TextDisplayWindow::Top() const {
    // While y() still equals the pixels the last MoveTop produced, the twips given then are read
    // back; otherwise y() times 15.
    return placement_.Top(Shown().y());
}

int TextDisplayWindow::Left() const {
    return placement_.Left(Shown().x());
}

int TextDisplayWindow::Width() const {
    return placement_.Width(Shown().width());
}

int TextDisplayWindow::Height() const {
    const DisplayForm& form = Shown();
    // The menu bar's height is subtracted first: a 400-pixel window with a 20-pixel menu reads
    // (400 - 20) * 15 + 715 = 6415 twips.
    return placement_.Height(form.height(), form.MenuHeight());
}

void TextDisplayWindow::MoveTop(int twips) {
    DisplayForm& form = Shown();
    // The twips are divided down: 1000 twips moves to pixel 66, and while y() stays 66, Top reads
    // 1000 again.
    form.move(form.x(), placement_.MoveTop(twips));
}

void TextDisplayWindow::MoveLeft(int twips) {
    DisplayForm& form = Shown();
    form.move(placement_.MoveLeft(twips), form.y());
}

void TextDisplayWindow::SetWidth(int twips) {
    DisplayForm& form = Shown();
    // For 4815 twips the window gets (4815 - 120 + 14) / 15 = 313 pixels; the width it actually
    // took is recorded, in case it differs.
    form.resize(TwipsPlacement::WidthPixels(twips), form.height());
    placement_.SizedWidth(twips, form.width());
}

void TextDisplayWindow::SetHeight(int twips) {
    DisplayForm& form = Shown();
    // The menu bar's pixels are added on top of the pixels holding the twips, matching the reading
    // in Height.
    form.resize(form.width(), TwipsPlacement::HeightPixels(twips, form.MenuHeight()));
    placement_.SizedHeight(twips, form.height());
}

std::string TextDisplayWindow::Caption() const {
    return Shown().windowTitle().toStdString();
}

void TextDisplayWindow::SetCaption(const std::string& caption) {
    // A window title has no access keys: "&" is shown as it is.
    Shown().setWindowTitle(QString::fromStdString(caption));
}

void TextDisplayWindow::SetText(const std::string& text) {
    QString shown = QString::fromStdString(text);
    // Windows line ends become single newlines so no carriage returns reach the text box; a lone
    // "\r" is left as it is.
    shown.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    Shown().TextBox()->setPlainText(shown);
}

void TextDisplayWindow::SetReadableViewChecked(bool checked) {
    Shown().Action("mnuReadableView")->setChecked(checked);
}

void TextDisplayWindow::ShowModeless() {
    DisplayForm& form = Shown();
    form.show();
    // Raising and activating bring the window to the front even when it was already shown.
    form.raise();
    form.activateWindow();
}

void TextDisplayWindow::SetTextBoxSize(int widthTwips, int heightTwips) {
    // Placed at the top left of the area below the menu, with each size rounded to the nearest
    // pixel.
    Shown().TextBox()->setGeometry(0, 0, PixelsOfTwips(widthTwips), PixelsOfTwips(heightTwips));
}

void TextDisplayWindow::SetTextFont(const DisplayFont& font) {
    Shown().TextBox()->setFont(MakeFont(font));
}

bool TextDisplayWindow::ChooseFont(DisplayFont& font) {
    // Qt's own font dialog rather than the system's; on Cancel the font is left unchanged and
    // false is returned.
    QFontDialog dialog(MakeFont(font), &Shown());
    dialog.setObjectName(QStringLiteral("ComDial"));
    dialog.setOption(QFontDialog::DontUseNativeDialog);
    if (dialog.exec() != QDialog::Accepted)
        return false;
    const QFont chosen = dialog.selectedFont();
    font = {FromQt(chosen.family()), chosen.pointSizeF(), chosen.bold(), chosen.italic()};
    return true;
}

void TextDisplayWindow::SetCopyEnabled(bool enabled) {
    Shown().Action("mnuCopy")->setEnabled(enabled);
}

// Reads the text box's cursor, so a selection made by mouse or keyboard counts the same.
bool TextDisplayWindow::SelectionEmpty() const {
    return !Shown().TextBox()->textCursor().hasSelection();
}

void TextDisplayWindow::SelectAll() {
    Shown().TextBox()->selectAll();
}

void TextDisplayWindow::CopySelection() {
    // An empty selection leaves the clipboard as it was.
    const QString selected = Shown().TextBox()->textCursor().selection().toPlainText();
    if (!selected.isEmpty())
        QApplication::clipboard()->setText(selected);
}

} // namespace pelnor
