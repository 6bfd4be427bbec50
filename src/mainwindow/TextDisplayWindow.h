#pragma once
// frmDisplay: the modeless window that shows a message, its headers or its
// first lines in the text box "text", with the File, Edit, View and Format menus.
// Its rules live in MessageDisplay; the window shows and forwards. Each opening
// makes the window anew and closing discards it, as the form is loaded and
// unloaded: a window shown again would lose its frame to the window manager and
// creep up by its title bar each time it reopened.

#include "maillist/MessageDisplay.h"
#include "mainwindow/TwipsPlacement.h"
#include "views/DisplayWindowControl.h"

#include <QFont>
#include <QMainWindow>
#include <QPointer>

class QAction;
class QPlainTextEdit;

namespace pelnor {

// The window itself, made by TextDisplayWindow.
class DisplayForm : public QMainWindow {
public:
    explicit DisplayForm(MessageDisplay* logic);
    QPlainTextEdit* TextBox() const { return text_; }
    QAction* Action(const char* name) const;
    int MenuHeight() const;

protected:
    void resizeEvent(QResizeEvent* event) override;
    void changeEvent(QEvent* event) override;
    void closeEvent(QCloseEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    QAction* AddItem(QMenu* menu, const char* name, const char* caption, const char* shortcut,
                     void (MessageDisplay::*handler)());

    MessageDisplay* logic_;
    QPlainTextEdit* text_ = nullptr;
};

class TextDisplayWindow : public DisplayWindowControl {
public:
    TextDisplayWindow() = default;
    ~TextDisplayWindow() override;
    TextDisplayWindow(const TextDisplayWindow&) = delete;
    TextDisplayWindow& operator=(const TextDisplayWindow&) = delete;
    void Attach(MessageDisplay& logic) { logic_ = &logic; }

    // The window of this opening; nullptr while the window is not loaded.
    DisplayForm* Form() const { return form_; }
    // "MS Sans Serif" at 9.75 points, or the system's general font at that size where it is missing.
    static QFont DefaultFont();

    // DisplayWindowControl
    void Create() override;
    int Top() const override;
    int Left() const override;
    int Width() const override;
    int Height() const override;
    void MoveTop(int twips) override;
    void MoveLeft(int twips) override;
    void SetWidth(int twips) override;
    void SetHeight(int twips) override;
    std::string Caption() const override;
    void SetCaption(const std::string& caption) override;
    void SetText(const std::string& text) override;
    void SetReadableViewChecked(bool checked) override;
    void ShowModeless() override;
    void Unload() override;
    void SetTextBoxSize(int widthTwips, int heightTwips) override;
    void SetTextFont(const DisplayFont& font) override;
    bool ChooseFont(DisplayFont& font) override;
    void SetCopyEnabled(bool enabled) override;
    bool SelectionEmpty() const override;
    void SelectAll() override;
    void CopySelection() override;

private:
    DisplayForm& Shown() const;

    MessageDisplay* logic_ = nullptr;
    QPointer<DisplayForm> form_;
    TwipsPlacement placement_;
};

} // namespace pelnor
