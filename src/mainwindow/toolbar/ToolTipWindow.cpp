/*
 * Builds the toolbar's tooltip as a frameless tool window that is shown without being activated
 * and holds one label with black text on a pale yellow background. ShowText hides the window, fits
 * the label to the new text, sizes the frame around it and moves it below the pointer before
 * showing it again.
 */
#include "mainwindow/toolbar/ToolTipWindow.h"

#include <QLabel>
#include <QPalette>

namespace pelnor {

ToolTipWindow::ToolTipWindow(QWidget* parent)
    : QFrame(parent, Qt::ToolTip | Qt::FramelessWindowHint | Qt::WindowDoesNotAcceptFocus) {
    setObjectName("frmToolTip");
    setAttribute(Qt::WA_ShowWithoutActivating);
    setFrameShape(QFrame::Box);
    setLineWidth(1);
    QPalette colours = palette();
    colours.setColor(QPalette::Window, QColor(255, 255, 128));
    colours.setColor(QPalette::WindowText, QColor(0, 0, 0));
    setPalette(colours);
    setAutoFillBackground(true);

    label_ = new QLabel(this);
    label_->setObjectName("lblToolTip");
    label_->setPalette(colours);
    label_->setAutoFillBackground(true);
    label_->move(1, 0);
}

void ToolTipWindow::ShowText(const QString& text, QPoint pointer) {
    hide();
    label_->setText(text);
    label_->adjustSize();
    resize(label_->width() + 4, label_->height() + 2);
    move(pointer.x() - 2, pointer.y() + 18);
    raise();
    show();
}

QString ToolTipWindow::Text() const {
    return label_->text();
}

} // namespace pelnor
