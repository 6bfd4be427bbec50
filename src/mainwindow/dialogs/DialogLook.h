#pragma once
// What the settings dialogs share: their frame, their place over the main
// window, text boxes that turn grey when off, and Esc as their Cancel button.

#include <QColor>
#include <QDialog>

#include <functional>

class QAbstractButton;
class QBoxLayout;
class QCheckBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QTabWidget;

namespace pelnor {

// A fixed border with a title and a close button, no minimise or maximise box;
// the dialog keeps the size its layout gives it.
void MakeFixedDialog(QDialog& dialog);

// Centred over the main window, then moved down to the screen's top edge when it
// would start above it, or up so that it ends at the screen's bottom edge.
void PlaceOverMainWindow(QDialog& dialog, const QWidget* mainWindow);

// On: enabled with a white background; off: disabled and light grey (192, 192, 192).
void SetTextBoxOn(QLineEdit* box, bool on);

// The background only: light grey or white. A switched-off box keeps its value
// readable on the grey (dark grey text, well over 4.5:1).
void PaintTextBox(QLineEdit* box, bool grey);
inline const QColor SwitchedOffBackground(192, 192, 192);
inline const QColor SwitchedOffText(64, 64, 64);

// A caption in colour while its control is on; greyed, as every switched-off
// caption is, while it is off.
void SetCaptionColour(QWidget* widget, const QColor& colour);

// A push button with its control name; while it has the focus Enter presses it,
// otherwise Enter presses the dialog's default button.
QPushButton* DialogButton(const QString& caption, const char* name, QWidget* parent);

// Controls with their control names, captions given in Windows-1252's ASCII part.
QLabel* NamedLabel(const char* name, const char* caption, QWidget* parent);
QCheckBox* NamedCheck(const char* name, const char* caption, QWidget* parent);
QLineEdit* NamedTextBox(const char* name, QWidget* parent);

// A tab holding one captioned frame; the tab's controls go into the frame's layout.
QGroupBox* FramedTab(QTabWidget* tabs, const char* caption, const char* frameName, const char* frameCaption);

// The settings dialogs' base: placed over the main window as it is shown, at
// its final size; Esc presses the Cancel button (whose handler restores the
// snapshot), while closing by the title bar keeps the changes unless a dialog
// makes its close box a Cancel.
class SettingsDialog : public QDialog {
    Q_OBJECT

public:
    enum class Ending { Ok, Cancel, TitleBar };

    explicit SettingsDialog(QWidget* mainWindow);
    Ending HowItEnded() const { return ending_; }

protected:
    void keyPressEvent(QKeyEvent* event) override;
    void showEvent(QShowEvent* event) override;
    // OK and Cancel end the dialog through these after their handlers ran.
    void EndWithOk();
    void EndWithCancel();
    // The row of OK (the default button), Cancel and Help under the dialog's
    // controls: OK and Cancel run their handler, then end the dialog; Help opens
    // the help's keyword search at helpKeyword. Returns OK.
    QPushButton* AddOkCancelHelp(QBoxLayout* layout, std::function<void()> okClick,
                                 std::function<void()> cancelClick, std::function<void()> helpClick);
    QPushButton* cancelButton_ = nullptr;

private:
    Ending ending_ = Ending::TitleBar;
};

} // namespace pelnor
