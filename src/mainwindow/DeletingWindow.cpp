/*
 * Runs a non-modal wait window tied to a Pop3Session held by reference, so the session must
 * outlive the window. Cancel, Esc, the window's close and Unload each set the session's
 * DeletionCancelled. ShowCentred places the window over the main window and pulls it back inside
 * the primary screen's height.
 */
#include "mainwindow/DeletingWindow.h"

#include "mainwindow/ReadableColours.h"

#include <QCloseEvent>
#include <QGuiApplication>
#include <QLabel>
#include <QPushButton>
#include <QScreen>
#include <QVBoxLayout>

namespace pelnor {

DeletingWindow::DeletingWindow(QWidget* mainWindow, Pop3Session& session)
    : QDialog(mainWindow, Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint), mainWindow_(mainWindow),
      session_(session) {
    setObjectName(QStringLiteral("frmDeleting"));
    setWindowTitle(QStringLiteral("POP3 Pelnor"));
    setModal(false);

    auto* layout = new QVBoxLayout(this);
    auto* wait = new QLabel(QStringLiteral("Please wait ..."), this);
    auto* deleting = new QLabel(QStringLiteral("Deleting messages on the server"), this);
    QFont bold = wait->font();
    bold.setBold(true);
    wait->setFont(bold);
    // Both labels get the same centring and blue text before going into the layout.
    for (QLabel* label : {wait, deleting}) {
        label->setAlignment(Qt::AlignCenter);
        PaintTextColour(label, QColor(0, 0, 255));
        layout->addWidget(label);
    }
    auto* cancel = new QPushButton(QStringLiteral("Cancel"), this);
    cancel->setObjectName(QStringLiteral("cmdCancel"));
    cancel->setDefault(true);
    cancel->setAutoDefault(true);
    layout->addWidget(cancel, 0, Qt::AlignHCenter);
    connect(cancel, &QPushButton::clicked, this, &DeletingWindow::reject);
    // The size hint is widened to at least 280 pixels, and the window is then fixed at that size,
    // so it cannot be resized.
    setFixedSize(sizeHint().expandedTo(QSize(280, 0)));
}

void DeletingWindow::ShowCentred() {
    QRect frame(QPoint(), size());
    // Without a main window the frame is centred on the origin; only the vertical position is
    // corrected below, so the left part may stay off screen.
    frame.moveCenter(mainWindow_ ? mainWindow_->frameGeometry().center() : QPoint());
    // Kept within the screen's height.
    if (const QScreen* screen = QGuiApplication::primaryScreen()) {
        const QRect area = screen->availableGeometry();
        // Bottom is checked before top: a window taller than the available area ends with its top
        // edge visible.
        if (frame.bottom() > area.bottom())
            frame.moveBottom(area.bottom());
        if (frame.top() < area.top())
            frame.moveTop(area.top());
    }
    move(frame.topLeft());
    show();
    raise();
}

// The flag is set whether or not the window was shown, so calling this twice is harmless.
void DeletingWindow::Unload() {
    if (isVisible())
        hide();
    session_.DeletionCancelled = true;
}

void DeletingWindow::closeEvent(QCloseEvent* event) {
    // A title-bar close may also reach reject; setting the flag twice does no harm.
    session_.DeletionCancelled = true;
    QDialog::closeEvent(event);
}

void DeletingWindow::reject() {
    session_.DeletionCancelled = true;
    QDialog::reject();
}

} // namespace pelnor
