#include "mainwindow/dialogs/DialogLook.h"

#include <QGuiApplication>
#include <QKeyEvent>
#include <QLayout>
#include <QLineEdit>
#include <QPalette>
#include <QPushButton>
#include <QScreen>

namespace pelnor {

void MakeFixedDialog(QDialog& dialog) {
    dialog.setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                          Qt::WindowCloseButtonHint | Qt::MSWindowsFixedSizeDialogHint);
    dialog.setModal(true);
    if (QLayout* layout = dialog.layout())
        layout->setSizeConstraint(QLayout::SetFixedSize);
}

void PlaceOverMainWindow(QDialog& dialog, const QWidget* mainWindow) {
    dialog.adjustSize();
    const QSize size = dialog.frameGeometry().size().expandedTo(dialog.size());
    QPoint place = dialog.pos();
    if (mainWindow) {
        const QRect main = mainWindow->frameGeometry();
        place = QPoint(main.left() + (main.width() - size.width()) / 2,
                       main.top() + (main.height() - size.height()) / 2);
    }
    const QScreen* screen =
        mainWindow && mainWindow->screen() ? mainWindow->screen() : QGuiApplication::primaryScreen();
    if (screen) {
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
    QPalette palette = box->palette();
    const QColor background = on ? QColor(255, 255, 255) : QColor(192, 192, 192);
    for (const auto group : {QPalette::Active, QPalette::Inactive, QPalette::Disabled})
        palette.setColor(group, QPalette::Base, background);
    box->setPalette(palette);
}

QPushButton* DialogButton(const QString& caption, const char* name, QWidget* parent) {
    auto* button = new QPushButton(caption, parent);
    button->setObjectName(QString::fromLatin1(name));
    return button;
}

SettingsDialog::SettingsDialog(QWidget* mainWindow) : QDialog(mainWindow) {}

void SettingsDialog::keyPressEvent(QKeyEvent* event) {
    if (event->key() == Qt::Key_Escape && event->modifiers() == Qt::NoModifier && cancelButton_) {
        cancelButton_->click();
        return;
    }
    QDialog::keyPressEvent(event);
}

void SettingsDialog::showEvent(QShowEvent* event) {
    QDialog::showEvent(event);
    if (parentWidget())
        PlaceOverMainWindow(*this, parentWidget());
}

void SettingsDialog::EndWithOk() {
    ending_ = Ending::Ok;
    accept();
}

void SettingsDialog::EndWithCancel() {
    ending_ = Ending::Cancel;
    QDialog::reject();
}

} // namespace pelnor
