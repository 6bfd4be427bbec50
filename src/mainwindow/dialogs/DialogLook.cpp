/*
 * Shared helpers and the SettingsDialog base for the settings dialogs. The helpers build controls
 * with object names, which the dialogs later find again by findChild. Other helpers fix a dialog's
 * frame and size, place it over the main window, and grey out text boxes. SettingsDialog adds the
 * OK, Cancel and Help row and turns an unmodified Esc into a Cancel click. It also records in
 * ending_ which button ended it, so HowItEnded reports Ok, Cancel, or TitleBar when neither button
 * was used.
 */
#include "mainwindow/dialogs/DialogLook.h"

#include "mainwindow/ReadableColours.h"

#include <QBoxLayout>
#include <QCheckBox>
#include <QGroupBox>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QLabel>
#include <QLayout>
#include <QLineEdit>
#include <QPalette>
#include <QPushButton>
#include <QScreen>
#include <QTabWidget>

namespace pelnor {

void MakeFixedDialog(QDialog& dialog) {
    dialog.setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                          Qt::WindowCloseButtonHint | Qt::MSWindowsFixedSizeDialogHint);
    dialog.setModal(true);
    // The fixed-size constraint is set only on a layout that already exists, so callers build the
    // dialog's layout first.
    if (QLayout* layout = dialog.layout())
        layout->setSizeConstraint(QLayout::SetFixedSize);
}

void PlaceOverMainWindow(QDialog& dialog, const QWidget* mainWindow) {
    dialog.adjustSize();
    // Takes the larger of the frame and client sizes in each dimension, so the centring never uses
    // less than the client size.
    const QSize size = dialog.frameGeometry().size().expandedTo(dialog.size());
    QPoint place = dialog.pos();
    if (mainWindow) {
        const QRect main = mainWindow->frameGeometry();
        // Example: a main window at (100, 50) of 1000x800 and a 400x300 dialog give (100 + 300, 50
        // + 250) = (400, 300).
        place = QPoint(main.left() + (main.width() - size.width()) / 2,
                       main.top() + (main.height() - size.height()) / 2);
    }
    const QScreen* screen =
        mainWindow && mainWindow->screen() ? mainWindow->screen() : QGuiApplication::primaryScreen();
    if (screen) {
        // Only the vertical position is clamped, and against the whole screen geometry rather than
        // its available area. Example: with the bottom at 1079, a y of 900 and a height of 300,
        // 1200 > 1080, so y becomes 780.
        const QRect area = screen->geometry();
        if (place.y() < area.top())
            place.setY(area.top());
        else if (place.y() + size.height() > area.bottom() + 1)
            place.setY(area.bottom() + 1 - size.height());
    }
    dialog.move(place);
}

void SetTextBoxOn(QLineEdit* box, bool on) {
    box->setEnabled(on);
    PaintTextBox(box, !on);
}

void PaintTextBox(QLineEdit* box, bool grey) {
    // The palette is copied, changed and set back, so only this box is affected.
    QPalette palette = box->palette();
    // A dark theme keeps its own dark boxes, and a switched-off one a shade of its window.
    const bool dark = IsDarkTheme(palette);
    const QColor on = dark ? palette.color(QPalette::Active, QPalette::Base) : QColor(255, 255, 255);
    const QColor off =
        dark ? palette.color(QPalette::Active, QPalette::Window).lighter(130) : SwitchedOffBackground;
    const QColor background = grey ? off : on;
    // The colour is set in all three groups, so it holds whether the window is active, inactive,
    // or the box is disabled.
    for (const auto group : {QPalette::Active, QPalette::Inactive, QPalette::Disabled})
        palette.setColor(group, QPalette::Base, background);
    // The style's own greyed text nearly vanishes on the grey background.
    palette.setColor(QPalette::Disabled, QPalette::Text,
                     dark ? ReadableOn(palette.color(QPalette::Active, QPalette::Text).darker(130), off)
                          : SwitchedOffText);
    box->setPalette(palette);
}

void SetCaptionColour(QWidget* widget, const QColor& colour) {
    // The disabled group keeps the style's grey, so the caption greys with its control.
    PaintTextColour(widget, colour);
}

QPushButton* DialogButton(const QString& caption, const char* name, QWidget* parent) {
    auto* button = new QPushButton(caption, parent);
    button->setObjectName(QString::fromLatin1(name));
    return button;
}

QLabel* NamedLabel(const char* name, const char* caption, QWidget* parent) {
    auto* label = new QLabel(QString::fromLatin1(caption), parent);
    label->setObjectName(QString::fromLatin1(name));
    return label;
}

QCheckBox* NamedCheck(const char* name, const char* caption, QWidget* parent) {
    auto* box = new QCheckBox(QString::fromLatin1(caption), parent);
    box->setObjectName(QString::fromLatin1(name));
    return box;
}

QLineEdit* NamedTextBox(const char* name, QWidget* parent) {
    auto* box = new QLineEdit(parent);
    box->setObjectName(QString::fromLatin1(name));
    return box;
}

QGroupBox* FramedTab(QTabWidget* tabs, const char* caption, const char* frameName, const char* frameCaption) {
    auto* page = new QWidget(tabs);
    auto* pageLayout = new QVBoxLayout(page);
    auto* frame = new QGroupBox(QString::fromLatin1(frameCaption), page);
    frame->setObjectName(QString::fromLatin1(frameName));
    pageLayout->addWidget(frame);
    // The page and its layout belong to the tab widget. The frame comes back without a layout, and
    // the caller gives it one.
    tabs->addTab(page, QString::fromLatin1(caption));
    return frame;
}

SettingsDialog::SettingsDialog(QWidget* mainWindow) : QDialog(mainWindow) {}

QPushButton* SettingsDialog::AddOkCancelHelp(QBoxLayout* layout, std::function<void()> okClick,
                                             std::function<void()> cancelClick,
                                             std::function<void()> helpClick) {
    auto* buttons = new QHBoxLayout;
    QPushButton* ok = DialogButton(QStringLiteral("&OK"), "cmdOK", this);
    // Kept in a member so keyPressEvent can click it on Esc.
    cancelButton_ = DialogButton(QStringLiteral("&Cancel"), "cmdCancel", this);
    QPushButton* help = DialogButton(QStringLiteral("&Help"), "cmdHelp", this);
    // Enter presses OK unless a focused button or another default takes it.
    ok->setDefault(true);
    buttons->addStretch();
    buttons->addWidget(ok);
    buttons->addWidget(cancelButton_);
    buttons->addWidget(help);
    layout->addLayout(buttons);
    // The handler runs before the dialog ends, then ending_ is set to Ok.
    connect(ok, &QPushButton::clicked, this, [this, okClick = std::move(okClick)] {
        okClick();
        EndWithOk();
    });
    connect(cancelButton_, &QPushButton::clicked, this, [this, cancelClick = std::move(cancelClick)] {
        cancelClick();
        EndWithCancel();
    });
    // Help only runs its handler and leaves the dialog open.
    connect(help, &QPushButton::clicked, this, std::move(helpClick));
    return ok;
}

void SettingsDialog::keyPressEvent(QKeyEvent* event) {
    // Without this, QDialog's own Esc would call reject() directly: the Cancel handler would be
    // skipped and ending_ would stay TitleBar. Esc with any modifier still goes to QDialog.
    if (event->key() == Qt::Key_Escape && event->modifiers() == Qt::NoModifier && cancelButton_) {
        cancelButton_->click();
        return;
    }
    QDialog::keyPressEvent(event);
}

void SettingsDialog::showEvent(QShowEvent* event) {
    // A frame on a tab not shown yet keeps the size it had before its controls
    // were added until the tab is first chosen. Measured again now, every tab
    // gives the dialog the height of the tallest from the start.
    for (QWidget* child : findChildren<QWidget*>())
        child->updateGeometry();
    // Recomputes the layout from the refreshed size hints before the dialog is shown and measured.
    if (layout())
        layout()->activate();
    QDialog::showEvent(event);
    // Placed after QDialog::showEvent, at the size the activated layout gives.
    if (parentWidget())
        PlaceOverMainWindow(*this, parentWidget());
}

void SettingsDialog::EndWithOk() {
    // Set before accept(), so the value is in place when the dialog finishes.
    ending_ = Ending::Ok;
    accept();
}

void SettingsDialog::EndWithCancel() {
    ending_ = Ending::Cancel;
    // Qualified call: MailKillDialog overrides reject() to call EndWithCancel, so a virtual
    // reject() here would call it again without end.
    QDialog::reject();
}

} // namespace pelnor
